/*
 * Tests sorting in the pivot's in-memory table and the panel that shows progress during long work.
 * Fill gives each row a number N before a sort, and Order reads those numbers back, so a test can
 * see where the rows went, ties included. Sorting is reached at three levels: by field names
 * through the table, by a comparison function on the record list, and by packed integer keys. The
 * progress tests cancel a sort from its callback and expect the old order to be intact. The panel
 * tests need the headless backend, because they show a real form and read its pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/VexorLangConsts.h"
#include "pivot/PivotGridsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

struct TRow {
  Variant A;
  Variant B;
};

// Columns A and B of the given types and N, the row's place before a sort.
void Fill(TMemTableVx& T, TFieldType TypeA, TFieldType TypeB, const std::vector<TRow>& Rows) {
  // Strings get a length of 20; the other types take no size.
  T.FieldDefs()->Add("A", TypeA, TypeA == ftString ? 20 : 0);
  T.FieldDefs()->Add("B", TypeB, TypeB == ftString ? 20 : 0);
  T.FieldDefs()->Add("N", ftInteger);
  T.CreateDataSet();
  Integer N = 0;
  for (const TRow& R : Rows) {
    T.Append();
    T.FieldByName("A")->SetValue(R.A);
    T.FieldByName("B")->SetValue(R.B);
    T.FieldByName("N")->SetValue(Variant(N++));
    T.Post();
  }
}

// Returns the original row numbers in the present order: keys 3, 1, 2 after an ascending sort give
// 1, 2, 0. The cursor is left at the end of the table.
std::vector<Integer> Order(TMemTableVx& T) {
  std::vector<Integer> R;
  for (T.First(); !T.Eof(); T.Next()) R.push_back(T.FieldByName("N")->AsInteger());
  return R;
}

TEST(PivotMemTable, StoreAndRecordsListAreThePivotClasses) {
  TPivotMemTableVx T(nullptr);
  ASSERT_NE(T.PivotMemTableData(), nullptr);
  EXPECT_NE(dynamic_cast<TPivotRecordsListVx*>(T.MemTableData()->RecordsList()), nullptr);
  EXPECT_EQ(T.MemTableData()->RecordsList()->MemTableData(), T.MemTableData());
}

// The pivot table's own sort orders exactly as the plain in-memory table
// does: Null first, texts by the locale, ties in their old order.
TEST(PivotMemTable, SortsAsThePlainTableDoes) {
  // A fixed seed makes the generator produce the same numbers in each run, so a failure can be
  // repeated.
  std::mt19937 Rnd(7);
  const char* Words[] = {"pear", "Apple", "apple", "Zebra", "b\xc3\xa4r", "", "10", "9"};
  auto RandomRows = [&](TFieldType TA, TFieldType TB, Integer Count) {
    // The values come from small sets, so 600 rows contain many ties, and about one value in seven
    // is Null. Floats run from -1 to 1 in quarters and integers from -4 to 4.
    std::vector<TRow> Rows;
    auto Value = [&](TFieldType T) -> Variant {
      if (Rnd() % 7 == 0) return Null();
      if (T == ftString) return Variant(String(Words[Rnd() % 8]));
      if (T == ftFloat) return Variant(static_cast<Double>(Rnd() % 9) / 4 - 1);
      if (T == ftDateTime) return VarFromDateTime(45000 + static_cast<Double>(Rnd() % 5) / 3);
      if (T == ftBoolean) return Variant(Rnd() % 2 == 0);
      return Variant(static_cast<Integer>(Rnd() % 9) - 4);
    };
    for (Integer I = 0; I < Count; ++I) Rows.push_back({Value(TA), Value(TB)});
    return Rows;
  };
  const struct {
    TFieldType A, B;
    const char* Order;
  } Cases[] = {
      {ftInteger, ftInteger, "[A]"},         {ftInteger, ftString, "[A], [B]"},
      {ftString, ftInteger, "[A] DESC, [B]"}, {ftString, ftString, "[B], [A] DESC"},
      {ftFloat, ftDateTime, "[B] DESC, [A]"}, {ftLargeint, ftString, "[A], [B] DESC"},
      // Booleans are compared value by value, not ranked.
      {ftBoolean, ftString, "[A], [B]"},      {ftInteger, ftBoolean, "[B] DESC, [A]"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Order);
    // Made once and loaded into both tables, since a second call would draw different values.
    const std::vector<TRow> Rows = RandomRows(C.A, C.B, 600);
    TPivotMemTableVx P(nullptr);
    TMemTableVx M(nullptr);
    Fill(P, C.A, C.B, Rows);
    Fill(M, C.A, C.B, Rows);
    P.SortByFields(C.Order);
    M.SortByFields(C.Order);
    // Compares row numbers rather than keys, so rows with equal keys must also come out in the
    // same sequence.
    EXPECT_EQ(Order(P), Order(M));
  }
}

// Orders a sort of quick sorts handles badly, with the comparisons counted:
// the sort stays within a small multiple of n log n on each.
TEST(PivotMemTable, SortStaysNearNLogNOnHardOrders) {
  // A compile-time constant, which the lambdas below can use without capturing it.
  constexpr Integer N = 3000;
  const struct {
    const char* Name;
    std::function<Integer(Integer)> Key;
  } Cases[] = {
      {"sorted", [](Integer I) { return I; }},
      {"reversed", [](Integer I) { return N - I; }},
      {"all equal", [](Integer) { return 5; }},
      {"organ pipe", [](Integer I) { return I < N / 2 ? I : N - I; }},
      {"sawtooth", [](Integer I) { return I % 17; }},
      {"two values", [](Integer I) { return I % 2; }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPivotMemTableVx T(nullptr);
    std::vector<TRow> Rows;
    for (Integer I = 0; I < N; ++I) Rows.push_back({Variant(C.Key(I)), Null()});
    Fill(T, ftInteger, ftInteger, Rows);
    TRecordsListVx* RL = T.MemTableData()->RecordsList();
    Integer Comparisons = 0;
    RL->SortData(
        [&](TMemoryRecordVx* X, TMemoryRecordVx* Y, TObject*) {
          ++Comparisons;
          const Integer A = X->GetDataValue(0, dvvValueVx).AsInteger(), B = Y->GetDataValue(0, dvvValueVx).AsInteger();
          // Equal keys fall back to the record's index, so two different records do not compare as
          // equal. Even the "all equal" case then has one definite order.
          return A != B ? (A < B ? -1 : 1) : X->Index() - Y->Index();
        },
        nullptr);
    for (Integer I = 1; I < N; ++I) {
      const Integer A = RL->Rec(I - 1)->GetDataValue(0, dvvValueVx).AsInteger();
      const Integer B = RL->Rec(I)->GetDataValue(0, dvvValueVx).AsInteger();
      ASSERT_LE(A, B) << "at " << I;
    }
    // log2(3000) is about 11.55 and is cut to 11, so the limit is 4 * 3000 * 11 = 132000.
    // Comparing every pair would take about 4.5 million.
    EXPECT_LT(Comparisons, 4 * N * static_cast<Integer>(std::log2(N)));
  }
}

// Reads the record list directly, so it shows the stored order without a table cursor.
std::vector<Integer> StoredKeys(TRecordsListVx* RL) {
  std::vector<Integer> R;
  for (Integer I = 0; I < RL->Count(); ++I) R.push_back(RL->Rec(I)->GetDataValue(0, dvvValueVx).AsInteger());
  return R;
}

// A part of the list sorts on its own; the records around it stay.
TEST(PivotMemTable, QuickSortOfARangeLeavesTheRestInPlace) {
  TPivotMemTableVx T(nullptr);
  std::vector<TRow> Rows;
  for (Integer K : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}) Rows.push_back({Variant(K), Null()});
  Fill(T, ftInteger, ftInteger, Rows);
  TRecordsListVx* RL = T.MemTableData()->RecordsList();
  // Both bounds belong to the range: places 2 to 6 hold 7, 6, 5, 4, 3 and become 3, 4, 5, 6, 7.
  RL->QuickSort(
      2, 6,
      [](TMemoryRecordVx* X, TMemoryRecordVx* Y, TObject*) {
        return X->GetDataValue(0, dvvValueVx).AsInteger() - Y->GetDataValue(0, dvvValueVx).AsInteger();
      },
      nullptr);
  EXPECT_EQ(StoredKeys(RL), (std::vector<Integer>{9, 8, 3, 4, 5, 6, 7, 2, 1, 0}));
}

TEST(PivotMemTable, SortByKeysOrdersByTheKeysAndRefusesAWrongCount) {
  TPivotMemTableVx T(nullptr);
  Fill(T, ftInteger, ftInteger, {{Variant(10), Null()}, {Variant(20), Null()}, {Variant(30), Null()}});
  auto* RL = dynamic_cast<TPivotRecordsListVx*>(T.MemTableData()->RecordsList());
  ASSERT_NE(RL, nullptr);
  // The number of low bits set aside for a position among three records; the rank must be shifted
  // by exactly this much or it would overlap the position.
  const Integer Bits = TPivotRecordsListVx::PositionBits(3);
  // Two keys for three records are refused before a record moves, as the unchanged order shows.
  EXPECT_THROW(RL->SortByKeysWithProgress({1, 2}), EListError);
  EXPECT_EQ(StoredKeys(RL), (std::vector<Integer>{10, 20, 30}));
  // Wanted order 30, 10, 20: the high bits rank, the low bits hold the place.
  RL->SortByKeysWithProgress({(UInt64(2) << Bits) | 0, (UInt64(3) << Bits) | 1, (UInt64(1) << Bits) | 2});
  EXPECT_EQ(StoredKeys(RL), (std::vector<Integer>{30, 10, 20}));
  // The records' own indexes must be renumbered along with the move, since comparisons such as the
  // tie-break above read them.
  EXPECT_EQ(RL->Rec(0)->Index(), 0);
  EXPECT_EQ(RL->Rec(2)->Index(), 2);
}

class PivotMemTableProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<TRow> Rows;
    // 7919 shares no factor with 1000, so the keys step through all 1000 values in a scattered
    // order, 20 times over in 20000 rows. The largest product is about 158 million and fits in 32
    // bits.
    for (Integer I = 0; I < Count; ++I) Rows.push_back({Variant((I * 7919) % 1000), Variant(I % 3 == 0)});
    Fill(T, ftInteger, ftBoolean, Rows);
  }
  static constexpr Integer Count = 20000;
  TPivotMemTableVx T{nullptr};
};

// Both ways of sorting: by packed keys, and record by record where a key
// (the Booleans in B) is not ranked.
const char* const ProgressOrders[] = {"[A]", "[B], [A]"};

TEST_F(PivotMemTableProgress, ReportsThroughTheTableWithTheTableAsSender) {
  for (const char* O : ProgressOrders) {
    SCOPED_TRACE(O);
    Integer Calls = 0;
    TObject* Sender = nullptr;
    T.SetOnCallBackProgress([&](TObject* S) {
      ++Calls;
      Sender = S;
    });
    T.SortByFields(O);
    // Many thousands of steps, handed on once per interval.
    EXPECT_GT(Calls, 5);
    // The sort may take about 4 * n * log2(n) steps, with log2(20000) rounded up to 15: 1200000
    // steps, divided by the interval between two reports.
    EXPECT_LT(Calls, 4 * Count * 15 / TPivotRecordsListVx::ProgressStepInterval);
    EXPECT_EQ(Sender, &T);
    const std::vector<Integer> Got = Order(T);
    auto A = [](Integer N) { return (N * 7919) % 1000; };
    // Only "[A]" has 'A' as its second character. Under "[B], [A]" the values of A start again
    // with each value of B, so they are not ascending overall.
    for (std::size_t I = 1; I < Got.size() && O[1] == 'A'; ++I) ASSERT_LE(A(Got[I - 1]), A(Got[I]));
  }
}

TEST_F(PivotMemTableProgress, ACancelStopsTheSortAndKeepsTheOldOrder) {
  for (const char* O : ProgressOrders) {
    SCOPED_TRACE(O);
    // Taken anew for each order, because the second pass starts from the rows as the first pass
    // sorted them.
    const std::vector<Integer> Before = Order(T);
    Integer Calls = 0;
    T.SetOnCallBackProgress([&](TObject*) {
      ++Calls;
      // Abort raises EAbort inside the callback, and the exception travels out through the sort to
      // the caller.
      Abort();
    });
    EXPECT_THROW(T.SortByFields(O), EAbort);
    // One call means that the sort stopped at the first report and did not ask again.
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Order(T), Before);
    // The table is whole: it sorts again once nobody cancels.
    T.SetOnCallBackProgress(nullptr);
    T.SortByFields(O);
    EXPECT_NE(Order(T), Before);
  }
}

// The full base table of a data source views the base table's store, so
// sorting one reorders what the other shows.
TEST(PivotMemTable, ATableOnTheSameStoreSeesTheSort) {
  TPivotMemTableVx Base(nullptr);
  Fill(Base, ftInteger, ftInteger, {{Variant(3), Null()}, {Variant(1), Null()}, {Variant(2), Null()}});
  TPivotMemTableVx Full(nullptr);
  // Full has no rows of its own; it opens on the store that Base filled.
  Full.SetExternalMemData(&Base);
  Full.Open();
  Base.SortByFields("[A]");
  // The sort was made through the other table, so Full refreshes before its rows are read.
  Full.Refresh();
  EXPECT_EQ(Order(Full), (std::vector<Integer>{1, 2, 0}));
}

// ---------------------------------------------------------------------------
// Progress panel and bar

class PivotProgressPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Host = new TForm(nullptr, 0);
    Host->SetBounds(0, 0, 400, 200);
    Panel = new TPivotProgressIndicatorPanelVx(Host);
    Panel->SetParent(Host);
    Host->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    // The panel is owned by Host and goes with it. If SetUp stopped before creating the form, Host
    // is still null and the delete does nothing.
    delete Host;
    ProcessPendingMessages();
  }
  TForm* Host = nullptr;
  TPivotProgressIndicatorPanelVx* Panel = nullptr;
};

TEST_F(PivotProgressPanel, StartsHiddenWithItsBarAndLabels) {
  EXPECT_FALSE(Panel->Visible());
  EXPECT_EQ(Panel->BoundsRect(), TRect(9, 10, 9 + 265, 10 + 81));
  EXPECT_EQ(Panel->ProgressBar()->Left(), 8);
  EXPECT_EQ(Panel->ProgressBar()->Top(), 16);
  // The bar keeps a margin of 8 pixels on both sides of the 265-pixel panel, which leaves 249.
  EXPECT_EQ(Panel->ProgressBar()->Width(), 265 - 16);
  EXPECT_EQ(Panel->LabelNote()->Caption(), "Pivot data building is in progress...");
  EXPECT_EQ(Panel->LabelEsc()->Caption(), "Press ESC to cancel");
  EXPECT_EQ(Panel->LabelTimePassed()->Caption(), "Elapsed time");
  EXPECT_EQ(Panel->LabelEsc()->Left(), 155);
  EXPECT_EQ(Panel->LabelTimePassed()->Left(), 8);
}

TEST_F(PivotProgressPanel, RightToLeftMirrorsThePanelAndLowerLabelsAndBack) {
  Panel->SetBiDiMode(bdRightToLeft);
  ASSERT_TRUE(Panel->ControlFlipChildren());
  // The left margin of 9 becomes a right margin: on a form 400 wide the panel moves to 400 - 265 -
  // 9 = 126.
  EXPECT_EQ(Panel->Left(), Host->Width() - 265 - 9);
  EXPECT_EQ(Panel->LabelEsc()->Left(), 8);
  // The lower labels swap sides. This one is placed by its own width, so that its right edge keeps
  // the 8-pixel margin.
  EXPECT_EQ(Panel->LabelTimePassed()->Left(), 265 - Panel->LabelTimePassed()->Width() - 8);
  // Switching back must give the first positions exactly, so the mirroring may not build up from
  // one change to the next.
  Panel->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(Panel->ControlFlipChildren());
  EXPECT_EQ(Panel->Left(), 9);
  EXPECT_EQ(Panel->LabelEsc()->Left(), 155);
  EXPECT_EQ(Panel->LabelTimePassed()->Left(), 8);
}

TEST_F(PivotProgressPanel, TheFlatBarFillsItsShareInTheBarColour) {
  // The panel starts hidden, and a hidden bar would paint nothing to read back.
  Panel->SetVisible(true);
  ProcessPendingMessages();
  TPivotProgressBarVx* Bar = Panel->ProgressBar();
  Bar->SetBounds(8, 16, 200, 20);
  // Half of the 200 pixels is 100, so the sample at x 50 lies well inside the filled part and the
  // one at 150 well outside it.
  Bar->SetPosition(50);
  ProcessPendingMessages();
  // Forces the painting to happen before the pixels are read.
  Bar->Repaint();
  ProcessPendingMessages();
  HDC DC = GetDC(Bar->Handle());
  const COLORREF Filled = GetPixel(DC, 50, 10), Empty = GetPixel(DC, 150, 10);
  ReleaseDC(Bar->Handle(), DC);
  EXPECT_EQ(Filled, ColorToRGB(static_cast<TColor>(0xF0CAA6)));
  // clWindow is a system colour constant, not an RGB value, so it is converted before it is
  // compared with a pixel.
  EXPECT_EQ(Empty, ColorToRGB(clWindow));
}

}  // namespace
}  // namespace vx
