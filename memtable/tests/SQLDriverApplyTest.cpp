// Applying cached changes through the SQL driver with a recording provider:
// dynamic statements, the checks that make a record fail, transactions, and
// the server-specific operations.

#include <gtest/gtest.h>

#include "SQLDriverTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"

namespace vx {
namespace {

using sqltest::ErrorText;
using sqltest::Raised;
using sqltest::TChangeStore;
using sqltest::TRecordingProviderVx;

// Copies the lines in order into a vector, so that a whole statement can be compared at once and a
// difference is printed line by line.
std::vector<String> Lines(TStrings* L) {
  std::vector<String> R;
  for (Integer i = 0; i < L->Count(); ++i) R.push_back(L->Strings(i));
  return R;
}

// A driver over a recording provider, with dynamic SQL for table T, key ID
// and update fields NAME and PRICE.
class SQLApplyFixture : public ::testing::Test {
 protected:
  TSQLDataDriverVx Driver{nullptr};
  TRecordingProviderVx Provider;
  TChangeStore S{{"ID", ftInteger}, {"NAME", ftString}, {"PRICE", ftFloat}};

  // The three options make the driver generate inserts, updates and deletes itself. A test that
  // wants to supply its own statements has to clear them first.
  void SetUp() override {
    Driver.SetConnectionProvider(&Provider);
    Dyna()->SetUpdateTable("T");
    Dyna()->SetKeyFields("ID");
    Dyna()->SetUpdateFields("NAME,PRICE");
    Dyna()->SetOptions({dsoDynamicSQLInsertVx, dsoDynamicSQLUpdateVx, dsoDynamicSQLDeleteVx});
  }
  // Members are destroyed in reverse order, the provider before the driver. Detaching it here
  // keeps the driver from holding a pointer to a destroyed provider.
  void TearDown() override { Driver.SetConnectionProvider(nullptr); }
  TDynaSQLParamsVx* Dyna() { return Driver.DynaSQLParams(); }
  // Only the text is produced, nothing is executed. The service command is reused on each call, so
  // the lines are copied out before the next statement replaces them.
  std::vector<String> Generated(TMemoryRecordVx* R) {
    Driver.GenerateDynamicSQLCommand(R, Driver.ServiceCommand());
    return Lines(Driver.ServiceCommand()->CommandText());
  }
  // Without such a handler the first failing record ends ApplyUpdates with an exception. With it
  // the record keeps its error and its change, and the remaining records are still tried.
  void SkipFailures() {
    Driver.SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
      A = ueaCountinueSkip;
    });
  }
};

// An insert writes the key ahead of the update fields. An update sets every update field, changed
// or not, as skipping is off: only NAME was changed here, yet PRICE is written too. Updates and
// deletes find the row by the key's old value.
TEST_F(SQLApplyFixture, GeneratedStatementsHaveTheirShape) {
  TMemoryRecordVx* Ins = S.Inserted({1, "a", 2.5});
  TMemoryRecordVx* Mod = S.Fetched({2, "b", 1.0});
  S.Modify(Mod, "NAME", "c");
  TMemoryRecordVx* Del = S.Fetched({3, "d", 1.0});
  EXPECT_EQ(Generated(Ins),
            (std::vector<String>{"insert into T", "  (ID, NAME, PRICE)", "values", "  (:ID, :NAME, :PRICE)"}));
  EXPECT_EQ(Generated(Mod),
            (std::vector<String>{"update T", "set", " NAME = :NAME,", " PRICE = :PRICE", "where", " ID = :OLD_ID"}));
  // The delete comes this late because the kind of statement follows from the record's state at
  // the moment of the call.
  S.Delete(Del);
  EXPECT_EQ(Generated(Del), (std::vector<String>{"delete from T", "where", " ID = :OLD_ID"}));

  Dyna()->SetKeyFields("ID,NAME");
  EXPECT_EQ(Generated(Del), (std::vector<String>{"delete from T", "where", " ID = :OLD_ID and", " NAME = :OLD_NAME"}));
  // A key that is an update field too is written once, in its update place.
  EXPECT_EQ(Generated(Ins)[1], "  (ID, NAME, PRICE)");
  // ID is now neither a key nor an update field, so it drops out of the insert, and PRICE, being
  // both, is still written once.
  Dyna()->SetKeyFields("PRICE");
  EXPECT_EQ(Generated(Ins)[1], "  (NAME, PRICE)");
  // The column the server fills is left out of both lists.
  Dyna()->SetKeyFields("ID");
  Driver.SpecParams()->Add("AUTO_INCREMENT_FIELD=ID");
  EXPECT_EQ(Generated(Ins), (std::vector<String>{"insert into T", "  (NAME, PRICE)", "values", "  (:NAME, :PRICE)"}));
}

// The line breaks once it has passed 70 characters, counted after a name is added. The column line
// is 5 characters long after ID and grows by 27 with each name: 32, 59, 86. So the break comes
// after the third long name, and the fourth opens the next line with its comma.
TEST_F(SQLApplyFixture, LongColumnListsWrapAfterTheNamePassingSeventyCharacters) {
  TChangeStore W{{"ID", ftInteger},
                 {"A_VERY_LONG_COLUMN_NAME_1", ftInteger},
                 {"A_VERY_LONG_COLUMN_NAME_2", ftInteger},
                 {"A_VERY_LONG_COLUMN_NAME_3", ftInteger},
                 {"A_VERY_LONG_COLUMN_NAME_4", ftInteger}};
  // The names are separated by a comma and a blank here and by a comma alone further down; both
  // forms give clean names.
  Dyna()->SetUpdateFields(
      "A_VERY_LONG_COLUMN_NAME_1, A_VERY_LONG_COLUMN_NAME_2, A_VERY_LONG_COLUMN_NAME_3, A_VERY_LONG_COLUMN_NAME_4");
  TMemoryRecordVx* R = W.Inserted({1, 2, 3, 4, 5});
  EXPECT_EQ(Generated(R),
            (std::vector<String>{"insert into T",
                                 "  (ID, A_VERY_LONG_COLUMN_NAME_1, A_VERY_LONG_COLUMN_NAME_2, A_VERY_LONG_COLUMN_NAME_3",
                                 "   , A_VERY_LONG_COLUMN_NAME_4)", "values",
                                 "  (:ID, :A_VERY_LONG_COLUMN_NAME_1, :A_VERY_LONG_COLUMN_NAME_2, :A_VERY_LONG_COLUMN_NAME_3",
                                 "   , :A_VERY_LONG_COLUMN_NAME_4)"}));
  // The last field is never followed by a wrap of its own.
  Dyna()->SetUpdateFields("A_VERY_LONG_COLUMN_NAME_1,A_VERY_LONG_COLUMN_NAME_2,A_VERY_LONG_COLUMN_NAME_3");
  // The column line again reaches 86 characters, but the name that passes the limit is now the
  // last one. A break there would leave a line with nothing but the closing bracket.
  const std::vector<String> Three = Generated(R);
  ASSERT_EQ(Three.size(), 4u);
  EXPECT_EQ(Three[1], "  (ID, A_VERY_LONG_COLUMN_NAME_1, A_VERY_LONG_COLUMN_NAME_2, A_VERY_LONG_COLUMN_NAME_3)");
}

// A plain identifier is written as it stands; other names are put in double quotes with inner
// quotes doubled, so text inside a name cannot end it and become part of the statement. The prefix
// goes inside the quotes, and the bare name decides on quoting: "1st" gives :"OLD_1st" although
// OLD_1st alone would be plain. A name already given in quotes is not quoted twice.
TEST_F(SQLApplyFixture, NamesThatAreNoPlainIdentifiersAreQuoted) {
  struct {
    const char* Name;
    const char* Ident;
    const char* Marker;
    const char* OldMarker;
  } Cases[] = {
      {"NAME", "NAME", ":NAME", ":OLD_NAME"},
      {"_x$1", "_x$1", ":_x$1", ":OLD__x$1"},
      {"unit price", "\"unit price\"", ":\"unit price\"", ":\"OLD_unit price\""},
      {"a\"b", "\"a\"\"b\"", ":\"a\"\"b\"", ":\"OLD_a\"\"b\""},
      {"1st", "\"1st\"", ":\"1st\"", ":\"OLD_1st\""},
      {"x;drop table T", "\"x;drop table T\"", ":\"x;drop table T\"", ":\"OLD_x;drop table T\""},
      {"\"Given\"", "\"Given\"", ":\"Given\"", ":\"OLD_Given\""},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(SQLIdentifierVx(C.Name), C.Ident) << C.Name;
    EXPECT_EQ(SQLParamMarkerVx(C.Name), C.Marker) << C.Name;
    EXPECT_EQ(SQLParamMarkerVx(C.Name, "OLD_"), C.OldMarker) << C.Name;
  }
  // A dotted name stays unquoted while each part is a plain identifier. The empty part in
  // "sales..orders" breaks that, and the whole name is quoted as one.
  EXPECT_EQ(SQLIdentifierVx("sales.orders"), "sales.orders");
  EXPECT_EQ(SQLIdentifierVx("sales..orders"), "\"sales..orders\"");

  TChangeStore Q{{"key id", ftInteger}, {"unit price", ftFloat}};
  Dyna()->SetUpdateTable("My Table");
  Dyna()->SetKeyFields("key id");
  Dyna()->SetUpdateFields("unit price");
  TMemoryRecordVx* R = Q.Fetched({1, 2.0});
  Q.Modify(R, "unit price", 3.0);
  EXPECT_EQ(Generated(R), (std::vector<String>{"update \"My Table\"", "set", " \"unit price\" = :\"unit price\"",
                                               "where", " \"key id\" = :\"OLD_key id\""}));
  // The parameters parsed from the text find their fields.
  Driver.ServiceCommand()->RefreshParams(R, dvvValueVx);
  TParams* P = Driver.ServiceCommand()->GetParams();
  // The parser has to read a quoted marker as one name. If it stopped at the blank, the names and
  // the number of parameters would be different.
  ASSERT_EQ(P->Count(), 2);
  // Parameters carry their names without the quotes, and that is how they match the fields: "unit
  // price" gives the current 3.0 and "OLD_key id" the 1 that was read.
  EXPECT_DOUBLE_EQ(P->ParamByName("unit price")->Value().AsDouble(), 3.0);
  EXPECT_EQ(P->ParamByName("OLD_key id")->Value().AsInteger(), 1);
}

// With no key a where clause would be empty and the statement would hit the whole table, so
// updates and deletes fail before anything is sent. An insert needs no where clause and goes
// through, which makes one applied record out of three.
TEST_F(SQLApplyFixture, EmptyKeyFieldsFailUpdatesAndDeletesButNotInserts) {
  Dyna()->SetKeyFields("");
  SkipFailures();
  TMemoryRecordVx* Mod = S.Fetched({1, "a", 1.0});
  TMemoryRecordVx* Del = S.Fetched({2, "b", 1.0});
  S.Modify(Mod, "NAME", "x");
  S.Delete(Del);
  TMemoryRecordVx* Ins = S.Inserted({3, "c", 1.0});
  EXPECT_EQ(Driver.ApplyUpdates(S.Store.get()), 1);
  const std::vector<String> Run = Provider.Statements();
  ASSERT_EQ(Run.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this checks what the
  // statement begins with.
  EXPECT_EQ(Run[0].rfind("insert into T", 0), 0u);
  for (TMemoryRecordVx* R : {Mod, Del}) {
    EXPECT_EQ(ErrorText(R), "DynaSQLParams.KeyFields is empty: no update or delete without a where clause");
    // A failed record keeps its pending change and can be applied again after the settings are
    // corrected.
    EXPECT_NE(R->UpdateStatus(), usUnmodified);
  }
  EXPECT_EQ(Ins->UpdateStatus(), usUnmodified);
}

// An empty field list is an error in the settings, even for the insert, which still has a key to
// write. It differs from a valid list in which no field of the record happened to change; that
// case is a success without a statement.
TEST_F(SQLApplyFixture, ChangesWithoutUpdateFieldsFailUnlessNothingChanged) {
  Dyna()->SetUpdateFields("");
  SkipFailures();
  TMemoryRecordVx* Mod = S.Fetched({1, "a", 1.0});
  S.Modify(Mod, "NAME", "x");
  TMemoryRecordVx* Ins = S.Inserted({3, "c", 1.0});
  EXPECT_EQ(Driver.ApplyUpdates(S.Store.get()), 0);
  EXPECT_TRUE(Provider.Statements().empty());
  EXPECT_EQ(ErrorText(Mod), "DynaSQLParams: no update fields for table T");
  EXPECT_EQ(ErrorText(Ins), "DynaSQLParams: no update fields for table T");

  // Only unchanged listed fields: nothing runs, and the record is applied.
  TChangeStore U{{"ID", ftInteger}, {"NAME", ftString}, {"PRICE", ftFloat}};
  Dyna()->SetUpdateFields("NAME");
  // With skipping on, an update contains only listed fields whose value differs. PRICE of the
  // first record changed but is not listed, so nothing is left to write; NAME of the second is
  // written alone.
  Dyna()->SetSkipUnchangedFields(true);
  TMemoryRecordVx* Same = U.Fetched({1, "a", 1.0});
  U.Modify(Same, "PRICE", 2.0);
  TMemoryRecordVx* Changed = U.Fetched({2, "b", 1.0});
  U.Modify(Changed, "NAME", "z");
  // Both records count as applied although only one statement is sent, so the result is a number
  // of records and not of statements.
  EXPECT_EQ(Driver.ApplyUpdates(U.Store.get()), 2);
  ASSERT_EQ(Provider.Statements().size(), 1u);
  EXPECT_EQ(Provider.Statements()[0], "update T / set / NAME = :NAME / where / ID = :OLD_ID");
  EXPECT_EQ(Same->UpdateStatus(), usUnmodified);
  EXPECT_FALSE(U.List()->HasCachedChanges());
}

// To find out whether a field changed, its values must be looked up, so each listed name has to
// exist in the structure. An unknown name ends the whole call with an exception that gives the
// name and the list.
TEST_F(SQLApplyFixture, SkippingUnchangedFieldsNeedsListedFieldsInTheStructure) {
  Dyna()->SetUpdateFields("NAME,NOPE");
  Dyna()->SetSkipUnchangedFields(true);
  TMemoryRecordVx* Mod = S.Fetched({1, "a", 1.0});
  S.Modify(Mod, "NAME", "x");
  EXPECT_EQ(Raised([&] { Driver.ApplyUpdates(S.Store.get()); }),
            "Invalid field name \"NOPE\" in field list \"NAME,NOPE\"");
}

TEST_F(SQLApplyFixture, StatementsMissingUnrunOrChangingOtherRowCountsFailTheRecord) {
  // With generation off, the statements come from the driver's own UpdateSQL, which each case
  // below sets.
  Dyna()->SetOptions({});
  SkipFailures();
  struct {
    const char* UpdateSQL;
    Integer Rows;
    bool WithProvider;
    const char* Error;  // empty: applied
  } Cases[] = {
      {"", 1, true, "No SQL statement for the change of this record"},
      {"  ", 1, true, "No SQL statement for the change of this record"},
      {"update T set NAME = :NAME where ID = :OLD_ID", 1, false,
       "No connection provider or resolver executed the statement"},
      {"update T set NAME = :NAME where ID = :OLD_ID", 0, true,
       "The statement changed 0 rows instead of one: the record was changed or deleted since it was read"},
      {"update T set NAME = :NAME where ID = :OLD_ID", 2, true,
       "The statement changed 2 rows instead of one: the record was changed or deleted since it was read"},
      {"update T set NAME = :NAME where ID = :OLD_ID", 1, true, ""},
      {"update T set NAME = :NAME where ID = :OLD_ID", -1, true, ""},  // no count: trusted
  };
  // The driver and the provider are shared by the cases, so each case sets the text, the row count
  // and the provider anew and works on a store of its own. The case without a provider also relies
  // on the default resolver having no handler.
  for (const auto& C : Cases) {
    TChangeStore U{{"ID", ftInteger}, {"NAME", ftString}};
    TMemoryRecordVx* R = U.Fetched({1, "a"});
    U.Modify(R, "NAME", "b");
    TStringList Text;
    Text.SetText(C.UpdateSQL);
    Driver.SetUpdateSQL(&Text);
    // The provider reports this number as the rows changed. For a statement aimed at one record
    // only 1 proves success; 0 and 2 are failures, while -1 says that no count is known and
    // passes.
    Provider.RowsChanged = C.Rows;
    Driver.SetConnectionProvider(C.WithProvider ? &Provider : nullptr);
    const Integer Applied = Driver.ApplyUpdates(U.Store.get());
    if (*C.Error) {
      EXPECT_EQ(Applied, 0) << C.UpdateSQL << " " << C.Rows;
      EXPECT_EQ(ErrorText(R), C.Error);
      // The record must still be marked as modified, or the user's change would be lost without
      // having reached the database.
      EXPECT_EQ(R->UpdateStatus(), usModified);
    } else {
      EXPECT_EQ(Applied, 1) << C.UpdateSQL << " " << C.Rows;
      EXPECT_EQ(R->UpdateStatus(), usUnmodified);
    }
  }
}

// Five inserts, the third of which fails.
class SQLTransactionFixture : public SQLApplyFixture {
 protected:
  // The pointers follow the order of insertion, so index 2 is the record whose insert fails. The
  // records themselves belong to the store.
  std::vector<TMemoryRecordVx*> Recs;
  void SetUp() override {
    SQLApplyFixture::SetUp();
    // The server is to fill ID, so the generated insert leaves it out, and the records start with
    // a null key. A key seen later can only have been read back.
    Driver.SpecParams()->Add("AUTO_INCREMENT_FIELD=ID");
    for (int i = 1; i <= 5; ++i) Recs.push_back(S.Inserted({Null(), "n" + std::to_string(i), 1.0 * i}));
    Provider.FailOn = "insert";
    // Only the third insert fails: the provider counts inserts.
    Provider.SetOnExecuteCommand([this](TCustomSQLDataDriverVx* D, TCustomSQLCommandVx* C, TDataSet*& Cursor,
                                        bool& FreeOnEof, bool& Processed) {
      // The counter goes up with each command, and the text to fail on is set to match only at the
      // third. At other times it is a text that occurs in no statement.
      Provider.FailOn = ++FInserts == 3 ? "insert" : "\x01";
      // The statement reads the server's key back (a RETURNING row).
      Provider.Answers = {{"insert", {{"ID", Variant(100 + FInserts)}}}};
      // The default execution does the real work with the settings just made. Keys are 100 plus
      // the counter, so the successful inserts answer 101, 102, 104 and 105.
      return Provider.DefaultExecuteCommand(D, C, Cursor, FreeOnEof, Processed);
    });
  }
  // Counts over the life of the fixture. A test that applies twice has to set it back to 0 for the
  // third insert to fail again.
  Integer FInserts = 0;
};

// The first two inserts succeed on the server before the third raises. As the whole transaction is
// rolled back, the records must not look applied either: all five stay inserted, and the keys
// already read are taken back.
TEST_F(SQLTransactionFixture, FailureWithoutHandlerRollsBackAndKeepsEveryChange) {
  EXPECT_EQ(Raised([&] { Driver.ApplyUpdates(S.Store.get()); }), "scripted failure: insert");
  EXPECT_EQ(Provider.Log.front(), "START");
  EXPECT_EQ(Provider.Log.back(), "ROLLBACK");
  EXPECT_EQ(std::count(Provider.Log.begin(), Provider.Log.end(), "COMMIT"), 0);
  for (TMemoryRecordVx* R : Recs) EXPECT_EQ(R->UpdateStatus(), usInserted);
  // The keys read back from the rolled-back rows are gone again.
  for (TMemoryRecordVx* R : Recs) EXPECT_TRUE(VarIsNull(S.Value(R, "ID")));
  EXPECT_TRUE(S.List()->HasCachedChanges());
}

// Each record runs under its own savepoint, so the failed insert can be undone alone and the
// transaction can go on to commit the other four.
TEST_F(SQLTransactionFixture, SkippedFailureCommitsTheOthersAndKeepsItsError) {
  SkipFailures();
  EXPECT_EQ(Driver.ApplyUpdates(S.Store.get()), 4);
  EXPECT_EQ(Provider.Log.back(), "COMMIT");
  // The failed record's savepoint is rolled back before its error action.
  const auto Failed = std::find(Provider.Log.begin(), Provider.Log.end(), "ROLLBACK TO VX_APPLY_RECORD");
  // Statement errors can make a whole transaction unusable on some servers until a rollback, so
  // the return to the savepoint has to be in the log.
  ASSERT_NE(Failed, Provider.Log.end());
  for (int i = 0; i < 5; ++i) {
    if (i == 2) {
      EXPECT_EQ(Recs[i]->UpdateStatus(), usInserted);
      EXPECT_EQ(ErrorText(Recs[i]), "scripted failure: insert");
      // The failed record must not take over a key, not even one from a neighbouring record.
      EXPECT_TRUE(VarIsNull(S.Value(Recs[i], "ID")));
    } else {
      EXPECT_EQ(Recs[i]->UpdateStatus(), usUnmodified) << i;
      EXPECT_FALSE(VarIsNull(S.Value(Recs[i], "ID"))) << i;
    }
  }
}

// Aborting at the third record ends the run without an exception, and the two records before it
// are committed. Records are marked as applied only after the commit succeeds, so a failing commit
// leaves all five pending and the same call can be repeated.
TEST_F(SQLTransactionFixture, AbortCommitsWhatWentBeforeAndFailingCommitMergesNothing) {
  Driver.SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaBreakAbortVx;
  });
  Provider.FailCommit = true;
  EXPECT_EQ(Raised([&] { Driver.ApplyUpdates(S.Store.get()); }), "scripted commit failure");
  EXPECT_EQ(Provider.Log.back(), "ROLLBACK");
  for (TMemoryRecordVx* R : Recs) EXPECT_EQ(R->UpdateStatus(), usInserted);

  Provider.FailCommit = false;
  Provider.Log.clear();
  // The first run used up the count. Without this reset no insert of the second run would be the
  // third, and nothing would fail.
  FInserts = 0;
  EXPECT_EQ(Driver.ApplyUpdates(S.Store.get()), 2);
  EXPECT_EQ(Provider.Log.back(), "COMMIT");
  EXPECT_EQ(Recs[0]->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Recs[1]->UpdateStatus(), usUnmodified);
  // The failed record and the two behind it stay pending for a later call.
  for (int i = 2; i < 5; ++i) EXPECT_EQ(Recs[i]->UpdateStatus(), usInserted);
}

// When a transaction is already open, the driver may neither commit nor start one, as that would
// decide about work it does not own. An outer savepoint takes the place of the transaction, and
// releasing it takes the place of the commit.
TEST_F(SQLTransactionFixture, InsideTheApplicationsTransactionOnlySavepointsAreUsed) {
  SkipFailures();
  Provider.StartTransaction();
  // Drops the entry made by the application's own start, which the check for START below would
  // otherwise count.
  Provider.Log.clear();
  EXPECT_EQ(Driver.ApplyUpdates(S.Store.get()), 4);
  EXPECT_EQ(Provider.Log.front(), "SAVEPOINT VX_APPLY_UPDATES");
  EXPECT_EQ(Provider.Log.back(), "RELEASE VX_APPLY_UPDATES");
  EXPECT_EQ(std::count(Provider.Log.begin(), Provider.Log.end(), "COMMIT"), 0);
  EXPECT_EQ(std::count(Provider.Log.begin(), Provider.Log.end(), "START"), 0);
  // Ending the transaction stays with the application.
  EXPECT_TRUE(Provider.InTransaction());
}

// The plain provider offers no transactions but passes each command to the fixture's handler, so
// the third insert fails just as before. The first two rows cannot be taken back on the server, so
// their records must be marked as applied; otherwise a second call would insert them again.
TEST_F(SQLTransactionFixture, WithoutTransactionsRecordsBeforeTheFailureStayApplied) {
  TConnectionProviderVx Plain(nullptr);
  Plain.SetOnExecuteCommand([this](TCustomSQLDataDriverVx* D, TCustomSQLCommandVx* C, TDataSet*& Cursor,
                                   bool& FreeOnEof, bool& Processed) {
    return Provider.OnExecuteCommand()(D, C, Cursor, FreeOnEof, Processed);
  });
  Driver.SetConnectionProvider(&Plain);
  EXPECT_EQ(Raised([&] { Driver.ApplyUpdates(S.Store.get()); }), "scripted failure: insert");
  EXPECT_EQ(std::count(Provider.Log.begin(), Provider.Log.end(), "START"), 0);
  EXPECT_EQ(Recs[0]->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Recs[1]->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Recs[2]->UpdateStatus(), usInserted);
}

// Here the change is written straight into a data set. The row is located through the driver's own
// KeyFields, which are set apart from those of the dynamic SQL, and no statement is generated even
// though the options for it are on.
TEST_F(SQLApplyFixture, ResolvingToTheProviderDataSetWorksAsTheBaseDriverOutsideTransactions) {
  TRefDataSet Data(nullptr);
  Data.FieldDefs()->Add("ID", ftInteger);
  Data.FieldDefs()->Add("NAME", ftString, 40);
  Data.FieldDefs()->Add("PRICE", ftFloat);
  Data.AddRecordValues({Variant(1), Variant("a"), Variant(1.0)});
  Data.Open();
  Driver.SetProviderDataSet(&Data);
  Driver.SetKeyFields("ID");
  Driver.SetResolveToDataSet(true);
  TMemoryRecordVx* R = S.Fetched({1, "a", 1.0});
  S.Modify(R, "NAME", "b");
  EXPECT_EQ(Driver.ApplyUpdates(S.Store.get()), 1);
  Data.First();
  EXPECT_EQ(Data.FieldByName("NAME")->AsString(), "b");
  // Nothing went to the provider's connection, no transaction either.
  EXPECT_TRUE(Provider.Log.empty());
  // The data set is local and is destroyed before the fixture's driver, so it is detached first.
  Driver.SetProviderDataSet(nullptr);
}

// ---------------------------------------------------------------------------
// Server types

class TUpperAnsiSpecOperations : public TServerSpecOperationsVx {
 public:
  // Differs from the registered "AnsiServer" only in letter case. Its refusal shows that names are
  // compared without regard to case.
  static String GetServerTypeName() { return "ansiserver"; }
};

TEST(SQLServerTypes, RegistryHoldsTheEightTypesInOrderAndRefusesDuplicates) {
  const char* Expected[] = {"AnsiServer", "Oracle", "MSSQL", "Interbase", "Infromix", "DB2", "Sybase", "MSAccess"};
  TConnectionProviderVx P(nullptr);
  ASSERT_EQ(P.ServerTypesCount(), 8);
  // The index follows the order of registration, so a type added in between would shift the ones
  // after it.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TConnectionProviderVx::GetServerTypes(i), Expected[i]);
  EXPECT_EQ(Raised([] { RegisterServerType<TUpperAnsiSpecOperations>(); }),
            "Server type w ith name: \"ansiserver\" is already registered");
  // A refused registration leaves the list as it was.
  EXPECT_EQ(P.ServerTypesCount(), 8);
}

TEST(SQLServerTypes, ProviderServerTypeMakesItsOperationsObject) {
  TConnectionProviderVx P(nullptr);
  EXPECT_EQ(P.ServerType(), "");
  // The name is found in any letter case and then kept in its registered spelling, so "interbase"
  // reads back as "Interbase".
  P.SetServerType("interbase");
  EXPECT_EQ(P.ServerType(), "Interbase");
  TServerSpecOperationsVx* Ops = P.ServerSpecOperations();
  EXPECT_NE(dynamic_cast<TInterbaseSpecOperationsVx*>(Ops), nullptr);
  // Setting the same type again must not create a new operations object, as pointers handed out
  // earlier would become invalid.
  P.SetServerType("Interbase");
  EXPECT_EQ(P.ServerSpecOperations(), Ops);  // the same name does nothing
  // An unknown name is refused and the provider keeps what it had.
  EXPECT_EQ(Raised([&] { P.SetServerType("Nope"); }), "Server type w ith name \"Nope\" does not exist.");
  EXPECT_EQ(P.ServerType(), "Interbase");
  // The empty name is the way to have no server type: the operations object goes away with it.
  P.SetServerType("");
  EXPECT_EQ(P.ServerSpecOperations(), nullptr);
  EXPECT_EQ(P.ServerType(), "");
}

// The read before and after an insert, per server type, with the recording
// provider answering the service queries.
TEST_F(SQLApplyFixture, ServerTypesReadKeysAroundInserts) {
  // Two ways to get a key show in the expected statements. A sequence or generator is asked before
  // the insert, so ID is among the written columns. An identity column is filled by the server, so
  // ID is left out and, where the type has a query for it, read afterwards. AnsiServer and DB2 run
  // no query of their own, and the key stays null.
  struct {
    const char* ServerType;
    const char* SpecParams;
    std::vector<String> Statements;
    Integer Key;  // the key the record ends with (0: Null)
  } Cases[] = {
      {"AnsiServer", "", {"insert into T / (ID, NAME, PRICE) / values / (:ID, :NAME, :PRICE)"}, 0},
      {"Oracle",
       "SEQUENCE=S1\nSEQUENCE_FIELD=ID",
       {"SELECT S1.NEXTVAL FROM dual", "insert into T / (ID, NAME, PRICE) / values / (:ID, :NAME, :PRICE)"},
       7},
      {"MSSQL",
       "AUTO_INCREMENT_FIELD=ID",
       {"insert into T / (NAME, PRICE) / values / (:NAME, :PRICE)", "SELECT @@IDENTITY"},
       7},
      {"MSAccess",
       "AUTO_INCREMENT_FIELD=ID",
       {"insert into T / (NAME, PRICE) / values / (:NAME, :PRICE)", "SELECT @@IDENTITY"},
       7},
      {"Infromix",
       "AUTO_INCREMENT_FIELD=ID",
       {"insert into T / (NAME, PRICE) / values / (:NAME, :PRICE)",
        "select DBINFO(\"sqlca.sqlerrd1\") from systables where tabid=1"},
       7},
      // The key written before the insert stays: no read after it.
      {"Interbase",
       "GENERATOR=G\nGENERATOR_FIELD=ID",
       {"SELECT GEN_ID(G, 1) FROM RDB$DATABASE", "insert into T / (ID, NAME, PRICE) / values / (:ID, :NAME, :PRICE)"},
       7},
      // A generator field the structure lacks: the query still runs, nothing is written.
      {"Interbase",
       "GENERATOR=G\nGENERATOR_FIELD=NOPE",
       {"SELECT GEN_ID(G, 1) FROM RDB$DATABASE", "insert into T / (ID, NAME, PRICE) / values / (:ID, :NAME, :PRICE)"},
       0},
      // Sequence and generator names that are no plain identifiers are quoted.
      {"Interbase",
       "GENERATOR=my gen\nGENERATOR_FIELD=ID",
       {"SELECT GEN_ID(\"my gen\", 1) FROM RDB$DATABASE",
        "insert into T / (ID, NAME, PRICE) / values / (:ID, :NAME, :PRICE)"},
       7},
      {"Oracle",
       "SEQUENCE=S1);x\nSEQUENCE_FIELD=ID",
       {"SELECT \"S1);x\".NEXTVAL FROM dual", "insert into T / (ID, NAME, PRICE) / values / (:ID, :NAME, :PRICE)"},
       7},
      {"DB2", "AUTO_INCREMENT_FIELD=ID", {"insert into T / (NAME, PRICE) / values / (:NAME, :PRICE)"}, 0},
  };
  for (const auto& C : Cases) {
    TChangeStore U{{"ID", ftInteger}, {"NAME", ftString}, {"PRICE", ftFloat}};
    TMemoryRecordVx* R = U.Inserted({Null(), "a", 1.0});
    Provider.SetServerType(C.ServerType);
    // The provider serves all the cases, so its logs must be emptied or the statements of earlier
    // cases would be compared as well.
    Provider.Log.clear();
    Provider.ParamLog.clear();
    // The service queries begin in upper or lower case depending on the server type, hence two
    // entries. Both answer a row with the value 7, under a column name that is not the key's.
    Provider.Answers = {{"SELECT", {{"V", Variant(7)}}}, {"select", {{"V", Variant(7)}}}};
    // Replaces the whole list, so no sequence, generator or identity setting is carried over from
    // the case before.
    Driver.SpecParams()->SetText(C.SpecParams);
    EXPECT_EQ(Driver.ApplyUpdates(U.Store.get()), 1) << C.ServerType;
    EXPECT_EQ(Provider.Statements(), C.Statements) << C.ServerType << " " << C.SpecParams;
    if (C.Key)
      EXPECT_EQ(U.Value(R, "ID").AsInteger(), C.Key) << C.ServerType;
    else
      EXPECT_TRUE(VarIsNull(U.Value(R, "ID"))) << C.ServerType;
  }
  // The key taken before the insert went into the statement's parameter.
  Provider.SetServerType("Oracle");
  Driver.SpecParams()->SetText("SEQUENCE=S1\nSEQUENCE_FIELD=ID");
  Provider.ParamLog.clear();
  TChangeStore U{{"ID", ftInteger}, {"NAME", ftString}, {"PRICE", ftFloat}};
  U.Inserted({Null(), "a", 1.0});
  Driver.ApplyUpdates(U.Store.get());
  // One entry is logged for each statement: index 0 is the sequence query and index 1 the insert.
  // The key has to be in the record before the insert takes its parameters, or ID would be sent as
  // null.
  ASSERT_EQ(Provider.ParamLog.size(), 2u);
  EXPECT_EQ(Provider.ParamLog[1][0].first, "ID");
  EXPECT_EQ(Provider.ParamLog[1][0].second.AsInteger(), 7);
}

// The same settings make an insert read the identity afterwards. An update or a delete creates no
// key, and a read after it could bring back the key of some other insert.
TEST_F(SQLApplyFixture, UpdatesAndDeletesReadNothingBack) {
  Provider.SetServerType("MSSQL");
  Driver.SpecParams()->SetText("AUTO_INCREMENT_FIELD=ID");
  TMemoryRecordVx* Mod = S.Fetched({1, "a", 1.0});
  S.Modify(Mod, "NAME", "b");
  S.Delete(S.Fetched({2, "c", 1.0}));
  EXPECT_EQ(Driver.ApplyUpdates(S.Store.get()), 2);
  EXPECT_EQ(Provider.Statements(),
            (std::vector<String>{"update T / set / NAME = :NAME, / PRICE = :PRICE / where / ID = :OLD_ID",
                                 "delete from T / where / ID = :OLD_ID"}));
}

// ---------------------------------------------------------------------------
// Provider services

class TCursorProvider : public TConnectionProviderVx {
 public:
  TCursorProvider() : TConnectionProviderVx(nullptr) {}
  // Answers any SQL text with the same two rows. FreeOnEof passes the new data set to the caller,
  // and Processed tells it that the cursor may be used. The columns are B and then A, so an order
  // by name would be noticed.
  void GetDataReaderForSQL(const String&, TParams*, TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override {
    auto* D = new TRefDataSet(nullptr);
    D->FieldDefs()->Add("B", ftString, 10);
    D->FieldDefs()->Add("A", ftInteger);
    D->AddRecordValues({Variant("x"), Variant(1)});
    D->AddRecordValues({Variant("y"), Variant(2)});
    Cursor = D;
    FreeOnEof = true;
    Processed = true;
  }
};

TEST(SQLProviders, FillMemTableForSQLTakesTheCursorsColumnsAndRows) {
  TMemTableDataVx Store(nullptr);
  Store.DataStruct()->BuildDataFieldForDef("OLD", ftInteger, 0, 0);
  bool Processed = false;
  TConnectionProviderVx Declining(nullptr);
  // A provider that does not handle the request must leave the store alone. The old structure may
  // be cleared only once there is a cursor to replace it.
  Declining.FillMemTableForSQL("select", nullptr, &Store, Processed);
  EXPECT_FALSE(Processed);
  EXPECT_EQ(Store.DataStruct()->Count(), 1);  // untouched

  TCursorProvider P;
  P.FillMemTableForSQL("select", nullptr, &Store, Processed);
  EXPECT_TRUE(Processed);
  // The cursor's columns replace the old structure instead of being added to it: two fields, not
  // three.
  ASSERT_EQ(Store.DataStruct()->Count(), 2);
  EXPECT_EQ(Store.DataStruct()->DataFields(0)->GetFieldName(), "B");
  EXPECT_EQ(Store.DataStruct()->DataFields(1)->GetFieldName(), "A");
  ASSERT_EQ(Store.RecordsList()->Count(), 2);
  // The first index is the record and the second the field, so (1, 0) is column B of the second
  // row.
  EXPECT_EQ(Store.RecordsList()->GetValue(1, 0).AsString(), "y");
  EXPECT_EQ(Store.RecordsList()->GetValue(1, 1).AsInteger(), 2);
}

class TInlineConnection : public TCustomInlineConnectionVx {
 public:
  using TCustomInlineConnectionVx::TCustomInlineConnectionVx;
  std::vector<bool> Calls;
  // Notes each request to open or close in order instead of connecting, so a test can check both
  // how often and when it happens.
  void SetDesignConnected(bool Value) override { Calls.push_back(Value); }
};

class TInlineProvider : public TConnectionProviderVx {
 public:
  TInlineProvider() : TConnectionProviderVx(nullptr) { SetDesigning(true); }
  TInlineConnection Inline{this};
  // Puts the component into the loading state that it has while a form is being read, without
  // needing a form.
  void StartLoading() { Loading(); }
  // The inline connection is no component that gets the call by itself here, so it is passed on,
  // after the provider has finished its own loading.
  void Loaded() override {
    TConnectionProviderVx::Loaded();
    Inline.Loaded();
  }
};

// A connection stored as open must not open while the form is still being read, since other
// properties may not be set yet. The wish is remembered, turned into a message when loading ends,
// and carried out when that message is processed.
TEST(SQLProviders, StoredOpenInlineConnectionOpensAfterTheFormHasLoaded) {
  TInlineProvider P;
  P.StartLoading();
  // During loading this only sets the remembered state; no call reaches the connection.
  P.Inline.SetConnected(true);
  EXPECT_TRUE(P.Inline.Calls.empty());
  EXPECT_TRUE(P.Inline.ReadingTimeConnected());
  P.Loaded();
  EXPECT_TRUE(P.Inline.Calls.empty());  // deferred to the message
  // Delivers the message posted at the end of loading. Without a running message loop nothing else
  // would do so in a test.
  Application()->ProcessMessages();
  EXPECT_EQ(P.Inline.Calls, std::vector<bool>{true});
  // Outside loading the request takes effect at once, without waiting for a message.
  P.Inline.Close();
  EXPECT_EQ(P.Inline.Calls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vx
