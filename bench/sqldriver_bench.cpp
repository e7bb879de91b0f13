// The SQL driver and the database packages' drivers: applying cached
// changes with dynamic statements (the driver's own cost over a provider
// that only counts, and the same over SQLite in memory), and each package's
// driver reading and applying beside the SQL driver doing the same work.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "drivers/ADODataDriverVx.h"
#include "drivers/BDEDataDriverVx.h"
#include "drivers/DBXDataDriverVx.h"
#include "drivers/IBXDataDriverVx.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/access/AccessDataSet.h"
#include "platform/access/AccessEngine.Firebird.h"
#include "platform/access/AccessEngine.h"
#include "platform/access/DBTables.h"
#include "platform/access/IBDatabase.h"
#include "platform/access/SqlExpr.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StringList.h"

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
    // The text is thrown away, but asking for it keeps whatever the command does to produce it
    // within the measured cost of the driver.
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

// Lets the access data set run on a connection given from outside. The connection is not owned, so
// it has to outlive every data set made on it.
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
    // A local data set is enough here, since a statement leaves no rows to hand out; the
    // affected-row count is read before it is destroyed.
    TEngineDataSet D(FConnection);
    D.SetCommandText(Command->FinalCommandText()->Text());
    // AssignValues fills parameters that already exist, matching them by name, so the command text
    // has to be set first. A command without a parameter list runs as it is.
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

// The recursive INSERT that fills table T spells out the same 1000 in its SQL text, so both have
// to change together. With fewer rows in the table, some updates would find no row and the check
// on the applied count would fail.
constexpr Integer RecordCount = 1000;

// A store of RecordCount fetched records (ID, NAME, PRICE), each modified.
std::unique_ptr<TMemTableDataVx> ModifiedStore() {
  auto Store = std::make_unique<TMemTableDataVx>(nullptr);
  Store->DataStruct()->BuildDataFieldForDef("ID", ftInteger, 0, 0);
  Store->DataStruct()->BuildDataFieldForDef("NAME", ftString, 40, 0);
  Store->DataStruct()->BuildDataFieldForDef("PRICE", ftFloat, 0, 0);
  TRecordsListVx* L = Store->RecordsList();
  // Switched on before any record is edited, so that the posted edits stay in the list as pending
  // changes for ApplyUpdates to find.
  L->SetCachedUpdates(true);
  for (Integer i = 1; i <= RecordCount; ++i) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, i);
    R->SetDataValue(1, dvvValueVx, "name");
    R->SetDataValue(2, dvvValueVx, 1.5);
    // Taken before the move, because R is empty afterwards. The list then owns the record and this
    // pointer is only borrowed for the edit.
    TMemoryRecordVx* P = R.get();
    L->FetchRecord(std::move(R));
    // The edit comes after the record has entered the list as a fetched one, which makes it a
    // pending update and not an insert. PRICE goes from 1.5 to 2.5, while ID and NAME keep their
    // values.
    P->Edit();
    P->SetDataValue(2, dvvValueVx, 2.5);
    P->Post();
  }
  return Store;
}

void SetUpDriver(TSQLDataDriverVx& Driver, TConnectionProviderVx* Provider) {
  Driver.SetConnectionProvider(Provider);
  Driver.DynaSQLParams()->SetUpdateTable("T");
  // ID alone identifies a row. Every fresh store claims an old PRICE of 1.5, but after the first
  // iteration the table holds 2.5, so a key that included PRICE would match nothing from the
  // second iteration on.
  Driver.DynaSQLParams()->SetKeyFields("ID");
  Driver.DynaSQLParams()->SetUpdateFields("NAME,PRICE");
  // Generating updates is enough, because the stores applied here hold modified records only, with
  // no inserted or deleted ones.
  Driver.DynaSQLParams()->SetOptions({dsoDynamicSQLUpdateVx});
}

// Applies a fresh store of modified records per iteration.
void ApplyModifiedStores(benchmark::State& State, TCustomSQLDataDriverVx& Driver) {
  for (auto _ : State) {
    // Building 1,000 records is kept off the clock. A new store is needed each time, since the
    // pending changes of the previous one have already been applied.
    State.PauseTiming();
    auto Store = ModifiedStore();
    State.ResumeTiming();
    if (Driver.ApplyUpdates(Store.get()) != RecordCount) State.SkipWithError("not every record was applied");
  }
  State.SetItemsProcessed(State.iterations() * RecordCount);
}

void RunApply(benchmark::State& State, TConnectionProviderVx* Provider) {
  TSQLDataDriverVx Driver(nullptr);
  SetUpDriver(Driver, Provider);
  ApplyModifiedStores(State, Driver);
  // The provider belongs to the caller, so the driver lets go of it before being destroyed at the
  // end of this function.
  Driver.SetConnectionProvider(nullptr);
}

void BM_ApplyDynamicUpdatesDriverOnly(benchmark::State& State) {
  TCountingProvider Provider;
  RunApply(State, &Provider);
}
BENCHMARK(BM_ApplyDynamicUpdatesDriverOnly)->Unit(benchmark::kMillisecond);

void BM_ApplyDynamicUpdatesSQLiteInMemory(benchmark::State& State) {
  TEngineParams Params;
  // An in-memory database exists only as long as its connection, so the table is created, filled
  // and updated through the one connection C, which stays open until the benchmark returns.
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

// ---------------------------------------------------------------------------
// The ADO driver beside the SQL driver: reading 10,000 rows of an SQLite
// file into an in-memory table (the ADO driver with and without its GetRows
// path) and applying 1,000 updates keyed by "OLD_" parameters. The ADO
// driver runs through SQLite's ODBC driver; the SQL driver does the same work
// over an engine provider on that ODBC driver (SQLForADO, the comparison)
// and, for scale, on the SQLite engine itself (SQLNativeForADO).

namespace vx {
namespace {

// Has to equal the 10000 written in the INSERT for table R, as ReadIntoTable compares the number
// of rows read with it.
constexpr Integer ADOReadRows = 10000;

// The SQLite file of the ADO cases (made once per run, removed at exit).
const String& ADOBenchFile() {
  // The lambda runs on the first call only, so all cases of this group share one file, and the
  // time to fill it falls outside their timing loops as long as the path is first asked for before
  // the loop.
  static const String File = [] {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char Dir[] = "/tmp/vx-ado-bench-XXXXXX";
    if (!mkdtemp(Dir)) throw Exception("Cannot make a folder for the ADO benchmark");
    const String Path = String(Dir) + "/bench.sqlite";
    TEngineParams Params;
    Params.SetValue("Database", Path);
    Params.SetValue("FailIfMissing", "False");
    std::unique_ptr<TEngineConnection> C = AccessEngine("SQLITE")->Connect(Params);
    C->ExecuteDirect("CREATE TABLE R (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION)");
    C->ExecuteDirect(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10000) "
        "INSERT INTO R SELECT I, 'name ' || I, I * 1.5 FROM N");
    // T takes the updates and R is only read, so the apply cases never change what the read cases
    // see. Its 1,000 rows carry the IDs that ModifiedStore produces.
    C->ExecuteDirect("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION)");
    C->ExecuteDirect(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
        "INSERT INTO T SELECT I, 'name', 1.5 FROM N");
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(ADOBenchFile()).parent_path()); });
    return Path;
  }();
  return File;
}

// Used by both the ADO connection and the ODBC engine, so the two sides of the comparison open the
// same file through the same ODBC driver. The first call also creates the file.
String ADOBenchConnectionString() { return "DRIVER={SQLite3};DATABASE=" + ADOBenchFile(); }

// The reference's connection: SQLite's ODBC driver, the engine the ADO
// driver runs on (the same work), or the SQLite engine itself.
std::unique_ptr<TEngineConnection> ADOBenchEngine(bool Odbc) {
  TEngineParams Params;
  if (Odbc) {
    Params.SetValue("ConnectionString", ADOBenchConnectionString());
    return AccessEngine("ODBC")->Connect(Params);
  }
  Params.SetValue("Database", ADOBenchFile());
  return AccessEngine("SQLITE")->Connect(Params);
}

// The SQL driver's reference: selects open a cursor on the engine, other
// statements run with their parameters bound.
class TADOReferenceProvider : public TEngineProvider {
 public:
  using TEngineProvider::TEngineProvider;
  // The base class keeps its own connection private, and the inherited constructor leaves this one
  // null. It has to be set to the same connection before the first select, as RunSQLRead does;
  // other statements do not use it.
  TEngineConnection* Connection = nullptr;
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* Driver, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                bool& FreeOnEof, bool& Processed) override {
    if (Command->CommandType() != cthSelectQuery)
      return TEngineProvider::DefaultExecuteCommand(Driver, Command, Cursor, FreeOnEof, Processed);
    // On the heap, because the driver goes on reading from the cursor after this call. The
    // unique_ptr frees it if setting the text or opening throws; once open, release hands it over.
    auto D = std::make_unique<TEngineDataSet>(Connection);
    D->SetCommandText(Command->FinalCommandText()->Text());
    D->Open();
    Cursor = D.release();
    // Passes ownership along with the cursor: whoever reads it to the end is to free it. The -1
    // returned below stands in for a row count, which a select does not have.
    FreeOnEof = true;
    Processed = true;
    return -1;
  }
};

void ReadIntoTable(benchmark::State& State, TCustomSQLDataDriverVx* Driver) {
  for (auto _ : State) {
    // A new table for each iteration, so creating and destroying it is part of the measured time,
    // unlike in RunDriverRead, which reopens a single table.
    TMemTableVx Table(nullptr);
    Table.SetDataDriver(Driver);
    // Makes Open read the whole result at once. Without it, the row count checked below could
    // cover only the part fetched so far.
    Table.SetFetchAllOnOpen(true);
    Table.Open();
    if (Table.RecordCount() != ADOReadRows) State.SkipWithError("not every row was read");
    Table.Close();
    Table.SetDataDriver(nullptr);
  }
  State.SetItemsProcessed(State.iterations() * ADOReadRows);
}

void ADOSetText(TStrings* Lines, const String& Text) {
  TStringList L;
  L.SetText(Text);
  Lines->Assign(&L);
}

void RunSQLRead(benchmark::State& State, bool Odbc) {
  std::unique_ptr<TEngineConnection> C = ADOBenchEngine(Odbc);
  TADOReferenceProvider Provider(C.get());
  Provider.Connection = C.get();
  TSQLDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  ADOSetText(Driver.SelectSQL(), "SELECT ID, NAME, PRICE FROM R");
  ReadIntoTable(State, &Driver);
  Driver.SetConnectionProvider(nullptr);
}

void BM_DriverRead_SQLForADO(benchmark::State& State) { RunSQLRead(State, true); }
void BM_DriverRead_SQLNativeForADO(benchmark::State& State) { RunSQLRead(State, false); }

// With Bulk false, a handler is installed that merely calls the driver's default read. Both
// variants therefore load the same rows, and the difference in time comes from the path taken.
void RunADORead(benchmark::State& State, bool Bulk) {
  TADOConnection Conn(nullptr);
  Conn.SetConnectionString(ADOBenchConnectionString());
  Conn.Open();
  TADODataDriverVx Driver(nullptr);
  Driver.SetADOConnection(&Conn);
  ADOSetText(Driver.SelectSQL(), "SELECT ID, NAME, PRICE FROM R");
  // A record event takes the record-by-record path.
  if (!Bulk)
    Driver.SetOnReadRecord([](TDataDriverVx* D, TMemTableDataVx* M, TMemoryRecordVx* R, bool& Eof) {
      D->DefaultReadRecord(M, R, Eof);
    });
  ReadIntoTable(State, &Driver);
}

void BM_DriverRead_ADO(benchmark::State& State) { RunADORead(State, false); }
void BM_DriverRead_ADOBulk(benchmark::State& State) { RunADORead(State, true); }

// OLD_ID stands for the ID before the edit, which ModifiedStore leaves alone. Since PRICE is not
// in the WHERE clause, the statement still finds its row when an earlier iteration or another
// apply case has already written 2.5 there.
constexpr const char* ADOUpdateSQL = "UPDATE T SET NAME = :NAME, PRICE = :PRICE WHERE ID = :OLD_ID";

void RunSQLApply(benchmark::State& State, bool Odbc) {
  std::unique_ptr<TEngineConnection> C = ADOBenchEngine(Odbc);
  // The plain provider suffices, as this case sends updates only and never needs a cursor.
  TEngineProvider Provider(C.get());
  TSQLDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  ADOSetText(Driver.UpdateSQL(), ADOUpdateSQL);
  ApplyModifiedStores(State, Driver);
  Driver.SetConnectionProvider(nullptr);
}

void BM_DriverApply_SQLForADO(benchmark::State& State) { RunSQLApply(State, true); }
void BM_DriverApply_SQLNativeForADO(benchmark::State& State) { RunSQLApply(State, false); }

void BM_DriverApply_ADO(benchmark::State& State) {
  TADOConnection Conn(nullptr);
  Conn.SetConnectionString(ADOBenchConnectionString());
  Conn.Open();
  TADODataDriverVx Driver(nullptr);
  Driver.SetADOConnection(&Conn);
  ADOSetText(Driver.UpdateSQL(), ADOUpdateSQL);
  ApplyModifiedStores(State, Driver);
}

// The names share the BM_DriverRead/ and BM_DriverApply/ prefixes with the cases that
// TDriverBenchRegistrar adds, so one filter on a prefix selects both groups.
BENCHMARK(BM_DriverRead_SQLNativeForADO)->Name("BM_DriverRead/SQLNativeForADO")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverRead_SQLForADO)->Name("BM_DriverRead/SQLForADO")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverRead_ADO)->Name("BM_DriverRead/ADO")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverRead_ADOBulk)->Name("BM_DriverRead/ADOBulk")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverApply_SQLNativeForADO)->Name("BM_DriverApply/SQLNativeForADO")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverApply_SQLForADO)->Name("BM_DriverApply/SQLForADO")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverApply_ADO)->Name("BM_DriverApply/ADO")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx

// ---------------------------------------------------------------------------
// The InterBase Express, dbExpress and BDE drivers: reading 10,000 rows of a
// table into an in-memory table and applying 1,000 updates, beside the same
// work through the SQL driver over a provider that runs the statements on an
// engine connection (as the access layer's test provider does). SQLite for
// dbExpress and BDE; the IBX driver runs on Firebird and is set beside the
// SQL driver over a Firebird engine connection of the same database.

namespace vx {
namespace {

constexpr Integer ReadRows = 10000;
constexpr Integer AppliedRows = 1000;

// The benchmark's own folder, removed at exit.
const String& DriverBenchDir() {
  static const struct TDir {
    String Path;
    TDir() {
      char Template[] = "/tmp/vxdrvbench-XXXXXX";
      Path = mkdtemp(Template) ? Template : "/tmp";
    }
    ~TDir() {
      std::error_code E;
      std::filesystem::remove_all(Path, E);
    }
  } Dir;
  return Dir.Path;
}

// Table R (ReadRows rows) and U (AppliedRows rows) on a connection.
void FillDriverBenchTables(TEngineConnection* C) {
  for (const char* Table : {"R", "U"})
    C->ExecuteDirect(String("CREATE TABLE ") + Table +
                     " (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION)");
  auto Insert = [&](const char* Table, Integer Rows) {
    // One transaction around all inserts spares a commit per row, and the statement is prepared
    // once and only bound anew for each row. Row 4, for example, becomes (4, "name 4", 6.0).
    C->StartTransaction();
    auto S = C->Prepare(String("INSERT INTO ") + Table + " (ID, NAME, PRICE) VALUES (?, ?, ?)");
    for (Integer i = 1; i <= Rows; ++i) {
      S->Bind({TEngineParam{Variant(i), ftInteger}, TEngineParam{Variant("name " + std::to_string(i)), ftString},
               TEngineParam{Variant(1.5 * i), ftFloat}});
      S->Execute();
    }
    C->Commit();
  };
  Insert("R", ReadRows);
  Insert("U", AppliedRows);
}

TEngineParams SqliteBenchParams() {
  static const TEngineParams P = [] {
    TEngineParams Params;
    Params.SetValue("Database", DriverBenchDir() + "/drivers.sqlite");
    Params.SetValue("FailIfMissing", "False");
    // The connection is a temporary that closes at the end of this statement, so the file is
    // filled and released before any benchmark connects to it.
    FillDriverBenchTables(AccessEngine("SQLITE")->Connect(Params).get());
    return Params;
  }();
  return P;
}

TEngineParams FirebirdBenchParams() {
  static const TEngineParams P = [] {
    const String Lock = DriverBenchDir() + "/fblock";
    std::filesystem::create_directories(Lock);
    // Set before the first Firebird call, because the library reads these variables when it starts
    // up. They move its lock and temporary files into the benchmark's own folder, and the 1
    // replaces any value already in the environment.
    setenv("FIREBIRD_LOCK", Lock.c_str(), 1);
    setenv("FIREBIRD_TMP", Lock.c_str(), 1);
    TEngineParams Params;
    Params.SetValue("Database", DriverBenchDir() + "/drivers.fdb");
    Params.SetValue("User_Name", "SYSDBA");
    FillDriverBenchTables(CreateFirebirdDatabase(Params).get());
    return Params;
  }();
  return P;
}

// Runs selects (handing out their rows) and statements on a connection.
class TEngineReadProvider : public TEngineProvider {
 public:
  // Keeps a second copy of the pointer because the one in the base class is private; both always
  // refer to the same connection.
  explicit TEngineReadProvider(TEngineConnection* C) : TEngineProvider(C), FConnection(C) {}
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* D, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                bool& FreeOnEof, bool& Processed) override {
    if (Command->CommandType() != cthSelectQuery)
      return TEngineProvider::DefaultExecuteCommand(D, Command, Cursor, FreeOnEof, Processed);
    // Handed out in the same way as in TADOReferenceProvider: opened first, then released to the
    // driver, which is told to free it at the end of the rows.
    auto Q = std::make_unique<TEngineDataSet>(FConnection);
    Q->SetCommandText(Command->FinalCommandText()->Text());
    Q->Open();
    Cursor = Q.release();
    FreeOnEof = true;
    Processed = true;
    return -1;
  }

 private:
  TEngineConnection* FConnection;
};

void SetDriverBenchStatements(TCustomSQLDataDriverVx* Driver, const char* Table) {
  TStringList L;
  L.SetText(String("SELECT ID, NAME, PRICE FROM ") + Table);
  Driver->SelectSQL()->Assign(&L);
  // Reuses the list, which works because Assign has already copied the SELECT. Only PRICE is
  // written, and the WHERE clause uses the ID from before the edit.
  L.SetText(String("UPDATE ") + Table + " SET PRICE = :PRICE WHERE ID = :OLD_ID");
  Driver->UpdateSQL()->Assign(&L);
}

void RunDriverRead(benchmark::State& State, TCustomSQLDataDriverVx* Driver) {
  SetDriverBenchStatements(Driver, "R");
  TMemTableVx T(nullptr);
  T.SetFetchAllOnOpen(true);
  T.SetDataDriver(Driver);
  for (auto _ : State) {
    // Each iteration fetches all rows again through the driver, and closing the table is timed as
    // well. Connecting and creating the table happen before the loop.
    T.Open();
    if (T.RecordCount() != ReadRows) State.SkipWithError("not every row was read");
    T.Close();
  }
  T.SetDataDriver(nullptr);
  State.SetItemsProcessed(State.iterations() * ReadRows);
}

void RunDriverApply(benchmark::State& State, TCustomSQLDataDriverVx* Driver) {
  SetDriverBenchStatements(Driver, "U");
  TMemTableVx T(nullptr);
  // Has to be on before the edits below, so that Post only collects them. Otherwise the changes
  // would not wait for ApplyUpdates, the one call being timed.
  T.SetCachedUpdates(true);
  T.SetDataDriver(Driver);
  double Step = 0;
  for (auto _ : State) {
    State.PauseTiming();
    T.Open();
    // Rises with each iteration, so a pass writes another price than the pass before it: 1 to
    // every row in the first, 2 in the second.
    Step += 1;
    // Walking to Eof brings in every row even though fetching all on open is not set here, so all
    // 1,000 records end up modified.
    for (T.First(); !T.Eof(); T.Next()) {
      T.Edit();
      T.FieldByName("PRICE")->SetAsFloat(Step);
      T.Post();
    }
    State.ResumeTiming();
    if (T.ApplyUpdates(-1) != AppliedRows) State.SkipWithError("not every update was applied");
    State.PauseTiming();
    T.Close();
    State.ResumeTiming();
  }
  T.SetDataDriver(nullptr);
  State.SetItemsProcessed(State.iterations() * AppliedRows);
}

// The drivers on their connections, made per benchmark.
struct TSqlDriverOn {
  explicit TSqlDriverOn(const TEngineParams& P, const String& Engine)
      : C(AccessEngine(Engine)->Connect(P)), Provider(C.get()) {
    Driver.SetConnectionProvider(&Provider);
  }
  ~TSqlDriverOn() { Driver.SetConnectionProvider(nullptr); }
  // Members are built in this order and destroyed in reverse. Provider takes its pointer from C
  // and Driver uses Provider, so reordering them would hand out a pointer from a connection not
  // yet made.
  std::unique_ptr<TEngineConnection> C;
  TEngineReadProvider Provider;
  TSQLDataDriverVx Driver{nullptr};
};

struct TIbxDriverOn {
  TIbxDriverOn() {
    // Comes first because the call also creates and fills the database and sets the Firebird
    // environment, all of which must be done before the IBX components connect.
    const TEngineParams P = FirebirdBenchParams();
    Database.SetDatabaseName(P.Value("Database"));
    Database.Params()->SetText("user_name=" + P.Value("User_Name"));
    Database.SetDefaultTransaction(&Transaction);
    Driver.SetDatabase(&Database);
  }
  TIBDatabase Database{nullptr};
  TIBTransaction Transaction{nullptr};
  TIBXDataDriverVx Driver{nullptr};
};

struct TDbxDriverOn {
  TDbxDriverOn() {
    Connection.SetDriverName("SQLITE");
    Connection.Params()->SetText("Database=" + SqliteBenchParams().Value("Database"));
    Driver.SetSQLConnection(&Connection);
  }
  TSQLConnection Connection{nullptr};
  TDBXDataDriverVx Driver{nullptr};
};

struct TBdeDriverOn {
  TBdeDriverOn() {
    // The driver is given no pointer but finds the database by this name, so it has to match the
    // one passed to SetDatabaseName on the driver below. The database is already open by then.
    Database.SetDatabaseName("VXDRIVERBENCH");
    Database.SetDriverName("SQLITE");
    Database.Params()->SetText("PATH=" + SqliteBenchParams().Value("Database"));
    Database.Open();
    Driver.SetDatabaseName("VXDRIVERBENCH");
  }
  TDatabase Database{nullptr};
  TBDEDataDriverVx Driver{nullptr};
};

// Builds the connection and driver before Run starts its loop, so connecting is not timed. The
// function runs once for each call the library makes, so every call gets a fresh connection, while
// the filled database file is reused.
template <class TOn>
void DriverBench(benchmark::State& State, void (*Run)(benchmark::State&, TCustomSQLDataDriverVx*)) {
  TOn On;
  Run(State, &On.Driver);
}

// TSqlDriverOn needs arguments and so cannot go through the template; this wrapper gives it the
// signature that the registrar's table expects.
void SqlOnSqlite(benchmark::State& State, void (*Run)(benchmark::State&, TCustomSQLDataDriverVx*)) {
  TSqlDriverOn On(SqliteBenchParams(), "SQLITE");
  Run(State, &On.Driver);
}

void SqlOnFirebird(benchmark::State& State, void (*Run)(benchmark::State&, TCustomSQLDataDriverVx*)) {
  TSqlDriverOn On(FirebirdBenchParams(), "FIREBIRD");
  Run(State, &On.Driver);
}

struct TDriverBenchRegistrar {
  TDriverBenchRegistrar() {
    struct TEntry {
      const char* Name;
      void (*Bench)(benchmark::State&, void (*)(benchmark::State&, TCustomSQLDataDriverVx*));
    };
    // Each entry is registered twice, for reading and for applying, which makes ten benchmarks
    // from five entries. "DBX", for example, gives BM_DriverRead/DBX, which calls
    // DriverBench<TDbxDriverOn> with RunDriverRead.
    const TEntry Entries[] = {
        {"SQL", SqlOnSqlite},          {"DBX", DriverBench<TDbxDriverOn>}, {"BDE", DriverBench<TBdeDriverOn>},
        {"SQLFirebird", SqlOnFirebird}, {"IBX", DriverBench<TIbxDriverOn>},
    };
    for (const TEntry& E : Entries) {
      // The function pointer is copied into the lambda because the benchmark runs long after this
      // constructor has returned, when Entries and E no longer exist.
      benchmark::RegisterBenchmark((String("BM_DriverRead/") + E.Name).c_str(),
                                   [B = E.Bench](benchmark::State& S) { B(S, RunDriverRead); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((String("BM_DriverApply/") + E.Name).c_str(),
                                   [B = E.Bench](benchmark::State& S) { B(S, RunDriverApply); })
          ->Unit(benchmark::kMillisecond);
    }
  }
};
// Its constructor runs during static initialization, before main looks for benchmarks. It only
// registers names and functions; databases are created when a benchmark first asks for them, so
// filtered-out cases cost nothing.
const TDriverBenchRegistrar GDriverBenchRegistrar;

}  // namespace
}  // namespace vx
