// The TDatabase/TSession set over SQLite, with its alias file and engine calls.

#include <gtest/gtest.h>

#include "AccessTestSupport.h"
#include "platform/access/DBTables.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;
using namespace vx::test;

namespace {

// Gives each test a fresh T10 in one SQLite file and two aliases for that file. The session
// outlives a single test, so whatever a test leaves open or defined in it has to be cleared here.
class BdeSet : public ::testing::Test {
 protected:
  void SetUp() override {
    Path = TempDir() + "/bde.db";
    TEngineParams P;
    P.SetValue("Database", Path);
    P.SetValue("FailIfMissing", "False");
    // A bare engine connection creates the table, so no TDatabase exists yet when the test starts.
    // It closes at the end of SetUp.
    auto Raw = AccessEngine("SQLITE")->Connect(P);
    CreateTenColumnTable(Raw.get(), "SQLITE");
    Session()->SetConfigFile(TempDir() + "/aliases.ini");
    // Aliases added by an earlier test of this process may still be in the session.
    for (const char* A : {"VXTEST", "VXIB"}) Session()->DeleteAlias(A);
    TStringList L;
    L.SetValues("PATH", Path);
    L.SetValues("DATABASE TYPE", "STANDARD");
    L.SetValues("DESCRIPTION", "Test database");
    Session()->AddAlias("VXTEST", "SQLITE", &L);
    // The list is reused: PATH stays, type and description are replaced. Both aliases thus open
    // the same file with the SQLITE driver and differ only in what they say about it.
    L.SetValues("DATABASE TYPE", "INTRBASE");
    L.SetValues("DESCRIPTION", "Server database");
    Session()->AddAlias("VXIB", "SQLITE", &L);
  }
  void TearDown() override {
    // Temporary databases of the aliases go with the test.
    for (const char* A : {"VXTEST", "VXIB"})
      if (TDatabase* D = Session()->FindDatabase(A)) Session()->CloseDatabase(D);
  }
  String Path;
};

TEST_F(BdeSet, QueryByAliasOpensTenColumnsThroughATemporaryDatabase) {
  TQuery Q(nullptr);
  Q.SetDatabaseName("VXTEST");
  Q.SQL()->SetText("SELECT I, S, B, N, F, L, V, X, D, TS FROM T10 ORDER BY I");
  Q.Open();
  ExpectTenColumns(&Q, ftDateTime);
  // The test declares no TDatabase, so the one found here was made by the session when the query
  // opened the alias.
  TDatabase* D = Session()->FindDatabase("VXTEST");
  ASSERT_NE(D, nullptr);
  EXPECT_TRUE(D->Temporary());
  EXPECT_EQ(D->PhysicalName(), Path);
}

TEST_F(BdeSet, TableOnADatabaseComponentEditsByItsKey) {
  TDatabase Db(nullptr);
  Db.SetDatabaseName("MYDB");
  Db.SetAliasName("VXTEST");
  // The component has its name already, but FindDatabase gives nothing until it is open. Opening
  // the table by that name opens it, as the check after T.Open shows.
  EXPECT_EQ(Session()->FindDatabase("MYDB"), nullptr);
  TTable T(nullptr);
  T.SetDatabaseName("MYDB");
  T.SetTableName("T10");
  T.Open();
  EXPECT_EQ(Session()->FindDatabase("MYDB"), &Db);
  ASSERT_TRUE(T.CanModify());
  EXPECT_TRUE(T.IndexDefs()->Find("PRIMARY")->Options().Contains(ixPrimary));
  T.Edit();
  // The quote and the semicolon must arrive as data. If the text became part of the statement, the
  // update would fail or do something else.
  T.FieldByName("V")->SetAsString("O'Brien; DROP TABLE T10");
  T.Post();
  T.Append();
  T.FieldByName("I")->SetAsInteger(3);
  T.Post();
  // The test sets no ID, so a value here was filled in by the database and read back after Post.
  EXPECT_FALSE(T.FieldByName("ID")->IsNull());
  TQuery Q(nullptr);
  Q.SetDatabaseName("MYDB");
  Q.SQL()->SetText("SELECT V FROM T10 WHERE I = :I");
  Q.ParamByName("I")->SetAsInteger(1);
  Q.Open();
  EXPECT_EQ(Q.Fields()->Fields(0)->AsString(), "O'Brien; DROP TABLE T10");
  Q.Close();
  // Transactions on the database component.
  Db.StartTransaction();
  Q.SQL()->SetText("DELETE FROM T10");
  Q.ExecSQL();
  // Two rows from SetUp and the one appended make 3. The rollback must bring back the same 3.
  EXPECT_EQ(Q.RowsAffected(), 3);
  Db.Rollback();
  EXPECT_EQ(T.RecordCount(), 3);
  Db.Close();
  // Closing the database closes the table that uses it, and the name can no longer be found.
  EXPECT_FALSE(T.Active());
  EXPECT_EQ(Session()->FindDatabase("MYDB"), nullptr);
}

// A database component that is not open appears among the database names but not among the
// aliases, while an alias appears in both lists.
TEST_F(BdeSet, SessionListsAliasesDatabasesAndDrivers) {
  EXPECT_EQ(Sessions().FindSession("Default"), Session());
  EXPECT_EQ(Sessions().FindSession("NoSuch"), nullptr);
  TDatabase Db(nullptr);
  Db.SetDatabaseName("MYDB");
  TStringList L;
  Session()->GetAliasNames(&L);
  EXPECT_GE(L.IndexOf("VXTEST"), 0);
  EXPECT_LT(L.IndexOf("MYDB"), 0);
  Session()->GetDatabaseNames(&L);
  EXPECT_GE(L.IndexOf("VXTEST"), 0);
  EXPECT_GE(L.IndexOf("MYDB"), 0);
  Session()->GetDriverNames(&L);
  EXPECT_GE(L.IndexOf("SQLITE"), 0);
  EXPECT_TRUE(SameText(Session()->GetAliasDriverName("VXTEST"), "SQLITE"));
}

TEST_F(BdeSet, DatabaseDescriptionsCarryTheTypeAndCheckRaisesTheCode) {
  struct {
    const char* Name;
    const char* Text;
    const char* Type;
  } Cases[] = {{"VXTEST", "Test database", "STANDARD"}, {"VXIB", "Server database", "INTRBASE"}};
  for (const auto& C : Cases) {
    DBDesc D;
    ASSERT_EQ(DbiGetDatabaseDesc(C.Name, &D), DBIERR_NONE) << C.Name;
    EXPECT_EQ(D.szName, C.Name);
    EXPECT_EQ(D.szText, C.Text);
    // The type comes from the alias's DATABASE TYPE, not from its driver, which is SQLITE in both
    // cases.
    EXPECT_EQ(D.szDbType, C.Type);
    EXPECT_EQ(D.szPhyName, Path);
  }
  DBDesc D;
  const DBIResult R = DbiGetDatabaseDesc("NOSUCHALIAS", &D);
  EXPECT_NE(R, DBIERR_NONE);
  // The Dbi calls report failure by a result code; Check turns a code other than DBIERR_NONE into
  // an exception that carries it.
  try {
    Check(R);
    FAIL() << "Check passed a failure";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.Result(), DBIERR_UNKNOWNDB);
    EXPECT_FALSE(E.Message().empty());
  }
  EXPECT_NO_THROW(Check(DBIERR_NONE));
  TQuery Q(nullptr);
  Q.SetDatabaseName("NOSUCHALIAS");
  Q.SQL()->SetText("SELECT 1");
  EXPECT_THROW(Q.Open(), EDBEngineError);
}

TEST_F(BdeSet, BaseTableDescriptionsComeFromTheColumnMetadata) {
  TQuery Q(nullptr);
  Q.SetDatabaseName("VXTEST");
  Q.SQL()->SetText("SELECT ID, V AS Name, I + 1 AS Next FROM T10");
  // Preparing is enough to get a statement handle; the query is not opened.
  Q.Prepare();
  hDBICur Cur = nullptr;
  Check(DbiQGetBaseDescs(Q.StmtHandle(), &Cur));
  STMTBaseDesc R;
  std::vector<STMTBaseDesc> All;
  while (DbiGetNextRecord(Cur, dbiNOLOCK, &R, nullptr) == DBIERR_NONE) All.push_back(R);
  // Takes the address of the handle because it also sets the handle to null, as the next check
  // expects.
  Check(DbiCloseCursor(&Cur));
  EXPECT_EQ(Cur, nullptr);
  ASSERT_EQ(All.size(), 3u);
  EXPECT_EQ(All[0].szDatabase, "VXTEST");
  EXPECT_EQ(All[0].szTableName, "T10");
  // The name is that of the table's column, V, not the alias Name from the query.
  EXPECT_EQ(All[1].szFieldName, "V");
  EXPECT_FALSE(All[1].bExpression);
  EXPECT_TRUE(All[2].bExpression);
  // A null statement handle gives an error code and does not raise.
  EXPECT_EQ(DbiQGetBaseDescs(nullptr, &Cur), DBIERR_INVALIDHNDL);
}

TEST_F(BdeSet, StoredProceduresRaiseOnSQLite) {
  TStoredProc P(nullptr);
  P.SetDatabaseName("VXTEST");
  P.SetStoredProcName("ANY");
  EXPECT_THROW(P.ExecProc(), EDatabaseError);
}

// The InterBase drivers open a Firebird database: a component's PATH and
// user, the password only in its own Params; other drivers are refused.
TEST_F(BdeSet, InterBaseDriversOpenFirebirdDatabases) {
  const TEngineParams Fb = FirebirdTestParams();
  // This connection stays open to the end, so the database is used by it and by the component at
  // the same time.
  auto Raw = AccessEngine("FIREBIRD")->Connect(Fb);
  RecreateTable(Raw.get(), "BDEFB", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20)");
  for (const char* Driver : {"INTRBASE", "INTERBASE"}) {
    TDatabase Db(nullptr);
    Db.SetDatabaseName("FBDB");
    Db.SetDriverName(Driver);
    Db.Params()->SetValues("PATH", Fb.Value("Database"));
    Db.Params()->SetValues("USER NAME", Fb.Value("User_Name"));
    Db.Open();
    DBDesc Desc;
    ASSERT_EQ(DbiGetDatabaseDesc("FBDB", &Desc), DBIERR_NONE);
    EXPECT_EQ(Desc.szDbType, "INTRBASE");
    TQuery Q(nullptr);
    Q.SetDatabaseName("FBDB");
    Q.SQL()->SetText("INSERT INTO BDEFB (ID, NAME) VALUES (:ID, :NAME)");
    // Rows of the first pass stay in the table, so the second driver needs another key: 1, then 2.
    Q.ParamByName("ID")->SetAsInteger(String(Driver) == "INTRBASE" ? 1 : 2);
    Q.ParamByName("NAME")->SetAsString(Driver);
    Q.ExecSQL();
    EXPECT_EQ(Q.RowsAffected(), 1);
    Db.Close();
  }
  // Read through the other connection, so both inserts must have been committed by the time their
  // database closed.
  EXPECT_EQ(Scalar(Raw.get(), "SELECT COUNT(*) FROM BDEFB").AsInteger(), 2);
  TStringList Drivers;
  Session()->GetDriverNames(&Drivers);
  EXPECT_GE(Drivers.IndexOf("INTRBASE"), 0);
  TDatabase Other(nullptr);
  Other.SetDatabaseName("ORADB");
  Other.SetDriverName("ORACLE");
  try {
    Other.Open();
    ADD_FAILURE() << "an unknown driver opened";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.Message(), "Driver not supported: ORACLE");
  }
}

}  // namespace
