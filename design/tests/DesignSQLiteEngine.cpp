// The design tests' SQLite engine and design database.

#include "design/tests/DesignSQLiteEngine.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "design/DBServicesVx.h"
#include "design/DesignerHost.h"
#include "platform/access/AccessDataSet.h"
#include "platform/access/AccessEngine.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"

namespace vx {
namespace sqlitetest {

namespace {

// A reader over the design database's connection.
class TReaderDataSet : public TAccessDataSet {
 public:
  // The connection is borrowed from the design database and has to stay open for as long as the
  // reader is in use.
  explicit TReaderDataSet(TEngineConnection* C) : TAccessDataSet(nullptr), FConnection(C) {}

 protected:
  TEngineConnection* EngineConnection() override { return FConnection; }

 private:
  TEngineConnection* FConnection;
};

// The files this process made, removed at exit.
struct TTestFiles {
  std::vector<std::filesystem::path> Paths;
  // Uses the form of remove that reports through an error code, so a file that cannot be removed
  // does not throw out of a destructor at exit.
  ~TTestFiles() {
    std::error_code E;
    for (const auto& P : Paths) std::filesystem::remove(P, E);
  }
};

// Built on first use and destroyed at normal process exit; that destruction is what removes the
// files.
TTestFiles& TestFiles() {
  static TTestFiles Files;
  return Files;
}

// A missing file must raise here and not be created empty, hence the opposite setting to the one
// in MakeTestDataBaseFile.
std::unique_ptr<TEngineConnection> ConnectTo(const String& FileName) {
  TEngineParams P;
  P.SetValue("Database", FileName);
  P.SetValue("FailIfMissing", "True");
  return AccessEngine("SQLITE")->Connect(P);
}

// Pairs by position and stops at the shorter side: with two parameters and three values the third
// value is ignored, with three parameters and two values the last parameter stays untouched.
void SetParamValues(TParams* Params, const std::vector<Variant>& Values) {
  for (Integer I = 0; I < Params->Count() && I < static_cast<Integer>(Values.size()); ++I)
    Params->Items(I)->SetValue(Values[static_cast<std::size_t>(I)]);
}

// Brings the three forms of VarParams to one list: an array gives its elements, a single value
// such as 5 gives {5}, and empty or null gives no values at all, so a lone null is not bound.
std::vector<Variant> ValuesOf(const Variant& VarParams) {
  std::vector<Variant> Values;
  if (VarIsArray(VarParams)) {
    // Goes by the array's own bounds, so an array that starts at 1 is read as completely as one
    // that starts at 0.
    for (Integer I = VarArrayLowBound(VarParams, 1); I <= VarArrayHighBound(VarParams, 1); ++I)
      Values.push_back(VarArrayGet(VarParams, {I}));
  } else if (!VarIsEmpty(VarParams) && !VarIsNull(VarParams)) {
    Values.push_back(VarParams);
  }
  return Values;
}

}  // namespace

String MakeTestDataBaseFile() {
  // With the process id it keeps names apart, both between test processes running side by side and
  // between calls: process 4711 gets vexor-design-4711-1.sqlite, then vexor-design-4711-2.sqlite.
  static std::atomic<int> Serial{0};
  const std::filesystem::path Path =
      std::filesystem::temp_directory_path() /
      ("vexor-design-" + std::to_string(getpid()) + "-" + std::to_string(++Serial) + ".sqlite");
  std::error_code E;
  // Process ids are reused, so a file of this name may be left from an earlier run, and CREATE
  // TABLE would fail on it. A file that does not exist is no error.
  std::filesystem::remove(Path, E);
  // Noted before the file is made, so it is removed at exit even when a statement below raises.
  TestFiles().Paths.push_back(Path);
  TEngineParams P;
  P.SetValue("Database", Path.string());
  P.SetValue("FailIfMissing", "False");
  // Closed when the function returns; the design database later opens a connection of its own.
  std::unique_ptr<TEngineConnection> C = AccessEngine("SQLITE")->Connect(P);
  for (const char* Sql :
       {"CREATE TABLE CUSTOMERS (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), CITY VARCHAR(30))",
        "INSERT INTO CUSTOMERS VALUES (1, 'Ann', 'Oslo')", "INSERT INTO CUSTOMERS VALUES (2, 'Bob', 'Rome')",
        "INSERT INTO CUSTOMERS VALUES (3, 'Cid', 'Oslo')",
        "CREATE TABLE ORDERS (ID INTEGER PRIMARY KEY, CUSTOMER_ID INTEGER, AMOUNT NUMERIC(10,2))",
        "INSERT INTO ORDERS VALUES (10, 1, 5.5)", "INSERT INTO ORDERS VALUES (11, 3, 7.25)"})
    C->ExecuteDirect(Sql);
  return Path.string();
}

// ---------------------------------------------------------------------------
// TSQLiteDesignDataBase

TSQLiteDesignDataBase::TSQLiteDesignDataBase(bool IsPublicDataBase, const String& FileName, TComponent* AConProvider)
    : TDesignDataBaseVx(IsPublicDataBase, AConProvider), FFileName(FileName) {
  SetDesignConnectionName(std::filesystem::path(FileName).filename().string());
}

TSQLiteDesignDataBase::~TSQLiteDesignDataBase() = default;

// Opens on first use and again after a disconnect. If connecting raises, FConnection stays empty
// and the next call tries anew. The pointer remains owned by this object.
TEngineConnection* TSQLiteDesignDataBase::Connection() {
  if (!FConnection) FConnection = ConnectTo(FFileName);
  return FConnection.get();
}

// Asks without connecting; going through Connection() would make the answer always true.
bool TSQLiteDesignDataBase::GetConnected() { return FConnection != nullptr; }

// Disconnecting frees the connection. Readers made earlier hold its bare pointer, so they must be
// gone by then.
void TSQLiteDesignDataBase::SetConnected(bool Value) {
  if (Value)
    Connection();
  else
    FConnection.reset();
}

bool TSQLiteDesignDataBase::BuildObjectTree(TObjectList* List) {
  // Counted before anything can raise, so a failed build counts as well.
  ++FBuildObjectTreeCount;
  // Frees the nodes of the previous tree; a list filled by an earlier call must not be used any
  // more.
  FNodes.clear();
  for (const String& Table : Connection()->TableNames(false)) {
    auto Node = std::make_unique<TSQLTreeNode>();
    Node->SetName(Table);
    Node->SetImageIndex(1);
    // The list gets a bare pointer while FNodes keeps the ownership, so List must not free its
    // items.
    List->Add(Node.get());
    FNodes.push_back(std::move(Node));
  }
  // Runs with the list already filled; an exception from here leaves the nodes in place until the
  // next build.
  if (OnBuildObjectTree) OnBuildObjectTree();
  return true;
}

TDataSet* TSQLiteDesignDataBase::CreateReader(const String& SQL, const TParamsArr& FParams) {
  auto Reader = std::make_unique<TReaderDataSet>(Connection());
  Reader->SetCommandText(SQL);
  // Binds just the parameters that exist already, so the command text that brings them has to be
  // set first.
  SetParamValues(Reader->Params(), FParams);
  Reader->Open();
  // Released after Open has succeeded; if Open raises, the reader is freed here. The caller owns
  // the result.
  return Reader.release();
}

Integer TSQLiteDesignDataBase::Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  auto Query = std::make_unique<TReaderDataSet>(Connection());
  Query->SetCommandText(Command->FinalCommandText()->Text());
  if (TParams* P = Command->GetParams()) Query->Params()->AssignValues(P);
  // A select hands its open cursor to the caller and returns 0, with FreeOnEof telling the caller
  // to free it at the end. Other commands leave Cursor and FreeOnEof untouched and return the
  // number of affected rows.
  if (Command->CommandType() == cthSelectQuery) {
    Query->Open();
    Cursor = Query.release();
    FreeOnEof = true;
    return 0;
  }
  Query->ExecSQL();
  return static_cast<Integer>(Query->RowsAffected());
}

Integer TSQLiteDesignDataBase::Execute(const String& SQLText, TSQLCommandTypeVx CommandType, const Variant& VarParams,
                                       TDataSet*& Cursor) {
  auto Query = std::make_unique<TReaderDataSet>(Connection());
  Query->SetCommandText(SQLText);
  SetParamValues(Query->Params(), ValuesOf(VarParams));
  if (CommandType == cthSelectQuery) {
    Query->Open();
    // This form has no FreeOnEof to pass on; the cursor simply becomes the caller's to free.
    Cursor = Query.release();
    return 0;
  }
  Query->ExecSQL();
  return static_cast<Integer>(Query->RowsAffected());
}

bool TSQLiteDesignDataBase::GetFieldList(const String& TableName, TDataSet* DataSet) {
  TEngineConnection* C = Connection();
  const std::vector<TEngineTableColumn> Columns = C->TableColumns(TableName);
  // An unknown table shows up as one without columns; the answer is false and DataSet gets no
  // rows.
  if (Columns.empty()) return false;
  const std::vector<String> Key = C->PrimaryKey(TableName);
  for (const TEngineTableColumn& Col : Columns) {
    DataSet->Append();
    DataSet->FieldByName("FieldName")->SetAsString(Col.Column.Name);
    // Looks the column up in the key's list of names, so each column of a composite key is marked.
    // In CUSTOMERS, ID gives true, NAME and CITY give false.
    DataSet->FieldByName("InKey")->SetAsBoolean(std::find(Key.begin(), Key.end(), Col.Column.Name) != Key.end());
    DataSet->FieldByName("FieldSize")->SetAsInteger(Col.Column.Size);
    DataSet->Post();
  }
  return true;
}

// ---------------------------------------------------------------------------
// TSQLiteTestAccessEngine

TDesignDataBaseVx* TSQLiteTestAccessEngine::CreateDesignDataBase(TCustomSQLDataDriverVx* DataDriver,
                                                                 TCustomDBServiceClass DBServiceClass,
                                                                 const String& DataBaseName) {
  // Recorded before the database is made, so a test can read the arguments even if creation
  // raises.
  LastDriver = DataDriver;
  LastServiceClass = DBServiceClass;
  const String File = DataBaseName.empty() ? MakeTestDataBaseFile() : DataBaseName;
  auto* DB = new TSQLiteDesignDataBase(FMakePublic, File);
  // Public databases are freed through the public list. A private one is on no list, so the engine
  // keeps it until the engine itself goes.
  if (!FMakePublic) Private.emplace_back(DB);
  return DB;
}

// ---------------------------------------------------------------------------
// The package

TSQLiteTestAccessEngine* SQLiteTestEngine() {
  // Gives nullptr both when the name is free and when an engine of another class holds it.
  return dynamic_cast<TSQLiteTestAccessEngine*>(GetAccessEngineByName(SQLiteTestEngineName));
}

void DefineSQLiteTestPackage() {
  // The definition outlives the hosts, while the fixture calls this before each test; without the
  // check the package would be defined again each time.
  if (FindDesignPackage(SQLiteTestPackageName)) return;
  TDesignPackageInfo Package;
  Package.Name = SQLiteTestPackageName;
  TDesignUnit Unit;
  Unit.Name = "DesignSQLiteEngine";
  // Each load makes a new engine and hands it to the registry, so an engine pointer kept from
  // before an unload is no longer valid.
  Unit.Initialization = [] { RegisterAccessEngine(SQLiteTestEngineName, new TSQLiteTestAccessEngine); };
  Unit.Finalization = [] { UnregisterAccessEngine(SQLiteTestEngineName); };
  Package.Units.push_back(std::move(Unit));
  DefineDesignPackage(std::move(Package));
}

VX_IMPLEMENT_CLASS(TSQLiteDesignDataBase)
VX_IMPLEMENT_CLASS(TSQLiteTestAccessEngine)
VX_IMPLEMENT_CLASS(TCountingDriver)

}  // namespace sqlitetest
}  // namespace vx
