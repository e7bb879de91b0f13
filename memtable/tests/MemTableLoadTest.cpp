// Loading and saving of the in-memory data set: copies from and to other
// data sets and tables, streams and files, creating the table from its
// fields, another table's records, form streaming and the deferred open.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/vcl/Forms.h"

namespace vx {
namespace {

void AddColumns(TMemTableDataVx* Store) { mttest::AddIdNameAmount(Store->DataStruct()); }

// The Id of a row equals its record number in a fresh table, so tests can go from one to the
// other. Amount is one and a half times the Id: row 4 is {4, "N4", 6.0}. After the loop the cursor
// stands on the last appended row.
std::unique_ptr<TMemTableVx> NewTable(Integer Rows = 0) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  AddColumns(T->MemTableData());
  T->Open();
  for (Integer I = 1; I <= Rows; ++I) T->AppendRecord({I, "N" + std::to_string(I), I * 1.5});
  return T;
}

// Ids in view order; the cursor ends after the last row.
std::vector<Integer> Ids(TDataSet* D, const char* Field = "Id") {
  std::vector<Integer> R;
  // Reading the ids moves the cursor, so a test that cares about the position sets it again
  // afterwards.
  D->First();
  while (!D->Eof()) {
    // Null is reported as -1. The auto-increment tests also see -1 as a real id, the first one the
    // counter draws.
    R.push_back(D->FieldByName(Field)->IsNull() ? -1 : D->FieldByName(Field)->AsInteger());
    D->Next();
  }
  return R;
}

// The reference data set of the framework with Id, Name and Extra.
std::unique_ptr<TRefDataSet> NewSource(Integer Rows) {
  auto D = std::make_unique<TRefDataSet>(nullptr);
  D->FieldDefs()->Add("Id", ftInteger);
  D->FieldDefs()->Add("Name", ftString, 10);
  D->FieldDefs()->Add("Extra", ftInteger);
  D->CreateDataSet();
  // Row 5 is {50, "S5", 5}. The tens keep these ids apart from record numbers and from the ids
  // NewTable makes. Extra has no counterpart in NewTable and Amount has none here, which lets the
  // tests tell matching by name from matching by position.
  for (Integer I = 1; I <= Rows; ++I) D->AppendRecord({I * 10, "S" + std::to_string(I), I});
  return D;
}

// The length is passed explicitly because the binary form may hold zero bytes, at which a plain C
// string would end.
String Bytes(TMemoryStream& S) { return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size())); }

// ---------------------------------------------------------------------------
// From and to any data set

TEST(LoadFromDataSet, CountsFromTheSourcesCurrentRecordAndLeavesItOnTheLast) {
  auto Source = NewSource(9);
  auto T = NewTable();
  Source->SetRecNo(5);
  // Record 5 has Id 50, so three records are 50, 60 and 70. The source then stays on 70, the last
  // record copied, and not on its own last record, 90.
  EXPECT_EQ(3, T->LoadFromDataSet(Source.get(), 3, lmCopy, false));
  EXPECT_EQ((std::vector<Integer>{50, 60, 70}), Ids(T.get()));
  EXPECT_EQ(70, Source->FieldByName("Id")->AsInteger());
  // The structure came from the source, the table stands on its first record.
  EXPECT_NE(nullptr, T->FindField("Extra"));
  T->First();
  EXPECT_EQ(1, T->RecNo());

  // With a count of 0 the position does not matter: all nine records come, from Id 10 on, although
  // the cursor stands on record 5.
  Source->SetRecNo(5);
  EXPECT_EQ(9, T->LoadFromDataSet(Source.get(), 0, lmCopy, false));
  EXPECT_EQ(10, Ids(T.get()).front());
  EXPECT_EQ(9u, Ids(T.get()).size());
}

TEST(LoadFromDataSet, ASourceThatWasClosedIsClosedAgainAndControlsAreBalanced) {
  auto Source = NewSource(3);
  Source->Close();
  auto T = NewTable();
  // The source is closed when the call begins, so the load must open it to get the three rows and
  // then restore the state it found.
  EXPECT_EQ(3, T->LoadFromDataSet(Source.get(), 0, lmCopy, false));
  EXPECT_FALSE(Source->Active());
  EXPECT_FALSE(Source->ControlsDisabled());
  EXPECT_FALSE(T->ControlsDisabled());
  // An empty source copies nothing and still balances both.
  auto Empty = NewSource(0);
  EXPECT_EQ(0, T->LoadFromDataSet(Empty.get(), 0, lmAppend, false));
  EXPECT_FALSE(Empty->ControlsDisabled());
  EXPECT_FALSE(T->ControlsDisabled());
  // The table itself copies nothing.
  EXPECT_EQ(0, T->LoadFromDataSet(T.get(), 0, lmCopy, false));
  // These are the rows of the first load. A copy of the table onto itself that cleared the target
  // first would have lost them.
  EXPECT_EQ(3, T->RecordCount());
}

TEST(LoadFromDataSet, StructureOnlyLeavesTheTableClosedWithTheNewStructure) {
  auto Source = NewSource(3);
  auto T = NewTable(2);
  EXPECT_EQ(0, T->LoadFromDataSet(Source.get(), 0, lmCopyStructureOnly, false));
  EXPECT_FALSE(T->Active());
  EXPECT_NE(nullptr, T->MemTableData()->DataStruct()->FindField("Extra"));
  // The count is read from the store because the table is closed. The two rows it had are gone,
  // and none of the source's three came with the structure.
  EXPECT_EQ(0, T->MemTableData()->RecordsList()->Count());
}

// Table with an auto-increment Id, Name and Amount; the source's Id values
// must not reach it in lmAppend.
struct TAutoIncTable : ::testing::Test {
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);
  std::unique_ptr<TRefDataSet> Source = NewSource(3);
  void SetUp() override {
    AddColumns(T->MemTableData());
    // The column is marked before Open, the field object after it, since the default fields come
    // into being only when the table opens.
    T->MemTableData()->DataStruct()->DataFields(0)->SetAutoIncrement(true);
    T->Open();
    T->FieldByName("Id")->SetAutoGenerateValue(arAutoInc);
  }
};

TEST_F(TAutoIncTable, AppendWithoutCachedUpdatesDrawsFromTheCounter) {
  EXPECT_EQ(3, T->LoadFromDataSet(Source.get(), 0, lmAppend, false));
  // The source ids 10, 20 and 30 are replaced by the counter's values, which start at -1 and go
  // down by one.
  EXPECT_EQ((std::vector<Integer>{-1, -2, -3}), Ids(T.get()));
  // Source fields without a table field are ignored; table fields without a source field stay Null.
  T->First();
  EXPECT_EQ("S1", T->FieldByName("Name")->AsString());
  EXPECT_TRUE(T->FieldByName("Amount")->IsNull());
  EXPECT_FALSE(T->MemTableData()->RecordsList()->HasCachedChanges());
}

TEST_F(TAutoIncTable, AppendWithCachedUpdatesEntersTheRecordsAsInsertions) {
  T->SetCachedUpdates(true);
  EXPECT_EQ(3, T->LoadFromDataSet(Source.get(), 0, lmAppend, true));
  EXPECT_TRUE(T->MemTableData()->RecordsList()->HasCachedChanges());
  // The source ids are positive, so a negative id cannot be one that was copied.
  for (Integer Id : Ids(T.get())) EXPECT_LT(Id, 0);
}

TEST(LoadFromDataSet, AFailingPostStopsTheCopyKeepsWhatCameBeforeAndBalancesEverything) {
  auto Source = NewSource(4);
  auto T = NewTable();
  T->SetCachedUpdates(true);
  // The handler lets 10 and 20 through and throws on the third record, before it is posted. The
  // fourth, 40, is never reached.
  T->SetBeforePost([](TDataSet* D) {
    if (D->FieldByName("Id")->AsInteger() == 30) throw EDatabaseError("refused");
  });
  EXPECT_THROW(T->LoadFromDataSet(Source.get(), 0, lmAppend, true), EDatabaseError);
  T->SetBeforePost(nullptr);
  // Browse state shows that the half-entered record was cancelled and not left open in insert
  // state. The two rows posted before it stay.
  EXPECT_EQ(dsBrowse, T->State());
  EXPECT_EQ((std::vector<Integer>{10, 20}), Ids(T.get()));
  EXPECT_FALSE(Source->ControlsDisabled());
  EXPECT_FALSE(T->ControlsDisabled());
}

TEST(LoadFromDataSet, AnInstalledFeaturesHookCopiesInItsOwnWay) {
  // The hook is one variable shared by the whole program, so its old value is kept here and put
  // back at the end. The lambda refers to a local of this test and must not stay installed after
  // it.
  const TWriteDataSetToMemTableProcVx Old = WriteDataSetToMemTableHookVx();
  TDataSet* Seen = nullptr;
  WriteDataSetToMemTableHookVx() = [&](TDataSet* Source, TCustomMemTableVx*, Integer, TLoadMode, bool, Integer& R) {
    Seen = Source;
    R = 42;
    // True means the hook has done the copy, and R becomes the result. False hands the copy to the
    // default, and R is dropped: the second call below returns 2, not 42.
    return Source->Tag() == 1;
  };
  auto Source = NewSource(2);
  auto T = NewTable();
  Source->SetTag(1);
  EXPECT_EQ(42, T->LoadFromDataSet(Source.get(), 0, lmAppend, false));
  // Still empty, so the default copy did not run as well after the hook had accepted.
  EXPECT_EQ(0, T->RecordCount());
  // A hook that declines leaves the copy to the default.
  Source->SetTag(0);
  EXPECT_EQ(2, T->LoadFromDataSet(Source.get(), 0, lmAppend, false));
  EXPECT_EQ(Source.get(), Seen);
  WriteDataSetToMemTableHookVx() = Old;
}

TEST(SaveToDataSet, AppendsFromTheCurrentRecordAndLeavesTheDestinationOnItsFirst) {
  auto T = NewTable(5);
  auto Dest = NewSource(1);
  T->SetRecNo(4);
  // From record 4 of 5 only two records are left, so a count of 3 yields 2. They go in behind the
  // row with Id 10 that the destination already had.
  EXPECT_EQ(2, T->SaveToDataSet(Dest.get(), 3));
  EXPECT_EQ((std::vector<Integer>{10, 4, 5}), Ids(Dest.get()));
  Dest->Next();
  Dest->First();
  EXPECT_EQ(1, Dest->RecNo());
  // Saving a table into itself is answered with 0. Otherwise it would append to the rows it is
  // reading.
  EXPECT_EQ(0, T->SaveToDataSet(T.get(), 0));
  EXPECT_EQ(5, T->RecordCount());
}

// ---------------------------------------------------------------------------
// From another in-memory table

struct TFromMemTable : ::testing::Test {
  std::unique_ptr<TMemTableVx> Source = NewTable(5);
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);
  // The filter leaves Ids 1, 3 and 5. The target has no columns and is closed, so a test's first
  // load has to bring the structure with lmCopy.
  void SetUp() override {
    Source->SetFilter("Id <> 2 and Id <> 4");
    Source->SetFiltered(true);
  }
};

TEST_F(TFromMemTable, FollowsTheSourcesFilterUnlessToldToDisregardIt) {
  struct TCase {
    TMemTableLoadOptionsVx Options;
    std::vector<Integer> Expected;
  };
  const TCase Cases[] = {
      {{tloOpenOnLoad}, {1, 3, 5}},
      {{tloOpenOnLoad, tloDisregardFilterVx}, {1, 2, 3, 4, 5}},
  };
  for (const TCase& C : Cases) {
    // The same target serves both cases. lmCopy replaces its rows, so the second case gives
    // exactly five and not the three of the first plus five.
    EXPECT_EQ(static_cast<Integer>(C.Expected.size()), T->LoadFromMemTableVx(Source.get(), 0, lmCopy, C.Options));
    EXPECT_EQ(C.Expected, Ids(T.get()));
  }
}

TEST_F(TFromMemTable, ACountStartsAtTheSourcesCurrentRecordAndAnEmptySourceGivesNothing) {
  Source->SetRecNo(2);  // Id 3
  // The record number counts filtered rows: record 2 is Id 3. Only 3 and 5 remain from there, so
  // asking for five gives two.
  EXPECT_EQ(2, T->LoadFromMemTableVx(Source.get(), 5, lmCopy, {tloOpenOnLoad}));
  EXPECT_EQ((std::vector<Integer>{3, 5}), Ids(T.get()));
  Source->SetFilter("Id > 100");
  // No record passes the new filter, so nothing is appended and the two rows from before stay.
  EXPECT_EQ(0, T->LoadFromMemTableVx(Source.get(), 2, lmAppend, {}));
  EXPECT_EQ(2, T->RecordCount());
}

TEST_F(TFromMemTable, CachedInsertionsOnlyWithTheOption) {
  T->SetCachedUpdates(true);
  // Cached updates are on in the target, yet a load without the option does not enter the change
  // log. It depends on the option and not on the table's setting alone.
  T->LoadFromMemTableVx(Source.get(), 0, lmCopy, {tloOpenOnLoad});
  EXPECT_FALSE(T->MemTableData()->RecordsList()->HasCachedChanges());
  T->LoadFromMemTableVx(Source.get(), 0, lmAppend, {tloUseCachedUpdatesVx});
  EXPECT_TRUE(T->MemTableData()->RecordsList()->HasCachedChanges());
  // Three copied and three appended. The Ids 1, 3 and 5 now occur twice, as the load does not look
  // for duplicates.
  EXPECT_EQ(6, T->RecordCount());
}

TEST_F(TFromMemTable, ACopyTakesTheFieldPropertiesAndReturnsToTheEarlierActiveState) {
  Source->FieldByName("Name")->SetDisplayLabel("Customer");
  // The result is 3 although the table is closed afterwards: without tloOpenOnLoad it goes back to
  // the state it had before the call.
  EXPECT_EQ(3, T->LoadFromMemTableVx(Source.get(), 0, lmCopy, {}));
  EXPECT_FALSE(T->Active());
  T->Open();
  EXPECT_EQ("Customer", T->FieldByName("Name")->DisplayLabel());
  // lmAppend matches by name and skips source fields the table lacks.
  auto Narrow = std::make_unique<TMemTableVx>(nullptr);
  auto* F = Narrow->MemTableData()->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  F->SetFieldName("Amount");
  F->SetNumericDataType(fdtFloatVx);
  Narrow->Open();
  // Only Amount has a match. The records still count in full, and the first one is Id 1 with an
  // amount of 1.5.
  EXPECT_EQ(3, Narrow->LoadFromMemTableVx(Source.get(), 0, lmAppend, {}));
  Narrow->First();
  EXPECT_DOUBLE_EQ(1.5, Narrow->FieldByName("Amount")->AsFloat());
}

TEST(FromMemTableTree, ATreeSourceGivesItsNodesInTreeOrderEvenCollapsed) {
  auto Source = std::make_unique<TMemTableVx>(nullptr);
  TMTDataStructVx* S = Source->MemTableData()->DataStruct();
  for (const char* N : {"Id", "Parent"}) {
    auto* F = S->CreateField<TMTNumericDataFieldVx>();
    F->SetFieldName(N);
    F->SetNumericDataType(fdtIntegerVx);
  }
  Source->Open();
  // A parent of 0 marks a root here and is stored as Null. Node 3 lies under 1, node 4 under 3,
  // and 2 is a second root. Each node followed by its children gives 1, 3, 4, 2, which differs
  // from the order of entry.
  for (auto [Id, Parent] : {std::pair{1, 0}, {2, 0}, {3, 1}, {4, 3}})
    Source->AppendRecord({Id, Parent ? Variant(Parent) : Variant(Null())});
  TRecordsViewVx* V = Source->RecordsView();
  V->SetTreeViewKeyFieldName("Id");
  V->SetTreeViewRefParentFieldName("Parent");
  V->MemoryTreeList()->SetDefaultNodeExpanded(false);
  V->SetViewAsTreeList(true);
  V->MemoryTreeList()->Collapse(nullptr, true);
  Source->Resync({});
  // This guards the test itself: if no node were hidden, copying all four would say nothing about
  // collapsed ones.
  ASSERT_LT(Source->RecordCount(), 4);  // some nodes are hidden
  auto T = std::make_unique<TMemTableVx>(nullptr);
  EXPECT_EQ(4, T->LoadFromMemTableVx(Source.get(), 0, lmCopy, {tloOpenOnLoad}));
  EXPECT_EQ((std::vector<Integer>{1, 3, 4, 2}), Ids(T.get()));
}

// ---------------------------------------------------------------------------
// Streams and files

struct TStreams : ::testing::TestWithParam<std::tuple<TDfmStreamFormatVx, bool>> {};

TEST_P(TStreams, ASavedTableLoadsBackEqualOnAnOpenOrClosedTable) {
  const auto [Format, OpenTarget] = GetParam();
  auto T = NewTable(4);
  T->Edit();
  // The cursor is on row 4 after the appends. The value mixes a letter outside ASCII with quotes,
  // which the text form must write and read back unharmed.
  T->FieldByName("Name")->SetAsString("Zoë 'q'");
  T->Post();
  TMemoryStream S;
  T->SaveToStream(&S, Format);
  // Saving leaves the position at the end of the stream, so it is set back before the load.
  S.SetPosition(0);

  auto U = std::make_unique<TMemTableVx>(nullptr);
  // An open target gets a column and a row that the stream does not have. Both must be gone after
  // the load, while the table remains open.
  if (OpenTarget) {
    auto* F = U->MemTableData()->DataStruct()->CreateField<TMTStringDataFieldVx>();
    F->SetFieldName("Other");
    U->Open();
    U->AppendRecord({"x"});
  }
  U->LoadFromStream(&S);
  EXPECT_EQ(OpenTarget, U->Active());
  U->Open();
  ASSERT_EQ(3, U->FieldCount());
  EXPECT_EQ(nullptr, U->FindField("Other"));
  EXPECT_EQ(Ids(T.get()), Ids(U.get()));
  U->Last();
  EXPECT_EQ("Zoë 'q'", U->FieldByName("Name")->AsString());
  EXPECT_DOUBLE_EQ(6.0, U->FieldByName("Amount")->AsFloat());
  // Saved again, the bytes are the same.
  TMemoryStream S2;
  U->SaveToStream(&S2, Format);
  EXPECT_EQ(Bytes(S), Bytes(S2));
}

INSTANTIATE_TEST_SUITE_P(Forms, TStreams,
                         ::testing::Combine(::testing::Values(dfmBinaryVx, dfmTextVx), ::testing::Bool()));

// What a stream that does not read leaves behind: the table as it was.
struct TDamagedStream : ::testing::Test {
  std::unique_ptr<TMemTableVx> T = NewTable(3);
  // Checks the open state, the rows and the number of columns, since a load that failed partway
  // could have replaced one of them and not the others.
  void ExpectUnchanged() {
    EXPECT_TRUE(T->Active());
    EXPECT_EQ((std::vector<Integer>{1, 2, 3}), Ids(T.get()));
    EXPECT_EQ(3, T->MemTableData()->DataStruct()->Count());
  }
};

TEST_F(TDamagedStream, NoComponentStreamRaisesInvalidStreamFormat) {
  TMemoryStream S;
  const String Junk = "\x01\x02 not a stream";
  S.WriteBuffer(Junk.data(), static_cast<Int64>(Junk.size()));
  S.SetPosition(0);
  try {
    T->LoadFromStream(&S);
    // FAIL records the failure and returns from the test. It does not throw, so the handler below
    // cannot swallow it.
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ("Invalid stream format.", E.Message());
  }
  ExpectUnchanged();
}

TEST_F(TDamagedStream, ATruncatedStreamRaisesTheReadersErrorAndLeavesTheTableAsItWas) {
  // Fifty rows against the three of the target: any record taken over from the cut stream would
  // show in the ids.
  auto Other = NewTable(50);
  for (TDfmStreamFormatVx Format : {dfmBinaryVx, dfmTextVx}) {
    TMemoryStream Full;
    Other->SaveToStream(&Full, Format);
    const String Data = Bytes(Full);
    TMemoryStream Cut;
    // Multiplied before it is divided, so the integer division loses less than one byte: 100 bytes
    // are cut to 66.
    Cut.WriteBuffer(Data.data(), static_cast<Int64>(Data.size() * 2 / 3));
    Cut.SetPosition(0);
    EXPECT_THROW(T->LoadFromStream(&Cut), Exception);
    ExpectUnchanged();
  }
}

TEST(StreamsText, ATextStreamWithAByteOrderMarkIsAccepted) {
  auto T = NewTable(2);
  TMemoryStream S;
  T->SaveToStream(&S, dfmTextVx);
  // The three bytes are the UTF-8 byte order mark, put before the otherwise unchanged text.
  const String Text = "\xEF\xBB\xBF" + Bytes(S);
  TMemoryStream B;
  B.WriteBuffer(Text.data(), static_cast<Int64>(Text.size()));
  B.SetPosition(0);
  auto U = std::make_unique<TMemTableVx>(nullptr);
  U->LoadFromStream(&B);
  U->Open();
  EXPECT_EQ((std::vector<Integer>{1, 2}), Ids(U.get()));
}

struct TFiles : ::testing::Test {
  // One file per test: ctest runs the tests of this fixture side by side.
  String Path = ::testing::TempDir() + "memtable_load_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
  // Runs also after a failed assertion, so no file is left behind. The result is ignored because
  // the file need not exist.
  void TearDown() override { std::remove(Path.c_str()); }
  String Contents() const {
    // Binary mode keeps line ends from being translated, so that two readings can be compared byte
    // by byte.
    std::ifstream In(Path, std::ios::binary);
    std::stringstream B;
    B << In.rdbuf();
    return B.str();
  }
};

TEST_F(TFiles, FilesLoadBackInEitherForm) {
  auto T = NewTable(3);
  for (TDfmStreamFormatVx Format : {dfmBinaryVx, dfmTextVx}) {
    T->SaveToFile(Path, Format);
    auto U = std::make_unique<TMemTableVx>(nullptr);
    // The load is not told the format and has to find it from the content. The second round
    // overwrites the file of the first.
    U->LoadFromFile(Path);
    U->Open();
    EXPECT_EQ((std::vector<Integer>{1, 2, 3}), Ids(U.get()));
  }
}

TEST_F(TFiles, ASaveThatFailsLeavesTheOldFileWhole) {
  auto T = NewTable(3);
  T->SaveToFile(Path);
  const String Before = Contents();
  // A value that the stream writer refuses makes the next save fail midway.
  T->MemTableData()->RecordsList()->Rec(2)->SetDataValue(1, dvvValueVx, Variant());
  EXPECT_THROW(T->SaveToFile(Path), Exception);
  EXPECT_EQ(Before, Contents());
}

// ---------------------------------------------------------------------------
// Structure

TEST(CreateDataSet, PersistentFieldsMakeTheStructureAndMarkTheAutoIncrementField) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  // The table passed to the constructor owns the field and frees it. SetDataSet is what attaches
  // it to the table as a persistent field.
  auto* Id = new TIntegerField(T.get());
  Id->SetFieldName("Id");
  Id->SetAutoGenerateValue(arAutoInc);
  Id->SetDataSet(T.get());
  auto* Name = new TStringField(T.get());
  Name->SetFieldName("Name");
  Name->SetDisplayLabel("Customer name");
  Name->SetSize(20);
  Name->SetDataSet(T.get());
  T->CreateDataSet();
  ASSERT_TRUE(T->Active());
  TMTDataStructVx* S = T->MemTableData()->DataStruct();
  ASSERT_EQ(2, S->Count());
  EXPECT_TRUE(S->FindField("Id")->GetAutoIncrement());
  EXPECT_FALSE(S->FindField("Name")->GetAutoIncrement());
  EXPECT_EQ(20, S->FindField("Name")->GetSize());
  // The persistent fields are bound to the new columns.
  T->Append();
  Name->SetAsString("Ann");
  T->Post();
  // The first value of the counter, drawn although the test never set the Id.
  EXPECT_EQ(-1, Id->AsInteger());
  EXPECT_EQ("Ann", Name->AsString());
  // An open table refuses before anything changes.
  EXPECT_THROW(T->CreateDataSet(), EDatabaseError);
  EXPECT_EQ(1, T->RecordCount());
}

TEST(CreateDataSet, FieldDefinitionsServeWhenThereAreNoPersistentFields) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("Code", ftString, 5);
  T->FieldDefs()->Add("Qty", ftInteger);
  T->CreateDataSet();
  // Code holds five characters, so the seven handed over are cut to "abcde" without an error.
  T->AppendRecord({"abcdefg", 3});
  EXPECT_EQ("abcde", T->FieldByName("Code")->AsString());
}

TEST(InitFieldDefsFromFields, AnUnsupportedFieldTypeIsRefusedAndExistingDefinitionsStay) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  auto* C = new TDataSetField(T.get());
  C->SetFieldName("Nested");
  C->SetDataSet(T.get());
  try {
    T->InitFieldDefsFromFields();
    FAIL() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_EQ("Field 'Nested' is of an unknown type", E.Message());
  }
  // The refusal leaves no partial list of definitions behind.
  EXPECT_EQ(0, T->FieldDefs()->Count());
  // Deleting the field also takes it off the table, so the next call does not meet the unsupported
  // type again.
  delete C;
  T->FieldDefs()->Add("Kept", ftInteger);
  auto* I = new TIntegerField(T.get());
  I->SetFieldName("Other");
  I->SetDataSet(T.get());
  // Definitions already exist, so the field Other adds none and Kept remains the only one.
  T->InitFieldDefsFromFields();
  ASSERT_EQ(1, T->FieldDefs()->Count());
  EXPECT_EQ("Kept", T->FieldDefs()->Items(0)->Name());
}

TEST(CopyStructure, DropsDefinitionsOfTypesAStoreCannotHold) {
  auto Source = std::make_unique<TRefDataSet>(nullptr);
  Source->FieldDefs()->Add("A", ftInteger);
  Source->FieldDefs()->Add("C", ftCursor);
  Source->FieldDefs()->Add("B", ftString, 4);
  Source->FieldDefs()->Add("D", ftDataSet);
  auto T = std::make_unique<TMemTableVx>(nullptr);
  // The source is never opened, as its definitions are enough. Those left keep their order: A,
  // then B, which stood third.
  T->CopyStructure(Source.get());
  ASSERT_EQ(2, T->FieldDefs()->Count());
  EXPECT_EQ("A", T->FieldDefs()->Items(0)->Name());
  EXPECT_EQ("B", T->FieldDefs()->Items(1)->Name());
}

TEST(FieldClasses, UnknownTypeGivesTheObjectReferenceField) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  EXPECT_EQ(TRefObjectField::StaticClass(), T->GetFieldClass(ftUnknown));
  EXPECT_EQ(TIntegerField::StaticClass(), T->GetFieldClass(ftInteger));
}

// ---------------------------------------------------------------------------
// Another table's records

TEST(ExternalMemData, ShowsTheOtherTablesRecordsUntilItGoes) {
  auto Owner = NewTable(3);
  auto T = std::make_unique<TMemTableVx>(nullptr);
  // This table has no columns of its own; structure and records both come from the other table's
  // store.
  T->SetExternalMemData(Owner.get());
  T->Open();
  EXPECT_EQ((std::vector<Integer>{1, 2, 3}), Ids(T.get()));
  // Both views follow one store.
  Owner->AppendRecord({4, "d", 1.0});
  EXPECT_EQ(4, T->RecordCount());
  // Destroying the owner must clear the link and close the viewer, which would otherwise point to
  // a store that no longer exists.
  Owner.reset();
  EXPECT_EQ(nullptr, T->ExternalMemData());
  EXPECT_FALSE(T->Active());
}

TEST(ExternalMemData, ATableThatShowsTheSameRecordsIsNoSourceOfACopy) {
  auto Owner = NewTable(3);
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->SetExternalMemData(Owner.get());
  T->Open();
  // Both tables stand on one store, so replacing the target's rows would delete the very rows to
  // be copied. Either direction is answered with 0.
  EXPECT_EQ(0, T->LoadFromMemTableVx(Owner.get(), 0, lmCopy, {tloOpenOnLoad}));
  EXPECT_EQ(0, Owner->LoadFromDataSet(T.get(), 0, lmCopy, false));
  EXPECT_EQ(3, Owner->RecordCount());
  EXPECT_EQ(3, T->RecordCount());
}

TEST(ExternalMemData, TheTableItselfIsRefusedAndNothingChanges) {
  auto Other = NewTable(1);
  auto T = NewTable(2);
  T->SetExternalMemData(Other.get());
  try {
    T->SetExternalMemData(T.get());
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ("Circular datalinks are not allowed", E.Message());
  }
  // The refusal comes before the earlier link is given up: the table still shows the single row of
  // Other.
  EXPECT_EQ(Other.get(), T->ExternalMemData());
  EXPECT_TRUE(T->Active());
  EXPECT_EQ(1, T->RecordCount());
  // The table's own two rows were kept while the link was set and show again once it is removed.
  T->SetExternalMemData(nullptr);
  EXPECT_EQ(2, T->RecordCount());
}

// ---------------------------------------------------------------------------
// Form streaming

TEST(FormStreaming, TheFormKeepsTheRecordsOfATableWithoutDriverOrExternalStore) {
  auto T = NewTable(3);
  T->SetName("Table1");
  // Closed before writing, so the form does not store the table as active and the copy is opened
  // by hand below.
  T->Close();
  TMemoryStream S;
  WriteComponent(S, T.get());
  S.SetPosition(0);
  auto U = std::make_unique<TMemTableVx>(nullptr);
  ReadComponent(S, U.get());
  U->Open();
  EXPECT_EQ((std::vector<Integer>{1, 2, 3}), Ids(U.get()));

  // With an external store the form keeps none of them.
  auto Shown = NewTable(1);
  auto W = std::make_unique<TMemTableVx>(nullptr);
  AddColumns(W->MemTableData());
  W->SetExternalMemData(Shown.get());
  std::vector<TComponent*> Children;
  W->GetChildren([&](TComponent* C) { Children.push_back(C); }, nullptr);
  EXPECT_TRUE(Children.empty());
  // The list is still empty here, as checked above. The child handed out is the table's data
  // object, and through it the records reach the stream.
  T->GetChildren([&](TComponent* C) { Children.push_back(C); }, nullptr);
  EXPECT_EQ((std::vector<TComponent*>{T->MemTableData()}), Children);
}

TEST(FormStreaming, TheReadersHandlersAreRestoredAlsoWhenReadingFails) {
  auto T = NewTable(2);
  T->Close();
  TMemoryStream S;
  WriteComponent(S, T.get());
  const String Data = Bytes(S);
  TMemoryStream Cut;
  // Without its last six bytes the stream begins to read normally and fails only near its end,
  // when the table may already have put its own handlers into the reader.
  Cut.WriteBuffer(Data.data(), static_cast<Int64>(Data.size() - 6));
  Cut.SetPosition(0);
  auto U = std::make_unique<TMemTableVx>(nullptr);
  TReader R(&Cut, 4096);
  bool Called = false;
  R.SetOnCreateComponent([&](TReader*, TClass, TComponent*&) { Called = true; });
  EXPECT_THROW(R.ReadRootComponent(U.get()), Exception);
  TComponent* C = nullptr;
  // Calls whatever handler the reader holds now. Had the table's own been left in place, this call
  // would not reach the test's lambda.
  R.OnCreateComponent()(&R, nullptr, C);
  EXPECT_TRUE(Called);
}

// A table that is being designed.
struct TDesignedTable : TMemTableVx {
  // The flag is set in the constructor so that it is already on when the stream is read.
  explicit TDesignedTable(TComponent* AOwner) : TMemTableVx(AOwner) { SetDesigning(true); }
};

TEST(DeferredOpen, AStoredActiveTableOpensAfterTheFormLoadedAtDesignTime) {
  auto T = NewTable(2);
  T->Close();
  T->SetActive(false);
  // Active is stored as True.
  TMemoryStream S;
  {
    // The table is open when it is written. It is gone after this block, so the stream alone
    // carries the state and the rows.
    auto Saved = NewTable(2);
    WriteComponent(S, Saved.get());
  }
  S.SetPosition(0);
  auto D = std::make_unique<TDesignedTable>(nullptr);
  ReadComponent(S, D.get());
  EXPECT_FALSE(D->Active());
  // The opening waits in the message queue: the table is still closed after reading and opens when
  // the messages are processed.
  Application()->ProcessMessages();
  EXPECT_TRUE(D->Active());
  EXPECT_EQ(2, D->RecordCount());
  // Opening from code at design time is at once.
  auto E = std::make_unique<TDesignedTable>(nullptr);
  AddColumns(E->MemTableData());
  E->Open();
  EXPECT_TRUE(E->Active());
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// What a form stores of a table comes back, and values left at their
// defaults stay out of the stream.
TEST(MemTableFormStream, PublishedSettingsRoundTripThroughAComponentStream) {
  TMemTableVx Source(nullptr);
  Source.SetName("MemTable1");
  Source.SetCachedUpdates(true);
  Source.SetSortOrder("NAME DESC");
  Source.SetMasterDetailSide(mdsOnSelfAfterProviderVx);
  Source.SetDetailFields("MASTER_ID");
  Source.SetOptions({mtoTextFieldsCaseInsensitive});
  Source.SetFetchAllOnOpen(true);
  Source.SetAggregatesActive(true);
  Source.AutoIncrement()->SetStep(5);
  Source.TreeList()->SetKeyFieldName("ID");
  Source.TreeList()->SetRefParentFieldName("PARENT_ID");
  Source.SetStoreDefs(true);
  Source.FieldDefs()->Add("ID", ftInteger);
  Source.FieldDefs()->Add("NAME", ftString, 20);
  TMemoryStream Stream;
  WriteComponent(Stream, &Source);
  Stream.SetPosition(0);
  TMemTableVx Copy(nullptr);
  ReadComponent(Stream, &Copy);
  EXPECT_TRUE(Copy.CachedUpdates());
  EXPECT_EQ(Copy.SortOrder(), "NAME DESC");
  EXPECT_EQ(Copy.MasterDetailSide(), mdsOnSelfAfterProviderVx);
  EXPECT_EQ(Copy.DetailFields(), "MASTER_ID");
  EXPECT_TRUE(Copy.Options() == TMemTableOptionsVx{mtoTextFieldsCaseInsensitive});
  EXPECT_TRUE(Copy.FetchAllOnOpen());
  EXPECT_TRUE(Copy.AggregatesActive());
  EXPECT_EQ(Copy.AutoIncrement()->Step(), 5);
  EXPECT_EQ(Copy.TreeList()->KeyFieldName(), "ID");
  EXPECT_EQ(Copy.TreeList()->RefParentFieldName(), "PARENT_ID");
  // Stops the test here if the count is wrong, because the next line reads the second definition.
  ASSERT_EQ(Copy.FieldDefs()->Count(), 2);
  EXPECT_EQ(Copy.FieldDefs()->Items(1)->Name(), "NAME");

  // Without StoreDefs the definitions are not written (a change of the
  // definitions sets it; switched off again, they stay out).
  TMemTableVx Plain(nullptr);
  Plain.FieldDefs()->Add("ID", ftInteger);
  EXPECT_TRUE(Plain.StoreDefs());
  // This has to follow the Add, which switches the setting on by itself.
  Plain.SetStoreDefs(false);
  TMemoryStream PlainStream;
  WriteComponent(PlainStream, &Plain);
  PlainStream.SetPosition(0);
  TMemTableVx PlainCopy(nullptr);
  ReadComponent(PlainStream, &PlainCopy);
  EXPECT_EQ(PlainCopy.FieldDefs()->Count(), 0);
  EXPECT_FALSE(PlainCopy.CachedUpdates());
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Declaring CreateDeltaDataSet here makes it public, so the test can call it directly as a driver
// would get it.
struct TDeltaSource : TMemTableVx {
  using TMemTableVx::TMemTableVx;
  using TCustomMemTableVx::CreateDeltaDataSet;
};

// The table a driver collects changes in: open, with the source's
// definitions and cached updates on, and not owned by anything.
TEST(MemTableDelta, TheDeltaTableIsOpenWithTheDefinitionsAndCachedUpdates) {
  TDeltaSource Source(nullptr);
  Source.FieldDefs()->Add("ID", ftInteger);
  Source.FieldDefs()->Add("NAME", ftString, 12);
  // The source is not opened for this; its definitions suffice. The caller owns the result, and
  // having no owner component ensures that it is not freed twice.
  std::unique_ptr<TCustomMemTableVx> Delta = Source.CreateDeltaDataSet();
  ASSERT_NE(Delta, nullptr);
  EXPECT_TRUE(Delta->Active());
  EXPECT_TRUE(Delta->CachedUpdates());
  EXPECT_EQ(Delta->Owner(), nullptr);
  ASSERT_EQ(Delta->FieldCount(), 2);
  EXPECT_EQ(Delta->Fields()->Fields(1)->FieldName(), "NAME");
  EXPECT_EQ(Delta->Fields()->Fields(1)->Size(), 12);
  // The appended row enters the change log at once because cached updates are already on.
  Delta->AppendRecord({1, "one"});
  EXPECT_TRUE(Delta->HasCachedChanges());
}

}  // namespace
}  // namespace vx
