// The tool controls' shared routines that the grids call per cell or per
// record: text search, locale-independent value texts and the bookmark list.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/db/DB.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace {

using namespace vx;

// A cell text of some length with the searched word near its end.
String LongText(int Words) {
  String S;
  for (int i = 0; i < Words; ++i) S += "lorem" + std::to_string(i % 10) + " ";
  return S + "target.";
}

void BM_StringSearchWholeWord(benchmark::State& State) {
  const String Text = LongText(int(State.range(0)));
  for (auto _ : State) benchmark::DoNotOptimize(StringSearch("target", Text, true, true, 1));
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_StringSearchWholeWord)->Range(8, 512);

void BM_GetAllStrEntry(benchmark::State& State) {
  const String Text = LongText(int(State.range(0)));
  std::vector<Integer> Positions;
  for (auto _ : State) benchmark::DoNotOptimize(GetAllStrEntry(Text, "LOREM1", Positions, true, false, false));
}
BENCHMARK(BM_GetAllStrEntry)->Range(8, 512);

void BM_SysVarToStr(benchmark::State& State) {
  const Variant Values[] = {1.5, VarFromDateTime(45356.25), Currency(12), 42, "text"};
  for (auto _ : State)
    for (const Variant& V : Values) benchmark::DoNotOptimize(SysVarToStr(V));
}
BENCHMARK(BM_SysVarToStr);

class TBenchBMList : public TBMListVx {
 public:
  explicit TBenchBMList(TDataSet* D) : FDataSet(D) {}
  TDataSet* GetDataSet() override { return FDataSet; }

 private:
  TDataSet* FDataSet;
};

// Selecting every record and then asking for one: the grid's select-all and
// its per-row "is this row selected" while painting.
void BM_BookmarkListSelectAllAndFind(benchmark::State& State) {
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("N", ftInteger);
  DS.Open();
  for (int i = 0; i < State.range(0); ++i) DS.AddRecordValues({Variant(i)});
  DS.Refresh();
  TBenchBMList List(&DS);
  List.LinkActive(true);
  for (auto _ : State) {
    List.Clear();
    List.SelectAll();
    DS.Last();
    benchmark::DoNotOptimize(List.CurrentRowSelected());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_BookmarkListSelectAllAndFind)->Range(64, 4096);

}  // namespace
