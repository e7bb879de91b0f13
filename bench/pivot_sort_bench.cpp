// The pivot working table's sort against the plain in-memory table's, over
// the rows of a pivot base table: two text row keys (50 x 20 values), an
// integer column key (12 values) and a measure. Each iteration sorts by the
// column key and then by all keys, as a build does.

#include <benchmark/benchmark.h>

#include <memory>

#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

template <class TTable>
std::unique_ptr<TTable> MakeTable(Integer Rows) {
  auto T = std::make_unique<TTable>(nullptr);
  T->FieldDefs()->Add("R1", ftString, 10);
  T->FieldDefs()->Add("R2", ftString, 10);
  T->FieldDefs()->Add("C", ftInteger);
  T->FieldDefs()->Add("V", ftFloat);
  T->CreateDataSet();
  T->DisableControls();
  unsigned S = 1;
  for (Integer I = 0; I < Rows; ++I) {
    S = S * 1103515245u + 12345u;
    T->Append();
    T->Fields()->Fields(0)->SetValue(Variant(String("r") + IntToStr(static_cast<Integer>((S >> 8) % 50))));
    T->Fields()->Fields(1)->SetValue(Variant(String("s") + IntToStr(static_cast<Integer>((S >> 14) % 20))));
    T->Fields()->Fields(2)->SetValue(Variant(static_cast<Integer>((S >> 20) % 12)));
    if ((S >> 4) % 20 != 0) T->Fields()->Fields(3)->SetValue(Variant(static_cast<Double>(I % 1000) / 7));
    T->Post();
  }
  T->EnableControls();
  return T;
}

template <class TTable>
void SortTwoOrders(benchmark::State& State, bool WithProgress) {
  auto T = MakeTable<TTable>(static_cast<Integer>(State.range(0)));
  Integer Calls = 0;
  if constexpr (std::is_same_v<TTable, TPivotMemTableVx>)
    if (WithProgress) T->SetOnCallBackProgress([&Calls](TObject*) { ++Calls; });
  for (auto _ : State) {
    T->SortByFields("[C]");
    T->SortByFields("[R1], [R2], [C]");
  }
  benchmark::DoNotOptimize(Calls);
  State.SetItemsProcessed(State.iterations() * State.range(0) * 2);
}

void BM_PivotMemTableSort(benchmark::State& State) { SortTwoOrders<TPivotMemTableVx>(State, true); }
BENCHMARK(BM_PivotMemTableSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PlainMemTableSort(benchmark::State& State) { SortTwoOrders<TMemTableVx>(State, false); }
BENCHMARK(BM_PlainMemTableSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
