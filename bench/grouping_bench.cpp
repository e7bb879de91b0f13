// Grouping a data grid: a TDBGridVx on the headless backend over the
// in-memory table of the city records (id, city, cat, qty, price), grouped
// by city (500 values) and then by cat (37 values), with one shared footer
// summing qty and averaging price. Each iteration rebuilds the group tree
// from the table (every record read by instant read, the groups kept) and
// counts the footers again; the Footers cases do the counting alone.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/CityTableBench.h"
#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"

namespace vx {
namespace {

struct TGroupedGrid {
  explicit TGroupedGrid(Integer Count) : Table(bench::NewCityTable()) {
    bench::LoadCityRows(Table.get(), bench::MakeCityRows(Count));
    Table->Open();
    Form = new TForm(nullptr, 0);
    Form->SetBounds(0, 0, 800, 600);
    Source = new TDataSource(Form);
    Source->SetDataSet(Table.get());
    Grid = new TDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 780, 580);
    Grid->SetDataSource(Source);
    Grid->Columns()->RebuildColumns();
    Form->Show();
    ProcessPendingMessages();
    TDBGridVxDataGroupsVx* G = Grid->DataGrouping();
    for (Integer C : {1, 2}) {
      auto* L = static_cast<TDBGridVxDataGroupLevelVx*>(G->GroupLevels()->Add());
      L->SetColumnName(Grid->Columns()->Columns(C)->GetName());
    }
    TGridDataGroupFooterVx* F = G->Footers()->Add();
    F->ColumnItems()->Items(3)->SetValueType(gfvSumVx);
    F->ColumnItems()->Items(4)->SetValueType(gfvAvgVx);
    F->SetVisible(true);
    G->SetActive(true);
  }
  ~TGroupedGrid() {
    delete Form;
    Table.reset();
  }

  std::unique_ptr<TMemTableVx> Table;
  TForm* Form = nullptr;
  TDataSource* Source = nullptr;
  TDBGridVx* Grid = nullptr;
};

TGroupedGrid& Grouped(Integer Count) {
  static std::map<Integer, std::unique_ptr<TGroupedGrid>> Grids;
  auto& G = Grids[Count];
  if (!G) G = std::make_unique<TGroupedGrid>(Count);
  return *G;
}

void BM_RebuildGroupTree(benchmark::State& State) {
  TGroupedGrid& G = Grouped(static_cast<Integer>(State.range(0)));
  TGridGroupDataTreeVx* Tree = G.Grid->DataGrouping()->GroupDataTree();
  for (auto _ : State) {
    Tree->RebuildDataTreeEx(G.Grid->MemTable());
    benchmark::DoNotOptimize(Tree->FlatVisibleCount());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_RebuildGroupTree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RecalculateGroupFooters(benchmark::State& State) {
  TGroupedGrid& G = Grouped(static_cast<Integer>(State.range(0)));
  TGridGroupDataTreeVx* Tree = G.Grid->DataGrouping()->GroupDataTree();
  for (auto _ : State) Tree->RecalculateFootersValues();
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_RecalculateGroupFooters)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
