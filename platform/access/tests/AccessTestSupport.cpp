/*
 * Gives one test process its own databases and folders, and a table that tests fill and check in
 * one agreed form. TestConnection asks TestParams for parameters; the first request for a server
 * database builds it in a function-local static that holds it until exit. TMPDIR is redirected
 * during static initialisation, before main, so TempBase, and through it TempDir and a cluster of
 * this process, start out in the run's folder. CreateTenColumnTable and ExpectTenColumns hold the
 * same values twice, so they must change together. After the tests, a check searches the written
 * files for the password.
 */
#include "AccessTestSupport.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"

namespace vx::test {

namespace {

// Whether a folder name is Prefix, a process number, then "-" or nothing,
// of a process that no longer runs (killed, crashed).
bool OfAGoneProcess(const String& Name, const String& Prefix) {
  // Searching backwards from position 0 can match only there, so this is a "starts with" test.
  if (Name.rfind(Prefix, 0) != 0) return false;
  std::size_t End = Prefix.size();
  while (End < Name.size() && std::isdigit(static_cast<unsigned char>(Name[End]))) ++End;
  // With Prefix "vxaccess-", the name "vxaccess-4321-ab12cd" moves End from 9 to 13, where a "-"
  // follows, and passes. "vxaccess-" has no digits and "vxaccess-43x" goes on with another
  // character, so both are left alone.
  if (End == Prefix.size() || (End < Name.size() && Name[End] != '-')) return false;
  const long Pid = std::atol(Name.c_str() + Prefix.size());
  // Signal 0 delivers nothing and just asks whether the process exists. ESRCH means it does not;
  // EPERM would mean a live process of another user, whose folder must stay. Pid > 0 matters
  // because kill gives 0 a different meaning, the caller's own process group.
  return Pid > 0 && kill(static_cast<pid_t>(Pid), 0) != 0 && errno == ESRCH;
}

struct TTempDir {
  String Path;
  TTempDir() {
    // A killed process runs no destructors, so the next one clears its folder here. The error code
    // keeps a folder that cannot be removed from stopping the tests.
    for (const String& Left : LeftFolders(TempBase(), "vxaccess-")) {
      std::error_code E;
      std::filesystem::remove_all(Left, E);
    }
    String Pattern = TempBase() + "/vxaccess-" + std::to_string(getpid()) + "-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer with a
    // closing zero. The process number before them is what OfAGoneProcess reads later.
    std::vector<char> Buf(Pattern.begin(), Pattern.end());
    Buf.push_back('\0');
    if (!mkdtemp(Buf.data())) throw Exception("Cannot create a temporary folder");
    Path = Buf.data();
  }
  ~TTempDir() {
    std::error_code E;
    std::filesystem::remove_all(Path, E);
  }
};

// The PostgreSQL cluster of this run: the ctest fixture's (VX_PG_CLUSTER),
// else one this process starts and removes. Each process makes its own role
// with a generated password and its own database, dropped at exit.
class TPgTestDatabase {
 public:
  TPgTestDatabase() {
    const char* Fixture = std::getenv("VX_PG_CLUSTER");
    if (Fixture && *Fixture) {
      FDir = Fixture;
    } else {
      // Script acts on FDir, so FDir points at each abandoned cluster in turn before it takes this
      // process's own folder.
      for (const String& Left : LeftFolders(TempBase(), "vxpg-p")) {
        FDir = Left;
        Script("stop");
      }
      FDir = TempBase() + "/vxpg-p" + std::to_string(getpid());
      Script("start");
      // Tells the destructor to stop the cluster; one that came from the fixture keeps running for
      // other test processes.
      FOwnCluster = true;
    }
    // One name serves as both role and database. The process number keeps parallel test processes
    // apart in a shared cluster.
    FName = "vx_" + std::to_string(getpid());
    auto Admin = AdminConnection();
    const String Role = Admin->QuoteIdentifier(FName);
    // An earlier process with the same number may have left these behind. The database goes first
    // because PostgreSQL refuses to drop a role that still owns one; FORCE ends sessions still
    // connected to it.
    Admin->ExecuteDirect("DROP DATABASE IF EXISTS " + Role + " WITH (FORCE)");
    Admin->ExecuteDirect("DROP ROLE IF EXISTS " + Role);
    // The password travels as a bound value into a function that quotes it.
    Admin->ExecuteDirect(
        "CREATE FUNCTION pg_temp.vx_make_role(r text, p text) RETURNS void LANGUAGE plpgsql AS "
        "$$ BEGIN EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L', r, p); END $$");
    // A pg_temp function belongs to the session that created it, so this call must use the same
    // Admin connection. CREATE ROLE itself takes no bound parameters, hence the detour through
    // format.
    auto S = Admin->Prepare("SELECT pg_temp.vx_make_role($1, $2)");
    S->Bind({TEngineParam{Variant(FName), ftString}, TEngineParam{Variant(TestPassword()), ftString}});
    S->Execute();
    Admin->ExecuteDirect("CREATE DATABASE " + Role + " OWNER " + Role);
  }
  // Runs at process exit, when the static in PgTestDatabase is destroyed. The drops come before
  // the stop because they need a running server.
  ~TPgTestDatabase() {
    try {
      auto Admin = AdminConnection();
      const String Role = Admin->QuoteIdentifier(FName);
      Admin->ExecuteDirect("DROP DATABASE IF EXISTS " + Role + " WITH (FORCE)");
      Admin->ExecuteDirect("DROP ROLE IF EXISTS " + Role);
    } catch (...) {
      // The cluster is gone already; nothing is left to drop.
    }
    if (FOwnCluster) Script("stop");
  }

  // Logs in as the generated role, not as the administrator, so the tests work with the rights of
  // a plain database owner.
  TEngineParams Params() const {
    TEngineParams P;
    P.SetValue("HostName", FDir);
    P.SetValue("Database", FName);
    P.SetValue("User_Name", FName);
    P.SetValue("Password", TestPassword());
    return P;
  }
  const String& Dir() const { return FDir; }

 private:
  // Connects to the "postgres" database because a session cannot drop the database it is connected
  // to. Each call opens a new connection, which the caller's unique_ptr closes.
  std::unique_ptr<TEngineConnection> AdminConnection() const {
    TEngineParams P;
    P.SetValue("HostName", FDir);
    P.SetValue("Database", "postgres");
    P.SetValue("User_Name", "vx_admin");
    try {
      return AccessEngine("PGSQL")->Connect(P);
    } catch (const Exception& E) {
      throw Exception("The PostgreSQL test cluster in " + FDir + " is not running: " + E.Message());
    }
  }
  // Waits for the shell to finish, and a status other than 0 raises. The single quotes keep paths
  // with spaces in one piece.
  void Script(const String& Action) const {
    const String Cmd = "sh '" VEXOR_SOURCE_DIR "/platform/access/tests/pgcluster.sh' " + Action + " '" + FDir + "'";
    if (std::system(Cmd.c_str()) != 0) throw Exception("PostgreSQL test cluster failed to " + Action);
  }

  String FDir;
  String FName;
  bool FOwnCluster = false;
};

// Lets the password check ask whether a cluster was used without starting one. It stays null until
// PgTestDatabase has finished building its object.
TPgTestDatabase*& PgTestDatabasePtr() {
  static TPgTestDatabase* D = nullptr;
  return D;
}

TPgTestDatabase& PgTestDatabase() {
  static TPgTestDatabase D;
  PgTestDatabasePtr() = &D;
  return D;
}

// Reads the file as raw bytes, so text inside database files is found as well, even after zero
// bytes.
bool FileHolds(const std::filesystem::path& File, const String& Text) {
  std::ifstream In(File, std::ios::binary);
  const String Content((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  return Content.find(Text) != String::npos;
}

// After the tests of a process: no file it wrote (its temporary folder, the
// registry and alias files, the cluster's logs) holds the test password.
class TPasswordLeakCheck : public ::testing::Environment {
 public:
  // googletest calls this before main returns, so the temporary folder and the cluster still
  // exist; static destructors remove them later.
  void TearDown() override {
    std::vector<std::filesystem::path> Files;
    // With an error code, a folder that cannot be read ends the walk instead of raising.
    std::error_code E;
    for (auto It = std::filesystem::recursive_directory_iterator(TempDir(), E);
         It != std::filesystem::recursive_directory_iterator(); It.increment(E))
      if (It->is_regular_file()) Files.push_back(It->path());
    if (TPgTestDatabase* Pg = PgTestDatabasePtr())
      for (const char* Log : {"server.log", "initdb.log", "hba"}) Files.push_back(Pg->Dir() + "/" + Log);
    for (const auto& F : Files) {
      if (std::filesystem::exists(F)) {
        EXPECT_FALSE(FileHolds(F, TestPassword())) << "The password is in " << F;
      }
    }
  }
};

// Registered during static initialisation, ahead of RUN_ALL_TESTS. googletest takes ownership of
// the object and deletes it.
[[maybe_unused]] ::testing::Environment* const LeakCheck =
    ::testing::AddGlobalTestEnvironment(new TPasswordLeakCheck);

}  // namespace

// Under ctest the run's temporary files go into the folder the fixture made
// beside its PostgreSQL cluster ("<cluster>.run"), which a check finds empty
// afterwards. A test that ctest runs outside the fixture (two discovered
// tests of one name share the fixture's order only once) keeps the default.
[[maybe_unused]] const bool RunTempFolder = [] {
  const char* Cluster = std::getenv("VX_PG_CLUSTER");
  if (!Cluster || !*Cluster) return false;
  const std::string Run = std::string(Cluster) + ".run";
  std::error_code E;
  if (!std::filesystem::is_directory(Run, E)) return false;
  setenv("TMPDIR", Run.c_str(), 1);
  return true;
}();

// An empty TMPDIR counts as unset. The value is read anew on each call, so the redirection above
// takes effect.
String TempBase() {
  const char* Base = std::getenv("TMPDIR");
  return Base && *Base ? String(Base) : String("/tmp");
}

// Collects the names before returning, so callers can delete the folders without disturbing the
// directory walk. A Base that cannot be read gives an empty list.
std::vector<String> LeftFolders(const String& Base, const String& Prefix) {
  std::vector<String> R;
  std::error_code E;
  for (const auto& Entry : std::filesystem::directory_iterator(Base, E))
    if (OfAGoneProcess(Entry.path().filename().string(), Prefix)) R.push_back(Entry.path().string());
  return R;
}

// The folder is made on the first call. Statics are destroyed in reverse order of completion, so
// an object whose constructor calls this is gone before the folder is removed.
const String& TempDir() {
  static TTempDir D;
  return D.Path;
}

const String& TestPassword() {
  // Built once, because the role's creation, the connection parameters and the search for leaks
  // must agree on the same text. The result has 4 + 16 = 20 letters and digits.
  static const String P = [] {
    // Not guessable from outside the process, and recognisable in a search.
    String S = "vxPw";
    std::srand(static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(time(nullptr)));
    for (int i = 0; i < 16; ++i) S += "abcdefghijklmnopqrstuvwxyz0123456789"[std::rand() % 36];
    return S;
  }();
  return P;
}

// Repeated calls for one engine name the same database, so a second connection sees what the first
// has committed. Engine names match without regard to case here.
TEngineParams TestParams(const String& Engine) {
  TEngineParams P;
  if (SameText(Engine, "SQLITE")) {
    P.SetValue("Database", TempDir() + "/test.sqlite");
    P.SetValue("FailIfMissing", "False");
    return P;
  }
  if (SameText(Engine, "PGSQL")) return PgTestDatabase().Params();
  if (SameText(Engine, "FIREBIRD")) return FirebirdTestParams();
  if (SameText(Engine, "ODBC-SQLITE")) {
    P.SetValue("ConnectionString", "DRIVER={SQLite3};DATABASE=" + TempDir() + "/odbc.sqlite");
    return P;
  }
  if (SameText(Engine, "ODBC-PGSQL")) {
    // The driver reaches the same database as "PGSQL". HostName holds a folder, which PostgreSQL
    // clients take as the place of the server's socket. BoolsAsChar=0 makes the driver report
    // booleans as such, as ExpectTenColumns requires for L.
    const TEngineParams Pg = PgTestDatabase().Params();
    P.SetValue("ConnectionString", "DRIVER={PostgreSQL Unicode};SERVERNAME=" + Pg.Value("HostName") +
                                       ";DATABASE=" + Pg.Value("Database") + ";BoolsAsChar=0");
    // User and password travel as parameters of their own and stay out of the connection string.
    P.SetValue("User_Name", Pg.Value("User_Name"));
    P.SetValue("Password", Pg.Value("Password"));
    return P;
  }
  throw Exception("No test database for engine " + Engine);
}

std::unique_ptr<TEngineConnection> TestConnection(const String& Engine) {
  return AccessEngine(TestEngineName(Engine))->Connect(TestParams(Engine));
}

// Without a dash, find returns npos and substr keeps the whole name.
String TestEngineName(const String& Engine) { return Engine.substr(0, Engine.find('-')); }

void Exec(TEngineConnection* C, const String& SQL) { C->ExecuteDirect(SQL); }

// Raises when Execute reports no result set, and returns Null when there is one but it has no row.
// The remaining rows are fetched and dropped so that the statement runs to its end.
Variant Scalar(TEngineConnection* C, const String& SQL) {
  auto S = C->Prepare(SQL);
  if (!S->Execute()) throw Exception("No rows: " + SQL);
  std::vector<Variant> Row;
  if (!S->Fetch(Row)) return Null();
  Variant V = Row[0];
  while (S->Fetch(Row)) {
  }
  return V;
}

// Names are compared without case because engines fold unquoted names differently: T10 is listed
// as t10 by PostgreSQL and as T10 by Firebird.
void RecreateTable(TEngineConnection* C, const String& Name, const String& Ddl) {
  // Not every engine knows DROP TABLE IF EXISTS.
  for (const String& T : C->TableNames(false))
    if (SameText(T, Name)) Exec(C, "DROP TABLE " + Name);
  Exec(C, "CREATE TABLE " + Name + " (" + Ddl + ")");
}

}  // namespace vx::test

namespace vx::test {

// The names must be in upper case, as the comparison is exact. BY DEFAULT, like SERIAL and
// SQLite's INTEGER PRIMARY KEY, still accepts an explicit ID, which some tests insert.
String ServerKeyDdl(const String& Engine) {
  if (Engine == "PGSQL" || Engine == "ODBC-PGSQL") return "ID SERIAL PRIMARY KEY";
  if (Engine == "FIREBIRD") return "ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
  return "ID INTEGER PRIMARY KEY";
}

void CreateTenColumnTable(TEngineConnection* C, const String& Engine) {
  const bool Fb = Engine == "FIREBIRD";
  RecreateTable(C, "T10",
                ServerKeyDdl(Engine) + ", I INTEGER NOT NULL, S SMALLINT, B BIGINT, N NUMERIC(10,2), F DOUBLE PRECISION, "
                      "L BOOLEAN, V VARCHAR(40), X " + (Fb ? "BLOB SUB_TYPE TEXT" : "TEXT") +
                      ", D DATE, TS TIMESTAMP, W INTEGER DEFAULT 7 NOT NULL");
  TTestDataSet Ins(C);
  Ins.SetCommandText(
      "INSERT INTO T10 (I, S, B, N, F, L, V, X, D, TS) VALUES (:I, :S, :B, :N, :F, :L, :V, :X, :D, :TS)");
  Ins.ParamByName("I")->SetAsInteger(1);
  Ins.ParamByName("S")->SetAsSmallInt(-2);
  // Does not fit into 32 bits, so a column cut down to INTEGER would show.
  Ins.ParamByName("B")->SetAsLargeInt(9000000000LL);
  Ins.ParamByName("N")->SetAsBCD(Currency::FromRaw(123400));
  Ins.ParamByName("F")->SetAsFloat(0.25);
  Ins.ParamByName("L")->SetAsBoolean(true);
  Ins.ParamByName("V")->SetAsString("abc");
  Ins.ParamByName("X")->SetAsMemo("long text");
  Ins.ParamByName("D")->SetAsDate(EncodeDate(2024, 2, 29));
  Ins.ParamByName("TS")->SetAsDateTime(EncodeDate(2024, 3, 1) + EncodeTime(13, 45, 7, 250));
  Ins.ExecSQL();
  if (Ins.RowsAffected() != 1) throw Exception("The first row was not inserted");
  // Item 0 is I, which is NOT NULL, so clearing starts at 1. The same command then inserts I = 2
  // with the other nine columns NULL, while W takes its default in both rows.
  for (Integer i = 1; i < Ins.Params()->Count(); ++i) Ins.Params()->Items(i)->Clear();
  Ins.ParamByName("I")->SetAsInteger(2);
  Ins.ExecSQL();
}

void ExpectTenColumns(TDataSet* Q, TFieldType DateTimeType, bool NumericAsDouble) {
  Q->First();
  struct {
    const char* Name;
    TFieldType Type;
    Integer Size;
    Integer Precision;
    bool Required;
  } Expected[] = {{"I", ftInteger, 0, 0, true},  {"S", ftSmallint, 0, 0, false}, {"B", ftLargeint, 0, 0, false},
                  {"N", ftBCD, 2, 10, false},    {"F", ftFloat, 0, 0, false},    {"L", ftBoolean, 0, 0, false},
                  {"V", ftString, 40, 0, false}, {"X", ftMemo, 0, 0, false},     {"D", ftDate, 0, 0, false},
                  {"TS", DateTimeType, 0, 0, false}};
  // Index 3 is N; a DOUBLE column carries neither scale nor precision.
  if (NumericAsDouble) {
    Expected[3].Type = ftFloat;
    Expected[3].Size = Expected[3].Precision = 0;
  }
  // A failed ASSERT returns from this function only, so the calling test goes on.
  ASSERT_EQ(Q->FieldDefs()->Count(), 10);
  for (const auto& E : Expected) {
    TFieldDef* D = Q->FieldDefs()->Find(E.Name);
    EXPECT_EQ(D->DataType(), E.Type) << E.Name;
    EXPECT_EQ(D->Size(), E.Size) << E.Name;
    EXPECT_EQ(D->Precision(), E.Precision) << E.Name;
    EXPECT_EQ(D->Required(), E.Required) << E.Name;
  }
  EXPECT_EQ(Q->RecordCount(), 2);
  EXPECT_EQ(Q->FieldByName("I")->AsInteger(), 1);
  EXPECT_EQ(Q->FieldByName("S")->AsInteger(), -2);
  EXPECT_EQ(Q->FieldByName("B")->AsLargeInt(), 9000000000LL);
  EXPECT_EQ(Q->FieldByName("N")->AsCurrency().Raw(), 123400);
  EXPECT_DOUBLE_EQ(Q->FieldByName("F")->AsFloat(), 0.25);
  EXPECT_TRUE(Q->FieldByName("L")->AsBoolean());
  EXPECT_EQ(Q->FieldByName("V")->AsString(), "abc");
  EXPECT_EQ(Q->FieldByName("X")->AsString(), "long text");
  EXPECT_EQ(DateToISO(Q->FieldByName("D")->AsDateTime()), "2024-02-29");
  EXPECT_EQ(DateTimeToISO(Q->FieldByName("TS")->AsDateTime()), "2024-03-01 13:45:07.250");
  Q->Next();
  for (const char* N : {"S", "B", "N", "F", "L", "V", "X", "D", "TS"}) EXPECT_TRUE(Q->FieldByName(N)->IsNull()) << N;
}

}  // namespace vx::test
