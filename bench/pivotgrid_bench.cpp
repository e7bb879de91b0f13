// The pivot grid over a built data source on the headless backend: the
// grid's rebuild from the data source's tables (array, index of the value
// cells, both axis trees, sizes) and a full repaint of a 1280 x 800 client.
// Cases: row keys x column keys of 1,000 x 10, 10,000 x 10 and 1,000 x 100
// (one record per pair). The rebuild holds objects only for the axis cells
// and the cells read, so its memory grows with the keys, not their product.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/HostWindowBench.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Headless.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"

namespace {

using namespace vx;

HWND Host() {
  static HWND W = bench::HostWindow("PivotGridBenchHost", 1280, 800);
  return W;
}

struct TPivot {
  std::unique_ptr<TMemTableVx> Data;
  std::unique_ptr<TPivotDataSourceVx> DS;
  std::unique_ptr<TPivotGridVx> Grid;

  TPivot(Integer Rows, Integer Cols) {
    Data = std::make_unique<TMemTableVx>(nullptr);
    Data->FieldDefs()->Add("R", ftInteger);
    Data->FieldDefs()->Add("C", ftInteger);
    Data->FieldDefs()->Add("V", ftFloat);
    Data->CreateDataSet();
    for (Integer I = 0; I < Rows; ++I)
      for (Integer J = 0; J < Cols; ++J) {
        Data->Append();
        Data->Fields()->Fields(0)->SetAsInteger(I);
        Data->Fields()->Fields(1)->SetAsInteger(J);
        Data->Fields()->Fields(2)->SetAsFloat(I + J * 0.5);
        Data->Post();
      }
    DS = std::make_unique<TPivotDataSourceVx>(nullptr);
    for (const char* Name : {"R", "C", "V"}) {
      TPivotFieldVx* F = DS->PivotFields()->Add();
      F->SetFieldName(Name);
      F->SetSourceFieldName(Name);
    }
    DS->SetDataSet(Data.get());
    DS->CreateAndFillSourceTable();
    DS->RowFields()->Add("R");
    DS->ColumnFields()->Add("C");
    TPivotFieldValueInfoVx* Def = DS->ValueFieldDefs()->Add();
    Def->SetPivotFieldName("V");
    Def->SetSumFunction(svtSumVx);
    DS->BuildPivotData();
    Grid = std::make_unique<TPivotGridVx>(nullptr);
    Grid->SetBounds(0, 0, 1280, 800);
    Grid->SetParentWindow(Host());
    Grid->HandleNeeded();
    Grid->SetPivotDataSource(DS.get());
    ProcessPendingMessages();
  }
  ~TPivot() {
    Grid.reset();
    DS.reset();
  }
};

void BM_PivotGridRebuild(benchmark::State& State) {
  TPivot P(static_cast<Integer>(State.range(0)), static_cast<Integer>(State.range(1)));
  for (auto _ : State) P.Grid->RebuildGrid();
  State.counters["cells made"] = static_cast<double>(P.Grid->AllocatedCellCount());
  State.counters["layout cells"] =
      static_cast<double>(P.Grid->PivotGridArray.ColCount()) * P.Grid->PivotGridArray.RowCount();
}
BENCHMARK(BM_PivotGridRebuild)->Args({1000, 10})->Args({10000, 10})->Args({1000, 100})->Unit(benchmark::kMillisecond);

void BM_PivotGridFullRepaint(benchmark::State& State) {
  TPivot P(static_cast<Integer>(State.range(0)), static_cast<Integer>(State.range(1)));
  for (auto _ : State) {
    InvalidateRect(P.Grid->Handle(), nullptr, FALSE);
    UpdateWindow(P.Grid->Handle());
  }
  State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PivotGridFullRepaint)->Args({1000, 10})->Args({1000, 100})->Unit(benchmark::kMillisecond);

}  // namespace
