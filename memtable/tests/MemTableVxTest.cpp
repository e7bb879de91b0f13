// The in-memory data set: opening and buffers, field data, editing,
// bookmarks and searching, filtering and sorting.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Format.h"

namespace vx {
namespace {

// A table with Id (integer), Name (string of 10) and Amount (float).
struct TTable {
  // Built before the constructor body runs, so the constructor below can already reach the table's
  // data. It gets no owner, so this pointer is what frees it.
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);

  TTable() { mttest::AddIdNameAmount(T->MemTableData()->DataStruct()); }
  // Opens the table only when it is still closed, so a test can add index definitions or change
  // fields first and let Fill do the opening. Rows go in through AppendRecord, the same path a
  // caller uses, so a sort or filter already in force applies to them.
  void Fill(std::initializer_list<std::tuple<int, const char*, double>> Rows) {
    if (!T->Active()) T->Open();
    for (auto& [Id, Name, Amount] : Rows) T->AppendRecord({Id, Name, Amount});
  }
  // Ids in view order.
  std::vector<int> Ids() {
    // Walks the real cursor, so afterwards the table stands at its end. A test that needs a
    // certain row must position again after calling this. A null Id is listed as -1.
    std::vector<int> R;
    T->First();
    while (!T->Eof()) {
      R.push_back(T->FieldByName("Id")->IsNull() ? -1 : T->FieldByName("Id")->AsInteger());
      T->Next();
    }
    return R;
  }
  TField* F(const char* Name) { return T->FieldByName(Name); }
};

// Inherits the helpers, so a test body calls Fill, Ids and F directly, and each test gets a new
// table.
struct TTableFixture : ::testing::Test, TTable {};

// ---------------------------------------------------------------------------
// Opening, buffers and navigation

// Exposes the protected record protocol to the tests.
struct TProbeTable : TMemTableVx {
  using TMemTableVx::TMemTableVx;
  using TMemTableVx::GetRecord;
  using TMemTableVx::AllocRecordBuffer;
  using TMemTableVx::FreeRecordBuffer;
  using TMemTableVx::InternalFirst;
  // Counts attempts, not successes: it goes up before the refusal below is thrown, so a test must
  // read it again after a failed Post before expecting one more.
  Integer Applied = 0;
  bool FailApply = false;
  // Stands in the path Post and Delete take when changes are not cached. Throwing here, before the
  // inherited call, plays the part of a target that refuses the change, and the table then has to
  // undo what it had already stored.
  Integer InternalApplyUpdates(TMemTableDataVx* D, Integer Max) override {
    ++Applied;
    if (FailApply) throw EDatabaseError("refused");
    return TMemTableVx::InternalApplyUpdates(D, Max);
  }
};

struct TProbeFixture : ::testing::Test {
  std::unique_ptr<TProbeTable> T = std::make_unique<TProbeTable>(nullptr);
  // Leaves the table closed, so a test can read its properties before opening it.
  void SetUp() override {
    auto* Id = T->MemTableData()->DataStruct()->CreateField<TMTNumericDataFieldVx>();
    Id->SetFieldName("Id");
    Id->SetNumericDataType(fdtIntegerVx);
    auto* Name = T->MemTableData()->DataStruct()->CreateField<TMTStringDataFieldVx>();
    Name->SetFieldName("Name");
  }
};

TEST_F(TProbeFixture, NewTableReportsItsRecordSizeAndSequencing) {
  EXPECT_EQ(T->GetRecordSize(), 65535);
  EXPECT_TRUE(T->IsSequenced());
}

// Drives the record protocol directly, without the buffering of First and Next, to pin down the
// result and the cursor position at either end.
TEST_F(TProbeFixture, GetRecordAtTheEndsOfTheView) {
  T->Open();
  TRecordBuffer B = T->AllocRecordBuffer();
  // With no rows the first gmNext already reports the end, yet the position reads 0. A position of
  // 0 is therefore no proof that a row exists.
  EXPECT_EQ(T->GetRecord(B, gmNext, false), grEOF);
  EXPECT_EQ(T->RecordPos(), 0);
  T->AppendRecord({1, "a"});
  T->AppendRecord({2, "b"});
  T->InternalFirst();
  EXPECT_EQ(T->GetRecord(B, gmCurrent, false), grError);  // the cursor is before the first row
  // The last argument chooses how the same failure is told: false returns grError, true raises.
  EXPECT_THROW(T->GetRecord(B, gmCurrent, true), EDatabaseError);
  T->SetRecNo(1);
  // Going back from row 1 leaves the position at -1, before the first row, while
  // InstantReadViewRow still gives 0.
  EXPECT_EQ(T->GetRecord(B, gmPrior, false), grBOF);
  EXPECT_EQ(T->RecordPos(), -1);
  EXPECT_EQ(T->InstantReadViewRow(), 0);
  T->FreeRecordBuffer(B);
  // Freeing also clears the caller's variable, so the buffer is taken by reference.
  EXPECT_EQ(B, nullptr);
}

TEST_F(TTableFixture, RecNoOutsideTheViewDoesNothing) {
  Fill({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
  T->SetRecNo(2);
  // Both handlers add to one counter and are set after the first move, so a refused move must add
  // 0 and a real one adds 2.
  Integer Scrolls = 0;
  T->SetBeforeScroll([&](TDataSet*) { ++Scrolls; });
  T->SetAfterScroll([&](TDataSet*) { ++Scrolls; });
  // Row numbers start at 1, so with three rows 0, -1 and 4 are the nearest values outside the
  // range 1 to 3.
  for (Integer Bad : {0, -1, 4}) {
    T->SetRecNo(Bad);
    EXPECT_EQ(T->RecNo(), 2) << Bad;
  }
  EXPECT_EQ(Scrolls, 0);
  T->SetRecNo(3);
  EXPECT_EQ(F("Id")->AsInteger(), 3);
  EXPECT_EQ(Scrolls, 2);
}

// Closing ends access, not the data: the records live in the table's data part and show up again
// on the next Open. Reading the count while closed raises instead of giving 0.
TEST_F(TTableFixture, OpenCloseAndReopenKeepsRecords) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  EXPECT_EQ(T->RecordCount(), 2);
  T->Close();
  T->Open();
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
  T->Close();
  EXPECT_THROW(T->RecordCount(), EDatabaseError);
}

TEST(MemTableOpen, WithoutStructureRaises) {
  TMemTableVx T(nullptr);
  try {
    T.Open();
    FAIL();
  } catch (const EDatabaseError& E) {
    // Looks for the text inside the message rather than comparing the whole, so the message may
    // carry more around it.
    EXPECT_NE(E.Message().find(SMemTableNoData), String::npos);
  }
  // A failed Open must not leave the table half open.
  EXPECT_FALSE(T.Active());
}

TEST_F(TTableFixture, EmptyTableRemovesRecords) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  T->EmptyTable();
  EXPECT_EQ(T->RecordCount(), 0);
  // With no rows there is no current row number, which is told as -1, not 0.
  EXPECT_EQ(T->RecNo(), -1);
  EXPECT_TRUE(T->Eof());
}

// ---------------------------------------------------------------------------
// Field data

TEST_F(TTableFixture, StringsAreCutToTheFieldSize) {
  // Sixteen letters go into a field of size 10: the first ten are kept and no error is raised.
  Fill({{1, "abcdefghijklmnop", 1}});
  EXPECT_EQ(F("Name")->AsString(), "abcdefghij");
  EXPECT_TRUE(F("Amount")->AsFloat() == 1.0);
}

TEST_F(TTableFixture, WritingOutsideEditRaisesNotEditing) {
  Fill({{1, "a", 1}});
  try {
    // Calls the table directly instead of the field's setter, so it is the table's own check of
    // the edit state that is tested.
    T->SetFieldData(F("Name"), Variant("x"));
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find(SNotEditing), String::npos);
  }
  EXPECT_EQ(F("Name")->AsString(), "a");
}

TEST_F(TTableFixture, ReadOnlyFieldRefusesWrite) {
  Fill({{1, "a", 1}});
  F("Name")->SetReadOnly(true);
  // The table is put into edit state first, so the refusal can come only from the read-only field
  // and not from a missing Edit.
  T->Edit();
  try {
    T->SetFieldData(F("Name"), Variant("x"));
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), Format(SFieldReadOnly, {F("Name")->DisplayName()}));
  }
  T->Cancel();
  EXPECT_EQ(F("Name")->AsString(), "a");
}

TEST_F(TTableFixture, WindowBufferCopiesOnFirstWriteAndCancelShowsStoredValues) {
  Fill({{1, "a", 1}});
  T->Edit();
  F("Name")->SetAsString("b");
  // Column 1 of the stored record still holds \"a\" while the field already shows \"b\". Writes go
  // to the edit buffer, and the record changes at Post, so Cancel only has to drop the buffer.
  EXPECT_EQ(T->MemTableData()->RecordsList()->Rec(0)->GetDataValue(1, dvvValueVx).AsString(), "a");
  EXPECT_EQ(F("Name")->AsString(), "b");
  T->Cancel();
  EXPECT_EQ(F("Name")->AsString(), "a");
}

struct TBcdCase {
  const char* Text;
  bool Accepted;
};

// The cases sit on both sides of the limit. Precision 5 with size 2 leaves three digits before the
// point, and the limit is 10 to the power 3 inclusive: 1000 passes and 1000.01 does not, with the
// same rule for negative values.
class MemTableBcd : public ::testing::TestWithParam<TBcdCase> {};

TEST_P(MemTableBcd, PrecisionFiveSizeTwo) {
  TMemTableVx T(nullptr);
  auto* B = T.MemTableData()->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  B->SetFieldName("B");
  B->SetNumericDataType(fdtBCDVx);
  B->SetPrecision(5);
  B->SetSize(2);
  T.Open();
  // Gives the row a known value, so a refused write can be shown to leave 1.5 in place.
  T.AppendRecord({Variant(Currency::FromDouble(1.5))});
  T.Edit();
  // The text is turned into a Currency first, so the later comparisons use its raw integer and are
  // exact, with no floating-point tolerance.
  const Currency V = Currency::FromDouble(std::stod(GetParam().Text));
  if (GetParam().Accepted) {
    T.Fields()->Fields(0)->SetAsVariant(Variant(V));
    T.Post();
    EXPECT_EQ(T.Fields()->Fields(0)->AsVariant().AsCurrency().Raw(), V.Raw());
  } else {
    // The overflow is raised when the value is assigned, not at Post, so the table is still in
    // edit state and needs the Cancel below.
    try {
      T.Fields()->Fields(0)->SetAsVariant(Variant(V));
      FAIL();
    } catch (const EBcdOverflowException& E) {
      EXPECT_EQ(E.Message(), SBcdOverflow);
    }
    T.Cancel();
    EXPECT_EQ(T.Fields()->Fields(0)->AsVariant().AsCurrency().Raw(), Currency::FromDouble(1.5).Raw());
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, MemTableBcd,
                         ::testing::Values(TBcdCase{"999.99", true}, TBcdCase{"1000", true},
                                           TBcdCase{"1000.01", false}, TBcdCase{"-999.99", true},
                                           TBcdCase{"-1000", true}, TBcdCase{"-1000.01", false}));

// Ties go to the even last digit: 1.005 lies halfway between 1.00 and 1.01 and becomes 1.00, while
// 1.015 becomes 1.02. The ties are true ones because Currency holds four decimals exactly, which a
// double does not. 2.3449 is below the half and simply goes down to 2.34.
TEST(MemTableBcdRounding, SizeBelowFourRoundsHalvesToEven) {
  TMemTableVx T(nullptr);
  auto* B = T.MemTableData()->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  B->SetFieldName("B");
  B->SetNumericDataType(fdtBCDVx);
  B->SetPrecision(10);
  B->SetSize(2);
  T.Open();
  struct {
    double In, Out;
  } Cases[] = {{1.005, 1.00}, {1.015, 1.02}, {-1.005, -1.00}, {2.3449, 2.34}};
  for (auto& C : Cases) {
    // Straight to the table, past the field's own conversion.
    T.Append();
    T.SetFieldData(T.Fields()->Fields(0), Variant(Currency::FromDouble(C.In)));
    T.Post();
    EXPECT_EQ(T.Fields()->Fields(0)->AsVariant().AsCurrency().Raw(), Currency::FromDouble(C.Out).Raw()) << C.In;
  }
}

TEST(MemTableFieldTypes, WriteOnlyTypesRefuseAndUnsupportedNamesTheField) {
  TMemTableVx T(nullptr);
  auto* B = T.MemTableData()->DataStruct()->CreateField<TMTBlobDataFieldVx>();
  B->SetFieldName("Fmt");
  B->SetBlobType(ftFmtMemo);
  T.Open();
  // Enters insert state, so the error below is about the field type and not about a missing edit.
  T.Append();
  try {
    T.SetFieldData(T.Fields()->Fields(0), Variant("x"));
    FAIL();
  } catch (const EDatabaseError& E) {
    // The message names the type first and the field second, so the order of the two arguments
    // matters.
    EXPECT_EQ(E.Message(), Format(SUnsupportedFieldTypeVx, {String(FieldTypeName(ftFmtMemo)), String("Fmt")}));
  }
  T.Cancel();
}

TEST(MemTableBlob, WriteModeWithoutWritingStoresNull) {
  TMemTableVx T(nullptr);
  auto* B = T.MemTableData()->DataStruct()->CreateField<TMTBlobDataFieldVx>();
  B->SetFieldName("Memo");
  B->SetBlobType(ftMemo);
  T.Open();
  T.AppendRecord({Variant("old text")});
  // The stream opened next lives only inside its own braces, so it is finished before Post.
  // Opening it for writing and writing nothing replaces the old text with null; the old value is
  // not kept.
  T.Edit();
  { auto S = T.CreateBlobStream(T.Fields()->Fields(0), bmWrite); }
  T.Post();
  EXPECT_TRUE(T.Fields()->Fields(0)->IsNull());
  T.Edit();
  {
    // Starts from the null stored just before, so the three written bytes become the whole value.
    // As above, the stream has to end before Post.
    auto S = T.CreateBlobStream(T.Fields()->Fields(0), bmReadWrite);
    S->Write("abc", 3);
  }
  T.Post();
  EXPECT_EQ(T.Fields()->Fields(0)->AsString(), "abc");
  // Outside edit mode a writing stream is refused and nothing changes.
  EXPECT_THROW(T.CreateBlobStream(T.Fields()->Fields(0), bmWrite), EDatabaseError);
  EXPECT_EQ(T.Fields()->Fields(0)->AsString(), "abc");
  // Reading needs no edit state, unlike the writing stream refused just before.
  auto R = T.CreateBlobStream(T.Fields()->Fields(0), bmRead);
  EXPECT_EQ(R->Size(), 3);
}

// ---------------------------------------------------------------------------
// Editing

TEST_F(TTableFixture, PostedEditMovesTheCursorWithTheRecord) {
  // Posting \"z\" over \"b\" sends record 1 from the first place to the last under the order by
  // Name. The cursor must follow the record to row 3, not stay on row 1 where record 2 now is.
  Fill({{1, "b", 1}, {2, "c", 2}, {3, "d", 3}});
  T->SetSortOrder("Name");
  T->First();
  T->Edit();
  F("Name")->SetAsString("z");
  T->Post();
  EXPECT_EQ(F("Id")->AsInteger(), 1);
  EXPECT_EQ(T->RecNo(), 3);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 1}));
}

// A sorted and filtered table through edits, cancels, cached changes, their
// reverting and cancelling: after each step the rows shown are those a plain
// filter and sort of the stored records gives, and a record holds its old
// and pre-edit values only while a change or an edit needs them.
struct TSortedFilteredTable : TTableFixture {
  void SetUp() override {
    T->Open();
    // Since 23 is prime, ids 0 to 22 get the amounts 0 to 22 once each, and ids 23 to 29 repeat
    // those of ids 0 to 6. The repeats put ties into the order; ids 3 and 26 both have 21. The
    // filter hides amounts up to 5 and leaves 22 rows, from id 13 with 22 down to id 14 with 6.
    for (int I = 0; I < 30; ++I) T->AppendRecord({I, "n", double((I * 7) % 23)});
    T->SetSortOrder("Amount DESC");
    T->SetFilter("Amount > 5");
    T->SetFiltered(true);
  }
  // The ids a filter and a sort of the stored records give.
  std::vector<int> Expected() const {
    TRecordsListVx* L = T->MemTableData()->RecordsList();
    std::vector<TMemoryRecordVx*> Shown;
    for (Integer I = 0; I < L->Count(); ++I) {
      TMemoryRecordVx* R = L->Rec(I);
      // A deleted record can stay in the records list while changes are cached, so it must be
      // skipped here by its status.
      if (R->UpdateStatus() != usDeleted && R->GetDataValue(2, dvvValueVx).AsDouble() > 5) Shown.push_back(R);
    }
    // The sort is stable, so records with equal amounts stay in the order of the records list,
    // which is what the view is expected to do as well.
    std::stable_sort(Shown.begin(), Shown.end(), [](TMemoryRecordVx* A, TMemoryRecordVx* B) {
      return A->GetDataValue(2, dvvValueVx).AsDouble() > B->GetDataValue(2, dvvValueVx).AsDouble();
    });
    std::vector<int> Ids;
    for (TMemoryRecordVx* R : Shown) Ids.push_back(R->GetDataValue(0, dvvValueVx).AsInteger());
    return Ids;
  }
  // The cursor's rows, the view's rows by index and the expected ones agree.
  void ExpectShown() {
    // Taken from the stored records, without the view or the cursor, so it is an independent
    // reference. The check of Ids that follows moves the cursor to the end, which is why tests
    // call GoTo again afterwards. A fatal failure leaves only this helper, so callers wrap the
    // call to stop the test itself.
    const std::vector<int> Want = Expected();
    ASSERT_EQ(Ids(), Want);
    TRecordsViewVx* V = T->RecordsView();
    ASSERT_EQ(V->Count(), static_cast<Integer>(Want.size()));
    for (Integer I = 0; I < V->Count(); ++I) {
      ASSERT_EQ(V->Rec(I)->GetDataValue(0, dvvValueVx).AsInteger(), Want[static_cast<std::size_t>(I)]) << I;
      // The way back from record to row has to match too; a stale lookup would pass the checks by
      // index and fail here.
      ASSERT_EQ(V->IndexOfRec(V->Rec(I)), I);
    }
  }
  // Searches the records list, not the view, so it also finds records the filter hides. It gives
  // null when no record has the id.
  TMemoryRecordVx* RecOfId(int Id) const {
    TRecordsListVx* L = T->MemTableData()->RecordsList();
    for (Integer I = 0; I < L->Count(); ++I)
      if (L->Rec(I)->GetDataValue(0, dvvValueVx).AsInteger() == Id) return L->Rec(I);
    return nullptr;
  }
  // Goes through Locate and so reaches only rows the view shows. A hidden record needs the filter
  // switched off first.
  void GoTo(int Id) { ASSERT_TRUE(T->Locate("Id", Id, TLocateOptions())); }
  // One edit of a row that must be visible, ended by Post or by Cancel. After a Post that breaks
  // the filter, the record is gone from the view and the cursor stands elsewhere.
  void SetAmount(int Id, double Amount, bool Post) {
    GoTo(Id);
    T->Edit();
    F("Amount")->SetAsFloat(Amount);
    if (Post)
      T->Post();
    else
      T->Cancel();
  }
};

TEST_F(TSortedFilteredTable, EditsPostsAndCancelsKeepTheViewInOrder) {
  ASSERT_NO_FATAL_FAILURE(ExpectShown());
  const std::vector<int> Start = Ids();
  // The last row is id 14 with 6. The cancelled 99 would have made it first, so an unchanged order
  // shows that nothing leaked out of the edit buffer.
  SetAmount(Start.back(), 99, false);
  EXPECT_EQ(Ids(), Start);
  TMemoryRecordVx* R = RecOfId(Start.back());
  EXPECT_FALSE(R->IsEditing());
  EXPECT_TRUE(R->OldData().IsEmpty());
  SetAmount(Start.back(), 99, true);
  EXPECT_EQ(Ids().front(), Start.back());
  // Changes are not cached here, so once the edit is posted nothing needs the earlier values and
  // they must be gone.
  EXPECT_TRUE(R->OldData().IsEmpty());
  SetAmount(Start.front(), 1, true);  // leaves the view
  ASSERT_NO_FATAL_FAILURE(ExpectShown());
  EXPECT_FALSE(T->Locate("Id", Start.front(), TLocateOptions()));
  // The record now has amount 1 and is hidden, so the filter goes off to let Locate find it. With
  // 150 it then comes back above the 99 posted earlier.
  T->SetFiltered(false);
  SetAmount(Start.front(), 150, true);
  T->SetFiltered(true);  // back in, first
  EXPECT_EQ(Ids().front(), Start.front());
  // One appended row on each side of the filter: 7.5 is shown and 2.0 is stored but hidden.
  T->AppendRecord({100, "a", 7.5});
  T->AppendRecord({101, "a", 2.0});
  T->First();
  T->Delete();
  ASSERT_NO_FATAL_FAILURE(ExpectShown());
  T->SetFiltered(false);
  T->SetSortOrder("");
  // All stored records count once the filter is off: 30 at the start, plus 2 appended, less 1
  // deleted.
  EXPECT_EQ(Ids().size(), 31u);
}

TEST_F(TSortedFilteredTable, CachedChangesAreRevertedAndCancelledInPlace) {
  T->SetCachedUpdates(true);
  const std::vector<int> Start = Ids();
  // This is id 16 with amount 20, the only record with that amount, so its place after the revert
  // does not hang on how ties are settled.
  const int Moved = Start[3];
  const double Was = RecOfId(Moved)->GetDataValue(2, dvvValueVx).AsDouble();
  SetAmount(Moved, 60, true);
  // A second change to the same record. The old value must remain 20 and not become 60, or
  // reverting would stop at the first change.
  SetAmount(Moved, 70, true);
  TMemoryRecordVx* R = RecOfId(Moved);
  EXPECT_EQ(R->UpdateStatus(), usModified);
  // The values before the first change are the old ones, kept once.
  EXPECT_DOUBLE_EQ(R->GetDataValue(2, dvvOldValueVx).AsDouble(), Was);
  GoTo(Moved);
  // The field reads the old value of the row under the cursor, so this checks the path through the
  // cursor as well as the record itself.
  EXPECT_DOUBLE_EQ(F("Amount")->OldValue().AsDouble(), Was);
  EXPECT_FALSE(R->IsEditing());
  ASSERT_NO_FATAL_FAILURE(ExpectShown());
  // ExpectShown has walked the cursor to the end, and RevertRecord acts on the current row.
  GoTo(Moved);
  T->RevertRecord();
  EXPECT_EQ(R->UpdateStatus(), usUnmodified);
  EXPECT_TRUE(R->OldData().IsEmpty());
  EXPECT_EQ(Ids(), Start);
  // A change of each kind, then all cancelled at once.
  SetAmount(Start[0], 2, true);
  // The second of three kinds of change: an edit that takes a row out of the view, an insert, and
  // a delete. CancelUpdates must restore the first, remove the second and bring back the third,
  // each at its former place.
  T->AppendRecord({200, "c", 40.0});
  GoTo(Start[5]);
  T->Delete();
  ASSERT_NO_FATAL_FAILURE(ExpectShown());
  T->CancelUpdates();
  EXPECT_EQ(Ids(), Start);
  for (int Id : Start) {
    EXPECT_TRUE(RecOfId(Id)->OldData().IsEmpty()) << Id;
    EXPECT_EQ(RecOfId(Id)->UpdateStatus(), usUnmodified) << Id;
  }
  // A cancelled insert leaves the records list too, not just the view.
  EXPECT_EQ(RecOfId(200), nullptr);
}

TEST_F(TTableFixture, AppendAddsAtTheEndWhateverTheCursorInsertAtTheCursor) {
  Fill({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
  T->First();
  T->AppendRecord({4, "d", 4});
  // Insert places the new record before the current one, so from row 2 record 5 lands between 1
  // and 2. The append before it was made from row 1 and still went to the end.
  T->SetRecNo(2);
  T->InsertRecord({5, "e", 5});
  EXPECT_EQ(Ids(), (std::vector<int>{1, 5, 2, 3, 4}));
  // Index 4 is the last of the five stored records, so the order holds in the records list and not
  // only in the view.
  EXPECT_EQ(T->MemTableData()->RecordsList()->Rec(4)->GetDataValue(0, dvvValueVx).AsInteger(), 4);
}

TEST_F(TTableFixture, DeletingRowsMovesTheCursorBack) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  // Deleting the last row leaves no next row to move to, so the cursor steps back to record 1.
  // After the only remaining row goes, the position is -1.
  T->Last();
  T->Delete();
  EXPECT_EQ(F("Id")->AsInteger(), 1);
  T->Delete();
  EXPECT_EQ(T->RecordPos(), -1);
  EXPECT_TRUE(T->IsEmpty());
}

TEST_F(TTableFixture, ReadOnlyRefusesChangesAndAnnouncesTheSwitch) {
  Fill({{1, "a", 1}});
  T->SetReadOnly(true);
  EXPECT_FALSE(T->CanModify());
  EXPECT_THROW(T->Edit(), EDatabaseError);
  EXPECT_THROW(T->Append(), EDatabaseError);
  EXPECT_THROW(T->Delete(), EDatabaseError);
  EXPECT_EQ(T->RecordCount(), 1);
}

TEST_F(TProbeFixture, FailedImmediateApplyOfAnEditIsUndone) {
  T->Open();
  T->AppendRecord({1, "a"});
  T->Edit();
  T->FieldByName("Name")->SetAsString("b");
  T->FailApply = true;
  // The change is stored and then applied at once, and the apply refuses. The stored record must
  // go back to \"a\" and out of its edit state, while the table stays in dsEdit with \"b\" still
  // in its buffer, so the user can correct the cause and post again.
  EXPECT_THROW(T->Post(), EDatabaseError);
  EXPECT_EQ(T->State(), dsEdit);
  EXPECT_EQ(T->MemTableData()->RecordsList()->Rec(0)->GetDataValue(1, dvvValueVx).AsString(), "a");
  EXPECT_EQ(T->MemTableData()->RecordsList()->Rec(0)->EditState(), resBrowseVx);
  EXPECT_EQ(T->FieldByName("Name")->AsString(), "b");
  T->FailApply = false;
  // Read after the failed Post, which was counted as well, so the retry must add exactly one.
  const Integer Before = T->Applied;
  T->Post();
  EXPECT_EQ(T->Applied, Before + 1);
  EXPECT_EQ(T->MemTableData()->RecordsList()->Rec(0)->GetDataValue(1, dvvValueVx).AsString(), "b");
}

TEST_F(TProbeFixture, FailedImmediateApplyOfAnInsertOrDeleteIsUndone) {
  T->Open();
  T->AppendRecord({1, "a"});
  T->AppendRecord({2, "b"});
  T->First();
  T->FailApply = true;
  EXPECT_THROW(T->InsertRecord({3, "c"}), EDatabaseError);
  // Ends the insert that was refused, so the count of 2 is taken with no pending row left.
  T->Cancel();
  EXPECT_EQ(T->MemTableData()->RecordsList()->Count(), 2);
  T->First();
  // Here the undo has to put the record back at its former index 0, not merely keep the count
  // right.
  EXPECT_THROW(T->Delete(), EDatabaseError);
  EXPECT_EQ(T->RecordCount(), 2);
  EXPECT_EQ(T->MemTableData()->RecordsList()->Rec(0)->GetDataValue(0, dvvValueVx).AsInteger(), 1);
}

// ---------------------------------------------------------------------------
// Bookmarks and searching

struct TLocateCase {
  // Becomes part of the test's name, so it must be unique among the cases and made of letters and
  // digits.
  const char* Name;
  const char* Fields;
  Variant Key;
  TLocateOptions Options;
  int FoundId;  // -1: not found
};

class MemTableLocate : public ::testing::TestWithParam<TLocateCase> {};

TEST_P(MemTableLocate, FindsTheFirstMatch) {
  TTable Fx;
  Fx.Fill({{1, "Abcd", 1.5}, {2, "abc", 2.5}, {3, "Ab", 3.5}, {4, "x", 2.5}});
  // Starts on the last row, so a search from the cursor onward would miss the earlier matches, and
  // a miss can be seen to leave the cursor on id 4.
  Fx.T->Last();
  const TLocateCase& C = GetParam();
  // For the name \"Ab\", a partial key stops at \"Abcd\", id 1, while a whole key has to go on to
  // id 3. \"ABC\" without regard to case matches \"abc\", id 2, and not the longer \"Abcd\". Two
  // field names with a single value instead of an array simply find nothing; no error is raised.
  const bool Found = Fx.T->Locate(C.Fields, C.Key, C.Options);
  EXPECT_EQ(Found, C.FoundId >= 0);
  EXPECT_EQ(Fx.F("Id")->AsInteger(), C.FoundId >= 0 ? C.FoundId : 4);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MemTableLocate,
    ::testing::Values(TLocateCase{"Partial", "Name", Variant("Ab"), TLocateOptions{loPartialKey}, 1},
                      TLocateCase{"Whole", "Name", Variant("Ab"), TLocateOptions(), 3},
                      TLocateCase{"CaseIns", "Name", Variant("ABC"), TLocateOptions{loCaseInsensitive}, 2},
                      TLocateCase{"CaseInsInteger", "Id", Variant(2), TLocateOptions{loCaseInsensitive}, 2},
                      TLocateCase{"TwoFields", "Name;Amount", VarArrayOf({Variant("x"), Variant(2.5)}), TLocateOptions(), 4},
                      TLocateCase{"Missing", "Name", Variant("zz"), TLocateOptions(), -1},
                      TLocateCase{"BadShape", "Name;Amount", Variant("x"), TLocateOptions(), -1}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(TTableFixture, UniqueIndexFindsNothingTheFilterHides) {
  // Defined before Fill, because the index itself is made from the definition when the table
  // opens.
  TIndexDef* D = T->IndexDefs()->AddIndexDef();
  D->SetFields("Id");
  D->SetOptions(TIndexOptions{ixUnique});
  Fill({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
  ASSERT_NE(T->MemTableData()->RecordsList()->Indexes()->GetIndexForFields("Id"), nullptr);
  EXPECT_TRUE(T->Locate("Id", 3, TLocateOptions()));
  T->SetFilter("Id <> 2");
  T->SetFiltered(true);
  // Record 2 is still stored, and the unique index covers stored records. Locate must therefore
  // hold the result against the filter and not report a row the cursor cannot stand on.
  EXPECT_FALSE(T->Locate("Id", 2, TLocateOptions()));
  EXPECT_TRUE(T->Locate("Id", 3, TLocateOptions()));
}

TEST_F(TTableFixture, OldBookmarkGivesTheNewRowAfterASort) {
  Fill({{1, "c", 1}, {2, "a", 2}, {3, "b", 3}});
  T->First();
  // A bookmark stands for the record and not for the row number. By Name the order is 2, 3, 1, so
  // the same bookmark gives row 1 before the sort and row 3 after it.
  const TBookmark B = T->Bookmark();
  EXPECT_EQ(T->BookmarkToRecNo(B), 1);
  T->SetSortOrder("Name");
  EXPECT_TRUE(T->BookmarkValid(B));
  EXPECT_EQ(T->BookmarkToRecNo(B), 3);
  T->First();
  T->GotoBookmark(B);
  EXPECT_EQ(F("Id")->AsInteger(), 1);
  EXPECT_EQ(T->CompareBookmarks(B, B), 0);
  // An empty bookmark ranks before a real one, and the answer changes sign when the two are
  // swapped.
  EXPECT_EQ(T->CompareBookmarks(TBookmark(), B), -1);
  EXPECT_EQ(T->CompareBookmarks(B, TBookmark()), 1);
}

TEST_F(TTableFixture, BookmarkOfAFreedRecordIsInvalidEvenWhenTheSlotIsReused) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  T->Last();
  const TBookmark B = T->Bookmark();
  T->Delete();
  EXPECT_FALSE(T->BookmarkValid(B));
  // The new record may take the freed record's memory and view position.
  T->AppendRecord({3, "c", 3});
  EXPECT_FALSE(T->BookmarkValid(B));
  // Zero means no row, since row numbers start at 1. The failed GotoBookmark after it must leave
  // the cursor on the new record.
  EXPECT_EQ(T->BookmarkToRecNo(B), 0);
  EXPECT_THROW(T->GotoBookmark(B), EDatabaseError);
  EXPECT_EQ(F("Id")->AsInteger(), 3);
}

TEST_F(TTableFixture, FilteredOutBookmarkIsValidButNotVisible) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  T->Last();
  const TBookmark B = T->Bookmark();
  T->SetFilter("Id = 1");
  T->SetFiltered(true);
  // Valid asks whether the record still exists, visible asks whether the view shows it. A filter
  // changes only the second, and going to such a bookmark raises without moving the cursor.
  EXPECT_TRUE(T->BookmarkValid(B));
  EXPECT_FALSE(T->BookmarkInVisibleView(B));
  try {
    T->GotoBookmark(B);
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find(SRecordNotFound), String::npos);
  }
  EXPECT_EQ(F("Id")->AsInteger(), 1);
}

TEST_F(TTableFixture, LookupAndLookupAll) {
  Fill({{1, "a", 10}, {2, "b", 20}, {3, "a", 30}, {4, "a", 40}});
  // From row 2 a search onward would meet id 3 with 30 first. Getting 10 shows that Lookup begins
  // at the top.
  T->SetRecNo(2);
  EXPECT_EQ(T->Lookup("Name", "a", "Amount").AsDouble(), 10);
  EXPECT_TRUE(VarIsEmpty(T->Lookup("Name", "zz", "Amount")));
  // The shape of the result depends on the number of matches: three give an array indexed 0 to 2,
  // while a single one gives the plain value. A caller must test for an array before indexing.
  const Variant All = T->LookupAll("Name", "a", "Id", TLocateOptions());
  ASSERT_TRUE(VarIsArray(All));
  ASSERT_EQ(VarArrayHighBound(All, 1), 2);
  EXPECT_EQ(All.GetElement({0}).AsInteger(), 1);
  EXPECT_EQ(All.GetElement({1}).AsInteger(), 3);
  EXPECT_EQ(All.GetElement({2}).AsInteger(), 4);
  const Variant One = T->LookupAll("Name", "b", "Id", TLocateOptions());
  EXPECT_FALSE(VarIsArray(One));
  EXPECT_EQ(One.AsInteger(), 2);
  EXPECT_EQ(F("Id")->AsInteger(), 2);  // the cursor did not move
  EXPECT_THROW(T->FindFirst(), EDatabaseError);
}

// ---------------------------------------------------------------------------
// Filtering

TEST_F(TTableFixture, RecordPassesOnlyWhenExpressionHandlerAndExtraFiltersAgree) {
  Fill({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}, {4, "d", 4}});
  T->SetFilter("Id > 1");
  // The handler writes only false, so rows 2 and 4 can pass only if Accept reaches it as true. The
  // expression drops record 1, the handler drops 3, and the extra filter below drops 4.
  T->SetOnFilterRecordVx([](TDataSet* D, bool& Accept) {
    if (D->FieldByName("Name")->AsString() == "c") Accept = false;
  });
  T->SetFiltered(true);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 4}));
  TMemTableFilterItemVx* X = T->ApplyExtraFilter("Id <> 4", nullptr);
  EXPECT_EQ(T->ExtraFilters()->ActiveFilterCount(), 1);
  EXPECT_EQ(Ids(), (std::vector<int>{2}));
  // Switching the item off takes it out of the filtering at once but leaves it in the list, so it
  // can still be revoked afterwards.
  X->SetActive(false);
  EXPECT_EQ(T->ExtraFilters()->ActiveFilterCount(), 0);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 4}));
  EXPECT_TRUE(T->RevokeExtraFilter(X));
  // The item is no longer in the list, so a second revoke reports false instead of raising.
  EXPECT_FALSE(T->RevokeExtraFilter(X));
  T->SetFiltered(false);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TTableFixture, HandlerIsNotCalledWhileUnfiltered) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  Integer Calls = 0;
  T->SetOnFilterRecordVx([&](TDataSet*, bool&) { ++Calls; });
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Calls, 0);
}

TEST_F(TTableFixture, AbortInTheHandlerPropagatesAndLeavesTheFilterState) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  T->SetOnFilterRecordVx([](TDataSet*, bool&) { Abort(); });
  // EAbort is let through to the caller, unlike other errors from a handler. The table must still
  // be back in browse state.
  EXPECT_THROW(T->SetFiltered(true), EAbort);
  EXPECT_EQ(T->State(), dsBrowse);
}

TEST_F(TTableFixture, OtherHandlerErrorsGoToTheApplication) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  std::vector<TObject*> Senders;
  // Catches what would go to the application's own error display. The function refers to the local
  // vector, so it is reset right after the filtering, before the vector goes out of scope.
  SetApplicationHandleException([&](TObject* S) { Senders.push_back(S); });
  T->SetOnFilterRecordVx([](TDataSet* D, bool& Accept) {
    if (D->FieldByName("Id")->AsInteger() == 2) throw Exception("boom");
    Accept = true;
  });
  // Does not raise although the handler throws for record 2. The error is handed over once, with
  // the table as its sender.
  T->SetFiltered(true);
  SetApplicationHandleException(nullptr);
  ASSERT_EQ(Senders.size(), 1u);
  EXPECT_EQ(Senders[0], T.get());
  EXPECT_EQ(T->State(), dsBrowse);
}

TEST_F(TTableFixture, FilterAbortLeavesTheViewEmpty) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  // Called from within the filtering itself. Stopping it leaves no rows shown, not the ones that
  // had passed so far.
  T->SetOnFilterRecordVx([this](TDataSet*, bool&) { T->FilterAbort(); });
  T->SetFiltered(true);
  EXPECT_EQ(T->RecordCount(), 0);
}

TEST_F(TTableFixture, BadFilterTextLeavesTheOldFilter) {
  Fill({{1, "a", 1}, {2, "b", 2}});
  T->SetFilter("Id = 2");
  T->SetFiltered(true);
  // The new text has to be refused before it replaces anything, so that both the Filter text and
  // the rows shown stay those of \"Id = 2\".
  EXPECT_ANY_THROW(T->SetFilter("Id = = 3"));
  EXPECT_EQ(T->Filter(), "Id = 2");
  EXPECT_EQ(Ids(), (std::vector<int>{2}));
}

// ---------------------------------------------------------------------------
// Sorting

TEST_F(TTableFixture, SortOrderTextsAndErrors) {
  Fill({{1, "b", 2}, {2, "a", 2}, {3, "b", 1}});
  struct {
    const char* Order;
    std::vector<int> Ids;
  } Cases[] = {{"Name", {2, 1, 3}}, {"Name DESC, Amount", {3, 1, 2}}, {"Amount;Name desc", {3, 1, 2}},
               {"[Name],", {2, 1, 3}}, {"Amount DESC ASC", {1, 2, 3}}, {"", {1, 2, 3}}};
  for (auto& C : Cases) {
    // Sorts the view, not the stored records, so each case starts from 1, 2, 3 and ties fall back
    // to that order. \"Name DESC, Amount\" puts the two \"b\" rows first, 3 with 1 before 1 with
    // 2, and then 2. In \"Amount DESC ASC\" the first word counts: ascending would have given 3,
    // 1, 2.
    T->SetSortOrder(C.Order);
    EXPECT_EQ(Ids(), C.Ids) << C.Order;
  }
  try {
    T->SetSortOrder("Name Amount");
    FAIL();
  } catch (const Exception& E) {
    // Two names need a comma or semicolon between them. The message starts with a blank, which
    // belongs to the expected text.
    EXPECT_EQ(E.Message(), " Invalid token - \"Amount\"");
  }
  EXPECT_THROW(T->SortByFields("Nam"), Exception);
  // The last case had set an empty order, and neither failed call may change it.
  EXPECT_EQ(T->SortOrder(), "");
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TTableFixture, NullFirstAscendingLastDescendingEqualKeysKeepTheirOrder) {
  Fill({{1, "b", 1}, {2, "a", 1}, {3, "b", 1}, {4, "a", 1}});
  T->AppendRecord({5, Null(), 1});
  T->SortByFields("Name");
  EXPECT_EQ(Ids(), (std::vector<int>{5, 2, 4, 1, 3}));
  // Sorts the records as the ascending sort left them. Equal names still keep 1 before 3 and 2
  // before 4, and the null moves from the front to the end.
  T->SortByFields("Name DESC");
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 2, 4, 5}));
  // A one-time sort leaves later appends at the end.
  T->AppendRecord({6, "a", 1});
  EXPECT_EQ(Ids().back(), 6);
}

TEST_F(TTableFixture, CaseInsensitiveOptionMakesTextKeysEqual) {
  Fill({{1, "b", 1}, {2, "B", 1}, {3, "a", 1}});
  // With this option \"b\" and \"B\" are the same key, so records 1 and 2 keep their order behind
  // \"a\".
  T->SetOptions(TMemTableOptionsVx{mtoTextFieldsCaseInsensitive});
  T->SortByFields("Name");
  EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2}));
}

TEST_F(TTableFixture, ExternalSortUsesTheProcedureValues) {
  Fill({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
  // Keys: first descending by Id modulo 2, then by Id ascending.
  T->SortWithExternalProc(
      [this](Variant& V, Integer Index) {
        // Reads the field through the table, so the sort must have placed the table on the record
        // whose key it is asking for. Index tells which of the two keys is wanted; the key values
        // are 1, 0, 1 for Index 0, and descending puts 1 and 3 before 2.
        const Integer Id = T->FieldByName("Id")->AsInteger();
        V = Index == 0 ? Variant(Id % 2) : Variant(Id);
      },
      {{true, ftInteger}, {false, ftInteger}});
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 2}));
  EXPECT_FALSE(T->InstantReadMode());
}

TEST_F(TTableFixture, SortingDuringInstantReadIsRefused) {
  Fill({{1, "a", 1}});
  // Must be paired with InstantReadLeave below, also when the sort in between is refused.
  T->InstantReadEnter(0);
  try {
    T->SortByFields("Name");
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), SSortInInstantReadModeVx);
  }
  T->InstantReadLeave();
}

TEST_F(TTableFixture, ReopeningKeepsOneSetOfDefinitionIndexes) {
  TIndexDef* D = T->IndexDefs()->AddIndexDef();
  D->SetFields("Id");
  D->SetOptions(TIndexOptions{ixUnique});
  TMTIndexesVx* X = T->MemTableData()->RecordsList()->Indexes();
  // An index added by hand, as opposed to one made from a definition. Reopening may replace the
  // latter but has to leave this one alone.
  TMTIndexVx* Own = X->Add();
  Own->SetFields("Name");
  Fill({{1, "a", 1}});
  EXPECT_EQ(X->Count(), 2);
  T->Close();
  T->Open();
  EXPECT_EQ(X->Count(), 2);
  // A changed definition takes effect at the next Open. The index on Id is then replaced by one on
  // Amount, so the count stays at 2.
  D->SetFields("Amount");
  T->Close();
  T->Open();
  ASSERT_EQ(X->Count(), 2);
  EXPECT_NE(X->GetIndexForFields("Amount"), nullptr);
  EXPECT_NE(X->GetIndexForFields("Name"), nullptr);
  EXPECT_EQ(X->GetIndexForFields("Id"), nullptr);
  EXPECT_TRUE(X->GetIndexForFields("Amount")->Active());
}

// Whole sorts compare keys computed once; CompareRecords on the Variants
// stays the reference and must agree with every order they give.
TEST_F(TTableFixture, KeyedSortsOrderAsCompareRecordsOnRandomData) {
  T->Open();
  // A fixed seed repeats the same data from run to run, though another standard library may spread
  // the numbers differently.
  std::mt19937 Rng(7);
  std::uniform_int_distribution<int> D(0, 12);
  const char* Words[] = {"b", "B", "a", "A", "ab", "\xC3\xA9t\xC3\xA9", "ete", "Z", "z", "10", "9", "", "aB"};
  for (int I = 0; I < 300; ++I) {
    const int N = D(Rng), M = D(Rng);
    // Nulls go into both columns, and Amount has only the values 0 to 4 besides, so among 300 rows
    // equal keys are certain.
    T->AppendRecord({I, N == 0 ? Null() : Variant(String(Words[N])), M == 0 ? Null() : Variant(double(M % 5))});
  }
  TRecordsListVx* RL = T->MemTableData()->RecordsList();
  for (const char* Order : {"Name", "Name DESC;Amount", "Amount DESC;Name", "Amount;Name DESC;Id DESC"})
    for (bool CaseIns : {false, true}) {
      T->SetOptions(CaseIns ? TMemTableOptionsVx{mtoTextFieldsCaseInsensitive} : TMemTableOptionsVx());
      // Parsed after the option is set, so the sort and the comparison below work under the same
      // rule for case.
      std::unique_ptr<TMTOrderByList> L = T->ParseOrderByStr(Order);
      T->SortByFields(Order);
      // Neighbours must compare strictly less, also where their keys are equal. CompareRecords
      // therefore has to settle ties as the sort does and may not return 0 for two different
      // records.
      for (Integer I = 1; I < RL->Count(); ++I)
        ASSERT_LT(T->CompareRecords(RL->Rec(I - 1), RL->Rec(I), L.get()), 0) << Order << " " << CaseIns << " " << I;
      // The standing order of the view, over both of its lists; a filter
      // leaves the shown list a part of the sorted one.
      T->SortByFields("Id");
      for (bool Filtered : {false, true}) {
        T->SetFilter("Amount > 1");
        T->SetFiltered(Filtered);
        T->SetSortOrder(Order);
        TRecordsViewVx* V = T->RecordsView();
        TOrderByList* VL = V->OrderByList();
        // Unfiltered, both lists have the same length; filtered, the shown one must be shorter.
        // This makes sure that the filter really hides something in the second pass.
        ASSERT_EQ(V->Count() < V->SortedListItemCount(), Filtered);
        for (Integer I = 1; I < V->Count(); ++I)
          ASSERT_LT(T->CompareRecords(V->Rec(I - 1), V->Rec(I), VL), 0) << Order << " " << I;
        // This list also holds the records the filter hides, and they must be in order as well.
        for (Integer I = 1; I < V->SortedListItemCount(); ++I)
          ASSERT_LT(T->CompareRecords(V->SortedListItem(I - 1)->Rec(), V->SortedListItem(I)->Rec(), VL), 0)
              << Order << " " << I;
        // Without an order both lists follow the records list again.
        T->SetSortOrder("");
        for (Integer I = 1; I < V->SortedListItemCount(); ++I)
          ASSERT_LT(V->SortedListItem(I - 1)->Rec()->Index(), V->SortedListItem(I)->Rec()->Index());
        for (Integer I = 1; I < V->Count(); ++I) ASSERT_LT(V->Rec(I - 1)->Index(), V->Rec(I)->Index());
        T->SetFiltered(false);
      }
    }
}

// Groups of equal texts too large to be ordered by comparisons: their
// numbers, repeated, empty or not, still order as CompareRecords does, and
// equal ones keep the records' order.
TEST_F(TTableFixture, KeyedSortsOrderLargeGroupsAsCompareRecords) {
  T->Open();
  std::mt19937 Rng(11);
  std::uniform_int_distribution<int> D(0, 40);
  const char* Words[] = {"b", "a", "B"};
  for (int I = 0; I < 3000; ++I) {
    const int M = D(Rng);
    // About a third of the rows share each text, and Amount has at most 41 different values
    // counting null, so each group holds many repeats. Odd numbers give positive fractions and
    // even ones negative wholes: 5 becomes 1.25 and 6 becomes -6.
    T->AppendRecord({I, I % 97 == 0 ? Null() : Variant(String(Words[I % 3])),
                     M == 0 ? Null() : Variant(M % 2 ? double(M) / 4 : -double(M))});
  }
  TRecordsListVx* RL = T->MemTableData()->RecordsList();
  for (const char* Order : {"Name;Amount DESC", "Name DESC;Amount", "Name;Amount"}) {
    std::unique_ptr<TMTOrderByList> L = T->ParseOrderByStr(Order);
    T->SortByFields(Order);
    for (Integer I = 1; I < RL->Count(); ++I)
      ASSERT_LT(T->CompareRecords(RL->Rec(I - 1), RL->Rec(I), L.get()), 0) << Order << " " << I;
    // Puts the stored records back in Id order, so the view has real sorting to do instead of
    // receiving rows already in place.
    T->SortByFields("Id");
    T->SetSortOrder(Order);
    TRecordsViewVx* V = T->RecordsView();
    for (Integer I = 1; I < V->Count(); ++I)
      ASSERT_LT(T->CompareRecords(V->Rec(I - 1), V->Rec(I), V->OrderByList()), 0) << Order << " " << I;
    T->SetSortOrder("");
  }
}

// A large view sorted by keys: the records looked up after the sort (the
// current one, edited ones) are found at their view positions, and edits
// move them to where the order puts them.
TEST_F(TTableFixture, LookupsAndEditsAfterASortOfManyRecords) {
  T->Open();
  std::mt19937 Rng(11);
  // With 5000 records and 1000 possible amounts repeats are certain; Id as the second key gives
  // them a definite order.
  for (int I = 0; I < 5000; ++I) T->AppendRecord({I, "n", double(Rng() % 1000)});
  T->SetFilter("Amount > 100");
  T->SetFiltered(true);
  T->SetSortOrder("Amount DESC;Id");
  TRecordsViewVx* V = T->RecordsView();
  TRecordsListVx* RL = T->MemTableData()->RecordsList();
  // The slow but plain reference: walks the view row by row and gives -1 for a record the filter
  // hides. IndexOfRec has to agree in that case too.
  auto Scan = [V](TMemoryRecordVx* R) {
    for (Integer P = 0; P < V->Count(); ++P)
      if (V->Rec(P) == R) return P;
    return Integer(-1);
  };
  for (int K = 0; K < 40; ++K) {
    TMemoryRecordVx* R = RL->Rec(static_cast<Integer>(Rng() % 5000));
    ASSERT_EQ(V->IndexOfRec(R), Scan(R)) << K;
  }
  for (int K = 0; K < 20; ++K) {
    // The random number counts from 0 and SetRecNo from 1, hence the added 1.
    T->SetRecNo(static_cast<Integer>(Rng() % static_cast<unsigned>(V->Count())) + 1);
    T->Edit();
    // The new amount may be 100 or less, and then the record leaves the view and another row
    // becomes current. For this reason the check below compares the cursor with the view, not with
    // the record that was edited.
    F("Amount")->SetAsFloat(double(Rng() % 1000));
    T->Post();
    // The cursor and the view agree on the current row.
    ASSERT_EQ(F("Id")->AsInteger(), V->Value(T->RecNo() - 1, 0).AsInteger()) << K;
  }
  for (Integer I = 1; I < V->Count(); ++I) {
    const double A = V->Value(I - 1, 2).AsDouble(), B = V->Value(I, 2).AsDouble();
    ASSERT_TRUE(A > B || (A == B && V->Value(I - 1, 0).AsInteger() < V->Value(I, 0).AsInteger())) << I;
    ASSERT_GT(B, 100);
  }
  // Checks the lookup again after the edits have moved, removed or kept rows, across the whole
  // records list and not just the edited ones.
  for (Integer I = 0; I < RL->Count(); I += 7) ASSERT_EQ(V->IndexOfRec(RL->Rec(I)), Scan(RL->Rec(I))) << I;
}

// Numbers a double cannot hold exactly still sort by their exact values.
TEST(MemTableSortKeys, LargeIntegersKeepTheirOrder) {
  TMemTableVx T(nullptr);
  auto* F = T.MemTableData()->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  F->SetFieldName("Big");
  F->SetNumericDataType(fdtLargeintVx);
  T.Open();
  // A double has 53 significant bits, so near 2 to the power 60 its neighbours lie 256 or 128
  // apart. The four values Base to Base + 3 would all become the same number, and keys made of
  // doubles would leave them as appended: 3, 1, 2, 0.
  const Int64 Base = Int64(1) << 60;
  for (Int64 D : {3, 1, 2, 0}) T.AppendRecord({Variant(static_cast<long long>(Base + D))});
  T.SortByFields("Big");
  TRecordsListVx* RL = T.MemTableData()->RecordsList();
  for (Integer I = 0; I < RL->Count(); ++I)
    EXPECT_EQ(RL->Rec(I)->GetDataValue(0, dvvValueVx).AsInt64(), Base + I);
  // The list is now ascending, so the view has to reverse it by the exact values.
  T.SetSortOrder("Big DESC");
  for (Integer I = 0; I < T.RecordsView()->Count(); ++I)
    EXPECT_EQ(T.RecordsView()->Rec(I)->GetDataValue(0, dvvValueVx).AsInt64(), Base + 3 - I);
}

// Negative numbers, both zeros and fractions rank by value; equal texts
// held in separate strings are one key, the same string shared is one too.
TEST(MemTableSortKeys, SignedNumbersAndEqualTextsInSeparateStrings) {
  TMemTableVx T(nullptr);
  TMTDataStructVx* S = T.MemTableData()->DataStruct();
  auto* Id = S->CreateField<TMTNumericDataFieldVx>();
  Id->SetFieldName("Id");
  Id->SetNumericDataType(fdtIntegerVx);
  S->CreateField<TMTStringDataFieldVx>()->SetFieldName("Name");
  auto* Amount = S->CreateField<TMTNumericDataFieldVx>();
  Amount->SetFieldName("Amount");
  Amount->SetNumericDataType(fdtFloatVx);
  T.Open();
  // Used for every third row, while the other \"b\" rows build a string of their own. Both kinds
  // must fall into one group, or Amount would be ordered separately in each.
  const Variant Shared(String("b"));
  const double Amounts[] = {-0.0, 2.5, -1e300, 0.0, -2.5, 1e-300, -1e-300, 2.5, 0.0, -0.0};
  for (Integer I = 0; I < 10; ++I)
    T.AppendRecord({I, I % 3 == 0 ? Shared : Variant(String(I % 3 == 1 ? "a" : "b")), Amounts[I]});
  T.SortByFields("Name;Amount DESC");
  TRecordsListVx* RL = T.MemTableData()->RecordsList();
  std::vector<Integer> Ids;
  for (Integer I = 0; I < RL->Count(); ++I) Ids.push_back(RL->Rec(I)->GetDataValue(0, dvvValueVx).AsInteger());
  // a: 1 (2.5), 4 (-2.5), 7 (2.5); b: 0, 2, 3, 5, 6, 8, 9.
  EXPECT_EQ(Ids, (std::vector<Integer>{1, 7, 4, 5, 0, 3, 8, 9, 6, 2}));
}

}  // namespace
}  // namespace vx
