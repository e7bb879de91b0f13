// Two passes of the data grid over every record of an in-memory table of
// 1,000 and of 10,000 records (a grid 800 x 600 on the headless backend):
// fitting all column widths to their content, and the navigator's summary
// of a selection of everything, which runs on every selection change.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/DataLinks.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/MessageQueue.h"

namespace vx {
namespace {

std::unique_ptr<TMemTableVx> NewTable(Integer Count) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  mttest::AddIdNameAmount(T->MemTableData()->DataStruct());
  TRecordsListVx* L = T->MemTableData()->RecordsList();
  L->BeginUpdate();
  for (Integer I = 0; I < Count; ++I) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, I);
    R->SetDataValue(1, dvvValueVx, String("name ") + IntToStr(I % 97));
    R->SetDataValue(2, dvvValueVx, I * 0.5);
    L->FetchRecord(std::move(R));
  }
  L->EndUpdate();
  T->Open();
  return T;
}

// A form with a grid bound to the table, navigator shown.
struct TGridRig {
  explicit TGridRig(Integer Count) : Table(NewTable(Count)), Form(nullptr, 0), Source(&Form) {
    Form.SetBounds(0, 0, 820, 640);
    Source.SetDataSet(Table.get());
    Grid = new TCustomDBGridVx(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 800, 600);
    Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
    Form.Show();
    Grid->SetDataSource(&Source);
    ProcessPendingMessages();
  }
  ~TGridRig() { Grid->SetDataSource(nullptr); }
  std::unique_ptr<TMemTableVx> Table;
  TForm Form;
  TDataSource Source;
  TCustomDBGridVx* Grid = nullptr;
};

void BM_OptimizeAllColsWidth(benchmark::State& State) {
  TGridRig Rig(static_cast<Integer>(State.range(0)));
  for (auto _ : State) {
    Rig.Grid->OptimizeAllColsWidth(-1, 0);
    benchmark::DoNotOptimize(Rig.Grid->Columns()->Columns(0)->Width());
  }
  State.counters["records"] = static_cast<Double>(State.range(0));
}
BENCHMARK(BM_OptimizeAllColsWidth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SelectionSummary(benchmark::State& State) {
  TGridRig Rig(static_cast<Integer>(State.range(0)));
  Rig.Grid->SetAllowedSelections({gstRecordBookmarks, gstRectangle, gstColumns, gstAll});
  Rig.Grid->Selection()->SelectAll();
  TDBGridVxNavigatorPanel* Nav = Rig.Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  for (auto _ : State) {
    std::array<Variant, 5> Values;
    Nav->GetGridAggrInfo(Values);
    benchmark::DoNotOptimize(Values[1]);
  }
  State.counters["records"] = static_cast<Double>(State.range(0));
}
BENCHMARK(BM_SelectionSummary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
