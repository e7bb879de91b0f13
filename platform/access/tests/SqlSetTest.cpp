// The TSQL... set over SQLite and PostgreSQL.

#include <gtest/gtest.h>

#include <filesystem>

#include "AccessTestSupport.h"
#include "platform/access/SqlExpr.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

using namespace vx;
using namespace vx::test;

namespace {

// Params of a TSQLConnection for the engine's test database.
void SetTestParams(TSQLConnection* C, const String& Engine) {
  // Any engine name other than PGSQL selects the SQLITE driver.
  C->SetDriverName(Engine == "PGSQL" ? "PGSQL" : "SQLITE");
  // Clearing first leaves only the test database's settings in Params.
  C->Params()->Clear();
  const TEngineParams P = TestParams(Engine);
  for (const auto& [N, V] : P.Items()) C->Params()->SetValues(N, V);
}

class SqlSet : public ::testing::TestWithParam<const char*> {
 protected:
  // T10 is built over a separate connection that ends with SetUp. Conn is only configured here,
  // not opened, so the tests also cover connecting on first use.
  void SetUp() override {
    auto Raw = TestConnection(GetParam());
    CreateTenColumnTable(Raw.get(), GetParam());
    Conn = std::make_unique<TSQLConnection>(nullptr);
    SetTestParams(Conn.get(), GetParam());
  }
  std::unique_ptr<TSQLConnection> Conn;
};

TEST_P(SqlSet, QueryOpensTenColumnsWithTimeStamps) {
  TSQLQuery Q(nullptr);
  Q.SetSQLConnection(Conn.get());
  Q.SQL()->SetText("SELECT I, S, B, N, F, L, V, X, D, TS FROM T10 WHERE I >= :Low ORDER BY I");
  // Assigning the SQL text is enough to create the parameter, so ParamByName works before the
  // query is opened.
  ASSERT_EQ(Q.Params()->Count(), 1);
  Q.ParamByName("Low")->SetAsInteger(0);
  Q.Open();
  // Nothing opened Conn explicitly; opening the query did it.
  EXPECT_TRUE(Conn->Connected());
  ExpectTenColumns(&Q, ftTimeStamp);
  EXPECT_FALSE(Q.CanModify());
  // Disconnecting closes the data sets on the connection.
  Conn->Close();
  EXPECT_FALSE(Q.Active());
}

TEST_P(SqlSet, TableShowsItsKeyAndFieldNames) {
  TSQLTable T(nullptr);
  T.SetSQLConnection(Conn.get());
  T.SetTableName("T10");
  T.Open();
  EXPECT_EQ(T.RecordCount(), 2);
  ASSERT_EQ(T.IndexDefs()->Count(), 1);
  // The one index listed is the primary key.
  EXPECT_TRUE(T.IndexDefs()->Items(0)->Options().Contains(ixPrimary));
  TStringList Names;
  Conn->GetFieldNames("T10", &Names);
  EXPECT_EQ(Names.Count(), 12);
  EXPECT_TRUE(SameText(Names.Strings(1), "I"));
  T.GetFieldNames(&Names);
  // The same list is passed a second time and still holds 12 names, so GetFieldNames replaces the
  // content instead of adding to it.
  EXPECT_EQ(Names.Count(), 12);
  EXPECT_EQ(T.FieldDefs()->Find("TS")->DataType(), ftTimeStamp);
}

TEST_P(SqlSet, ExecSqlCountsRowsAndTransactionsKeepOnlyWhatIsCommitted) {
  TSQLQuery Q(nullptr);
  Q.SetSQLConnection(Conn.get());
  Q.SQL()->SetText("UPDATE T10 SET S = :S WHERE I IN (1, 2)");
  Q.ParamByName("S")->SetAsInteger(9);
  EXPECT_EQ(Q.ExecSQL(), 2);
  // Three inserts meet three fates: 30 is rolled back, 31 is committed and 32 is still pending
  // when the connection closes. Only 31 may be found at the end.
  Conn->StartTransaction();
  Q.SQL()->SetText("INSERT INTO T10 (I) VALUES (:I)");
  Q.ParamByName("I")->SetAsInteger(30);
  Q.ExecSQL();
  Conn->Rollback();
  Conn->StartTransaction();
  // The SQL text is unchanged, so the parameter from the first insert is still there and only
  // needs a new value.
  Q.ParamByName("I")->SetAsInteger(31);
  Q.ExecSQL();
  Conn->Commit();
  Conn->StartTransaction();
  Q.ParamByName("I")->SetAsInteger(32);
  Q.ExecSQL();
  // Closing gives up the open transaction.
  Conn->Close();
  TSQLQuery Count(nullptr);
  Count.SetSQLConnection(Conn.get());
  Count.SQL()->SetText("SELECT I FROM T10 WHERE I >= 30");
  // Conn was closed above, and opening this query connects it again, so the count is read in a
  // fresh session.
  Count.Open();
  EXPECT_EQ(Count.RecordCount(), 1);
  EXPECT_EQ(Count.Fields()->Fields(0)->AsInteger(), 31);
}

TEST_P(SqlSet, ParamCheckOffPassesTheTextUntouched) {
  TSQLQuery Q(nullptr);
  Q.SetSQLConnection(Conn.get());
  // The check is switched off before the text is assigned, since assigning the text is what fills
  // Params.
  Q.SetParamCheck(false);
  Q.SQL()->SetText("SELECT 'a:b' AS T");
  EXPECT_EQ(Q.Params()->Count(), 0);
  Q.Open();
  EXPECT_EQ(Q.Fields()->Fields(0)->AsString(), "a:b");
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlSet, ::testing::Values("SQLITE", "PGSQL"));

TEST(SqlSetPg, ExecProcReturnsTheOutParametersOfAFunction) {
  TSQLConnection Conn(nullptr);
  SetTestParams(&Conn, "PGSQL");
  TSQLQuery Q(nullptr);
  Q.SetSQLConnection(&Conn);
  // The colon in the body lies inside $$ quotes, so the parameter scan leaves it alone and ExecSQL
  // runs with no values to supply.
  Q.SQL()->SetText(
      "CREATE OR REPLACE FUNCTION vx_twice(a integer, OUT doubled integer, OUT label text) "
      "AS $$ SELECT a * 2, 'n:' || a $$ LANGUAGE sql");
  Q.ExecSQL();
  TSQLStoredProc P(nullptr);
  P.SetSQLConnection(&Conn);
  P.SetStoredProcName("vx_twice");
  P.Params()->CreateParam(ftInteger, "a", ptInput)->SetAsInteger(21);
  // Outputs are matched by name to the function's OUT parameters. With a = 21 they return 21 * 2 =
  // 42 and 'n:' followed by 21.
  P.Params()->CreateParam(ftInteger, "doubled", ptOutput);
  P.Params()->CreateParam(ftString, "label", ptOutput);
  P.ExecProc();
  EXPECT_EQ(P.ParamByName("doubled")->AsInteger(), 42);
  EXPECT_EQ(P.ParamByName("label")->AsString(), "n:21");
}

TEST(SqlSetSQLite, HasNoStoredProcedures) {
  TSQLConnection Conn(nullptr);
  SetTestParams(&Conn, "SQLITE");
  TSQLStoredProc P(nullptr);
  P.SetSQLConnection(&Conn);
  P.SetStoredProcName("anything");
  // Naming a procedure is accepted on SQLite; the error comes only when it is executed.
  EXPECT_THROW(P.ExecProc(), EDatabaseError);
}

TEST(SqlSetDrivers, DriverNamePicksTheEngineUpperCased) {
  struct {
    const char* Driver;
    const char* Engine;
  } Cases[] = {{"sqlite", "SQLITE"}, {"PGSQL", "PGSQL"}, {"Interbase", "FIREBIRD"}, {"INTRBASE", "FIREBIRD"}};
  // The lookup is static and needs no connection. Two different driver names, in any case, both
  // map to FIREBIRD, and a name without a mapping of its own is passed on in upper case.
  for (const auto& C : Cases) EXPECT_EQ(TSQLConnection::EngineForDriver(C.Driver), C.Engine) << C.Driver;
  TSQLConnection Conn(nullptr);
  // An unknown driver name can be assigned freely; it is rejected by Open, which must leave the
  // connection closed.
  Conn.SetDriverName("ORACLE");
  EXPECT_THROW(Conn.Open(), EDatabaseError);
  EXPECT_FALSE(Conn.Connected());
}

// Changes are laid over the working test settings, so each case breaks just one thing. EngineText
// is a fragment that the engine's own message has to contain.
struct TBadConnection {
  const char* Name;
  const char* Driver;
  std::vector<std::pair<String, String>> Changes;
  const char* EngineText;
};

class SqlSetBadConnection : public ::testing::TestWithParam<TBadConnection> {};

TEST_P(SqlSetBadConnection, RaisesTheEnginesTextWithoutThePassword) {
  const TBadConnection& B = GetParam();
  TSQLConnection Conn(nullptr);
  SetTestParams(&Conn, B.Driver);
  // The temporary folder is known only at run time, so the table writes <dir> and this line turns
  // it into a path below that folder.
  for (const auto& [N, V] : B.Changes) Conn.Params()->SetValues(N, V == "<dir>" ? TempDir() + "/nowhere" : V);
  try {
    Conn.Open();
    FAIL() << B.Name << " connected";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find(B.EngineText), String::npos) << E.Message();
    EXPECT_EQ(E.Message().find(TestPassword()), String::npos);
    // The wrong password must stay out of the message just as the real one does.
    EXPECT_EQ(E.Message().find("wrong-secret"), String::npos);
  }
  EXPECT_FALSE(Conn.Connected());
}

// FailIfMissing keeps SQLite from creating the file, so the open really fails. For StoppedServer
// the host is a path, which libpq takes as the folder of a Unix socket; the folder does not exist,
// hence the file-system message.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlSetBadConnection,
    ::testing::Values(
        TBadConnection{"MissingFile", "SQLITE", {{"Database", "<dir>"}, {"FailIfMissing", "True"}}, "unable to open"},
        TBadConnection{"WrongPassword", "PGSQL", {{"Password", "wrong-secret"}}, "password authentication failed"},
        TBadConnection{"StoppedServer", "PGSQL", {{"HostName", "<dir>"}}, "No such file or directory"}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(SqlSetRegistry, LoadParamsFromIniFileReadsTheTestFolder) {
  const String Folder = TempDir() + "/dbx";
  std::filesystem::create_directories(Folder);
  // This points the driver and connection files at the temporary folder, and it must come before
  // GetDriverRegistryFile is asked for a path.
  SetDBXRegistryFolder(Folder);
  {
    // The inner scope ends the TIniFile before the connection admin is created and reads the same
    // file.
    TIniFile Drivers(GetDriverRegistryFile());
    Drivers.WriteString("Installed Drivers", "PGSQL", "1");
    Drivers.WriteString("Installed Drivers", "SQLITE", "1");
    Drivers.WriteString("PGSQL", "LibraryName", "libsqlpg.so");
    Drivers.WriteString("PGSQL", "VendorLib", "libpq.so");
    Drivers.WriteString("PGSQL", "GetDriverFunc", "getSQLDriverPOSTGRESQL");
    Drivers.WriteString("PGSQL", "Port", "");
  }
  auto Admin = GetConnectionAdmin();
  TStringList Names;
  // The count follows the two entries under Installed Drivers; SQLITE counts although it has no
  // section of its own.
  EXPECT_EQ(Admin->GetDriverNames(&Names), 2);
  Admin->AddConnection("TestPg", "PGSQL");
  TStringList Params;
  const TEngineParams Pg = TestParams("PGSQL");
  for (const auto& [N, V] : Pg.Items()) Params.SetValues(N, V);
  // AddConnection creates the entry under its driver, and ModifyConnection then stores the test
  // database's settings in it.
  Admin->ModifyConnection("TestPg", &Params);
  // The second argument filters by driver, so TestPg is listed for PGSQL and not for SQLITE.
  EXPECT_EQ(Admin->GetConnectionNames(&Names, "PGSQL"), 1);
  EXPECT_EQ(Admin->GetConnectionNames(&Names, "SQLITE"), 0);
  String Lib, Vendor;
  Admin->GetDriverLibNames("PGSQL", Lib, Vendor);
  EXPECT_EQ(Lib, "libsqlpg.so");

  TSQLConnection Conn(nullptr);
  Conn.SetConnectionName("TestPg");
  Conn.LoadParamsFromIniFile();
  // The driver name was never set on Conn; it comes from the stored connection along with the
  // parameters.
  EXPECT_EQ(Conn.DriverName(), "PGSQL");
  EXPECT_EQ(Conn.Params()->Values("Database"), TestParams("PGSQL").Value("Database"));
  // The file kept no password: the program gives it.
  EXPECT_EQ(Conn.Params()->Values("Password"), "");
  Conn.Params()->SetValues("Password", TestPassword());
  // The library settings are only kept.
  Conn.SetLibraryName("/nonexistent/libevil.so");
  Conn.SetGetDriverFunc("getEvil");
  // Open succeeds although the library path above does not exist, so the engine is chosen by
  // driver name alone.
  Conn.Open();
  EXPECT_TRUE(Conn.Connected());

  TSQLConnection Missing(nullptr);
  Missing.SetConnectionName("NoSuch");
  // A failed load must leave the existing parameters as they were, so a marker value is set first
  // and checked after the exception.
  Missing.Params()->SetValues("Database", "kept");
  EXPECT_THROW(Missing.LoadParamsFromIniFile(), EDatabaseError);
  EXPECT_EQ(Missing.Params()->Values("Database"), "kept");
  // The folder setting is not tied to any object in this test and would otherwise stay in force
  // for the tests that follow.
  SetDBXRegistryFolder(String());
}

}  // namespace

namespace {

TEST(SqlSetPublished, PropertiesReachTheTypeRegistry) {
  TSQLConnection Conn(nullptr);
  for (const char* Name : {"ConnectionName", "DriverName", "GetDriverFunc", "LibraryName", "VendorLib"}) {
    // Each value contains its property's name, so two properties registered with each other's
    // accessors would not go unnoticed by a reader of the accessors.
    SetStrProp(&Conn, Name, String("v-") + Name);
    EXPECT_EQ(GetStrProp(&Conn, Name), String("v-") + Name);
  }
  // Reading through the ordinary accessor shows that the registry writes to the property itself
  // and not to a separate copy.
  EXPECT_EQ(Conn.DriverName(), "v-DriverName");
  // For these properties and events only the registration is checked; their values are not read or
  // set.
  for (const char* Name : {"Params", "TableScope", "LoadParamsOnConnect", "KeepConnection", "LoginPrompt",
                           "AfterConnect", "BeforeConnect", "AfterDisconnect", "BeforeDisconnect", "OnLogin",
                           "ValidatePeerCertificate"})
    EXPECT_NE(GetPropInfo(&Conn, Name), nullptr) << Name;
  TSQLQuery Q(nullptr);
  for (const char* Name : {"SQL", "SQLConnection", "Params", "ParamCheck"})
    EXPECT_NE(GetPropInfo(&Q, Name), nullptr) << Name;
}

}  // namespace
