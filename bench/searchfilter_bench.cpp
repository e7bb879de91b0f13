// The data grid's search filter: one filtering pass of a reference data set
// of 10,000 records (ID, NAME "Name <ID>", AMOUNT) through the grid's
// record filter, each record tested in the three visible columns until a
// cell holds the text. Cases: a text few records hold ("Name 12", 111 of
// them), one every record holds ("Name"), and one none holds ("zzz", every
// cell tested). Goal: a pass stays well under 100 ms, so that filtering on
// typing keeps up.

#include <benchmark/benchmark.h>

#include "dbgrid/DBGridVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"

namespace {

using namespace vx;

struct TBenchData {
  TBenchData() {
    DS = new TRefDataSet(nullptr);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("AMOUNT", ftFloat);
    for (Integer I = 1; I <= 10000; ++I)
      DS->AddRecordValues({Variant(I), Variant(String("Name ") + IntToStr(I)), Variant(I * 1.5)});
    DS->Open();
    Source = new TDataSource(nullptr);
    Source->SetDataSet(DS);
    Grid = new TCustomDBGridVx(nullptr);
    Grid->SetDataSource(Source);
    Grid->Columns()->RebuildColumns();
  }
  TRefDataSet* DS;
  TDataSource* Source;
  TCustomDBGridVx* Grid;
};

TBenchData& Data() {
  static TBenchData D;
  return D;
}

void BM_SearchFilterPass(benchmark::State& State, const char* Text, Integer Expected) {
  TBenchData& D = Data();
  D.Grid->SetSearchFilter(Text);
  if (D.DS->RecordCount() != Expected) State.SkipWithError("unexpected record count");
  for (auto _ : State) {
    D.DS->SetFiltered(false);
    D.DS->SetFiltered(true);
    benchmark::DoNotOptimize(D.DS->RecordCount());
  }
  D.Grid->ClearSearchFilter();
}

BENCHMARK_CAPTURE(BM_SearchFilterPass, few, "Name 12", 111)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFilterPass, all, "Name", 10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFilterPass, none, "zzz", 0)->Unit(benchmark::kMillisecond);

}  // namespace
