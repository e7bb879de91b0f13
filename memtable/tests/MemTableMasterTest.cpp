// Master-detail of the in-memory data set: the local selection by the
// master's key values (with and without a store index), the link's
// reactions, the sorted list of master values, and the provider sides
// through the data-set driver over a parameterised SQLite query.

#include <gtest/gtest.h>

#include <algorithm>

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/access/SqlExpr.h"
#include "platform/db/DataLinks.h"

namespace vx {
namespace {

// Counts the full filter passes.
struct TCountingTable : TMemTableVx {
  using TMemTableVx::TMemTableVx;
  // The tests note this count after the setup and compare against it, because filling and linking
  // the table may already have run passes of their own.
  Integer Refreshes = 0;
  void InternalRefreshFilter() override {
    ++Refreshes;
    TMemTableVx::InternalRefreshFilter();
  }
  using TMemTableVx::SetState;
};

// A master with keys 1, 1, 2, 3 (Id, Name, Amount) and a detail table with
// MasterId and Text holding a, b (1), c (2), d, e, f (3).
struct TMasterDetail : ::testing::Test {
  // Members are destroyed in reverse order, so the detail goes before the source it is linked to,
  // and the source before the master.
  std::unique_ptr<TCountingTable> Master = std::make_unique<TCountingTable>(nullptr);
  std::unique_ptr<TDataSource> Source = std::make_unique<TDataSource>(nullptr);
  std::unique_ptr<TCountingTable> Detail = std::make_unique<TCountingTable>(nullptr);

  void SetUp() override {
    mttest::AddIdNameAmount(Master->MemTableData()->DataStruct());
    Master->Open();
    Integer N = 0;
    // Key 1 comes twice so that a test can change the master's record without changing its key.
    for (Integer Id : {1, 1, 2, 3}) Master->AppendRecord({Id, "m" + std::to_string(++N), 0.0});
    // The tests start on the first record with key 1, which is why a freshly linked detail reads
    // "ab".
    Master->First();
    Source->SetDataSet(Master.get());
    TMTDataStructVx* S = Detail->MemTableData()->DataStruct();
    auto* M = S->CreateField<TMTNumericDataFieldVx>();
    M->SetFieldName("MasterId");
    M->SetNumericDataType(fdtIntegerVx);
    S->CreateField<TMTStringDataFieldVx>()->SetFieldName("Text");
  }
  void FillDetail() {
    if (!Detail->Active()) Detail->Open();
    // The keys are interleaved on purpose: the records of key 3 are stored at rows 1, 4 and 5, so
    // "def" proves both the selection and the kept order.
    const std::pair<Integer, const char*> Rows[] = {{1, "a"}, {3, "d"}, {2, "c"}, {1, "b"}, {3, "e"}, {3, "f"}};
    for (auto [Id, T] : Rows) Detail->AppendRecord({Id, T});
  }
  // The source is assigned last, when the side and both field names are already in place.
  void Link(TMasterDetailSideVx Side = mdsOnSelfVx) {
    Detail->SetMasterDetailSide(Side);
    Detail->SetMasterFields("Id");
    Detail->SetDetailFields("MasterId");
    Detail->SetMasterSource(Source.get());
  }
  // Walks the visible records from first to last, so the result shows which ones the filter lets
  // through and in what order. It moves the detail's cursor.
  String Texts() {
    String R;
    for (Detail->First(); !Detail->Eof(); Detail->Next()) R += Detail->FieldByName("Text")->AsString();
    return R;
  }
};

TEST_F(TMasterDetail, TheDetailShowsTheRecordsOfTheCurrentMasterKey) {
  FillDetail();
  Link();
  EXPECT_TRUE(Detail->DetailMode());
  EXPECT_EQ("ab", Texts());
  Master->Last();
  EXPECT_EQ("def", Texts());
  Master->Prior();
  EXPECT_EQ("c", Texts());
  EXPECT_EQ(Source.get(), Detail->DataSource());
  // A new detail record takes its place by the master's key as the filter judges it.
  Detail->AppendRecord({2, "g"});
  Detail->AppendRecord({3, "h"});
  // The master stands on key 2 here, so "g" joins "c" while "h", added with key 3, stays hidden.
  EXPECT_EQ("cg", Texts());
}

TEST_F(TMasterDetail, ScrollingToTheSameKeyOrEditingAnotherFieldDoesNotFilterAgain) {
  FillDetail();
  Link();
  const Integer Before = Detail->Refreshes;
  Master->Next();  // the second record with key 1
  EXPECT_EQ(Before, Detail->Refreshes);
  Master->Edit();
  // Id stays 1, so neither the write to Name nor the post may start another pass.
  Master->FieldByName("Name")->SetAsString("renamed");
  Master->Post();
  EXPECT_EQ(Before, Detail->Refreshes);
  EXPECT_EQ("ab", Texts());
  Master->Next();
  // The step from key 1 to key 2 costs exactly one pass.
  EXPECT_EQ(Before + 1, Detail->Refreshes);
  EXPECT_EQ("c", Texts());
}

TEST_F(TMasterDetail, EditingTheMastersKeySelectsAgain) {
  FillDetail();
  Link();
  Master->Edit();
  Master->FieldByName("Id")->SetAsInteger(3);
  // The new key is not posted yet: the detail already follows the value in the master's edit, and
  // the cancel below takes it back to key 1.
  EXPECT_EQ("def", Texts());
  Master->Cancel();
  EXPECT_EQ("ab", Texts());
}

TEST_F(TMasterDetail, AMasterInSetKeyStateDoesNotDriveTheDetail) {
  FillDetail();
  Link();
  const Integer Before = Detail->Refreshes;
  Master->SetState(dsSetKey);
  // Writes 3 into Id straight in the store, past the data set's own editing, so the detail can
  // learn of it only through the event sent by hand on the next line.
  Master->MemTableData()->RecordsList()->Rec(0)->SetDataValue(0, dvvValueVx, 3);
  Master->DataEvent(deDataSetChange, 0);
  EXPECT_EQ(Before, Detail->Refreshes);
  EXPECT_EQ(Variant(1), Detail->MasterValues());
  Master->SetState(dsBrowse);
  // The same event counts once the master is browsing again, and the link now picks up the 3 it
  // had passed over.
  Master->DataEvent(deDataSetChange, 0);
  EXPECT_EQ(Variant(3), Detail->MasterValues());
}

TEST_F(TMasterDetail, DetailModeNeedsDetailFieldsOnlyOnTheLocalSides) {
  FillDetail();
  Detail->SetMasterFields("Id");
  Detail->SetMasterSource(Source.get());
  // Without DetailFields there is nothing to compare the master's key with, so the table stays out
  // of detail mode and shows all six records.
  EXPECT_FALSE(Detail->DetailMode());
  EXPECT_EQ(6, Detail->RecordCount());
  Detail->SetMasterDetailSide(mdsOnProviderVx);
  // On the provider side the selection is made by the query's parameters, so the master fields are
  // enough.
  EXPECT_TRUE(Detail->DetailMode());
}

TEST_F(TMasterDetail, ChangingTheSideRefiltersOrReopens) {
  FillDetail();
  Link();
  Integer Opens = 0;
  Detail->SetAfterOpen([&](TDataSet*) { ++Opens; });
  const Integer Before = Detail->Refreshes;
  Detail->SetMasterDetailSide(mdsOnSelfAfterProviderVx);
  // Both sides filter locally, so this change needs one filter pass and no reopening. The change
  // to the provider side below has to fetch other records and does reopen.
  EXPECT_EQ(0, Opens);
  EXPECT_EQ(Before + 1, Detail->Refreshes);
  Detail->SetMasterDetailSide(mdsOnProviderVx);
  EXPECT_EQ(1, Opens);
}

TEST_F(TMasterDetail, AStoreIndexOnTheDetailFieldsSuppliesTheCandidates) {
  FillDetail();
  TMTIndexVx* I = Detail->MemTableData()->RecordsList()->Indexes()->Add();
  I->SetFields("MasterId");
  I->SetActive(true);
  Integer Judged = 0;
  // The handler leaves its bool argument as it came, which accepts the record. It serves to count
  // how many records reach the filter.
  Detail->SetOnFilterRecordVx([&](TDataSet*, bool&) { ++Judged; });
  Detail->SetFiltered(true);
  Link();
  Master->Last();
  // Drops the calls made while linking and moving to the last record, so that the count covers the
  // step to key 2 alone.
  Judged = 0;
  Master->Prior();  // key 2
  // Six records are stored, but the index yields a single candidate for key 2 and the handler runs
  // once.
  EXPECT_EQ(1, Judged);
  EXPECT_EQ("c", Texts());
  Master->Next();  // key 3
  EXPECT_EQ("def", Texts());
  // Records added afterwards are judged one by one by their values.
  Detail->AppendRecord({3, "g"});
  EXPECT_EQ("defg", Texts());
}

TEST_F(TMasterDetail, ATableCannotBeItsOwnMaster) {
  TDataSource Own(nullptr);
  Own.SetDataSet(Detail.get());
  // The setter raises before it takes the source over, so MasterSource is still null afterwards.
  EXPECT_THROW(Detail->SetMasterSource(&Own), Exception);
  EXPECT_EQ(nullptr, Detail->MasterSource());
}

TEST(SortedVarlist, KeepsValuesSortedWithEqualOnesTwice) {
  TSortedVarlistVx L;
  for (Integer V : {3, 1, 3, 2}) L.Add(std::make_unique<TSortedVarItemVx>(V));
  ASSERT_EQ(4, L.Count());
  std::vector<Integer> Got;
  for (Integer I = 0; I < L.Count(); ++I) Got.push_back(L.Items(I)->Value.AsInteger());
  EXPECT_EQ((std::vector<Integer>{1, 2, 3, 3}), Got);
  EXPECT_TRUE(L.VarInList(2));
  EXPECT_FALSE(L.VarInList(5));
  Integer Index = -1;
  EXPECT_FALSE(L.FindValueIndex(0, Index));
  // When the value is missing, the index returned is the place where it would be inserted: 0 sorts
  // before 1, hence position 0. The starting -1 shows that the call sets it.
  EXPECT_EQ(0, Index);
  // The position passed to Insert does not count. The value 9 is asked for at 0 but lands at 4,
  // behind 1, 2, 3, 3, because the list keeps its order.
  L.Insert(0, std::make_unique<TSortedVarItemVx>(9));
  EXPECT_EQ(9, L.Items(4)->Value.AsInteger());
  try {
    // A text cannot be ordered among integers, so the search raises an error where a missing
    // number gives false.
    L.VarInList("text");
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ("TSortedVarlistVx.FindKeyValueIndex: values is not comparable.", E.Message());
  }
}

// ---------------------------------------------------------------------------
// Provider sides: the detail reads through the data-set driver from a query
// whose parameter :Id takes the master's Id.

struct TProviderDetail : TMasterDetail {
  std::unique_ptr<TSQLConnection> Conn = std::make_unique<TSQLConnection>(nullptr);
  std::unique_ptr<TSQLQuery> Query = std::make_unique<TSQLQuery>(nullptr);
  std::unique_ptr<TDataSetDriverVx> Driver = std::make_unique<TDataSetDriverVx>(nullptr);
  Integer Reads = 0;

  void SetUp() override {
    // The base also builds a detail with fields of its own, which is replaced at the end of this
    // method.
    TMasterDetail::SetUp();
    Conn->SetDriverName("SQLITE");
    // An in-memory SQLite database lives as long as its connection, so the statements of Exec and
    // the detail's query must share Conn, and each test starts with an empty database.
    Conn->Params()->SetValues("Database", ":memory:");
    Conn->SetLoginPrompt(false);
    Conn->Open();
    Exec("CREATE TABLE ORDERS (ID INTEGER PRIMARY KEY, MASTERID INTEGER, TEXT VARCHAR(10))");
    Integer Id = 0;
    const std::pair<Integer, const char*> Rows[] = {{1, "a"}, {3, "d"}, {2, "c"}, {1, "b"}, {3, "e"}, {3, "f"}};
    for (auto [M, T] : Rows)
      Exec("INSERT INTO ORDERS VALUES (" + std::to_string(++Id) + ", " + std::to_string(M) + ", '" + T + "')");
    Query->SetSQLConnection(Conn.get());
    // The parameter bears the name of the master field. MASTERID is selected as well because the
    // side that filters after the provider compares it locally.
    Query->SQL()->SetText("SELECT ID, MASTERID, TEXT FROM ORDERS WHERE MASTERID = :Id ORDER BY ID");
    // Counts the openings of the query for whatever purpose, so the tests compare with a noted
    // value and not with a fixed number.
    Query->SetBeforeOpen([this](TDataSet*) { ++Reads; });
    Driver->SetProviderDataSet(Query.get());
    // The detail's structure comes from the driver.
    Detail = std::make_unique<TCountingTable>(nullptr);
    Detail->SetDataDriver(Driver.get());
    // With everything fetched at opening, the count of the records list tells how many records the
    // provider gave, however far the cursor has gone.
    Detail->SetFetchAllOnOpen(true);
  }
  // Detail is a member of the base and would otherwise outlive the driver, query and connection
  // declared here. Freeing by hand lets each user go before the object it uses.
  void TearDown() override {
    Detail.reset();
    Driver.reset();
    Query.reset();
    Conn.reset();
  }
  // Runs on a query of its own, so the SQL of Query and the Reads counter stay untouched.
  void Exec(const String& SQL) {
    TSQLQuery Q(nullptr);
    Q.SetSQLConnection(Conn.get());
    Q.SQL()->SetText(SQL);
    Q.ExecSQL();
  }
  String ProviderTexts() {
    String R;
    for (Detail->First(); !Detail->Eof(); Detail->Next()) R += Detail->FieldByName("TEXT")->AsString();
    return R;
  }
};

TEST_F(TProviderDetail, OnTheProviderEachNewMasterKeyReadsItsRecordsAnew) {
  Detail->SetMasterDetailSide(mdsOnProviderVx);
  Detail->SetMasterFields("Id");
  Detail->SetMasterSource(Source.get());
  Detail->Open();
  EXPECT_EQ("ab", ProviderTexts());
  const Integer AfterOpen = Reads;
  Master->Next();  // the same key: the parameters do not change
  EXPECT_EQ(AfterOpen, Reads);
  Master->Next();
  EXPECT_EQ("c", ProviderTexts());
  // The store holds the one record of key 2: the two records of key 1 were replaced, not added to.
  EXPECT_EQ(1, Detail->MemTableData()->RecordsList()->Count());
  EXPECT_GT(Reads, AfterOpen);
}

TEST_F(TProviderDetail, ARefreshOnTheProviderReadsTheCurrentMastersRecords) {
  Detail->SetMasterDetailSide(mdsOnProviderVx);
  Detail->SetMasterFields("Id");
  Detail->SetMasterSource(Source.get());
  Detail->Open();
  Master->Next();
  Master->Next();
  ASSERT_EQ("c", ProviderTexts());
  Detail->Refresh();
  EXPECT_EQ("c", ProviderTexts());
  // The refresh reads with the parameter of the current key 2 and replaces what was there, so the
  // record does not appear twice.
  EXPECT_EQ(1, Detail->MemTableData()->RecordsList()->Count());
}

TEST_F(TProviderDetail, AfterTheProviderAKeyReadBeforeIsOnlyFilteredAgain) {
  Detail->SetMasterDetailSide(mdsOnSelfAfterProviderVx);
  Detail->SetMasterFields("Id");
  // This side also filters the store locally, so it needs the detail field in addition to the
  // master field.
  Detail->SetDetailFields("MASTERID");
  Detail->SetMasterSource(Source.get());
  Detail->Open();
  EXPECT_EQ("ab", ProviderTexts());
  Master->Last();
  EXPECT_EQ("def", ProviderTexts());
  // Two records of key 1 and three of key 3 are now held together. The record of key 2 is absent
  // because the master jumped over that key.
  EXPECT_EQ(5, Detail->MemTableData()->RecordsList()->Count());
  const Integer Before = Reads;
  Master->First();
  EXPECT_EQ("ab", ProviderTexts());
  // Key 1 is in the list of master values already read, so going back filters the stored records
  // and leaves the query alone.
  EXPECT_EQ(Before, Reads);
  EXPECT_TRUE(Detail->MasterValList()->VarInList(1));
  EXPECT_TRUE(Detail->MasterValList()->VarInList(3));
  // Closing starts over.
  Detail->Close();
  EXPECT_EQ(0, Detail->MasterValList()->Count());
}

TEST_F(TProviderDetail, WithADriverTheFormKeepsOnlyAPersistentStructure) {
  std::vector<TComponent*> Children;
  const auto Collect = [&] {
    // Collect runs twice, and without the clearing the second result would contain the first.
    Children.clear();
    Detail->GetChildren([&](TComponent* C) { Children.push_back(C); }, nullptr);
  };
  Detail->SetMasterDetailSide(mdsOnProviderVx);
  Detail->SetMasterSource(Source.get());
  Detail->Open();
  Collect();
  // The store is not handed out as a child here, since its structure can come from the driver
  // again.
  EXPECT_EQ(Children.end(), std::find(Children.begin(), Children.end(), Detail->MemTableData()));
  Detail->SetOptions({mtoPersistentStructVx});
  Collect();
  EXPECT_NE(Children.end(), std::find(Children.begin(), Children.end(), Detail->MemTableData()));
  EXPECT_TRUE(Detail->MemTableData()->StoreStructInStream());
  // Even with a persistent structure the records are not stored.
  EXPECT_FALSE(Detail->MemTableData()->StoreRecordsInStream());
}

TEST_F(TProviderDetail, AnExternalStoreIsRefusedWhileADriverIsBound) {
  auto Other = std::make_unique<TMemTableVx>(nullptr);
  try {
    Detail->SetExternalMemData(Other.get());
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ("Assigning to ExternalMemData is not allowed if DataDriver is assigned", E.Message());
  }
  // The refusal comes before the assignment, so no half-made link remains.
  EXPECT_EQ(nullptr, Detail->ExternalMemData());
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The other way round: a table that shows another table's records takes
// no driver, and keeps none.
TEST(MemTableExternalData, ADriverIsRefusedWhileAnExternalStoreIsShown) {
  auto Source = std::make_unique<TMemTableVx>(nullptr);
  auto Shower = std::make_unique<TMemTableVx>(nullptr);
  auto Driver = std::make_unique<TDataSetDriverVx>(nullptr);
  Shower->SetExternalMemData(Source.get());
  try {
    Shower->SetDataDriver(Driver.get());
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ("Assigning to DataDriver is not allowed if ExternalMemData is assigned", E.Message());
  }
  // The refused driver is not kept, and the external store set before it remains in force.
  EXPECT_EQ(nullptr, Shower->DataDriver());
  EXPECT_EQ(Source.get(), Shower->ExternalMemData());
}

}  // namespace
}  // namespace vx
