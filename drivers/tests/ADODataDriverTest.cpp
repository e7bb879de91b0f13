// The ADO data driver over the ODBC drivers of SQLite and PostgreSQL: reads
// (bulk and record by record), applies keyed by "OLD_" parameters, server
// keys, values only as parameters, and the apply's single transaction.

#include <gtest/gtest.h>

#include "ADOTestSupport.h"
#include "drivers/ADODataDriverVx.h"
#include "memtable/MemTableDataVx.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

using adotest::FindRec;
using adotest::Insert;
using adotest::Modify;
using adotest::Raised;
using adotest::Rows;
using adotest::SetText;
using test::Exec;
using test::Scalar;

// A driver on an ADO connection to the engine's test database.
class ADODriver : public ::testing::TestWithParam<const char*> {
 protected:
  // The test parameter picks the engine, so each TEST_P body runs against whichever connection
  // string this builds. Conn is opened before the driver receives it, and the driver is given only
  // its address.
  void SetUp() override {
    Conn.SetConnectionString(adotest::ConnectionString(GetParam()));
    Conn.Open();
    Driver.SetADOConnection(&Conn);
  }
  // Detaches the driver while Conn is still alive, before the fixture's members are destroyed.
  void TearDown() override { Driver.SetADOConnection(nullptr); }
  bool Pg() const { return String(GetParam()) == "ODBC-PGSQL"; }
  TEngineConnection* E() { return Conn.Engine(); }
  // Recreates T for each test that calls it, so changes left by an earlier test don't show. Tests
  // compare against these literal rows, for example "1|one|1.5", so changing a value here means
  // changing those expectations.
  void CreateT() {
    test::RecreateTable(E(), "T", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION");
    Exec(E(), "INSERT INTO T (ID, NAME, PRICE) VALUES (1, 'one', 1.5)");
    Exec(E(), "INSERT INTO T (ID, NAME, PRICE) VALUES (2, 'two', 2.5)");
    Exec(E(), "INSERT INTO T (ID, NAME, PRICE) VALUES (3, 'three', 3.5)");
  }
  // The UPDATE writes ID as well as filtering on it, so it needs two parameters for the same
  // field: :ID for the new key and :OLD_ID for the stored one. The DELETE spells its prefix in
  // lower case so that both spellings pass through an apply.
  void KeyedCommands(TADODataDriverVx* D) {
    SetText(D->UpdateSQL(), "UPDATE T SET ID = :ID, NAME = :NAME, PRICE = :PRICE WHERE ID = :OLD_ID");
    SetText(D->DeleteSQL(), "DELETE FROM T WHERE ID = :old_ID");
    SetText(D->InsertSQL(), "INSERT INTO T (ID, NAME, PRICE) VALUES (:ID, :NAME, :PRICE)");
  }
  // Reads through a second driver into a fresh store, so the result shows what the database holds
  // and not what Store remembers. ORDER BY keeps the list comparable with a literal one.
  std::vector<String> ReadAgain() {
    TADODataDriverVx Again(nullptr);
    Again.SetADOConnection(&Conn);
    TMemTableDataVx S(nullptr);
    adotest::Read(&Again, &S, "SELECT ID, NAME, PRICE FROM T ORDER BY ID");
    return Rows(&S);
  }

  // Members are destroyed in reverse order, so Store and Driver go before the connection that
  // Driver points to.
  TADOConnection Conn{nullptr};
  TADODataDriverVx Driver{nullptr};
  TMemTableDataVx Store{nullptr};
};

TEST_P(ADODriver, RoundTripKeyedByOldValues) {
  CreateT();
  EXPECT_EQ(adotest::Read(&Driver, &Store, "SELECT ID, NAME, PRICE FROM T ORDER BY ID"), 3);
  KeyedCommands(&Driver);
  // The key itself changes: only the "OLD_" parameter still finds the row.
  TMemoryRecordVx* One = FindRec(&Store, "ID", 1);
  // The record now carries 10 as its current ID and 1 as its old one. The UPDATE must bind :ID =
  // 10 and :OLD_ID = 1; a WHERE bound to 10 would match no row.
  Modify(One, "ID", 10);
  Modify(One, "NAME", "ten");
  // DeleteRecord takes a position in the list and not a key, hence the lookup by ID first.
  Store.RecordsList()->DeleteRecord(FindRec(&Store, "ID", 2)->Index());
  Insert(&Store, {{"ID", 4}, {"NAME", "four"}, {"PRICE", 4.25}});
  // Changes are counted per record: the two edits of the first record are one update, and with the
  // delete and the insert that makes 3.
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 3);
  EXPECT_FALSE(Store.RecordsList()->HasCachedChanges());
  // The key is an integer, so 10 sorts after 4. Row 2 is gone, and the old row 1 appears only
  // under its new key.
  EXPECT_EQ(ReadAgain(), (std::vector<String>{"3|three|3.5", "4|four|4.25", "10|ten|1.5"}));
}

TEST_P(ADODriver, ValuesTravelOnlyAsParameters) {
  CreateT();
  adotest::Read(&Driver, &Store, "SELECT ID, NAME, PRICE FROM T ORDER BY ID");
  KeyedCommands(&Driver);
  // The apostrophe would end a quoted literal and the semicolon would start a second statement if
  // this value were ever pasted into the SQL text.
  const String Hostile = "O'Brien; DROP TABLE T";
  std::vector<String> Texts;
  // The hook holds a reference to the local Texts, so it has to be removed before this test
  // returns.
  SetAccessTraceHook([&](const String& SQL) { Texts.push_back(SQL); });
  Modify(FindRec(&Store, "ID", 1), "NAME", Hostile);
  Insert(&Store, {{"ID", 5}, {"NAME", Hostile}, {"PRICE", 1.0}});
  // The count is stored first and checked only after the hook is gone, so Texts covers the apply
  // and not the Scalar queries below.
  const Integer Applied = Driver.ApplyUpdates(&Store);
  SetAccessTraceHook(nullptr);
  EXPECT_EQ(Applied, 2);
  EXPECT_EQ(Scalar(E(), "SELECT NAME FROM T WHERE ID = 1").AsString(), Hostile);
  EXPECT_EQ(Scalar(E(), "SELECT NAME FROM T WHERE ID = 5").AsString(), Hostile);
  // Without this check the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(Texts.empty());
  // Searching for the fragment "Brien" also catches a value spliced in with its apostrophe
  // doubled, which a search for the whole string would miss.
  for (const String& T : Texts) EXPECT_EQ(T.find("Brien"), String::npos) << T;
}

TEST_P(ADODriver, BulkReadEqualsTheRecordByRecordRead) {
  test::CreateTenColumnTable(E(), GetParam());
  const String Select = "SELECT I, S, B, N, F, L, V, X, D, TS FROM T10 ORDER BY I";
  TMemTableDataVx Bulk(nullptr);
  EXPECT_EQ(adotest::Read(&Driver, &Bulk, Select), 2);
  // Checked before the driver is used again, because the second read goes through the same driver
  // and would replace this state.
  EXPECT_TRUE(Driver.ProviderEOF());
  TMemTableDataVx OneByOne(nullptr);
  // A record event turns the bulk path off; this one reads as the default does.
  Driver.SetOnReadRecord([&](TDataDriverVx* D, TMemTableDataVx* M, TMemoryRecordVx* R, bool& Eof) {
    // Forwards to the default reader, so the two reads should differ only in the path taken and
    // not in the values produced.
    D->DefaultReadRecord(M, R, Eof);
  });
  EXPECT_EQ(adotest::Read(&Driver, &OneByOne, Select), 2);
  EXPECT_EQ(Rows(&Bulk), Rows(&OneByOne));
  // Two empty lists would also be equal, so the row count is pinned separately.
  EXPECT_EQ(Rows(&Bulk).size(), 2u);
}

TEST_P(ADODriver, BulkReadMatchesFieldNamesIgnoringCase) {
  CreateT();
  // The structure names its fields in another case than the result does.
  Driver.SetOnBuildDataStruct([](TDataDriverVx* D, TMTDataStructVx* S) {
    // The default has to build the fields first, since the loop renames what it finds: ID becomes
    // id while the result's columns keep their own spelling.
    D->DefaultBuildDataStruct(S);
    for (Integer i = 0; i < S->Count(); ++i) S->DataFields(i)->SetFieldName(LowerCase(S->DataFields(i)->GetFieldName()));
  });
  EXPECT_EQ(adotest::Read(&Driver, &Store, "SELECT ID, NAME, PRICE FROM T ORDER BY ID"), 3);
  // Checks the values as well as the count, because rows could arrive in the right number with
  // their fields left unfilled.
  EXPECT_EQ(Rows(&Store), (std::vector<String>{"1|one|1.5", "2|two|2.5", "3|three|3.5"}));
}

TEST_P(ADODriver, BulkReadOfAnEmptyResultMarksTheEnd) {
  CreateT();
  // CreateT stores only the IDs 1 to 3, so this condition matches nothing and the read ends
  // without a record.
  EXPECT_EQ(adotest::Read(&Driver, &Store, "SELECT ID, NAME FROM T WHERE ID < 0"), 0);
  EXPECT_TRUE(Driver.ProviderEOF());
  EXPECT_EQ(Driver.ReaderDataSet(), nullptr) << "the reader it owned is freed";
  TMemTableDataVx One(nullptr);
  // The same driver reads again after the empty result, so the end mark left by that read must not
  // stop a new one.
  EXPECT_EQ(adotest::Read(&Driver, &One, "SELECT ID, NAME FROM T WHERE ID = 2"), 1);
  // A limited read goes record by record.
  TMemTableDataVx Two(nullptr);
  // The last argument limits the read to 2 of the 3 rows. One row is still unread, so the end must
  // not be reported yet.
  EXPECT_EQ(adotest::Read(&Driver, &Two, "SELECT ID FROM T ORDER BY ID", 2), 2);
  EXPECT_FALSE(Driver.ProviderEOF());
}

TEST_P(ADODriver, ServerKeyComesBackThroughReturning) {
  test::RecreateTable(E(), "K", test::ServerKeyDdl(GetParam()) + ", NAME VARCHAR(40)");
  // K is empty at this point; the read is there to give Store its ID and NAME fields before
  // records are inserted.
  adotest::Read(&Driver, &Store, "SELECT ID, NAME FROM K");
  SetText(Driver.InsertSQL(), "INSERT INTO K (NAME) VALUES (:NAME) RETURNING ID");
  // No ID is given, as the server assigns it. The returned pointers are kept so that the same
  // records can be inspected after the apply.
  TMemoryRecordVx* A = Insert(&Store, {{"NAME", "a"}});
  TMemoryRecordVx* B = Insert(&Store, {{"NAME", "b"}});
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 2);
  // Holds for both engines: the rows are stored even where the generated key doesn't come back.
  EXPECT_EQ(Scalar(E(), "SELECT COUNT(*) FROM K").AsInteger(), 2);
  if (Pg()) {
    // The expected key is looked up by NAME, so the test doesn't depend on which numbers the
    // server hands out. Checking both records also shows that the keys weren't swapped.
    EXPECT_EQ(A->GetDataValues("ID", dvvValueVx).AsInteger(),
              Scalar(E(), "SELECT ID FROM K WHERE NAME = 'a'").AsInteger());
    EXPECT_EQ(B->GetDataValues("ID", dvvValueVx).AsInteger(),
              Scalar(E(), "SELECT ID FROM K WHERE NAME = 'b'").AsInteger());
  } else {
    // SQLite's ODBC driver gives the returned row back to nobody.
    EXPECT_TRUE(VarIsNull(A->GetDataValues("ID", dvvValueVx)) || VarIsEmpty(A->GetDataValues("ID", dvvValueVx)));
  }
}

TEST_P(ADODriver, AConnectionStringAloneServesTheWholeApply) {
  CreateT();
  // This driver never receives Conn; the connection string is its only setting.
  TADODataDriverVx ByString(nullptr);
  ByString.SetConnectionString(adotest::ConnectionString(GetParam()));
  EXPECT_TRUE(ByString.HaveDataConnection());
  adotest::Read(&ByString, &Store, "SELECT ID, NAME, PRICE FROM T ORDER BY ID");
  KeyedCommands(&ByString);
  Modify(FindRec(&Store, "ID", 3), "NAME", "drei");
  // ID 1 already exists in T, so this insert breaks the primary key. It is made after the edit of
  // row 3, so that there is earlier work to undo.
  Insert(&Store, {{"ID", 1}, {"NAME", "duplicate"}});
  EXPECT_THROW(ByString.ApplyUpdates(&Store), EDatabaseError);
  // One transaction: the update before the failing insert went back too.
  EXPECT_EQ(Scalar(E(), "SELECT NAME FROM T WHERE ID = 3").AsString(), "three");
  // Both the update and the insert stay in the change log, so a failed apply loses none of the
  // pending edits.
  EXPECT_EQ(Store.RecordsList()->DeltaList().size(), 2u);
}

TEST_P(ADODriver, AStatementWithoutRowsGivesNoCursor) {
  CreateT();
  auto* C = Driver.UpdateCommand();
  SetText(C->CommandText(), "UPDATE T SET PRICE = PRICE + 1");
  // A deliberately invalid non-null pointer that is never dereferenced. Together with FreeOnEof =
  // true it shows that ExecuteCommand overwrites both outputs itself and doesn't merely leave them
  // alone.
  TDataSet* Cursor = reinterpret_cast<TDataSet*>(1);
  bool FreeOnEof = true;
  // The result is the number of affected rows: the UPDATE has no WHERE, so all three are touched.
  EXPECT_EQ(Driver.ExecuteCommand(C, Cursor, FreeOnEof), 3);
  EXPECT_EQ(Cursor, nullptr);
  EXPECT_FALSE(FreeOnEof);
  // Opened as a select, it raises the engine's text and hands nothing out.
  C->SetCommandType(cthSelectQuery);
  // The text is still the UPDATE; only the command type has changed, so opening it yields no
  // result set.
  EXPECT_THROW(Driver.ExecuteCommand(C, Cursor, FreeOnEof), EDatabaseError);
  EXPECT_EQ(Cursor, nullptr);
  // A table command hands out the open table.
  auto* S = Driver.SelectCommand();
  SetText(S->CommandText(), "T");
  S->SetCommandType(cthTable);
  Driver.ExecuteCommand(S, Cursor, FreeOnEof);
  ASSERT_NE(Cursor, nullptr);
  // True means that the receiver of the cursor has to free it, which is why the test deletes it at
  // the end.
  EXPECT_TRUE(FreeOnEof);
  EXPECT_EQ(Cursor->RecordCount(), 3);
  delete Cursor;
}

TEST_P(ADODriver, AFailingOpenFreesItsDataSetAndLeavesTheDriverUsable) {
  CreateT();
  auto* C = Driver.SelectCommand();
  // T has no column NOPE, so the statement is well formed but fails when it is opened.
  SetText(C->CommandText(), "SELECT NOPE FROM T");
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  EXPECT_THROW(Driver.ExecuteCommand(C, Cursor, FreeOnEof), EDatabaseError);
  EXPECT_EQ(Cursor, nullptr);
  // The same driver then reads all three rows, so the failure leaves nothing behind that blocks
  // the next command.
  EXPECT_EQ(adotest::Read(&Driver, &Store, "SELECT ID FROM T"), 3);
}

// Every TEST_P above runs once per string. Pg() compares against "ODBC-PGSQL" exactly, so the two
// spellings have to stay in step.
INSTANTIATE_TEST_SUITE_P(Engines, ADODriver, ::testing::Values("ODBC-SQLITE", "ODBC-PGSQL"));

// On PostgreSQL, through a provider: a unique-key failure in the third of
// five changes leaves the database as it was and every change in the log.
TEST(ADODriverPostgreSQL, AFailureInTheThirdOfFiveChangesUndoesTheApply) {
  TADOConnection Conn(nullptr);
  Conn.SetConnectionString(adotest::ConnectionString("ODBC-PGSQL"));
  Conn.Open();
  // NAME is unique besides the key, so an insert with a new ID can still fail, on the server and
  // not in the store.
  test::RecreateTable(Conn.Engine(), "T", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) UNIQUE");
  Exec(Conn.Engine(), "INSERT INTO T (ID, NAME) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
  TADOConnectionProviderVx Provider(nullptr);
  Provider.SetConnection(&Conn);
  TADODataDriverVx Driver(nullptr);
  // The driver reaches Conn only through the provider here, unlike the fixture above, which sets
  // the connection directly.
  Driver.SetConnectionProvider(&Provider);
  TMemTableDataVx Store(nullptr);
  adotest::Read(&Driver, &Store, "SELECT ID, NAME FROM T ORDER BY ID");
  SetText(Driver.UpdateSQL(), "UPDATE T SET NAME = :NAME WHERE ID = :OLD_ID");
  SetText(Driver.InsertSQL(), "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
  SetText(Driver.DeleteSQL(), "DELETE FROM T WHERE ID = :OLD_ID");
  // The order of the edits matters: an update and an insert come before the failing insert, a
  // delete and another insert after it. The apply therefore has both finished and unstarted work
  // when it fails.
  Modify(FindRec(&Store, "ID", 1), "NAME", "x");
  Insert(&Store, {{"ID", 4}, {"NAME", "d"}});
  Insert(&Store, {{"ID", 5}, {"NAME", "b"}});  // NAME is unique
  Store.RecordsList()->DeleteRecord(FindRec(&Store, "ID", 3)->Index());
  Insert(&Store, {{"ID", 6}, {"NAME", "f"}});
  const String Message = Raised([&] { Driver.ApplyUpdates(&Store); });
  EXPECT_NE(Message.find("duplicate key"), String::npos) << Message;
  // The connection string's password must not leak into the text shown to the user.
  EXPECT_EQ(Message.find(test::TestPassword()), String::npos);
  TADODataDriverVx Again(nullptr);
  Again.SetADOConnection(&Conn);
  TMemTableDataVx Read(nullptr);
  adotest::Read(&Again, &Read, "SELECT ID, NAME FROM T ORDER BY ID");
  // Row 1 is still "a" and row 4 is absent, so the two changes that had already succeeded were
  // rolled back.
  EXPECT_EQ(Rows(&Read), (std::vector<String>{"1|a", "2|b", "3|c"}));
  // All five changes remain pending, including the two that had reached the server before the
  // failure.
  EXPECT_EQ(Store.RecordsList()->DeltaList().size(), 5u);
  // Conn is shared and outlives the apply, so a transaction left open here would affect its later
  // users.
  EXPECT_FALSE(Conn.InTransaction());
}

// ---------------------------------------------------------------------------
// Without a database

// A record of a store with the fields ID, NAME, COUNT.
class ADOParameters : public ::testing::Test {
 protected:
  // Builds one record with a history: NAME goes from "old" through "new" to "newer", while ID and
  // COUNT stay at 1 and 7. Cached updates are switched on before the edits so that the earlier
  // values are kept.
  void SetUp() override {
    Store.DataStruct()->BuildDataFieldForDef("ID", ftInteger, 0, 0);
    Store.DataStruct()->BuildDataFieldForDef("NAME", ftString, 40, 0);
    Store.DataStruct()->BuildDataFieldForDef("COUNT", ftInteger, 0, 0);
    Store.RecordsList()->SetCachedUpdates(true);
    std::unique_ptr<TMemoryRecordVx> R = Store.RecordsList()->NewRecord();
    R->SetDataValues("ID", dvvValueVx, 1);
    R->SetDataValues("NAME", dvvValueVx, "old");
    R->SetDataValues("COUNT", dvvValueVx, 7);
    // The raw pointer must be taken before the move, as R is empty afterwards and the list owns
    // the record.
    Rec = R.get();
    Store.RecordsList()->FetchRecord(std::move(R));
    Modify(Rec, "NAME", "new");
    // The second edit separates the oldest value from the previous one: a lookup that went back
    // only one step would give "new" instead of "old".
    Modify(Rec, "NAME", "newer");
  }
  TParameter* Param(const String& Name) { return Command()->Parameters()->ParamByName(Name); }
  TADOCommandVx* Command() { return Driver.UpdateCommand(); }

  TADODataDriverVx Driver{nullptr};
  TMemTableDataVx Store{nullptr};
  // Not owned: it points into Store's list and is valid only as long as the record stays there.
  TMemoryRecordVx* Rec = nullptr;
};

TEST_F(ADOParameters, OldPrefixInAnyCaseReadsTheOldestValue) {
  SetText(Command()->CommandText(),
          "UPDATE T SET NAME = :NAME WHERE ID = :OLD_ID AND NAME = :old_NAME AND X = :Old_X AND Y = :OLD_");
  // Names that differ by prefix are separate parameters: NAME, OLD_ID, old_NAME, Old_X and OLD_
  // make five.
  ASSERT_EQ(Command()->Parameters()->Count(), 5);
  // X is no field of the store, and OLD_ leaves no field name after the prefix. Both get a value
  // beforehand to show that a refresh leaves unmatched parameters alone. The text spells this one
  // Old_X, so the lookup by name ignores case too.
  Param("OLD_X")->SetValue("kept");
  Param("OLD_")->SetValue("kept too");
  Command()->RefreshParams(Rec, dvvValueVx);
  EXPECT_EQ(Param("NAME")->Value().AsString(), "newer");
  EXPECT_EQ(Param("old_NAME")->Value().AsString(), "old") << "the value before every change";
  // ID was never edited, so its oldest value is simply the current one.
  EXPECT_EQ(Param("OLD_ID")->Value().AsInteger(), 1);
  EXPECT_EQ(Param("OLD_X")->Value().AsString(), "kept");
  EXPECT_EQ(Param("OLD_")->Value().AsString(), "kept too");
  EXPECT_EQ(Param("NAME")->DataType(), ftString);
}

TEST_F(ADOParameters, WithoutParamCheckTheTypesStay) {
  SetText(Command()->CommandText(), "UPDATE T SET COUNT = :COUNT WHERE ID = :ID");
  Command()->SetParamCheck(false);
  // Both types deliberately differ from the integer fields, so a refresh that took over the field
  // types would be noticed.
  Param("COUNT")->SetDataType(ftString);
  Param("ID")->SetDataType(ftFloat);
  Command()->RefreshParams(Rec, dvvValueVx);
  EXPECT_EQ(Param("COUNT")->DataType(), ftString);
  EXPECT_EQ(Param("ID")->DataType(), ftFloat);
  // Only the types are left alone; the value is still filled in, and 7 reads back as "7".
  EXPECT_EQ(Param("COUNT")->Value().AsString(), "7");
  Command()->SetParamCheck(true);
  Command()->RefreshParams(Rec, dvvValueVx);
  // With the check on again, the same refresh replaces ftString by the field's own type.
  EXPECT_EQ(static_cast<int>(Param("COUNT")->DataType()), static_cast<int>(Store.DataStruct()->FieldByName("COUNT")->DataType()));
}

TEST_F(ADOParameters, AnAssignedEventFillsInsteadOfTheDefault) {
  SetText(Command()->CommandText(), "UPDATE T SET NAME = :NAME WHERE ID = :ID");
  std::vector<String> Seen;
  Driver.SetOnAssignCommandParameter([&](TADODataDriverVx*, TADOCommandVx*, TMemoryRecordVx*, TDataValueVersionVx,
                                         TParameter* P) {
    Seen.push_back(P->Name());
    P->SetValue("by event");
  });
  Command()->RefreshParams(Rec, dvvValueVx);
  // The event fires once per parameter, in the order of the SQL text.
  EXPECT_EQ(Seen, (std::vector<String>{"NAME", "ID"}));
  // The default must not run after the event, or it would put "newer" back.
  EXPECT_EQ(Param("NAME")->Value().AsString(), "by event");
}

TEST_F(ADOParameters, OutputParametersComeBackIntoTheRecord) {
  SetText(Command()->CommandText(), "UPDATE T SET NAME = :NAME WHERE ID = :ID");
  // The output value 42 differs from the record's 7, so a copy back is visible.
  Command()->Parameters()->CreateParameter("COUNT", ftInteger, pdOutput, 0, 42);
  // No field has this name; the parameter has to be passed over without an error.
  Command()->Parameters()->CreateParameter("MISSING", ftInteger, pdOutput, 0, 1);
  // NAME does match a field but isn't an output parameter, so its value must not reach the record,
  // which keeps "newer".
  Param("NAME")->SetValue("input only");
  Driver.GetBackUpdatedValues(Rec, Command(), nullptr);
  EXPECT_EQ(Rec->GetDataValues("COUNT", dvvValueVx).AsInteger(), 42);
  EXPECT_EQ(Rec->GetDataValues("NAME", dvvValueVx).AsString(), "newer");
}

// Walks one driver through string, provider and connection in turn: setting one clears whichever
// was set before. Nothing is opened, so the DSN names need not exist.
TEST(ADOConnectionSettings, TheThreeWaysExcludeEachOther) {
  TADOConnection Conn(nullptr);
  TADOConnectionProviderVx Provider(nullptr);
  TADODataDriverVx Driver(nullptr);
  EXPECT_FALSE(Driver.HaveDataConnection());
  Driver.SetConnectionString("DSN=x");
  EXPECT_TRUE(Driver.HaveDataConnection());
  Driver.SetConnectionProvider(&Provider);
  EXPECT_EQ(Driver.ConnectionString(), "");
  EXPECT_EQ(Driver.ConnectionProvider(), &Provider);
  EXPECT_EQ(Driver.GetConnectionProvider(), static_cast<IConnectionProviderVx*>(&Provider));
  Driver.SetConnectionString("DSN=y");
  EXPECT_EQ(Driver.ConnectionProvider(), nullptr);
  Driver.SetConnectionProvider(&Provider);
  Driver.SetADOConnection(&Conn);
  EXPECT_EQ(Driver.ConnectionProvider(), nullptr);
  EXPECT_EQ(Driver.ADOConnection(), &Conn);
  EXPECT_EQ(Driver.GetConnectionProvider(), nullptr) << "a bare ADO connection is no provider";
  {
    auto* Own = new TADOConnectionProviderVx(nullptr);
    Driver.SetConnectionProvider(Own);
    EXPECT_EQ(Driver.ADOConnection(), nullptr);
    // The driver still points at the provider when it is deleted; without the notification it
    // would keep a dangling pointer.
    delete Own;
    EXPECT_EQ(Driver.ConnectionProvider(), nullptr) << "cleared by free notification";
  }
  auto* Gone = new TADOConnection(nullptr);
  Driver.SetADOConnection(Gone);
  // The same rule for a connection: its destruction resets the driver's pointer.
  delete Gone;
  EXPECT_EQ(Driver.ADOConnection(), nullptr);
}

TEST(ADODesignCopy, CopiesCommandsAndConnectionsButNoString) {
  TADODataDriverVx Driver(nullptr);
  Driver.SetConnectionString("DSN=x;PWD=secret");
  SetText(Driver.SelectSQL(), "SELECT * FROM T WHERE ID = :ID");
  Driver.SelectCommand()->SetParamCheck(false);
  Driver.SpecParams()->Add("AUTO_INCREMENT_FIELD=ID");
  // The copy comes back as the base type and belongs to the caller; the cast below confirms that
  // it is still an ADO driver.
  std::unique_ptr<TCustomSQLDataDriverVx> Copy(Driver.CreateDesignCopy());
  auto* Ado = dynamic_cast<TADODataDriverVx*>(Copy.get());
  ASSERT_NE(Ado, nullptr);
  EXPECT_EQ(Ado->ConnectionString(), "");
  EXPECT_EQ(Ado->ADOConnection(), nullptr);
  EXPECT_EQ(Ado->ConnectionProvider(), nullptr);
  EXPECT_FALSE(Ado->HaveDataConnection());
  EXPECT_EQ(Ado->SelectSQL()->Text(), Driver.SelectSQL()->Text());
  // Switched off on the source above, so a copy that carried only the SQL text would fail here.
  EXPECT_FALSE(Ado->SelectCommand()->ParamCheck());
  EXPECT_EQ(Ado->SelectCommand()->Parameters()->Count(), 1);
  EXPECT_EQ(Ado->SpecParamValue("AUTO_INCREMENT_FIELD"), "ID");
  // Back again: the commands, never the connection settings.
  SetText(Ado->UpdateSQL(), "UPDATE T SET A = 1");
  Driver.AssignFromDesignDriver(Ado);
  EXPECT_EQ(Driver.UpdateSQL()->Text(), Ado->UpdateSQL()->Text());
  // The copy's connection string is empty, so assigning back must skip it or the driver would lose
  // its own.
  EXPECT_EQ(Driver.ConnectionString(), "DSN=x;PWD=secret");
}

TEST(ADOCommands, AssignmentCopiesParametersFromEitherKindOfCommand) {
  TADODataDriverVx Driver(nullptr);
  TSQLDataDriverVx Generic(nullptr);
  SetText(Generic.SelectSQL(), "SELECT * FROM T WHERE A = :A");
  Generic.SelectCommand()->Params()->ParamByName("A")->SetValue(5);
  // The source is a generic command with Params, the target an ADO command with Parameters, so the
  // assignment has to carry both text and value across two kinds of collection.
  Driver.SetSelectCommand(Generic.SelectCommand());
  ASSERT_EQ(Driver.SelectCommand()->Parameters()->Count(), 1);
  EXPECT_EQ(Driver.SelectCommand()->Parameters()->ParamByName("A")->Value().AsInteger(), 5);
  // The value 5 must also be visible through the generic GetParams view of the ADO command.
  EXPECT_EQ(Driver.SelectCommand()->GetParams()->ParamByName("A")->Value().AsInteger(), 5);
  // Re-deriving keeps the values of the names that stay.
  SetText(Driver.SelectSQL(), "SELECT * FROM T WHERE A = :A AND B = :B");
  Driver.SelectCommand()->RebuildParams();
  ASSERT_EQ(Driver.SelectCommand()->Parameters()->Count(), 2);
  // B is new and A stays, so the rebuild must carry A's 5 over and not start from empty
  // parameters.
  EXPECT_EQ(Driver.SelectCommand()->Parameters()->ParamByName("A")->Value().AsInteger(), 5);
  EXPECT_EQ(Driver.SelectCommand()->CommandTimeout(), 30);
  // The type follows from the command's role: nothing in this test has touched the insert or
  // getrec command.
  EXPECT_EQ(Driver.InsertCommand()->CommandType(), cthUpdateQuery);
  EXPECT_EQ(Driver.GetrecCommand()->CommandType(), cthSelectQuery);
}

TEST(ADOAutoIncrement, TheSpecParameterMarksANumericField) {
  TADODataDriverVx Driver(nullptr);
  // ID is numeric and gets marked. NAME is a string field, and neither NONE nor an empty list
  // names a field, so in those cases ID must stay unmarked.
  struct {
    const char* Spec;
    bool Marked;
  } Cases[] = {{"AUTO_INCREMENT_FIELD=ID", true}, {"AUTO_INCREMENT_FIELD=NAME", false},
               {"AUTO_INCREMENT_FIELD=NONE", false}, {"", false}};
  for (const auto& Case : Cases) {
    // A new store per case, so that a mark set by the first case can't carry over into the next.
    TMemTableDataVx Store(nullptr);
    auto* Id = dynamic_cast<TMTNumericDataFieldVx*>(Store.DataStruct()->BuildDataFieldForDef("ID", ftInteger, 0, 0));
    Store.DataStruct()->BuildDataFieldForDef("NAME", ftString, 10, 0);
    ASSERT_NE(Id, nullptr);
    Driver.SpecParams()->SetText(Case.Spec);
    Driver.SetAutoIncFields(nullptr, Store.DataStruct());
    EXPECT_EQ(Id->GetAutoIncrement(), Case.Marked) << Case.Spec;
  }
}

TEST(ADOHooks, TheServerOperationsHookIsKeptAndHandedBack) {
  auto Prg = [](TADODataDriverVx*) -> TServerSpecOperationsVx* { return nullptr; };
  // Registering returns the hook that was there before, here none.
  EXPECT_EQ(RegisterGetADODataDriverServerSpecOperationsPrg(Prg), nullptr);
  // Passing null hands back Prg and also removes it, which leaves no global hook for the tests
  // that run later.
  EXPECT_EQ(RegisterGetADODataDriverServerSpecOperationsPrg(nullptr), static_cast<TGetADODataDriverServerSpecOperations>(Prg));
}

TEST(ADOSideParent, TheNiDriverMayHaveASideParent) {
  TComponent Parent(nullptr);
  TNiADODataDriverVx Driver(nullptr);
  Driver.SetSideParent(&Parent);
  EXPECT_EQ(Driver.SideParent(), &Parent);
  TADODataDriverVx Plain(nullptr);
  Plain.SetSideParent(&Parent);
  // The same call on the plain driver has no effect; only the derived type accepts a side parent.
  EXPECT_FALSE(Plain.IsSideParentedBy(&Parent));
}

}  // namespace
}  // namespace vx
