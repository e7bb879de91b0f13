#include "AccessTestSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/rtl/StrUtils.h"

namespace vx::test {

namespace {

struct TTempDir {
  String Path;
  TTempDir() {
    const char* Base = std::getenv("TMPDIR");
    String Pattern = String(Base && *Base ? Base : "/tmp") + "/vxaccess-XXXXXX";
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
      RemoveLeftovers();
      FDir = "/tmp/vxpg-p" + std::to_string(getpid());
      Script("start");
      FOwnCluster = true;
    }
    FName = "vx_" + std::to_string(getpid());
    auto Admin = AdminConnection();
    const String Role = Admin->QuoteIdentifier(FName);
    Admin->ExecuteDirect("DROP DATABASE IF EXISTS " + Role + " WITH (FORCE)");
    Admin->ExecuteDirect("DROP ROLE IF EXISTS " + Role);
    // The password travels as a bound value into a function that quotes it.
    Admin->ExecuteDirect(
        "CREATE FUNCTION pg_temp.vx_make_role(r text, p text) RETURNS void LANGUAGE plpgsql AS "
        "$$ BEGIN EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L', r, p); END $$");
    auto S = Admin->Prepare("SELECT pg_temp.vx_make_role($1, $2)");
    S->Bind({TEngineParam{Variant(FName), ftString}, TEngineParam{Variant(TestPassword()), ftString}});
    S->Execute();
    Admin->ExecuteDirect("CREATE DATABASE " + Role + " OWNER " + Role);
  }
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
  // Clusters of test processes that no longer run (killed, crashed).
  void RemoveLeftovers() {
    std::error_code E;
    for (const auto& Entry : std::filesystem::directory_iterator("/tmp", E)) {
      const String Name = Entry.path().filename().string();
      if (Name.rfind("vxpg-p", 0) != 0) continue;
      const long Pid = std::atol(Name.c_str() + 6);
      if (Pid <= 0 || (kill(static_cast<pid_t>(Pid), 0) != 0 && errno == ESRCH)) {
        FDir = Entry.path().string();
        Script("stop");
      }
    }
  }
  void Script(const String& Action) const {
    const String Cmd = "sh '" VEXOR_SOURCE_DIR "/platform/access/tests/pgcluster.sh' " + Action + " '" + FDir + "'";
    if (std::system(Cmd.c_str()) != 0) throw Exception("PostgreSQL test cluster failed to " + Action);
  }

  String FDir;
  String FName;
  bool FOwnCluster = false;
};

TPgTestDatabase& PgTestDatabase() {
  static TPgTestDatabase D;
  return D;
}

}  // namespace

const String& TempDir() {
  static TTempDir D;
  return D.Path;
}

const String& TestPassword() {
  static const String P = [] {
    // Not guessable from outside the process, and recognisable in a search.
    String S = "vxPw";
    std::srand(static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(time(nullptr)));
    for (int i = 0; i < 16; ++i) S += "abcdefghijklmnopqrstuvwxyz0123456789"[std::rand() % 36];
    return S;
  }();
  return P;
}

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
    const TEngineParams Pg = PgTestDatabase().Params();
    P.SetValue("ConnectionString", "DRIVER={PostgreSQL Unicode};SERVERNAME=" + Pg.Value("HostName") +
                                       ";DATABASE=" + Pg.Value("Database") + ";BoolsAsChar=0");
    P.SetValue("User_Name", Pg.Value("User_Name"));
    P.SetValue("Password", Pg.Value("Password"));
    return P;
  }
  throw Exception("No test database for engine " + Engine);
}

std::unique_ptr<TEngineConnection> TestConnection(const String& Engine) {
  return AccessEngine(TestEngineName(Engine))->Connect(TestParams(Engine));
}

String TestEngineName(const String& Engine) { return Engine.substr(0, Engine.find('-')); }

void Exec(TEngineConnection* C, const String& SQL) { C->ExecuteDirect(SQL); }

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

void RecreateTable(TEngineConnection* C, const String& Name, const String& Ddl) {
  // Not every engine knows DROP TABLE IF EXISTS.
  for (const String& T : C->TableNames(false))
    if (SameText(T, Name)) Exec(C, "DROP TABLE " + Name);
  Exec(C, "CREATE TABLE " + Name + " (" + Ddl + ")");
}

}  // namespace vx::test
