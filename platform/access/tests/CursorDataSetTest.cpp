// The cursor data set and the editable base table over each real engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AccessTestSupport.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;
using namespace vx::test;

namespace {

// Runs each test once per engine on a freshly created T10. Data sets keep a plain pointer to the
// connection; as locals of a test body they are gone before C is destroyed.
class CursorDataSet : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    C = TestConnection(GetParam());
    CreateTenColumnTable(C.get(), GetParam());
  }

  std::unique_ptr<TEngineConnection> C;
};

TEST_P(CursorDataSet, TenColumnsOpenWithTypesSizesAndNulls) {
  TTestDataSet Q(C.get());
  Q.SetCommandText("SELECT I, S, B, N, F, L, V, X, D, TS FROM T10 ORDER BY I");
  Q.Open();
  ExpectTenColumns(&Q, ftDateTime, GetParam() == String("ODBC-SQLITE"));
  // The kept rows scroll back.
  Q.Prior();
  // ExpectTenColumns stops on the second row, so one step back must reach I = 1.
  EXPECT_EQ(Q.FieldByName("I")->AsInteger(), 1);
  // The query leaves out the key ID, so the data set cannot tell which row an edit would belong
  // to.
  EXPECT_FALSE(Q.CanModify());
}

TEST_P(CursorDataSet, EditsInsertsAndDeletesReachTheDatabaseAsMarkersOnly) {
  std::vector<String> Trace;
  // The hook is global and refers to a local of this test, so it must be removed before Trace goes
  // away.
  SetAccessTraceHook([&](const String& S) { Trace.push_back(S); });
  // A failed check must not leave the hook pointing at this frame.
  struct TUnhook {
    ~TUnhook() { SetAccessTraceHook(nullptr); }
  } Unhook;
  const String Hostile = "O'Brien; DROP TABLE T10";
  {
    TTestDataSet Q(C.get());
    Q.SetCommandText("SELECT * FROM T10 ORDER BY ID");
    Q.Open();
    ASSERT_TRUE(Q.CanModify());
    TIndexDef* Primary = Q.IndexDefs()->Find("PRIMARY");
    EXPECT_TRUE(Primary->Options().Contains(ixPrimary));
    EXPECT_TRUE(SameText(Primary->Fields(), "ID"));
    Q.Edit();
    Q.FieldByName("V")->SetAsString(Hostile);
    Q.Post();
    EXPECT_EQ(Q.RowsAffected(), 1);
    Q.Append();
    Q.FieldByName("I")->SetAsInteger(3);
    Q.FieldByName("V")->SetAsString(Hostile);
    Q.Post();
    // The server's key and default come back into the fields (not through
    // SQLite's ODBC driver, which returns no RETURNING rows).
    if (GetParam() != String("ODBC-SQLITE")) {
      EXPECT_FALSE(Q.FieldByName("ID")->IsNull());
      EXPECT_EQ(Q.FieldByName("W")->AsInteger(), 7);
      const Integer NewId = Q.FieldByName("ID")->AsInteger();
      // Looks the row up by the ID that came back, which proves that it is the key of the new row
      // and not of another one.
      EXPECT_EQ(Scalar(C.get(), "SELECT I FROM T10 WHERE ID = " + std::to_string(NewId)).AsInteger(), 3);
    }
    // The rows are ordered by ID, so the second one is the seeded row I = 2.
    Q.First();
    Q.Next();
    ASSERT_EQ(Q.FieldByName("I")->AsInteger(), 2);
    Q.Delete();
  }
  // Removed before the checks below, so that Trace holds just the statements of the data set's
  // work.
  SetAccessTraceHook(nullptr);
  // Two seeded rows, one appended and one deleted leave 2.
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM T10").AsInteger(), 2);
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM T10 WHERE I = 2").AsInteger(), 0);
  EXPECT_EQ(Scalar(C.get(), "SELECT V FROM T10 WHERE I = 1").AsString(), Hostile);
  EXPECT_EQ(Scalar(C.get(), "SELECT V FROM T10 WHERE I = 3").AsString(), Hostile);
  bool SawUpdate = false;
  for (const String& S : Trace) {
    EXPECT_EQ(S.find("O'Brien"), String::npos) << S;
    // "long text" is the stored X of the edited row. Old values must stay out of the traced text
    // just as new ones do.
    EXPECT_EQ(S.find("long text"), String::npos) << S;
    SawUpdate |= S.rfind("UPDATE", 0) == 0;
  }
  // Without this, an empty trace would pass the loop above and prove nothing.
  EXPECT_TRUE(SawUpdate);
}

TEST_P(CursorDataSet, ARowChangedOrGoneBehindTheDataSetMakesPostRaiseAndStay) {
  TTestDataSet Q(C.get());
  Q.SetCommandText("SELECT * FROM T10 ORDER BY ID");
  Q.Open();
  // Changes the row after the data set has read it, so the data set still holds "abc" while the
  // table holds "behind".
  Exec(C.get(), "UPDATE T10 SET V = 'behind' WHERE I = 1");
  Q.Edit();
  Q.FieldByName("V")->SetAsString("mine");
  // Post must notice the difference and raise instead of overwriting. The edit stays open with the
  // user's text, so nothing typed is lost.
  EXPECT_THROW(Q.Post(), EDatabaseError);
  EXPECT_EQ(Q.State(), dsEdit);
  EXPECT_EQ(Q.FieldByName("V")->AsString(), "mine");
  EXPECT_EQ(Scalar(C.get(), "SELECT V FROM T10 WHERE I = 1").AsString(), "behind");
  Q.Cancel();
  Q.Next();
  Exec(C.get(), "DELETE FROM T10 WHERE I = 2");
  EXPECT_THROW(Q.Delete(), EDatabaseError);
  // The delete found no row to remove, so the data set keeps its copy and still counts 2.
  EXPECT_EQ(Q.RecordCount(), 2);
  // Neither failure may leave a transaction open on the connection.
  EXPECT_FALSE(C->InTransaction());
}

// The first query has a computed column, the second reads two tables, and the third reads one
// table without its key. None of them allows an edit.
TEST_P(CursorDataSet, ResultsOfJoinsAndExpressionsAreReadOnly) {
  for (const char* SQL : {"SELECT I, I + 1 AS J FROM T10", "SELECT a.I, b.V FROM T10 a JOIN T10 b ON a.ID = b.ID",
                          "SELECT I, V FROM T10"}) {
    TTestDataSet Q(C.get());
    Q.SetCommandText(SQL);
    Q.Open();
    EXPECT_FALSE(Q.CanModify()) << SQL;
    EXPECT_THROW(Q.Edit(), EDatabaseError) << SQL;
  }
}

TEST_P(CursorDataSet, ReturningFillsOutputParametersAndRowsAffectedCounts) {
  TTestDataSet Q(C.get());
  // SQLite's ODBC driver runs RETURNING but gives no rows back.
  const bool Returns = GetParam() != String("ODBC-SQLITE");
  // The returned columns are read back as parameters of the same names, ID and W.
  Q.SetCommandText(String("INSERT INTO T10 (I) VALUES (:I)") + (Returns ? " RETURNING ID, W" : ""));
  Q.ParamByName("I")->SetAsInteger(10);
  Q.ExecSQL();
  EXPECT_EQ(Q.RowsAffected(), 1);
  if (Returns) {
    EXPECT_EQ(Q.ParamByName("W")->AsInteger(), 7);
    EXPECT_EQ(Scalar(C.get(), "SELECT I FROM T10 WHERE ID = " + Q.ParamByName("ID")->AsString()).AsInteger(), 10);
  }
  Q.SetCommandText("UPDATE T10 SET S = :S WHERE I >= :Low");
  Q.ParamByName("S")->SetAsInteger(5);
  Q.ParamByName("Low")->SetAsInteger(2);
  Q.ExecSQL();
  // Runs another statement on the same connection before RowsAffected is read, so the count must
  // belong to the data set and not to the connection's latest statement. The rows are I = 2 and
  // the inserted I = 10.
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM T10 WHERE I >= 2").AsInteger(), 2);
  EXPECT_EQ(Q.RowsAffected(), 2);
  // A repeated name takes one value.
  Q.SetCommandText("SELECT COUNT(*) AS N FROM T10 WHERE S = :V OR I = :v");
  // The names :V and :v differ only in case and count as one parameter.
  ASSERT_EQ(Q.Params()->Count(), 1);
  Q.ParamByName("V")->SetAsInteger(5);
  Q.Open();
  // S = 5 matches the two rows just updated and I = 5 matches none, so the result is 2.
  EXPECT_EQ(Q.Fields()->Fields(0)->AsInteger(), 2);
}

TEST_P(CursorDataSet, AFailedStatementLeavesTheConnectionAndTheTransactionUsable) {
  TTestDataSet Q(C.get());
  Q.SetCommandText("INSERT INTO T10 (ID, I) VALUES (:ID, :I)");
  // Key 1 is taken by the first seeded row, as the new table starts its numbering there.
  Q.ParamByName("ID")->SetAsInteger(1);
  Q.ParamByName("I")->SetAsInteger(50);
  try {
    Q.ExecSQL();
    FAIL() << "a duplicate key was accepted";
  } catch (const EEngineError& E) {
    EXPECT_FALSE(E.Message().empty());
    EXPECT_FALSE(E.ErrorCode().empty());
    EXPECT_NE(E.ErrorCode(), "0");
  }
  Q.ParamByName("ID")->SetAsInteger(100);
  Q.ExecSQL();
  C->StartTransaction();
  Q.ParamByName("ID")->SetAsInteger(101);
  Q.ExecSQL();
  Q.ParamByName("ID")->SetAsInteger(1);
  EXPECT_THROW(Q.ExecSQL(), EDatabaseError);
  Q.ParamByName("ID")->SetAsInteger(102);
  // PostgreSQL normally refuses further statements in a transaction after an error until it is
  // rolled back, at least to a savepoint. This insert shows that the failed one was contained and
  // that 101 survives.
  Q.ExecSQL();
  C->Commit();
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM T10 WHERE ID >= 100").AsInteger(), 3);
  C->StartTransaction();
  Exec(C.get(), "DELETE FROM T10");
  C->Rollback();
  // Two seeded rows and the keys 100, 101 and 102 make 5, which the rollback must restore.
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM T10").AsInteger(), 5);
}

TEST_P(CursorDataSet, ClosingAConnectionRollsBackItsTransaction) {
  C->StartTransaction();
  Exec(C.get(), "DELETE FROM T10");
  // Destroys the connection while its transaction is open. The new one must see both seeded rows
  // again.
  C.reset();
  C = TestConnection(GetParam());
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM T10").AsInteger(), 2);
}

TEST_P(CursorDataSet, CatalogueNamesTravelAsValues) {
  const std::vector<String> Tables = C->TableNames(false);
  EXPECT_NE(std::find_if(Tables.begin(), Tables.end(), [](const String& T) { return SameText(T, "T10"); }), Tables.end());
  // PostgreSQL stores unquoted names in lower case, and these lookups are given the stored form.
  const String Table = String(GetParam()).find("PGSQL") != String::npos ? "t10" : "T10";
  EXPECT_EQ(C->PrimaryKey(Table).size(), 1u);
  const auto Cols = C->TableColumns(Table);
  // ID, the ten tested columns and W, in the order of the DDL; the indexes below depend on it.
  ASSERT_EQ(Cols.size(), 12u);
  EXPECT_TRUE(Cols[1].Column.Required);   // I: NOT NULL, no default
  EXPECT_FALSE(Cols[11].Column.Required); // W: NOT NULL with a default
  EXPECT_FALSE(Cols[0].Column.Required);  // ID: the server fills it
  // A hostile name is only a name that matches nothing.
  EXPECT_TRUE(C->PrimaryKey("T10' OR '1'='1").empty());
}

TEST_P(CursorDataSet, BlobsAndWideNumericsRoundTrip) {
  const bool Pg = String(GetParam()).find("PGSQL") != String::npos;
  // SQLite's ODBC driver reports NUMERIC as DOUBLE.
  const bool Wide = GetParam() != String("ODBC-SQLITE");
  // Firebird's numerics end at 18 digits; a scale over 4 still makes them wide.
  const bool Fb = GetParam() == String("FIREBIRD");
  const Integer Digits = Fb ? 18 : 20;
  // The scale is 6, so 20 digits leave 14 before the point and 18 leave 12. Both numbers fill
  // those places completely.
  const String Number = Fb ? "123456789012.5" : "12345678901234.5";
  RecreateTable(C.get(), "BL", ServerKeyDdl(GetParam()) + (Pg ? ", B BYTEA" : ", B BLOB") + ", M NUMERIC(" +
                                   std::to_string(Digits) + ",6)");
  // The length is given because a zero byte would otherwise end the text after "a". The 7 bytes
  // include a quote, a byte that is not valid UTF-8, and a backslash with x, which begins
  // PostgreSQL's hex notation for bytea.
  const String Bytes("a\0\xff\x01'\\x", 7);
  {
    TTestDataSet Q(C.get());
    Q.SetCommandText("SELECT ID, B, M FROM BL");
    Q.Open();
    EXPECT_EQ(Q.FieldDefs()->Find("B")->DataType(), ftBlob);
    EXPECT_EQ(Q.FieldDefs()->Find("M")->DataType(), Wide ? ftFMTBcd : ftFloat);
    if (Wide) {
      EXPECT_EQ(Q.FieldDefs()->Find("M")->Precision(), Digits);
    }
    Q.Append();
    Q.FieldByName("B")->SetAsString(Bytes);
    Q.FieldByName("M")->SetAsString(Number);
    Q.Post();
  }
  // A second data set reads the table again, so the comparison does not rest on rows kept by the
  // first. The number must come back without zeros padded to the scale.
  TTestDataSet R(C.get());
  R.SetCommandText("SELECT B, M FROM BL");
  R.Open();
  EXPECT_EQ(R.FieldByName("B")->AsString(), Bytes);
  EXPECT_EQ(R.FieldByName("M")->AsString(), Number);
}

INSTANTIATE_TEST_SUITE_P(Engines, CursorDataSet,
                         ::testing::Values("SQLITE", "PGSQL", "FIREBIRD", "ODBC-SQLITE", "ODBC-PGSQL"),
                         [](const auto& Info) {
                           String N = Info.param;
                           // googletest allows only letters, digits and underscores here, so
                           // "ODBC-PGSQL" becomes "ODBC_PGSQL".
                           std::replace(N.begin(), N.end(), '-', '_');
                           return N;
                         });

TEST(SQLiteEngine, AMissingFileRaisesTheEnginesText) {
  TEngineParams P;
  // The folder "missing" does not exist either, so SQLite could not even create the file.
  P.SetValue("Database", TempDir() + "/missing/none.db");
  try {
    AccessEngine("SQLITE")->Connect(P);
    FAIL() << "opened a missing file";
  } catch (const EEngineError& E) {
    EXPECT_NE(E.Message().find("unable to open database file"), String::npos) << E.Message();
  }
}

TEST(SQLiteEngine, AStatementHittingSeveralRowsIsUndoneAndRaises) {
  // SQLite lets a text primary key hold NULL twice: one key, two rows.
  auto C = TestConnection("SQLITE");
  RecreateTable(C.get(), "DUPS", "K TEXT PRIMARY KEY, V TEXT");
  Exec(C.get(), "INSERT INTO DUPS VALUES (NULL, 'a'), (NULL, 'a')");
  TTestDataSet Q(C.get());
  Q.SetCommandText("SELECT K, V FROM DUPS");
  Q.Open();
  ASSERT_TRUE(Q.CanModify());
  Q.Edit();
  Q.FieldByName("V")->SetAsString("b");
  // The key NULL matches both rows, so the update hits 2 where 1 is expected. The change must be
  // taken back before the error is raised, hence both rows still hold "a".
  EXPECT_THROW(Q.Post(), EDatabaseError);
  EXPECT_EQ(Q.State(), dsEdit);
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM DUPS WHERE V = 'a'").AsInteger(), 2);
  Q.Cancel();
  EXPECT_THROW(Q.Delete(), EDatabaseError);
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM DUPS").AsInteger(), 2);
  EXPECT_EQ(Q.RecordCount(), 2);
}

TEST(SQLiteEngine, UndeclaredColumnsTakeTheFirstRowsStorageClass) {
  auto C = TestConnection("SQLITE");
  RecreateTable(C.get(), "U", "A, B, C, D");
  Exec(C.get(), "INSERT INTO U VALUES (1, 2.5, 'x', x'0102')");
  TTestDataSet Q(C.get());
  Q.SetCommandText("SELECT A, B, C, D, A + 1 AS E FROM U");
  Q.Open();
  // SQLite integers have up to 64 bits, so they become ftLargeint. E is an expression without a
  // declared type and is treated the same way as the untyped columns.
  const TFieldType Expected[] = {ftLargeint, ftFloat, ftMemo, ftBlob, ftLargeint};
  for (Integer i = 0; i < 5; ++i) EXPECT_EQ(Q.FieldDefs()->Items(i)->DataType(), Expected[i]) << i;
  EXPECT_EQ(Q.FieldByName("D")->AsString(), String("\x01\x02"));
}

}  // namespace
