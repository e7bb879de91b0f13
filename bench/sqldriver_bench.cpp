// Applying cached changes through the SQL driver with dynamic statements:
// the driver's own cost (statement writing, parameters, savepoint calls)
// over a provider that only counts, and the same over SQLite in memory.

#include <benchmark/benchmark.h>

#include <memory>

#include "memtable/DataDriverVx.h"
#include "platform/access/AccessDataSet.h"
#include "platform/access/AccessEngine.h"

namespace vx {
namespace {

// Answers every statement as one changed row; offers transactions that do
// nothing.
class TCountingProvider : public TConnectionProviderVx, public IConnectionTransactionsVx {
 public:
  TCountingProvider() : TConnectionProviderVx(nullptr) {}
  Integer Statements = 0;
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command, TDataSet*&, bool&,
                                bool& Processed) override {
    Command->FinalCommandText();
    ++Statements;
    Processed = true;
    return 1;
  }
  bool InTransaction() override { return false; }
  void StartTransaction() override {}
  void Commit() override {}
  void Rollback() override {}
  void Savepoint(const String&) override {}
  void ReleaseSavepoint(const String&) override {}
  void RollbackToSavepoint(const String&) override {}
};

class TEngineDataSet : public TAccessDataSet {
 public:
  explicit TEngineDataSet(TEngineConnection* C) : TAccessDataSet(nullptr), FConnection(C) {}

 protected:
  TEngineConnection* EngineConnection() override { return FConnection; }

 private:
  TEngineConnection* FConnection;
};

// Runs each statement on an engine connection with its parameters bound.
class TEngineProvider : public TConnectionProviderVx, public IConnectionTransactionsVx {
 public:
  explicit TEngineProvider(TEngineConnection* C) : TConnectionProviderVx(nullptr), FConnection(C) {}
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx*, TCustomSQLCommandVx* Command, TDataSet*&, bool&,
                                bool& Processed) override {
    TEngineDataSet D(FConnection);
    D.SetCommandText(Command->FinalCommandText()->Text());
    if (TParams* P = Command->GetParams()) D.Params()->AssignValues(P);
    D.ExecSQL();
    Processed = true;
    return static_cast<Integer>(D.RowsAffected());
  }
  bool InTransaction() override { return FConnection->InTransaction(); }
  void StartTransaction() override { FConnection->StartTransaction(); }
  void Commit() override { FConnection->Commit(); }
  void Rollback() override { FConnection->Rollback(); }
  void Savepoint(const String& Name) override { FConnection->Savepoint(Name); }
  void ReleaseSavepoint(const String& Name) override { FConnection->ReleaseSavepoint(Name); }
  void RollbackToSavepoint(const String& Name) override { FConnection->RollbackToSavepoint(Name); }

 private:
  TEngineConnection* FConnection;
};

constexpr Integer RecordCount = 1000;

// A store of RecordCount fetched records (ID, NAME, PRICE), each modified.
std::unique_ptr<TMemTableDataVx> ModifiedStore() {
  auto Store = std::make_unique<TMemTableDataVx>(nullptr);
  Store->DataStruct()->BuildDataFieldForDef("ID", ftInteger, 0, 0);
  Store->DataStruct()->BuildDataFieldForDef("NAME", ftString, 40, 0);
  Store->DataStruct()->BuildDataFieldForDef("PRICE", ftFloat, 0, 0);
  TRecordsListVx* L = Store->RecordsList();
  L->SetCachedUpdates(true);
  for (Integer i = 1; i <= RecordCount; ++i) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, i);
    R->SetDataValue(1, dvvValueVx, "name");
    R->SetDataValue(2, dvvValueVx, 1.5);
    TMemoryRecordVx* P = R.get();
    L->FetchRecord(std::move(R));
    P->Edit();
    P->SetDataValue(2, dvvValueVx, 2.5);
    P->Post();
  }
  return Store;
}

void SetUpDriver(TSQLDataDriverVx& Driver, TConnectionProviderVx* Provider) {
  Driver.SetConnectionProvider(Provider);
  Driver.DynaSQLParams()->SetUpdateTable("T");
  Driver.DynaSQLParams()->SetKeyFields("ID");
  Driver.DynaSQLParams()->SetUpdateFields("NAME,PRICE");
  Driver.DynaSQLParams()->SetOptions({dsoDynamicSQLUpdateVx});
}

// Applies a fresh store of modified records per iteration.
void RunApply(benchmark::State& State, TConnectionProviderVx* Provider) {
  TSQLDataDriverVx Driver(nullptr);
  SetUpDriver(Driver, Provider);
  for (auto _ : State) {
    State.PauseTiming();
    auto Store = ModifiedStore();
    State.ResumeTiming();
    if (Driver.ApplyUpdates(Store.get()) != RecordCount) State.SkipWithError("not every record was applied");
  }
  Driver.SetConnectionProvider(nullptr);
  State.SetItemsProcessed(State.iterations() * RecordCount);
}

void BM_ApplyDynamicUpdatesDriverOnly(benchmark::State& State) {
  TCountingProvider Provider;
  RunApply(State, &Provider);
}
BENCHMARK(BM_ApplyDynamicUpdatesDriverOnly)->Unit(benchmark::kMillisecond);

void BM_ApplyDynamicUpdatesSQLiteInMemory(benchmark::State& State) {
  TEngineParams Params;
  Params.SetValue("Database", ":memory:");
  std::unique_ptr<TEngineConnection> C = AccessEngine("SQLITE")->Connect(Params);
  C->ExecuteDirect("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION)");
  C->ExecuteDirect(
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
      "INSERT INTO T SELECT I, 'name', 1.5 FROM N");
  TEngineProvider Provider(C.get());
  RunApply(State, &Provider);
}
BENCHMARK(BM_ApplyDynamicUpdatesSQLiteInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
