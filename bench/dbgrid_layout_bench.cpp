// One layout pass of a data grid (800 x 600 on the headless backend) over
// an in-memory table of 1,000 and of 1,000,000 records, after the first
// pass has sized every row. Without anything that lets a row differ from
// the standard height, the pass gives the default height once instead of
// walking the view's rows: the long table lays out in about the time of
// the short one.

#include <benchmark/benchmark.h>

#include <memory>

#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/MessageQueue.h"

namespace vx {
namespace {

std::unique_ptr<TMemTableVx> NewTable(Integer Count) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  TMTDataStructVx* S = T->MemTableData()->DataStruct();
  auto* Id = S->CreateField<TMTNumericDataFieldVx>();
  Id->SetFieldName("Id");
  Id->SetNumericDataType(fdtIntegerVx);
  auto* Name = S->CreateField<TMTStringDataFieldVx>();
  Name->SetFieldName("Name");
  Name->SetSize(20);
  auto* Amount = S->CreateField<TMTNumericDataFieldVx>();
  Amount->SetFieldName("Amount");
  Amount->SetNumericDataType(fdtFloatVx);
  TRecordsListVx* L = T->MemTableData()->RecordsList();
  const Variant Text = String("name");
  L->BeginUpdate();
  for (Integer I = 0; I < Count; ++I) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, I);
    R->SetDataValue(1, dvvValueVx, Text);
    R->SetDataValue(2, dvvValueVx, I * 0.5);
    L->FetchRecord(std::move(R));
  }
  L->EndUpdate();
  T->Open();
  return T;
}

void BM_DBGridLayout(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  std::unique_ptr<TMemTableVx> Table = NewTable(Count);
  TForm Form(nullptr, 0);
  Form.SetBounds(0, 0, 820, 640);
  TDataSource Source(&Form);
  Source.SetDataSet(Table.get());
  auto* Grid = new TCustomDBGridVx(&Form);
  Grid->SetParent(&Form);
  Grid->SetBounds(0, 0, 800, 600);
  Form.Show();
  Grid->SetDataSource(&Source);
  ProcessPendingMessages();
  Grid->LayoutChanged();
  Grid->UpdateAllDataRowHeights();
  for (auto _ : State) {
    Grid->LayoutChanged();
    Grid->UpdateAllDataRowHeights();
    benchmark::DoNotOptimize(Grid->RowCount());
  }
  State.counters["rows"] = Grid->RowCount();
  Grid->SetDataSource(nullptr);
}
BENCHMARK(BM_DBGridLayout)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vx
