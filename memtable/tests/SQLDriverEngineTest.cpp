// The SQL driver against real engines through the access layer: SQLite
// (embedded), PostgreSQL (the run's cluster) and Firebird (embedded).

#include <gtest/gtest.h>

#include "SQLDriverTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/access/tests/AccessTestSupport.h"

namespace vx {
namespace {

using sqltest::ErrorText;
using sqltest::Raised;
using sqltest::TAccessProviderVx;
using test::Exec;
using test::Scalar;

void SetText(TStrings* Lines, const String& Text) {
  TStringList L;
  L.SetText(Text);
  Lines->Assign(&L);
}

// A driver over a provider on a fresh connection of the engine, with the
// records of its select read into a store with cached updates.
class SQLEngineFixture : public ::testing::TestWithParam<const char*> {
 protected:
  // Members are built in this order and destroyed in reverse, so the connection exists before the
  // provider that holds its raw pointer and outlives the provider, the driver and the store.
  // Reordering the declarations would break that.
  std::unique_ptr<TEngineConnection> C = test::TestConnection(GetParam());
  TAccessProviderVx Provider{C.get()};
  TSQLDataDriverVx Driver{nullptr};
  TMemTableDataVx Store{nullptr};

  void SetUp() override { Driver.SetConnectionProvider(&Provider); }
  // The driver lets go of the provider first. The rollback then ends a transaction that a test, or
  // an assertion that left it early, may have kept open.
  void TearDown() override {
    Driver.SetConnectionProvider(nullptr);
    if (C->InTransaction()) C->Rollback();
  }
  // The steps depend on each other: the select text must be set before the reader is fetched, and
  // the store needs its structure before the rows arrive. Cached updates go on last, so the edits
  // a test makes afterwards wait in the store until ApplyUpdates.
  void Read(const String& Select) {
    SetText(Driver.SelectSQL(), Select);
    Driver.GetDataReader();
    Driver.BuildDataStruct(Store.DataStruct());
    Driver.ReadData(&Store, -1);
    Store.RecordsList()->SetCachedUpdates(true);
  }
  // Keys and Fields are comma-separated names and are passed on as they are, even when empty,
  // which some tests rely on. All three options are set, so a test using this needs no insert,
  // update or delete text of its own.
  void Dynamic(const String& Table, const String& Keys, const String& Fields) {
    Driver.DynaSQLParams()->SetUpdateTable(Table);
    Driver.DynaSQLParams()->SetKeyFields(Keys);
    Driver.DynaSQLParams()->SetUpdateFields(Fields);
    Driver.DynaSQLParams()->SetOptions({dsoDynamicSQLInsertVx, dsoDynamicSQLUpdateVx, dsoDynamicSQLDeleteVx});
  }
  // Finds a record by its ID value, not by its position, and returns nullptr when none matches.
  // Callers dereference the result directly, so the ID must be in the store. It works only for
  // selects that have a column named ID.
  TMemoryRecordVx* Rec(Integer Id) {
    TRecordsListVx* L = Store.RecordsList();
    for (Integer i = 0; i < L->Count(); ++i)
      if (TMemoryRecordVx* R = L->Rec(i); R && R->GetDataValues("ID", dvvValueVx).AsInteger() == Id) return R;
    return nullptr;
  }
  void Modify(TMemoryRecordVx* R, const String& Field, const Variant& Value) {
    R->Edit();
    R->SetDataValues(Field, dvvValueVx, Value);
    R->Post();
  }
  // The store takes ownership through the move, which leaves R empty, so the raw pointer has to be
  // taken before it. The returned pointer is not owning; tests use it to look at the record after
  // ApplyUpdates. Fields that are not listed get no value here.
  TMemoryRecordVx* Insert(std::initializer_list<std::pair<const char*, Variant>> Values) {
    std::unique_ptr<TMemoryRecordVx> R = Store.RecordsList()->NewRecord();
    for (const auto& [Name, Value] : Values) R->SetDataValues(Name, dvvValueVx, Value);
    TMemoryRecordVx* P = R.get();
    Store.RecordsList()->AddRecord(std::move(R));
    return P;
  }
  // Where is appended directly to the table name, so it must begin with a space: " WHERE ID = 2"
  // gives "SELECT COUNT(*) FROM T WHERE ID = 2".
  Integer Count(const String& Where = String()) {
    return Scalar(C.get(), "SELECT COUNT(*) FROM T" + Where).AsInteger();
  }
  // With this handler a record that fails is passed over and ApplyUpdates goes on to the next one.
  // Without it the failure comes out of ApplyUpdates as an exception, as the five-insert test
  // checks. The handler stays set for the rest of the test.
  void SkipFailures() {
    Driver.SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
      A = ueaCountinueSkip;
    });
  }
  void CreateT() {
    test::RecreateTable(C.get(), "T", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION");
    Exec(C.get(), "INSERT INTO T (ID, NAME, PRICE) VALUES (1, 'one', 1.5)");
    Exec(C.get(), "INSERT INTO T (ID, NAME, PRICE) VALUES (2, 'two', 2.5)");
  }
};

using SQLEngines = SQLEngineFixture;

TEST_P(SQLEngines, DynamicStatementsRunWithBoundParameters) {
  CreateT();
  Read("SELECT ID, NAME, PRICE FROM T ORDER BY ID");
  ASSERT_EQ(Store.RecordsList()->Count(), 2);
  Dynamic("T", "ID", "NAME,PRICE");
  std::vector<String> EngineTexts;
  // The hook is not tied to one connection and captures a local vector by reference, so it must be
  // removed before the test returns. It is set after the read and cleared before the checks, so it
  // covers just the edits and their apply.
  SetAccessTraceHook([&](const String& SQL) { EngineTexts.push_back(SQL); });
  // The quote in this value would end a string literal early if the value were pasted into the
  // statement text, so the exact text coming back below shows it went through as a parameter.
  Modify(Rec(1), "NAME", "O'Brien; DROP TABLE T");
  // DeleteRecord takes a position in the list, not an ID, hence the detour through Index.
  Store.RecordsList()->DeleteRecord(Rec(2)->Index());
  Insert({{"ID", 3}, {"NAME", "three"}, {"PRICE", 3.25}});
  const Integer Applied = Driver.ApplyUpdates(&Store);
  SetAccessTraceHook(nullptr);
  EXPECT_EQ(Applied, 3);
  EXPECT_FALSE(Store.RecordsList()->HasCachedChanges());
  EXPECT_EQ(Scalar(C.get(), "SELECT NAME FROM T WHERE ID = 1").AsString(), "O'Brien; DROP TABLE T");
  EXPECT_EQ(Count(" WHERE ID = 2"), 0);
  EXPECT_DOUBLE_EQ(Scalar(C.get(), "SELECT PRICE FROM T WHERE ID = 3").AsDouble(), 3.25);
  const std::vector<String> Expected = {
      "update T / set / NAME = :NAME, / PRICE = :PRICE / where / ID = :OLD_ID",
      "delete from T / where / ID = :OLD_ID",
      "insert into T / (ID, NAME, PRICE) / values / (:ID, :NAME, :PRICE)",
  };
  // One select from Read plus three changes make at least four entries, which also keeps end() - 3
  // in range. The last three must come in the order the edits were made: update, delete, insert.
  // The update lists PRICE although only NAME was changed.
  ASSERT_GE(Provider.Log.size(), 4u);
  EXPECT_EQ(std::vector<String>(Provider.Log.end() - 3, Provider.Log.end()), Expected);
  // The values travelled bound: no text the engines saw holds one.
  for (const String& T : EngineTexts) EXPECT_EQ(T.find("Brien"), String::npos) << T;
}

TEST_P(SQLEngines, UpdateFieldsFromTheSchemaLeaveTheKeyOut) {
  CreateT();
  Read("SELECT ID, NAME, PRICE FROM T ORDER BY ID");
  Dynamic("T", "ID", "");
  // With the field list empty, the columns to set come from the table's schema. The key ID has to
  // be missing from the set part and appear only in the where clause.
  Driver.DynaSQLParams()->SetUpdateFieldListSource(tflsDataBaseSchemaVx);
  Modify(Rec(2), "PRICE", 9.0);
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 1);
  // Compared in upper case because engines report unquoted names differently; PostgreSQL, for one,
  // folds them to lower case.
  EXPECT_EQ(UpperCase(Provider.Log.back()), "UPDATE T / SET / NAME = :NAME, / PRICE = :PRICE / WHERE / ID = :OLD_ID");
  EXPECT_DOUBLE_EQ(Scalar(C.get(), "SELECT PRICE FROM T WHERE ID = 2").AsDouble(), 9.0);
}

// Firebird reads keys through its generator class (below).
using SQLReturningEngines = SQLEngineFixture;

TEST_P(SQLReturningEngines, InsertReturningReadsTheServersKeyBack) {
  test::RecreateTable(C.get(), "K", test::ServerKeyDdl(GetParam()) + ", NAME VARCHAR(40)");
  Read("SELECT ID, NAME FROM K");
  Provider.SetServerType("AnsiServer");
  // The insert leaves ID out, so the server generates it and RETURNING hands it back for the
  // record. Dynamic is not called here; the statement text is given directly.
  SetText(Driver.InsertSQL(), "INSERT INTO K (NAME) VALUES (:NAME) RETURNING ID");
  TMemoryRecordVx* A = Insert({{"NAME", "a"}});
  TMemoryRecordVx* B = Insert({{"NAME", "b"}});
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 2);
  // The test cannot know the generated keys in advance, so it looks each row up by name. Two
  // records are used so that a key handed to the wrong record would show.
  EXPECT_EQ(A->GetDataValues("ID", dvvValueVx).AsInteger(),
            Scalar(C.get(), "SELECT ID FROM K WHERE NAME = 'a'").AsInteger());
  EXPECT_EQ(B->GetDataValues("ID", dvvValueVx).AsInteger(),
            Scalar(C.get(), "SELECT ID FROM K WHERE NAME = 'b'").AsInteger());
  EXPECT_NE(A->GetDataValues("ID", dvvValueVx).AsInteger(), B->GetDataValues("ID", dvvValueVx).AsInteger());
}

TEST_P(SQLEngines, RowChangedByAnotherConnectionFailsTheUpdate) {
  CreateT();
  Read("SELECT ID, NAME, PRICE FROM T ORDER BY ID");
  // NAME is part of the key here, so the where clause compares the name as it was read. The record
  // still holds 'one' while the other connection has stored 'changed', so the update matches 0
  // rows even though ID 1 exists.
  Dynamic("T", "ID,NAME", "NAME,PRICE");
  auto Other = test::TestConnection(GetParam());
  Exec(Other.get(), "UPDATE T SET NAME = 'changed' WHERE ID = 1");
  Modify(Rec(1), "PRICE", 7.0);
  SkipFailures();
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 0);
  EXPECT_EQ(ErrorText(Rec(1)),
            "The statement changed 0 rows instead of one: the record was changed or deleted since it was read");
  // A failed record keeps its modified state, so the change stays pending and is not taken for
  // applied.
  EXPECT_EQ(Rec(1)->UpdateStatus(), usModified);
  EXPECT_DOUBLE_EQ(Scalar(C.get(), "SELECT PRICE FROM T WHERE ID = 1").AsDouble(), 1.5);
}

TEST_P(SQLEngines, DeleteWithoutKeyFieldsDeletesNothing) {
  CreateT();
  Read("SELECT ID, NAME, PRICE FROM T ORDER BY ID");
  Dynamic("T", "", "NAME,PRICE");
  // The pointer is taken before the delete because the record is needed afterwards, to read the
  // error the apply left on it.
  TMemoryRecordVx* One = Rec(1);
  Store.RecordsList()->DeleteRecord(One->Index());
  SkipFailures();
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 0);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(ErrorText(One), "DynaSQLParams.KeyFields is empty: no update or delete without a where clause");
  EXPECT_TRUE(Store.RecordsList()->HasCachedChanges());
}

// Names that are no plain identifiers go into the statements quoted, and
// their parameters as quoted markers.
TEST_P(SQLEngines, QuotedNamesRunOnTheEngine) {
  // A table left behind by an interrupted run would make the CREATE below fail. The comparison is
  // case-sensitive because a quoted name keeps its case.
  for (const String& T : C->TableNames(false))
    if (T == "My Table") Exec(C.get(), "DROP TABLE \"My Table\"");
  Exec(C.get(), "CREATE TABLE \"My Table\" (\"key id\" INTEGER NOT NULL PRIMARY KEY, \"unit price\" INTEGER)");
  Exec(C.get(), "INSERT INTO \"My Table\" VALUES (1, 10)");
  Exec(C.get(), "INSERT INTO \"My Table\" VALUES (2, 20)");
  // ORDER BY 1 sorts by the first column, so position 0 holds key 1 and position 1 holds key 2.
  // The test addresses records by position because Rec looks for a column named ID.
  Read("SELECT \"key id\", \"unit price\" FROM \"My Table\" ORDER BY 1");
  Dynamic("My Table", "key id", "unit price");
  TRecordsListVx* L = Store.RecordsList();
  ASSERT_EQ(L->Count(), 2);
  TMemoryRecordVx* First = L->Rec(0);
  Modify(First, "unit price", 11);
  L->DeleteRecord(1);
  Insert({{"key id", 3}, {"unit price", 30}});
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 3);
  EXPECT_EQ(Scalar(C.get(), "SELECT \"unit price\" FROM \"My Table\" WHERE \"key id\" = 1").AsInteger(), 11);
  // Two rows at the start, less one deleted, plus one inserted, leave two.
  EXPECT_EQ(Scalar(C.get(), "SELECT COUNT(*) FROM \"My Table\"").AsInteger(), 2);
  EXPECT_EQ(Scalar(C.get(), "SELECT \"unit price\" FROM \"My Table\" WHERE \"key id\" = 3").AsInteger(), 30);
  Exec(C.get(), "DROP TABLE \"My Table\"");
}

// Five inserts of which the third violates a unique constraint.
TEST_P(SQLEngines, FailingThirdOfFiveChangesLeavesTheDatabaseOrCommitsTheOthers) {
  test::RecreateTable(C.get(), "T", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) UNIQUE, PRICE DOUBLE PRECISION");
  Exec(C.get(), "INSERT INTO T (ID, NAME, PRICE) VALUES (100, 'taken', 0)");
  // The condition keeps the seeded row 100 out of the store, so the five inserts are its only
  // records.
  Read("SELECT ID, NAME, PRICE FROM T WHERE ID < 100");
  Dynamic("T", "ID", "NAME,PRICE");
  std::vector<TMemoryRecordVx*> Recs;
  // The names are n1, n2, taken, n4 and n5; the third collides with the seeded row.
  for (int i = 1; i <= 5; ++i) Recs.push_back(Insert({{"ID", i}, {"NAME", i == 3 ? "taken" : "n" + std::to_string(i)}}));

  // No error handler is set yet, so the third insert raises. The two inserts before it must be
  // undone as well, which leaves just the seeded row, and all five records stay marked as inserted
  // so that the next call can send them again.
  EXPECT_NE(Raised([&] { Driver.ApplyUpdates(&Store); }), "(no exception)");
  EXPECT_EQ(Count(), 1);
  for (TMemoryRecordVx* R : Recs) EXPECT_EQ(R->UpdateStatus(), usInserted);
  EXPECT_FALSE(C->InTransaction());

  SkipFailures();
  // The same five records are sent again: four go in and, with the seeded row, make five. On
  // PostgreSQL a failed statement blocks its transaction until a rollback, so records 4 and 5
  // arriving shows that the failure was contained to record 3.
  EXPECT_EQ(Driver.ApplyUpdates(&Store), 4);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(Count(" WHERE ID = 3"), 0);
  // Only the refused record stays pending, still carrying its error. The size is asserted first
  // because the next line indexes the list.
  ASSERT_EQ(Store.RecordsList()->DeltaList().size(), 1u);
  EXPECT_EQ(Store.RecordsList()->DeltaList()[0], Recs[2]);
  EXPECT_NE(Recs[2]->UpdateError(), nullptr);
  EXPECT_FALSE(C->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Engines, SQLEngines, ::testing::Values("SQLITE", "PGSQL", "FIREBIRD"));
// Both suite names are aliases of one fixture class, which lets each have its own engine list.
// GoogleTest combines tests and values when it initializes, so a test of this suite defined
// further down is covered too.
INSTANTIATE_TEST_SUITE_P(Engines, SQLReturningEngines, ::testing::Values("SQLITE", "PGSQL"));

// The Interbase class on Firebird: the generator is advanced before the
// insert, and the record keeps that key although a second attachment
// advances the generator before the read-back would run.
TEST(SQLFirebird, GeneratorKeyStaysWhenAnotherAttachmentAdvancesIt) {
  auto C = test::TestConnection("FIREBIRD");
  auto Other = test::TestConnection("FIREBIRD");
  test::RecreateTable(C.get(), "GT", "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40)");
  Exec(C.get(), "RECREATE SEQUENCE G");
  TAccessProviderVx Provider(C.get());
  Provider.SetServerType("Interbase");
  // Runs the second attachment's advance straight after the driver's own. It goes through Other
  // and not through the provider, so it is not logged and does not call itself. Generators work
  // outside transaction control, so the advance takes effect at once.
  Provider.AfterExecute = [&](const String& SQL) {
    if (SQL.find("GEN_ID(G, 1)") != String::npos) Scalar(Other.get(), "SELECT GEN_ID(G, 1) FROM RDB$DATABASE");
  };
  TSQLDataDriverVx Driver(nullptr);
  Driver.SetConnectionProvider(&Provider);
  Driver.SpecParams()->SetText("GENERATOR=G\nGENERATOR_FIELD=ID");
  Driver.DynaSQLParams()->SetUpdateTable("GT");
  Driver.DynaSQLParams()->SetKeyFields("ID");
  Driver.DynaSQLParams()->SetUpdateFields("NAME");
  Driver.DynaSQLParams()->SetOptions({dsoDynamicSQLInsertVx});
  SetText(Driver.SelectSQL(), "SELECT ID, NAME FROM GT");
  TMemTableDataVx Store(nullptr);
  Driver.GetDataReader();
  Driver.BuildDataStruct(Store.DataStruct());
  Driver.ReadData(&Store, -1);
  Store.RecordsList()->SetCachedUpdates(true);
  std::unique_ptr<TMemoryRecordVx> New = Store.RecordsList()->NewRecord();
  // ID is left unset on purpose: the driver has to fill it from the generator.
  New->SetDataValues("NAME", dvvValueVx, "a");
  TMemoryRecordVx* R = New.get();
  Store.RecordsList()->AddRecord(std::move(New));

  EXPECT_EQ(Driver.ApplyUpdates(&Store), 1);
  ASSERT_GE(Provider.Log.size(), 3u);
  // Entry 0 is the select that loaded the store, so the generator call must be entry 1 and the
  // insert entry 2.
  EXPECT_EQ(Provider.Log[1], "SELECT GEN_ID(G, 1) FROM RDB$DATABASE");
  EXPECT_EQ(Provider.Log[2], "insert into GT / (ID, NAME) / values / (:ID, :NAME)");
  EXPECT_EQ(Provider.Log.size(), 3u);  // nothing read after the insert
  const Integer Stored = Scalar(C.get(), "SELECT ID FROM GT WHERE NAME = 'a'").AsInteger();
  EXPECT_EQ(R->GetDataValues("ID", dvvValueVx).AsInteger(), Stored);
  // GEN_ID with step 0 reads the generator without advancing it. If the driver drew n, the other
  // attachment then drew n + 1, so the generator stands one above the stored key. A key read back
  // after the insert would have been n + 1 and matched no row.
  EXPECT_EQ(Scalar(C.get(), "SELECT GEN_ID(G, 0) FROM RDB$DATABASE").AsInteger(), Stored + 1);
  Driver.SetConnectionProvider(nullptr);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The table over the SQL driver: it opens through the select command, its
// edits go back through the dynamic statements, and a record refreshes
// through the get-record command, whose columns need not come in the
// select's order.
TEST_P(SQLReturningEngines, TableOpensAppliesAndRefreshesThroughTheDriver) {
  CreateT();
  SetText(Driver.SelectSQL(), "SELECT ID, NAME, PRICE FROM T ORDER BY ID");
  SetText(Driver.GetrecSQL(), "SELECT PRICE, NAME, ID FROM T WHERE ID = :OLD_ID");
  Dynamic("T", "ID", "NAME,PRICE");
  TMemTableVx Table(nullptr);
  Table.SetCachedUpdates(true);
  Table.SetDataDriver(&Driver);
  Table.Open();
  Table.Last();
  EXPECT_EQ(Table.RecordCount(), 2);
  Table.First();
  Table.Edit();
  Table.FieldByName("NAME")->SetAsString("uno");
  Table.Post();
  Table.Append();
  Table.FieldByName("ID")->SetAsInteger(3);
  Table.FieldByName("NAME")->SetAsString("tres");
  Table.Post();
  // One edited and one appended record make two changes.
  EXPECT_EQ(Table.ApplyUpdates(-1), 2);
  EXPECT_FALSE(Table.HasCachedChanges());
  EXPECT_EQ(Scalar(C.get(), "SELECT NAME FROM T WHERE ID = 1").AsString(), "uno");
  EXPECT_EQ(Scalar(C.get(), "SELECT NAME FROM T WHERE ID = 3").AsString(), "tres");

  auto Other = test::TestConnection(GetParam());
  // The change is made through another connection, so the table can learn of it only by asking the
  // server again.
  Exec(Other.get(), "UPDATE T SET NAME = 'fresh', PRICE = 8.5 WHERE ID = 1");
  // The append left the cursor on record 3, and RefreshRecord works on the current record, so the
  // table moves back to ID 1 first.
  Table.First();
  Table.RefreshRecord();
  EXPECT_EQ(Table.FieldByName("NAME")->AsString(), "fresh");
  EXPECT_DOUBLE_EQ(Table.FieldByName("PRICE")->AsFloat(), 8.5);
  EXPECT_EQ(Table.FieldByName("ID")->AsInteger(), 1);
  Exec(Other.get(), "DELETE FROM T WHERE ID = 1");
  // The row is gone now, so the get-record select returns nothing and the refresh raises instead
  // of keeping the old values silently.
  EXPECT_EQ(Raised([&] { Table.RefreshRecord(); }), "There are no fresh record on server");
  Table.Close();
  Table.SetDataDriver(nullptr);
}

// A detail select takes its parameters from the master's current record.
TEST(SQLDriverParams, SelectParametersFollowTheMasterRecord) {
  // No provider is set, so no statement runs and table D need not exist. The parameter comes from
  // the select text alone.
  TSQLDataDriverVx Driver(nullptr);
  SetText(Driver.SelectSQL(), "SELECT * FROM D WHERE MASTER_ID = :ID");
  TRefDataSet Master(nullptr);
  Master.FieldDefs()->Add("ID", ftInteger);
  Master.AddRecordValues({Variant(1)});
  Master.AddRecordValues({Variant(2)});
  Master.Open();
  Driver.SetReaderParamsFromCursor(&Master);
  TParam* P = Driver.SelectCommand()->Params()->ParamByName("ID");
  EXPECT_EQ(P->Value().AsInteger(), 1);
  EXPECT_FALSE(P->Bound());
  // Refresh reports whether the master's values differ from those the parameters hold. The master
  // is still on its first record, so 1 equals 1 and the result is false; after Next the value is 2
  // and the result is true.
  EXPECT_FALSE(Driver.RefreshReaderParamsFromCursor(&Master));
  Master.Next();
  EXPECT_TRUE(Driver.RefreshReaderParamsFromCursor(&Master));
  // P was fetched before this second call and is read again after it, so the parameter object has
  // to stay the same while its value changes.
  Driver.SetReaderParamsFromCursor(&Master);
  EXPECT_EQ(P->Value().AsInteger(), 2);
}

}  // namespace
}  // namespace vx
