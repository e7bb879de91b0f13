// Record store: appending records, keeping a unique index, saving and loading.

#include <benchmark/benchmark.h>

#include "memtable/MemTableDataVx.h"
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

}  // namespace
}  // namespace vx
