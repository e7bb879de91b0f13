// The InterBase-style set over the embedded Firebird engine.

#include <gtest/gtest.h>

#include <filesystem>

#include "AccessTestSupport.h"
#include "platform/access/IBDatabase.h"
#include "platform/access/SqlExpr.h"
#include "platform/db/Fields.h"

using namespace vx;
using namespace vx::test;

namespace {

// Each test gets a newly built T10 with two rows; the expected counts below start from that 2.
class IBSet : public ::testing::Test {
 protected:
  void SetUp() override {
    const TEngineParams P = FirebirdTestParams();
    Db.SetDatabaseName(P.Value("Database"));
    Db.Params()->Add("user_name=" + P.Value("User_Name"));
    // With Tr as the default, data sets that name only the database work in Tr, which lets the
    // tests steer them through it.
    Db.SetDefaultTransaction(&Tr);
    Db.Open();
    CreateTenColumnTable(Db.Engine(), "FIREBIRD");
  }
  // Rows of T10 seen by another connection (what is committed).
  Integer CommittedRows() {
    // A second connection cannot see uncommitted work, so a count taken here tells committed rows
    // from pending ones.
    auto Other = TestConnection("FIREBIRD");
    return Scalar(Other.get(), "SELECT COUNT(*) FROM T10").AsInteger();
  }

  TIBDatabase Db{nullptr};
  // Tr is declared after Db and so is destroyed first, while Db still points to it; that relies on
  // Db forgetting a transaction that goes away.
  TIBTransaction Tr{nullptr};
};

TEST_F(IBSet, QueryOpensTenColumnsReadOnly) {
  TIBQuery Q(nullptr);
  Q.SetDatabase(&Db);
  Q.SQL()->SetText("SELECT I, S, B, N, F, L, V, X, D, TS FROM T10 ORDER BY I");
  Q.Open();
  // TS arrives as ftDateTime in this set, whereas the TSQL... set reports the same column as
  // ftTimeStamp.
  ExpectTenColumns(&Q, ftDateTime);
  EXPECT_FALSE(Q.CanModify());
}

TEST_F(IBSet, GeneratorsReadThroughQuery) {
  // Recreating the sequence restarts it, so the first step gives 1 whatever earlier runs left
  // behind.
  Exec(Db.Engine(), "RECREATE SEQUENCE G");
  TIBQuery Q(nullptr);
  Q.SetDatabase(&Db);
  Q.SQL()->SetText("SELECT GEN_ID(G, 1) FROM RDB$DATABASE");
  Q.Open();
  EXPECT_EQ(Q.Fields()->Fields(0)->DataType(), ftLargeint);
  EXPECT_EQ(Q.Fields()->Fields(0)->AsLargeInt(), 1);
  Q.Close();
  // Reopening runs the statement again, which steps the generator from 1 to 2. A step of 0, as in
  // the next query, reads the value without changing it.
  Q.Open();
  EXPECT_EQ(Q.Fields()->Fields(0)->AsLargeInt(), 2);
  Q.SQL()->SetText("SELECT GEN_ID(G, 0) FROM RDB$DATABASE");
  Q.Open();
  EXPECT_EQ(Q.Fields()->Fields(0)->AsLargeInt(), 2);
}

TEST_F(IBSet, StoredProcedureOutputsReachTheParams) {
  Exec(Db.Engine(),
       "CREATE OR ALTER PROCEDURE SPLIT_SUM (A INTEGER, B INTEGER) RETURNS (TOTAL INTEGER, LABEL VARCHAR(20)) AS "
       "BEGIN TOTAL = A + B; LABEL = 'sum of ' || A; END");
  TIBStoredProc P(nullptr);
  P.SetDatabase(&Db);
  P.SetStoredProcName("SPLIT_SUM");
  P.Params()->CreateParam(ftInteger, "A", ptInput)->SetAsInteger(40);
  P.Params()->CreateParam(ftInteger, "B", ptInput)->SetAsInteger(2);
  // Output parameters are declared with a type but no value; ExecProc fills them by name, here 40
  // + 2 = 42 and 'sum of ' followed by 40.
  P.Params()->CreateParam(ftInteger, "TOTAL", ptOutput);
  P.Params()->CreateParam(ftString, "LABEL", ptOutput);
  P.ExecProc();
  EXPECT_EQ(P.ParamByName("TOTAL")->AsInteger(), 42);
  EXPECT_EQ(P.ParamByName("LABEL")->AsString(), "sum of 40");
}

TEST_F(IBSet, TableAndSelectDataSetEditByTheKey) {
  // Unlike the TIBQuery above, a TIBTable can be edited, and it needs no SQL for changes from the
  // caller.
  TIBTable T(nullptr);
  T.SetDatabase(&Db);
  T.SetTableName("T10");
  T.Open();
  ASSERT_TRUE(T.CanModify());
  T.Append();
  T.FieldByName("I")->SetAsInteger(3);
  // The quote and the semicolon must come back unchanged in the read below, which shows that the
  // value travels as data and not as part of the statement.
  T.FieldByName("V")->SetAsString("O'Brien; DROP TABLE T10");
  T.Post();
  // Neither ID nor W was assigned. Their values come from the database, so Post has to bring the
  // stored row back into the record.
  EXPECT_FALSE(T.FieldByName("ID")->IsNull());
  EXPECT_EQ(T.FieldByName("W")->AsInteger(), 7);
  // Outside an explicit transaction the insert is committed at once.
  EXPECT_EQ(CommittedRows(), 3);
  TIBDataSet D(nullptr);
  D.SetDatabase(&Db);
  // I = 3 selects just the row inserted above, so Delete brings the committed count from 3 back to
  // 2.
  D.SelectSQL()->SetText("SELECT * FROM T10 WHERE I = :I");
  D.ParamByName("I")->SetAsInteger(3);
  D.Open();
  ASSERT_TRUE(D.CanModify());
  EXPECT_EQ(D.FieldByName("V")->AsString(), "O'Brien; DROP TABLE T10");
  D.Delete();
  EXPECT_EQ(CommittedRows(), 2);
}

TEST_F(IBSet, ExplicitTransactionsKeepOnlyWhatCommitKeeps) {
  TIBQuery Q(nullptr);
  Q.SetDatabase(&Db);
  Q.SQL()->SetText("INSERT INTO T10 (ID, I) VALUES (:ID, 9)");
  Tr.StartTransaction();
  EXPECT_TRUE(Tr.InTransaction());
  Q.ParamByName("ID")->SetAsInteger(100);
  Q.ExecSQL();
  EXPECT_EQ(Q.RowsAffected(), 1);
  // A duplicate key fails alone; the good rows stay in the transaction.
  Q.ParamByName("ID")->SetAsInteger(100);
  // The failure must undo this one statement and not the whole transaction; otherwise the first
  // row with ID 100 would be lost and the count of 4 below would not be reached.
  EXPECT_THROW(Q.ExecSQL(), EDatabaseError);
  Q.ParamByName("ID")->SetAsInteger(101);
  Q.ExecSQL();
  // Both inserts succeeded, yet the other connection still counts the original 2.
  EXPECT_EQ(CommittedRows(), 2);
  // CommitRetaining makes the work permanent but leaves the transaction open, so the count becomes
  // 2 + 2 = 4 and the DELETE below needs no new StartTransaction.
  Tr.CommitRetaining();
  EXPECT_TRUE(Tr.InTransaction());
  EXPECT_EQ(CommittedRows(), 4);
  Q.SQL()->SetText("DELETE FROM T10");
  Q.ExecSQL();
  EXPECT_EQ(Q.RowsAffected(), 4);
  Tr.Rollback();
  EXPECT_FALSE(Tr.InTransaction());
  EXPECT_EQ(CommittedRows(), 4);
  // Closing the database gives up an open transaction.
  Tr.StartTransaction();
  // Q still holds the DELETE, so a Close that committed would leave 0 rows instead of 4.
  Q.ExecSQL();
  Db.Close();
  EXPECT_EQ(CommittedRows(), 4);
}

TEST_F(IBSet, AMissingFileOrAStoppedServerRaisesTheEnginesTextAndStaysClosed) {
  struct {
    String Name;
    const char* Text;
  } Cases[] = {
      {TempDir() + "/none/missing.fdb", "missing.fdb"},
      // No server listens on this port: the name goes to the network layer unchanged.
      {"127.0.0.1/1:" + TempDir() + "/remote.fdb", "unavailable database"},
  };
  for (const auto& C : Cases) {
    TIBDatabase Missing(nullptr);
    Missing.SetDatabaseName(C.Name);
    Missing.Params()->Add("user_name=SYSDBA");
    Missing.Params()->Add("password=" + TestPassword());
    try {
      Missing.Open();
      // ADD_FAILURE records the problem and goes on, so the second case and the check on the open
      // database still run.
      ADD_FAILURE() << "opened " << C.Name;
    } catch (const EDatabaseError& E) {
      // The engine's own wording must survive in the message, while the password given in Params
      // must not appear in it.
      EXPECT_NE(E.Message().find(C.Text), String::npos) << E.Message();
      EXPECT_EQ(E.Message().find(TestPassword()), String::npos);
    }
    EXPECT_FALSE(Missing.Connected());
  }
  // The open database is still usable.
  EXPECT_EQ(Scalar(Db.Engine(), "SELECT COUNT(*) FROM T10").AsInteger(), 2);
}

// CreateDatabase both makes the file and leaves the component connected; DropDatabase removes the
// file and disconnects, so no separate Open or Close is needed.
TEST_F(IBSet, CreateAndDropDatabase) {
  const String Path = TempDir() + "/made.fdb";
  TIBDatabase New(nullptr);
  New.SetDatabaseName(Path);
  New.Params()->Add("user_name=SYSDBA");
  New.CreateDatabase();
  EXPECT_TRUE(New.Connected());
  EXPECT_TRUE(std::filesystem::exists(Path));
  New.DropDatabase();
  EXPECT_FALSE(New.Connected());
  EXPECT_FALSE(std::filesystem::exists(Path));
}

}  // namespace

namespace {

// The dbExpress-style set reaches Firebird by its server-type names.
class SqlSetFirebird : public ::testing::TestWithParam<const char*> {};

// Both spellings of the server type must lead to the same Firebird engine, and the generator type
// and values must match what TIBQuery gives.
TEST_P(SqlSetFirebird, TenColumnsAndGeneratorsThroughTheServerTypeName) {
  const TEngineParams P = FirebirdTestParams();
  TSQLConnection Conn(nullptr);
  Conn.SetDriverName(GetParam());
  Conn.Params()->Add("Database=" + P.Value("Database"));
  Conn.Params()->Add("User_Name=" + P.Value("User_Name"));
  Conn.Open();
  CreateTenColumnTable(Conn.Engine(), "FIREBIRD");
  TSQLQuery Q(nullptr);
  Q.SetSQLConnection(&Conn);
  Q.SQL()->SetText("SELECT I, S, B, N, F, L, V, X, D, TS FROM T10 ORDER BY I");
  Q.Open();
  ExpectTenColumns(&Q, ftTimeStamp);
  Q.Close();
  Exec(Conn.Engine(), "RECREATE SEQUENCE G2");
  Q.SQL()->SetText("SELECT GEN_ID(G2, 1) FROM RDB$DATABASE");
  Q.Open();
  EXPECT_EQ(Q.Fields()->Fields(0)->AsLargeInt(), 1);
  Q.SQL()->SetText("SELECT GEN_ID(G2, 0) FROM RDB$DATABASE");
  Q.Open();
  EXPECT_EQ(Q.Fields()->Fields(0)->AsLargeInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, SqlSetFirebird, ::testing::Values("INTERBASE", "IntrBase"));

// A database, its default transaction and a data set using both forget
// whichever of them goes first, in any order; nothing is opened.
TEST(IBLinks, WhicheverGoesFirstIsForgottenByTheOthers) {
  {
    TIBDatabase Db(nullptr);
    {
      TIBTransaction Tr(nullptr);
      Db.SetDefaultTransaction(&Tr);
      // Setting the link on the database also sets it on the transaction, so both ends have
      // something to clear later.
      EXPECT_EQ(Tr.DefaultDatabase(), &Db);
    }
    EXPECT_EQ(Db.DefaultTransaction(), nullptr) << "the transaction went first";
  }
  {
    // The outer object is the survivor in each block: the inner scope ends first, and the check
    // then reads the survivor's link, which would dangle if it had not been cleared.
    TIBTransaction Tr(nullptr);
    {
      TIBDatabase Db(nullptr);
      Db.SetDefaultTransaction(&Tr);
    }
    EXPECT_EQ(Tr.DefaultDatabase(), nullptr) << "the database went first";
  }
  {
    // Undone from either side, the other side's own link stays.
    TIBDatabase Db(nullptr);
    // Tr is on the heap so that it can be deleted while Db is still alive and inspected.
    auto* Tr = new TIBTransaction(nullptr);
    Db.SetDefaultTransaction(Tr);
    Tr->SetDefaultDatabase(nullptr);
    EXPECT_EQ(Db.DefaultTransaction(), Tr);
    // Tr no longer points to Db at this time, yet its destruction must still clear the link that
    // Db kept.
    delete Tr;
    EXPECT_EQ(Db.DefaultTransaction(), nullptr);
  }
  {
    TIBQuery Q(nullptr);
    {
      TIBTransaction Tr(nullptr);
      Q.SetTransaction(&Tr);
    }
    EXPECT_EQ(Q.Transaction(), nullptr) << "the data set's transaction went first";
  }
}

}  // namespace
