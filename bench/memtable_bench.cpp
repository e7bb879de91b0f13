// Record store: appending records, keeping a unique index, saving and loading.

#include <benchmark/benchmark.h>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

std::unique_ptr<TMemTableDataVx> NewStore() {
  auto Store = std::make_unique<TMemTableDataVx>(nullptr);
  auto* Id = Store->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  Id->SetFieldName("Id");
  Id->SetNumericDataType(fdtIntegerVx);
  Store->DataStruct()->CreateField<TMTStringDataFieldVx>()->SetFieldName("Name");
  auto* Amount = Store->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  Amount->SetFieldName("Amount");
  Amount->SetNumericDataType(fdtFloatVx);
  return Store;
}

void Fill(TMemTableDataVx* Store, Integer Count) {
  TRecordsListVx* L = Store->RecordsList();
  for (Integer I = 0; I < Count; ++I) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, I);
    R->SetDataValue(1, dvvValueVx, "name");
    R->SetDataValue(2, dvvValueVx, I * 0.5);
    L->AddRecord(std::move(R));
  }
}

void BM_AppendRecords(benchmark::State& State) {
  for (auto _ : State) {
    auto Store = NewStore();
    Fill(Store.get(), static_cast<Integer>(State.range(0)));
    benchmark::DoNotOptimize(Store->RecordsList()->Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_AppendRecords)->Arg(10000)->Arg(100000);

void BM_AppendWithUniqueIndex(benchmark::State& State) {
  for (auto _ : State) {
    auto Store = NewStore();
    TMTIndexVx* Index = Store->RecordsList()->Indexes()->Add();
    Index->SetFields("Id");
    Index->SetUnique(true);
    Index->SetActive(true);
    Fill(Store.get(), static_cast<Integer>(State.range(0)));
    benchmark::DoNotOptimize(Index->Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_AppendWithUniqueIndex)->Arg(10000)->Arg(100000);

void BM_SaveAndLoad(benchmark::State& State) {
  auto Store = NewStore();
  Fill(Store.get(), static_cast<Integer>(State.range(0)));
  Store->SetStoreStructInStream(true);
  Store->SetStoreRecordsInStream(true);
  for (auto _ : State) {
    TMemoryStream S;
    WriteComponent(S, Store.get());
    S.SetPosition(0);
    TMemTableDataVx Loaded(nullptr);
    ReadComponent(S, &Loaded);
    benchmark::DoNotOptimize(Loaded.RecordsList()->Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_SaveAndLoad)->Arg(10000);

// Records views over the same stores.

Integer CompareAmount(TMemoryRecordVx* A, TMemoryRecordVx* B, TObject*) {
  const double X = A->GetDataValue(2, dvvValueVx).AsDouble(), Y = B->GetDataValue(2, dvvValueVx).AsDouble();
  if (X != Y) return X < Y ? -1 : 1;
  return A->Index() - B->Index();
}

// One filter pass (a closure) over every record; no node is allocated.
void BM_ViewFilterPass(benchmark::State& State) {
  auto Store = NewStore();
  Fill(Store.get(), static_cast<Integer>(State.range(0)));
  TRecordsViewVx View(nullptr);
  View.SetMemTableData(Store.get());
  Integer Mod = 2;
  View.SetOnFilterRecord([&](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() % Mod == 0; });
  for (auto _ : State) {
    Mod = Mod == 2 ? 3 : 2;
    View.RefreshFilteredRecsList(true);
    benchmark::DoNotOptimize(View.Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ViewFilterPass)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same pass through the expression evaluator ("Amount > 1000 and Name like 'na%'").
void BM_ViewExpressionFilterPass(benchmark::State& State) {
  auto Store = NewStore();
  Fill(Store.get(), static_cast<Integer>(State.range(0)));
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("Id", ftInteger);
  DS.FieldDefs()->Add("Name", ftString, 20);
  DS.FieldDefs()->Add("Amount", ftFloat);
  DS.CreateDataSet();
  TDataSetExprParserVx Filter(&DS, dsptFilterVx);
  Filter.ParseExpression("Amount > 1000 and Name like 'na%'");
  TRecordsViewVx View(&DS);
  View.SetMemTableData(Store.get());
  View.SetOnFilterRecord([&](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return Filter.IsCurRecordInFilter(R); });
  for (auto _ : State) {
    View.RefreshFilteredRecsList(true);
    benchmark::DoNotOptimize(View.Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ViewExpressionFilterPass)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Editing one record of a sorted, filtered view, then looking it up: a
// binary insertion and at most one renumbering pass.
void BM_ViewEditSortedFiltered(benchmark::State& State) {
  auto Store = NewStore();
  const Integer N = static_cast<Integer>(State.range(0));
  Fill(Store.get(), N);
  TRecordsViewVx View(nullptr);
  View.SetMemTableData(Store.get());
  View.SetOnCompareRecords(CompareAmount);
  View.SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() % 4 != 1; });
  View.RefreshFilteredRecsList(false);
  View.SetSortOrder("Amount");
  TRecordsListVx* L = Store->RecordsList();
  Integer I = 0;
  for (auto _ : State) {
    TMemoryRecordVx* R = L->Rec((I * 7919) % N);
    R->Edit();
    R->SetDataValue(2, dvvValueVx, static_cast<double>((I * 104729) % N) / 2);
    R->Post();
    benchmark::DoNotOptimize(View.IndexOfRec(R));
    ++I;
  }
}
BENCHMARK(BM_ViewEditSortedFiltered)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Loading a tree of records with an active index over the key field.
void BM_TreeLoadWithKeyIndex(benchmark::State& State) {
  const Integer N = static_cast<Integer>(State.range(0));
  auto Store = std::make_unique<TMemTableDataVx>(nullptr);
  for (const char* Name : {"Id", "Parent"}) {
    auto* F = Store->DataStruct()->CreateField<TMTNumericDataFieldVx>();
    F->SetFieldName(Name);
    F->SetNumericDataType(fdtIntegerVx);
  }
  TMTIndexVx* Index = Store->RecordsList()->Indexes()->Add();
  Index->SetFields("Id");
  Index->SetActive(true);
  // Parents come in a scattered order, so the inserted-node stack rarely helps.
  TRecordsListVx* L = Store->RecordsList();
  for (Integer I = 1; I <= N; ++I) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, I);
    R->SetDataValue(1, dvvValueVx, I == 1 ? 0 : 1 + static_cast<Integer>((static_cast<long long>(I) * 7919) % (I - 1)));
    L->AddRecord(std::move(R));
  }
  TRecordsViewVx View(nullptr);
  View.SetMemTableData(Store.get());
  View.SetTreeViewKeyFieldName("Id");
  View.SetTreeViewRefParentFieldName("Parent");
  for (auto _ : State) {
    View.SetViewAsTreeList(true);
    benchmark::DoNotOptimize(View.Count());
    State.PauseTiming();
    View.SetViewAsTreeList(false);
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_TreeLoadWithKeyIndex)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
