// The ADO-style set over the ODBC engine, with SQLite's and PostgreSQL's
// ODBC drivers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AccessTestSupport.h"
#include "platform/access/ADODB.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"

using namespace vx;
using namespace vx::test;

namespace {

// The full connection string of a test database, password included.
String TestConnectionString(const String& Engine) {
  // Joins the credentials on as UID and PWD when the parameters carry a User_Name. Without one the
  // driver's string is returned unchanged, so an engine without a login gets no empty UID or PWD
  // keys.
  const TEngineParams P = TestParams(Engine);
  String S = P.Value("ConnectionString");
  if (P.Has("User_Name")) S += ";UID=" + P.Value("User_Name") + ";PWD=" + P.Value("Password");
  return S;
}

class ADOSet : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The order matters: the string must be set before Open, and the table is created through the
    // engine of the opened connection.
    Conn.SetConnectionString(TestConnectionString(GetParam()));
    Conn.Open();
    CreateTenColumnTable(Conn.Engine(), GetParam());
  }
  bool Pg() const { return String(GetParam()) == "ODBC-PGSQL"; }
  // The table name as the catalogue spells it.
  String T10() const { return Pg() ? "t10" : "T10"; }

  // Passing nullptr as owner leaves the lifetime to the fixture, which destroys the connection
  // after the test body. Data sets local to a test are therefore gone before the connection they
  // point to.
  TADOConnection Conn{nullptr};
};

TEST_P(ADOSet, QueryOpensTenColumnsAndTableKnowsItsKey) {
  TADOQuery Q(nullptr);
  Q.SetConnection(&Conn);
  // Ten of the twelve columns are selected. ID and W, the first and last of the table, are left
  // out here and turn up in the GetFieldNames check below.
  Q.SQL()->SetText("SELECT I, S, B, N, F, L, V, X, D, TS FROM T10 ORDER BY I");
  Q.Open();
  // Date-time columns are expected as ftDateTime in this set, unlike the ftTimeStamp fields of the
  // SQLConnection data sets.
  ExpectTenColumns(&Q, ftDateTime, !Pg());
  EXPECT_EQ(Q.GetConnection(), &Conn);
  TStringList Names;
  Conn.GetFieldNames(T10(), &Names);
  // A fatal check, because Strings(11) below is valid only with twelve names. Names are compared
  // with SameText since PostgreSQL folds unquoted identifiers to lower case.
  ASSERT_EQ(Names.Count(), 12);
  EXPECT_TRUE(SameText(Names.Strings(0), "ID"));
  EXPECT_TRUE(SameText(Names.Strings(11), "W"));
  TADOTable T(nullptr);
  T.SetConnection(&Conn);
  T.SetTableName("T10");
  T.Open();
  EXPECT_EQ(T.FieldDefs()->Count(), 12);
  // The key's index is looked up by the fixed name PRIMARY for both drivers. The fatal null check
  // must come before Options and Fields are read.
  TIndexDef* Primary = T.IndexDefs()->Find("PRIMARY");
  ASSERT_NE(Primary, nullptr);
  EXPECT_TRUE(Primary->Options().Contains(ixPrimary));
  EXPECT_TRUE(SameText(Primary->Fields(), "ID"));
}

TEST_P(ADOSet, TableEditsReachTheDatabaseVerbatim) {
  // The apostrophe would end a quoted literal if the value were pasted into the SQL text. Reading
  // the same string back further down shows that it travelled as a value.
  const String Hostile = "O'Brien; DROP TABLE T10";
  TADOTable T(nullptr);
  T.SetConnection(&Conn);
  T.SetTableName("T10");
  T.Open();
  ASSERT_TRUE(T.CanModify());
  T.Append();
  // ID 50 is free, and I = 3 occurs in no starting row, so the query below finds exactly this
  // record.
  T.FieldByName("ID")->SetAsInteger(50);
  T.FieldByName("I")->SetAsInteger(3);
  T.FieldByName("V")->SetAsString(Hostile);
  T.Post();
  // The query of a base table with its key is editable too.
  TADOQuery Q(nullptr);
  Q.SetConnection(&Conn);
  Q.SQL()->SetText("SELECT * FROM T10 WHERE I = :I");
  Q.Parameters()->ParamByName("I")->SetValue(3);
  Q.Open();
  ASSERT_EQ(Q.RecordCount(), 1);
  EXPECT_EQ(Q.FieldByName("V")->AsString(), Hostile);
  Q.Edit();
  Q.FieldByName("S")->SetAsInteger(12);
  Q.Post();
  // Read by a separate statement on the engine, so the 12 must have reached the database and not
  // just the data set's own record.
  EXPECT_EQ(Scalar(Conn.Engine(), "SELECT S FROM T10 WHERE ID = 50").AsInteger(), 12);
  Q.Delete();
  // The two starting rows plus the appended one made three. Deleting the current record of Q must
  // take away that one alone.
  EXPECT_EQ(Scalar(Conn.Engine(), "SELECT COUNT(*) FROM T10").AsInteger(), 2);
}

TEST_P(ADOSet, OpenSchemaListsTablesAndColumnsWithRestrictions) {
  TADODataSet S(nullptr);
  // Null as the restrictions means no filter. S is given no connection or command of its own:
  // OpenSchema fills it, and the same data set is filled again by the later calls.
  Conn.OpenSchema(siTables, Null(), Variant(), &S);
  for (const char* F : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", "DESCRIPTION"})
    EXPECT_NE(S.FindField(F), nullptr) << F;
  bool Found = false;
  // Name and type must match in the same row, and the result is accumulated because other tables
  // may be listed before or after T10.
  for (S.First(); !S.Eof(); S.Next())
    Found |= SameText(S.FieldByName("TABLE_NAME")->AsString(), "T10") &&
             S.FieldByName("TABLE_TYPE")->AsString() == "TABLE";
  EXPECT_TRUE(Found);
  // Restrictions go by position, and a Null slot leaves that position open. The third slot is the
  // table name, given in the catalogue's spelling, so the twelve rows are the columns of T10
  // alone.
  Conn.OpenSchema(siColumns, VarArrayOf({Null(), Null(), Variant(T10()), Null()}), Variant(), &S);
  EXPECT_EQ(S.RecordCount(), 12);
  EXPECT_NE(S.FindField("COLUMN_NAME"), nullptr);
  EXPECT_NE(S.FindField("DATA_TYPE"), nullptr);
  EXPECT_NE(S.FindField("IS_NULLABLE"), nullptr);
  EXPECT_NE(S.FindField("COLUMN_DEFAULT"), nullptr);
  S.First();
  EXPECT_TRUE(SameText(S.FieldByName("COLUMN_NAME")->AsString(), "ID"));
  // A hostile restriction is only a name that matches nothing.
  Conn.OpenSchema(siColumns, VarArrayOf({Null(), Null(), Variant("T10' OR '1'='1"), Null()}), Variant(), &S);
  EXPECT_EQ(S.RecordCount(), 0);
}

// The procedure-parameters rowset: its columns, and the rows its
// restrictions (procedure name, parameter name) keep.
TEST_P(ADOSet, OpenSchemaListsProcedureParametersWithRestrictions) {
  // The function exists for PostgreSQL only. The plain argument a and the INOUT argument b give
  // the two parameter kinds that the expected rows tell apart; OR REPLACE lets the test run again
  // on the same database.
  if (Pg())
    Exec(Conn.Engine(), "CREATE OR REPLACE FUNCTION vx_scale(a integer, INOUT b bigint) LANGUAGE sql AS "
                        "$$ SELECT a * b $$");
  // Each expected row is four values joined by slashes: b/2/2/NO is parameter b at position 2, of
  // type 2 (input-output), not a result. The vx% case expects no rows, so a restriction is a
  // literal name and % does not work as a wildcard.
  struct {
    Variant Restrictions;
    std::vector<const char*> Rows;  // PARAMETER_NAME/ORDINAL_POSITION/PARAMETER_TYPE/IS_RESULT
  } Cases[] = {
      {Null(), {"a/1/1/NO", "b/2/2/NO"}},
      {VarArrayOf({Null(), Null(), Variant("vx_scale"), Null()}), {"a/1/1/NO", "b/2/2/NO"}},
      {VarArrayOf({Null(), Null(), Variant("vx_scale"), Variant("b")}), {"b/2/2/NO"}},
      {VarArrayOf({Null(), Null(), Variant("vx_scale' OR '1'='1"), Null()}), {}},
      {VarArrayOf({Null(), Null(), Variant("vx%"), Null()}), {}},
  };
  TADODataSet S(nullptr);
  for (const auto& Case : Cases) {
    Conn.OpenSchema(siProcedureParameters, Case.Restrictions, Variant(), &S);
    for (const char* F : {"PROCEDURE_CATALOG", "PROCEDURE_SCHEMA", "PROCEDURE_NAME", "PARAMETER_NAME",
                          "ORDINAL_POSITION", "PARAMETER_TYPE", "DATA_TYPE", "IS_RESULT", "DESCRIPTION"})
      EXPECT_NE(S.FindField(F), nullptr) << F;
    std::vector<String> Got;
    // Without restrictions the driver lists the system's functions too.
    if (!VarIsNull(Case.Restrictions)) {
      // With a restriction the total must equal the expected rows exactly, which also catches rows
      // of other procedures that the loop below would skip.
      EXPECT_EQ(S.RecordCount(), Pg() ? static_cast<Integer>(Case.Rows.size()) : 0);
    }
    for (S.First(); !S.Eof(); S.Next()) {
      // Needed for the unrestricted case, where other functions are in the rowset as well.
      if (S.FieldByName("PROCEDURE_NAME")->AsString() != "vx_scale") continue;
      EXPECT_FALSE(S.FieldByName("DATA_TYPE")->AsString().empty());
      Got.push_back(S.FieldByName("PARAMETER_NAME")->AsString() + "/" + S.FieldByName("ORDINAL_POSITION")->AsString() +
                    "/" + S.FieldByName("PARAMETER_TYPE")->AsString() + "/" + S.FieldByName("IS_RESULT")->AsString());
    }
    // SQLite has no procedures.
    EXPECT_EQ(Got, Pg() ? std::vector<String>(Case.Rows.begin(), Case.Rows.end()) : std::vector<String>());
  }
}

TEST_P(ADOSet, SortIsLocalAndGetRowsReadsTheRest) {
  // These three rows are the ones that pass I > 2 in the query below, since both starting rows
  // fall outside it.
  Exec(Conn.Engine(), "INSERT INTO T10 (ID, I, V) VALUES (30, 7, 'b'), (31, 7, 'a'), (32, 5, 'c')");
  TADOQuery Q(nullptr);
  Q.SetConnection(&Conn);
  Q.SQL()->SetText("SELECT I, V FROM T10 WHERE I > 2");
  Q.Open();
  Q.SetSort("I DESC, V");
  std::vector<String> Order;
  for (Q.First(); !Q.Eof(); Q.Next()) Order.push_back(Q.FieldByName("V")->AsString());
  EXPECT_EQ(Order, (std::vector<String>{"a", "b", "c"}));
  TADORecordset* R = Q.Recordset();
  ASSERT_NE(R, nullptr);
  ASSERT_EQ(R->FieldCount(), 2);
  EXPECT_TRUE(SameText(R->Fields(1).Name, "V"));
  // The loop above left Q at its end, and GetRows reads from the current row onward, so without
  // this step there would be nothing left to fetch.
  R->MoveFirst();
  const Variant Rows = R->GetRows();
  EXPECT_EQ(VarArrayHighBound(Rows, 1), 1);
  EXPECT_EQ(VarArrayHighBound(Rows, 2), 2);
  EXPECT_EQ(Rows.GetElement({1, 0}).AsString(), "a");
  EXPECT_EQ(Rows.GetElement({0, 2}).AsInteger(), 5);
  // The recordset and Q share one position: reading the rest through R leaves Q at its end too.
  EXPECT_TRUE(Q.Eof());
}

// Savepoints of the application inside a transaction: released ones,
// one rolled back to after a failing statement; the commit keeps exactly
// what is left (PostgreSQL's driver must not lose its own savepoints to them).
TEST_P(ADOSet, SavepointsAroundAFailingStatementKeepTheTransaction) {
  TADOCommand Cmd(nullptr);
  Cmd.SetConnection(&Conn);
  Cmd.SetCommandText("INSERT INTO T10 (ID, I) VALUES (:ID, 9)");
  // Sets the one parameter again and runs the same command, so a failure surfaces as an exception
  // from Execute.
  auto Insert = [&](Integer Id) {
    Cmd.Parameters()->ParamByName("ID")->SetValue(Id);
    Cmd.Execute();
  };
  Conn.BeginTrans();
  TEngineConnection* E = Conn.Engine();
  E->Savepoint("A");
  Insert(200);
  E->ReleaseSavepoint("A");
  // The name A is used again after its release, which must work like a new savepoint.
  E->Savepoint("A");
  // ID 1 is already in the table, so this is a duplicate key. PostgreSQL then refuses further
  // statements in the transaction until a rollback to a savepoint.
  EXPECT_THROW(Insert(1), EDatabaseError);
  E->RollbackToSavepoint("A");
  // Rolling back to a savepoint undoes the work after it but leaves the savepoint itself in place,
  // so it is released before A is set once more.
  E->ReleaseSavepoint("A");
  E->Savepoint("A");
  Insert(201);
  E->ReleaseSavepoint("A");
  Conn.CommitTrans();
  // IDs 200 and 201 remain; the failed insert left nothing behind.
  EXPECT_EQ(Scalar(E, "SELECT COUNT(*) FROM T10 WHERE ID >= 200").AsInteger(), 2);
}

TEST_P(ADOSet, TransactionsKeepOnlyWhatCommitKeeps) {
  TADOCommand Cmd(nullptr);
  Cmd.SetConnection(&Conn);
  Cmd.SetCommandText("INSERT INTO T10 (ID, I) VALUES (:ID, 9)");
  ASSERT_EQ(Cmd.Parameters()->Count(), 1);
  // BeginTrans returns the nesting level, 1 for the outermost transaction.
  EXPECT_EQ(Conn.BeginTrans(), 1);
  Cmd.Parameters()->ParamByName("ID")->SetValue(100);
  EXPECT_EQ(Cmd.Execute(), 1);
  Cmd.Parameters()->ParamByName("ID")->SetValue(1);
  // No savepoint is set by the caller here, yet the insert of 101 below must still succeed. A
  // failing statement may undo itself but not the whole transaction.
  EXPECT_THROW(Cmd.Execute(), EDatabaseError);
  Cmd.Parameters()->ParamByName("ID")->SetValue(101);
  Cmd.Execute();
  Conn.CommitTrans();
  // Two starting rows plus 100 and 101. The delete that follows empties the table inside a
  // transaction, and the rollback must bring back the same four.
  EXPECT_EQ(Scalar(Conn.Engine(), "SELECT COUNT(*) FROM T10").AsInteger(), 4);
  Conn.BeginTrans();
  Exec(Conn.Engine(), "DELETE FROM T10");
  Conn.RollbackTrans();
  EXPECT_EQ(Scalar(Conn.Engine(), "SELECT COUNT(*) FROM T10").AsInteger(), 4);
  // After a duplicate key outside a transaction the next statement runs.
  Cmd.Parameters()->ParamByName("ID")->SetValue(1);
  EXPECT_THROW(Cmd.Execute(), EDatabaseError);
  Cmd.Parameters()->ParamByName("ID")->SetValue(102);
  EXPECT_EQ(Cmd.Execute(), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ADOSet, ::testing::Values("ODBC-SQLITE", "ODBC-PGSQL"), [](const auto& Info) {
  // Drops the five characters "ODBC-", giving SQLITE and PGSQL. GoogleTest does not accept a
  // hyphen in the name of a parameterised test.
  return String(Info.param).substr(5);
});

// The Provider key is removed wherever it stands and in either letter case, and the rest of the
// string is kept as given. Without the key a closed connection reports MSDASQL.
TEST(ADOConnection, ProviderKeyIsTakenOutAndDefaults) {
  struct {
    const char* Given;
    const char* Kept;
    const char* ProviderClosed;
  } Cases[] = {
      {"Provider=SQLOLEDB.1;Data Source=x", "Data Source=x", "SQLOLEDB.1"},
      {"DRIVER={SQLite3};DATABASE=a.db", "DRIVER={SQLite3};DATABASE=a.db", "MSDASQL"},
      {"DATABASE=a;provider=MSDASQL.1", "DATABASE=a", "MSDASQL.1"},
  };
  for (const auto& C : Cases) {
    TADOConnection Conn(nullptr);
    Conn.SetConnectionString(C.Given);
    EXPECT_EQ(Conn.ConnectionString(), C.Kept) << C.Given;
    EXPECT_EQ(Conn.Provider(), C.ProviderClosed) << C.Given;
  }
  TADOConnection Open(nullptr);
  Open.SetConnectionString(TestConnectionString("ODBC-SQLITE"));
  Open.Open();
  // Once open, the connection reports the name with its version suffix, where the closed one above
  // gave plain MSDASQL.
  EXPECT_EQ(Open.Provider(), "MSDASQL.1");
}

TEST(ADOConnection, DataLinkFileIsReadAndKeepsNoPassword) {
  const String File = TempDir() + "/link.udl";
  const String Full = TestConnectionString("ODBC-PGSQL");
  WriteDataLinkFile(File, "Provider=MSDASQL.1;" + Full);
  // Binary mode keeps the bytes as stored, which the check of the first two depends on.
  std::ifstream In(File, std::ios::binary);
  // The extra parentheses round the first iterator keep the line from being parsed as a function
  // declaration.
  const String Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  ASSERT_GE(Bytes.size(), 2u);
  // FF FE is the byte-order mark of little-endian UTF-16. The cast is needed because a plain char
  // may be signed, and 0xFF would then compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(Bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(Bytes[1]), 0xFE);
  const String Read = ReadDataLinkFile(File);
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test.
  EXPECT_EQ(Read.rfind("Provider=MSDASQL.1;", 0), 0u) << Read;
  EXPECT_EQ(Read.find(TestPassword()), String::npos);
  // The key goes together with its value: not even an empty PWD= is left in the file.
  EXPECT_EQ(Read.find("PWD"), String::npos);
  // A file that does not exist reads as an empty string and raises nothing.
  EXPECT_EQ(ReadDataLinkFile(TempDir() + "/none.udl"), "");
  // A file naming the SQLite driver opens through "FILE NAME=".
  WriteDataLinkFile(File, TestConnectionString("ODBC-SQLITE"));
  TADOConnection Conn(nullptr);
  Conn.SetConnectionString("FILE NAME=" + File);
  Conn.Open();
  EXPECT_TRUE(Conn.Connected());
}

// A data-link file replaces the old one whole or not at all.
TEST(ADOConnection, DataLinkFileReplacesTheOldOneWholeOrNotAtAll) {
  auto Save = [](const String& FileName) {
    // More than 5000 characters go to whatever path the caller passes in, so both checks below run
    // the same save.
    WriteDataLinkFile(FileName, "Provider=MSDASQL.1;Extended Properties=\"" + String(5000, 'x') + "\"");
  };
  savetest::ExpectFailedSaveKeepsOldFile(Save, "link.udl");
  savetest::ExpectPlantedLinksAreNotFollowed(Save, "link.udl");
}

TEST(ADOConnection, AWrongPasswordRaisesTheDriversTextWithoutThePassword) {
  const TEngineParams P = TestParams("ODBC-PGSQL");
  // The wrong password contains the right one, so the message is searched for both.
  const String Wrong = TestPassword() + "x";
  TADOConnection Conn(nullptr);
  Conn.SetConnectionString(P.Value("ConnectionString") + ";UID=" + P.Value("User_Name") + ";PWD=" + Wrong);
  try {
    Conn.Open();
    // FAIL leaves the test at once, so the checks after the try block run only when Open has
    // raised EDatabaseError.
    FAIL() << "connected with a wrong password";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("password authentication failed"), String::npos) << E.Message();
    EXPECT_EQ(E.Message().find(Wrong), String::npos);
    EXPECT_EQ(E.Message().find(TestPassword()), String::npos);
  }
  EXPECT_FALSE(Conn.Connected());
}

TEST(ADOParameters, DirectionsAndAssignBothWaysWithParams) {
  TParameters A;
  A.CreateParameter("In", ftInteger, pdInput, 0, Variant(5));
  A.CreateParameter("Out", ftString, pdOutput, 20, Variant());
  A.CreateParameter("Both", ftFloat, pdInputOutput, 0, Variant(1.5));
  A.CreateParameter("Ret", ftInteger, pdReturnValue, 0, Variant());
  TParams P(nullptr);
  A.AssignTo(&P);
  ASSERT_EQ(P.Count(), 4);
  // The expected kinds stand in the order the parameters were created, so the loop checks order
  // and direction together; pdReturnValue becomes ptResult.
  const TParamType Types[] = {ptInput, ptOutput, ptInputOutput, ptResult};
  for (Integer i = 0; i < 4; ++i) EXPECT_EQ(P.Items(i)->ParamType(), Types[i]) << i;
  EXPECT_EQ(P.ParamByName("In")->AsInteger(), 5);
  EXPECT_EQ(P.ParamByName("Out")->Size(), 20);
  // Changed on the TParams side, so finding "back" in B proves that Assign copies values and not
  // just definitions.
  P.ParamByName("Out")->SetAsString("back");
  TParameters B;
  B.Assign(&P);
  EXPECT_EQ(B.ParamByName("Out")->Value().AsString(), "back");
  EXPECT_EQ(B.ParamByName("Both")->Direction(), pdInputOutput);
  EXPECT_EQ(B.ParamByName("Ret")->Direction(), pdReturnValue);
  TParameters C;
  C.Assign(&B);
  EXPECT_EQ(C.Count(), 4);
  // Item 2 is "Both", the third one created. Copying between two TParameters keeps the order and
  // the fraction.
  EXPECT_DOUBLE_EQ(C.Items(2)->Value().AsDouble(), 1.5);
}

TEST(ADOProcedures, OutputsOfAPostgreSQLFunctionThroughTheDriversCall) {
  TADOConnection Conn(nullptr);
  Conn.SetConnectionString(TestConnectionString("ODBC-PGSQL"));
  // Open is not called before this: the engine comes from CheckEngine once the connection string
  // is set.
  Exec(Conn.CheckEngine(),
       "CREATE OR REPLACE FUNCTION split_sum(a integer, b integer, OUT total integer, OUT label text) "
       "LANGUAGE sql AS $$ SELECT a + b, 'sum of ' || a $$");
  TADOStoredProc P(nullptr);
  P.SetConnection(&Conn);
  P.SetProcedureName("split_sum");
  // The parameters are created by hand in the order the function declares them, inputs first. With
  // 40 and 2 the outputs must be 42 and "sum of 40", the label being built from a alone.
  P.Parameters()->CreateParameter("a", ftInteger, pdInput, 0, Variant(40));
  P.Parameters()->CreateParameter("b", ftInteger, pdInput, 0, Variant(2));
  P.Parameters()->CreateParameter("total", ftInteger, pdOutput, 0, Variant());
  P.Parameters()->CreateParameter("label", ftString, pdOutput, 30, Variant());
  P.ExecProc();
  EXPECT_EQ(P.Parameters()->ParamByName("total")->Value().AsInteger(), 42);
  EXPECT_EQ(P.Parameters()->ParamByName("label")->Value().AsString(), "sum of 40");
  // An input-output parameter bound in the driver's call form.
  Exec(Conn.CheckEngine(), "CREATE OR REPLACE FUNCTION bump(INOUT x integer) LANGUAGE sql AS $$ SELECT x + 1 $$");
  TADOCommand Cmd(nullptr);
  Cmd.SetConnection(&Conn);
  Cmd.SetCommandText("{call bump(:x)}");
  // Direction and type are set before Execute so that the one parameter carries 41 in and 42 back
  // out.
  Cmd.Parameters()->ParamByName("x")->SetDirection(pdInputOutput);
  Cmd.Parameters()->ParamByName("x")->SetDataType(ftInteger);
  Cmd.Parameters()->ParamByName("x")->SetValue(41);
  Cmd.Execute();
  EXPECT_EQ(Cmd.Parameters()->ParamByName("x")->Value().AsInteger(), 42);
}

// A function's return value through the driver's "{? = call f(?)}" form,
// written out by the command and made by the stored procedure.
TEST(ADOProcedures, TheReturnValueOfAPostgreSQLFunctionThroughTheDriversCall) {
  TADOConnection Conn(nullptr);
  Conn.SetConnectionString(TestConnectionString("ODBC-PGSQL"));
  Exec(Conn.CheckEngine(),
       "CREATE OR REPLACE FUNCTION twice(a integer) RETURNS integer LANGUAGE sql AS $$ SELECT 2 * a $$");
  Exec(Conn.CheckEngine(), "CREATE OR REPLACE FUNCTION greet() RETURNS text LANGUAGE sql AS $$ SELECT 'hi' $$");
  // The texts vary blanks, letter case and the empty parentheses, which may be left out when there
  // are no arguments. Each result is kept as text so that integer and string functions share one
  // comparison.
  struct {
    const char* Text;
    const char* Function;
    TFieldType Type;
    std::vector<Integer> Args;
    const char* Result;
  } Cases[] = {
      {"{:r = call twice(:a)}", "twice", ftInteger, {21}, "42"},
      {" { :r = CALL twice( :a ) } ", "twice", ftInteger, {-4}, "-8"},
      {"{:r = call greet}", "greet", ftString, {}, "hi"},
      {"{:r = call greet()}", "greet", ftString, {}, "hi"},
  };
  for (const auto& Case : Cases) {
    TADOCommand Cmd(nullptr);
    Cmd.SetConnection(&Conn);
    Cmd.SetCommandText(Case.Text);
    // The parameter r is derived from the text, and its direction has to be set by the caller; the
    // last command of this test shows the call raising without it.
    Cmd.Parameters()->ParamByName("r")->SetDirection(pdReturnValue);
    Cmd.Parameters()->ParamByName("r")->SetDataType(Case.Type);
    if (!Case.Args.empty()) {
      Cmd.Parameters()->ParamByName("a")->SetDataType(ftInteger);
      Cmd.Parameters()->ParamByName("a")->SetValue(Case.Args[0]);
    }
    Cmd.Execute();
    EXPECT_EQ(Cmd.Parameters()->ParamByName("r")->Value().AsString(), Case.Result) << Case.Text;

    TADOStoredProc P(nullptr);
    P.SetConnection(&Conn);
    P.SetProcedureName(Case.Function);
    // The return value is created ahead of the arguments, matching its place in front of the call.
    P.Parameters()->CreateParameter("RETURN_VALUE", Case.Type, pdReturnValue, 0, Variant());
    for (Integer A : Case.Args) P.Parameters()->CreateParameter("a", ftInteger, pdInput, 0, Variant(A));
    P.ExecProc();
    EXPECT_EQ(P.Parameters()->ParamByName("RETURN_VALUE")->Value().AsString(), Case.Result) << Case.Function;
  }
  // The return value must be an output of the call.
  TADOCommand Bad(nullptr);
  Bad.SetConnection(&Conn);
  Bad.SetCommandText("{:r = call twice(:a)}");
  // r gets a value but no direction, so the call has no output to receive the result and Execute
  // must raise.
  Bad.Parameters()->ParamByName("r")->SetValue(1);
  Bad.Parameters()->ParamByName("a")->SetValue(1);
  EXPECT_THROW(Bad.Execute(), EDatabaseError);
  // The connection stays usable.
  EXPECT_EQ(Scalar(Conn.CheckEngine(), "SELECT twice(5)").AsInteger(), 10);
}

}  // namespace
