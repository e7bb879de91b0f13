// The week and day views as an application shows them: a control on a shown
// form with a data source, the week view made by the control. The layout of
// the time grid, where each item's box lies (day column or all-day row, its
// overlap column), cell times, hit tests, clicks on the day names, the
// current-time line, and the times a dragged item takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "planner/PlannerViewsVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/backend/VirtualClock.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Gdi.h"

namespace vx::test {
namespace {


// Fixture with a week view on a form of fixed size. Tests place items by Week plus days and hours,
// and read the result from the view's display items. Before any item is added the data source has
// no resources, so column 0 holds the hours and columns 1 to 7 the days.
class PlannerWeekViewTest : public PlannerControlOnForm {
 protected:
  // The order matters: the base fixture makes the form and the control, the source must be
  // attached before the view is filled, and Week can be read only after the current time has moved
  // the view to the week of March15.
  void SetUp() override {
    PlannerControlOnForm::SetUp();
    // Several tests set the virtual clock, so its time is kept here and put back in TearDown.
    SavedNow = Headless->VirtualClock().Now();
    Form->SetBounds(0, 0, 900, 700);
    Source = new TPlannerDataSourceVx(Form);
    Control->SetPlannerDataSource(Source);
    // CreatePlannerGrid is told the class to make, which is what makes the downcast valid. The
    // form is passed as owner, so the fixture does not delete the view.
    View = static_cast<TPlannerWeekViewVx*>(Control->CreatePlannerGrid(TPlannerWeekViewVx::StaticClass(), Form));
    Control->SetCurrentTime(March15);
    ProcessPendingMessages();
    Week = View->StartDate();
  }
  void TearDown() override {
    Headless->VirtualClock().SetNow(SavedNow);
    PlannerControlOnForm::TearDown();
  }

  TPlannerDataItemVx* AddItem(TDateTime Start, TDateTime End, bool AllDay = false,
                              TPlannerResourceVx* Resource = nullptr, const String& Title = "") {
    return AddPlannerItem(Source, Start, End, Resource, Title, AllDay);
  }
  // Looked up by plan item on each call, so a test that changes the layout reads the box as it is
  // now. Tests check for null where an item may have no box.
  TTimeSpanDisplayItemVx* SpanOf(TPlannerDataItemVx* Item) { return View->SpanItemByPlanItem(Item); }
  // An item counts as lying in the all-day row when its display item is in that list. Together
  // with InDayColumn this shows which of the two lists took an item, whatever its AllDay flag
  // says.
  bool InAllDayRow(TPlannerDataItemVx* Item) {
    for (Integer I = 0; I < View->AllDayListCount(); ++I)
      if (View->AllDayList(I)->PlanItem() == Item) return true;
    return false;
  }
  bool InDayColumn(TPlannerDataItemVx* Item) {
    for (Integer I = 0; I < View->InDayListCount(); ++I)
      if (View->InDayList(I)->PlanItem() == Item) return true;
    return false;
  }
  // The client centre of a cell.
  TPoint CellCentre(Integer ACol, Integer ARow) {
    const TRect R = View->CellRect(ACol, ARow, false, true);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  // The client width that makes day columns of the view Available pixels in all.
  void SetDayColumnsWidth(Integer Available) {
    // Extra is what frame and scroll bars take from the view's width. With a form of 900, a view
    // of 880, a client width of 876, an hours column of 50 and 350 wanted, the form becomes 900 -
    // 880 + 4 + 50 + 350 = 424. The view is then 404 wide, its client area 400, and 350 remain for
    // the days.
    const Integer Extra = View->Width() - View->GridClientWidth();
    Form->SetBounds(0, 0, Form->Width() - View->Width() + Extra + View->ColWidths(0) + Available, Form->Height());
    // The new widths are read right after this helper, so the resize has to be worked off first.
    ProcessPendingMessages();
  }
  Integer RowHeight() { return View->DefaultRowHeight(); }
  Integer Box() { return View->DefaultTimeSpanBoxHeight(); }

  TDateTime SavedNow = 0;
  // Owned by the form, like the view, so the fixture keeps plain pointers and frees neither.
  TPlannerDataSourceVx* Source = nullptr;
  TPlannerWeekViewVx* View = nullptr;
  TDateTime Week = 0;  // the first shown day
};

// ------------------------------------------------------------------ overlap columns

struct TOverlapCase {
  // Becomes part of the test's name, so it may hold letters and digits but no blanks.
  const char* Name;
  struct TItem {
    Double From, To;  // hours of the first shown day
    // Column counts from 0; Columns is the number of columns its whole cluster of overlapping
    // items is divided into, not just the items it touches itself.
    Integer Column, Columns;
  };
  std::vector<TItem> Items;  // in the order they are added
};

class PlannerWeekOverlap : public PlannerWeekViewTest, public ::testing::WithParamInterface<TOverlapCase> {};

TEST_P(PlannerWeekOverlap, BoxesShareTheirDayColumn) {
  std::vector<TPlannerDataItemVx*> Items;
  // All items are added before the first check, because a later one can widen the cluster of an
  // earlier one.
  for (const auto& I : GetParam().Items) Items.push_back(AddItem(Week + I.From * Hour, Week + I.To * Hour));
  // The box area leaves a margin of 10 pixels on each side of the day column.
  const Integer DayWidth = View->ColWidths(View->DataColsOffset()) - 20;
  for (size_t K = 0; K < Items.size(); ++K) {
    SCOPED_TRACE(K);
    const auto& Expected = GetParam().Items[K];
    TTimeSpanDisplayItemVx* Span = SpanOf(Items[K]);
    ASSERT_NE(Span, nullptr);
    EXPECT_TRUE(InDayColumn(Items[K]));
    EXPECT_EQ(Span->InCellFromCol(), Expected.Column);
    EXPECT_EQ(Span->InCellCols(), Expected.Columns);
    // The box is its share of the day column less the margins, and lies on its hours.
    const Integer Step = DayWidth / Expected.Columns;
    EXPECT_EQ(Span->BoundRect().Left, 10 + Step * Expected.Column);
    // Two rows make an hour and the first row is midnight, so an item from 9.5 starts 19 rows
    // down.
    EXPECT_EQ(Span->BoundRect().Top, static_cast<Integer>(Expected.From * 2 * RowHeight()));
    EXPECT_EQ(Span->BoundRect().Bottom, static_cast<Integer>(Expected.To * 2 * RowHeight()));
  }
}

// In the first case 9-11 takes column 0 and 10-12 column 1. 11-13 reuses column 0, which became
// free at 11, and the chain makes all three two columns wide. 14-15 starts after the chain has
// ended and has the full width. In the last case the columns go by start time although the 14:00
// item was added first.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlannerWeekOverlap,
    ::testing::Values(
        TOverlapCase{"ChainOfThreeThenANewCluster", {{9, 11, 0, 2}, {10, 12, 1, 2}, {11, 13, 0, 2}, {14, 15, 0, 1}}},
        TOverlapCase{"TouchingItemsDoNotOverlap", {{9, 10, 0, 1}, {10, 11, 0, 1}, {11, 12, 0, 1}}},
        TOverlapCase{"EqualItemsKeepTheOrderTheyWereAdded", {{9, 10, 0, 3}, {9, 10, 1, 3}, {9, 10, 2, 3}}},
        TOverlapCase{"AFreedColumnIsTakenAgain", {{8, 12, 0, 3}, {9, 10, 1, 3}, {9.5, 11, 2, 3}, {10, 11, 1, 3}}},
        TOverlapCase{"AddedLateSortedByStart", {{14, 15, 0, 1}, {9, 11, 0, 2}, {10, 12, 1, 2}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A new first weekday moves the week to its new start, and the day names
// with it.
TEST_F(PlannerWeekViewTest, ANewFirstWeekdayMovesTheWeekAndItsDayNames) {
  const Integer First = DayOfWeek(Week);
  // DayOfWeek numbers Sunday as 1 and Monday as 2.
  const Integer Other = First == 1 ? 2 : 1;  // Monday weeks become Sunday weeks, or the other way round
  // The locale setting numbers the days differently: 0 is Monday and 6 is Sunday. So a wanted
  // Sunday, 1 for DayOfWeek, is written as 6, and a Monday, 2, as 0.
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, Other == 1 ? "6" : "0"));
  View->Perform(WM_SETTINGCHANGE, 0, 0);
  ProcessPendingMessages();
  EXPECT_EQ(DayOfWeek(View->StartDate()), Other);
  EXPECT_LE(View->StartDate(), March15);
  // With the check before it this says that March15 lies in the seven days from StartDate, the day
  // after the last not included.
  EXPECT_GT(View->StartDate() + 7, March15) << "the week still holds the current day";
  Integer DayNum = 0;
  String Name;
  View->GetWeekDayNamesParams(View->DataColsOffset(), View->DayNameBarPos(), DayNum, Name);
  EXPECT_EQ(DayNum, Other) << "the first day column is named by its date";
  // The setting belongs to the user's locale and not to the form, so it would outlive the fixture
  // and shift the weeks of later tests.
  SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, First == 1 ? "6" : "0");
}

TEST_F(PlannerWeekViewTest, ItemsOfOtherResourcesAndDaysDoNotShareColumns) {
  TPlannerResourceVx* Anna = Source->Resources()->Add();
  TPlannerResourceVx* Ben = Source->Resources()->Add();
  TPlannerDataItemVx* A = AddItem(Week + 9 * Hour, Week + 11 * Hour, false, Anna);
  TPlannerDataItemVx* B = AddItem(Week + 9 * Hour, Week + 11 * Hour, false, Ben);
  TPlannerDataItemVx* C = AddItem(Week + 1 + 9 * Hour, Week + 1 + 11 * Hour, false, Anna);
  // A and B share their hours but not their resource, A and C their resource but not the day;
  // neither pair may split a column.
  for (TPlannerDataItemVx* Item : {A, B, C}) EXPECT_EQ(SpanOf(Item)->InCellCols(), 1);
  // Ben's box lies in Ben's block: one separator and seven day columns further right.
  Integer BlockWidth = 0;
  // Eight columns: seven days and the separator. They are added up one by one because the
  // separator is narrower and day columns can differ by a pixel.
  for (Integer C = View->DataColsOffset(); C < View->DataColsOffset() + 8; ++C) BlockWidth += View->ColWidths(C);
  EXPECT_EQ(SpanOf(B)->BoundRect().Left, SpanOf(A)->BoundRect().Left + BlockWidth);
  // GridColNum counts the days from 0, so the second day is 1.
  EXPECT_EQ(SpanOf(C)->GridColNum(), 1);
  // An item without resource opens a third block after the resources.
  TPlannerDataItemVx* Nobody = AddItem(Week + 9 * Hour, Week + 11 * Hour);
  // One hours column, three blocks of seven days and the two separators between them: 24.
  EXPECT_EQ(View->ColCount(), 1 + 3 * 7 + 2);
  Integer ThirdBlock = 0;
  // Sixteen columns are the two resource blocks, each with its separator; the third block starts
  // right after them.
  for (Integer C = View->DataColsOffset(); C < View->DataColsOffset() + 16; ++C) ThirdBlock += View->ColWidths(C);
  EXPECT_EQ(SpanOf(Nobody)->BoundRect().Left, ThirdBlock + 10);
  EXPECT_EQ(SpanOf(Nobody)->InCellCols(), 1);
}

// A source that loads by period: the next week brings the first item
// without resource, and with it the block of the unassigned items, and
// the week after that keeps it (loaded items stay).
TEST_F(PlannerWeekViewTest, APeriodThatLoadsAnItemWithoutResourceOpensItsBlock) {
  TPlannerResourceVx* Anna = Source->Resources()->Add();
  TPlannerResourceVx* Ben = Source->Resources()->Add();
  const TDateTime NextWeek = Week + 7;
  // Each item is loaded once, whatever stretches are asked for.
  std::vector<TDateTime> Loaded;
  // Plays the part of a database: it hands over the items whose day lies in the stretch asked for.
  // A new item gets its times and resource first and is passed to the source after that.
  Source->SetOnLoadDataForPeriod([&](TPlannerDataSourceVx* Sender, TDateTime Start, TDateTime Finish, TDateTime,
                                     TDateTime&, TDateTime&) {
    for (const auto& [Day, Resource] : {std::pair{Week + 1, Anna}, {NextWeek + 1, nullptr}, {NextWeek + 2, Ben}}) {
      // Start belongs to the stretch and Finish does not, so neighbouring stretches do not both
      // claim a day. Loaded catches stretches that overlap or are asked for again, which would
      // otherwise bring an item in twice.
      if (Day < Start || Day >= Finish || std::count(Loaded.begin(), Loaded.end(), Day)) continue;
      Loaded.push_back(Day);
      TPlannerDataItemVx* Item = Sender->NewItem(nullptr, false);
      Item->SetStartTime(Day + 9 * Hour);
      Item->SetEndTime(Day + 10 * Hour);
      Item->SetResource(Resource);
      Sender->FetchTimePlanItem(Item);
    }
  });
  // The handler was set after the view was already shown, so the loading is started over to have
  // the shown week asked for.
  Source->ResetAutoLoadProcess();
  ProcessPendingMessages();
  ASSERT_EQ(Source->Count(), 1);
  EXPECT_EQ(View->ResourcesViewCount(), 2);
  // Just Anna and Ben have blocks so far: 1 + 2 * 7 + 1 = 16 columns.
  EXPECT_EQ(View->ColCount(), 1 + 2 * 7 + 1);

  Control->NextPeriod();
  ProcessPendingMessages();
  ASSERT_EQ(View->StartDate(), NextWeek);
  // The item of the first week is still there, and the new week added two.
  ASSERT_EQ(Source->Count(), 3);
  TPlannerDataItemVx* Nobody = nullptr;
  for (Integer I = 0; I < Source->Count(); ++I)
    if (!Source->Items(I)->Resource()) Nobody = Source->Items(I);
  ASSERT_NE(Nobody, nullptr);
  EXPECT_EQ(View->ResourcesViewCount(), 3);
  EXPECT_EQ(View->ColCount(), 1 + 3 * 7 + 2);
  // Its box lies in the third block, on the second day, not in Ben's.
  Integer ThirdBlock = 0;
  // Seventeen columns: two blocks of eight and the first day of the third block. The sum therefore
  // ends where that block's second day begins.
  for (Integer C = View->DataColsOffset(); C < View->DataColsOffset() + 17; ++C) ThirdBlock += View->ColWidths(C);
  ASSERT_NE(SpanOf(Nobody), nullptr);
  EXPECT_EQ(SpanOf(Nobody)->BoundRect().Left, ThirdBlock + 10);
  EXPECT_EQ(SpanOf(Nobody)->InCellCols(), 1);
}

TEST_F(PlannerWeekViewTest, BothListsRunByStartThenEndAndKeepTheReadingOrderOfEqualItems) {
  struct TItem {
    // The hours may be negative or pass 168, the length of the week, which gives items that start
    // before it or end after it.
    Double From, To;  // hours from the week's start
    const char* Title;
  };
  // Added in this order; expected in the order of the titles.
  const TItem Items[] = {{24 + 13, 24 + 14, "e"}, {9, 12, "b"},          {9, 10.5, "a"},
                         {9, 12, "c"},            {9.001, 9.5, "d"},     {24 + 13, 24 + 14, "f"},
                         {5 * 24 + 1, 5 * 24 + 2, "g"}, {-30, 30, "A"}, {-30, 30, "B"},
                         {10, 50, "C"},           {30, 200, "D"}};
  for (const TItem& I : Items) AddItem(Week + I.From * Hour, Week + I.To * Hour, false, nullptr, I.Title);
  String InDay, AllDay;
  for (Integer I = 0; I < View->InDayListCount(); ++I) InDay += View->InDayList(I)->PlanItem()->Title();
  for (Integer I = 0; I < View->AllDayListCount(); ++I) AllDay += View->AllDayList(I)->PlanItem()->Title();
  // The three items from 9 sort by their end: a at 10.5, then b and c at 12 in the order they were
  // added. d ends earliest of all but starts a little later, so it follows them; the start decides
  // first.
  EXPECT_EQ(InDay, "abcdefg");
  // These items run past midnight into another day, which puts them here although none was added
  // as an all-day item.
  EXPECT_EQ(AllDay, "ABCD");
}

// ------------------------------------------------------------------ the two lists

TEST_F(PlannerWeekViewTest, AnAllDayItemOfOneWholeDayIsAFullHeightBox) {
  TPlannerDataItemVx* Day = AddItem(Week + 2, Week + 3, true);
  TPlannerDataItemVx* TwoDays = AddItem(Week + 2, Week + 4, true);
  // Ends at 00:00 of the next day. The end of an item is not part of it, so it still covers one
  // day and stays in the day column.
  TPlannerDataItemVx* ToMidnight = AddItem(Week + 22 * Hour, Week + 1);
  EXPECT_TRUE(InDayColumn(ToMidnight)) << "the whole day is shown";
  ASSERT_TRUE(InDayColumn(Day));
  // One whole day goes to the day column even with the AllDay flag set; two days go to the all-day
  // row.
  EXPECT_EQ(SpanOf(Day)->GridColNum(), 2);
  EXPECT_EQ(SpanOf(Day)->BoundRect().Top, 0);
  // Forty-eight half-hour rows, the full height of the day.
  EXPECT_EQ(SpanOf(Day)->BoundRect().Bottom, 48 * RowHeight());
  EXPECT_EQ(View->RolRowCount(), 48);
  EXPECT_TRUE(InAllDayRow(TwoDays));
  EXPECT_EQ(SpanOf(TwoDays)->TimeOrientation(), toHorizontalVx);
}

TEST_F(PlannerWeekViewTest, ShowWorkingTimeOnlyMovesItemsOutsideTheHoursToTheAllDayRow) {
  Control->SetWorkingTimeStart(8 * Hour);
  Control->SetWorkingTimeEnd(17 * Hour);
  // The hours were set first, so the grid shrinks to 08:00 - 17:00, which is (17 - 8) * 2 = 18
  // rows.
  View->SetShowWorkingTimeOnly(true);
  TPlannerDataItemVx* Early = AddItem(Week + 6 * Hour, Week + 7 * Hour);
  TPlannerDataItemVx* Across = AddItem(Week + 7 * Hour, Week + 9 * Hour);
  TPlannerDataItemVx* Late = AddItem(Week + 17 * Hour, Week + 18 * Hour);
  // Ends exactly when the shown hours begin, so no part of it would be visible in the day column.
  TPlannerDataItemVx* UpToTheHours = AddItem(Week + 7 * Hour, Week + 8 * Hour);
  TPlannerDataItemVx* LastHour = AddItem(Week + 16 * Hour, Week + 17 * Hour);
  TPlannerDataItemVx* ToMidnight = AddItem(Week + 22 * Hour, Week + 1);
  EXPECT_EQ(View->RolRowCount(), 18);
  EXPECT_TRUE(InAllDayRow(Early));
  EXPECT_TRUE(InAllDayRow(Late));
  EXPECT_TRUE(InAllDayRow(UpToTheHours)) << "no box of no height at the top";
  // The same times lie in the day column while the whole day is shown; here they fall after the
  // last row.
  EXPECT_TRUE(InAllDayRow(ToMidnight));
  // Ending exactly at the end of the hours still counts as inside.
  EXPECT_TRUE(InDayColumn(LastHour));
  ASSERT_TRUE(InDayColumn(Across));
  EXPECT_EQ(SpanOf(Across)->BoundRect().Top, 0) << "clipped at the top of the grid";
  // The rows count from 08:00, so an item ending at 9:00 ends (9 - 8) * 2 = 2 rows down.
  EXPECT_EQ(SpanOf(Across)->BoundRect().Bottom, 2 * RowHeight());
  // The first time row is 08:00.
  EXPECT_EQ(View->CellToDateTime(View->DataColsOffset() + 1, View->DataRowsOffset() + 1), Week + 1 + 8.5 * Hour);
}

TEST_F(PlannerWeekViewTest, TheAllDayRowHasALinePerOverlapColumnAndTwoThirdsMore) {
  struct TCase {
    std::vector<std::pair<Integer, Integer>> Items;  // first day and the day after the last
    // The greatest number of items that share a day. In the fourth case the item from day 2 takes
    // the line of the first one, which ended there, so two lines do; in the fifth all three meet
    // on day 2.
    Integer Lines;
  };
  const TCase Cases[] = {
      {{}, 1},
      {{{0, 2}}, 1},
      {{{0, 2}, {1, 3}}, 2},
      {{{0, 2}, {1, 3}, {2, 5}}, 2},
      {{{0, 7}, {1, 3}, {2, 5}}, 3},
  };
  // Deleting an item also takes it out of the source, so the inner loop empties it from the front
  // and each case starts with no items.
  for (const TCase& C : Cases) {
    while (Source->Count() > 0) delete Source->Items(0);
    for (const auto& [First, Stop] : C.Items) AddItem(Week + First, Week + Stop, true);
    ProcessPendingMessages();
    // Two thirds of a box height are added below the lines, rounded down. With a box of 20 pixels,
    // two lines give 2 * 20 + 2 * 20 / 3 = 53.
    EXPECT_EQ(View->RowHeights(View->AllDayRowIndex()), C.Lines * Box() + 2 * Box() / 3) << C.Items.size();
  }
}

TEST_F(PlannerWeekViewTest, AllDayBoxesRunFromTheirFirstToTheirLastDay) {
  // A width divisible by seven gives equal day columns, so a box's edge can be worked out as a
  // multiple of W.
  SetDayColumnsWidth(7 * 100);
  const Integer Left = View->HorzAxis()->FixedBoundary();
  const Integer W = View->ColWidths(View->DataColsOffset());
  ASSERT_EQ(W, View->ColWidths(View->DataColsOffset() + 6)) << "the test window spreads no remainder";
  struct TCase {
    TDateTime Start, End;
    Integer Left, Right;
    // Back and Forward say that the item goes on before or after the shown week. On such a side
    // the box runs to the edge of the grid, without the 8-pixel margin.
    bool Back, Forward;
  };
  // With W = 100 the first box runs from Left + 208 to Left + 392. The second ends at 01:00 on day
  // 4, which makes that day count in full, so its right edge is Left + 5 * 100 - 8 = Left + 492.
  const TCase Cases[] = {
      // Tuesday 00:00 to Thursday 00:00: Tuesday and Wednesday only.
      {Week + 2, Week + 4, Left + 2 * W + 8, Left + 4 * W - 8, false, false},
      {Week + 2 + 10 * Hour, Week + 4 + 1 * Hour, Left + 2 * W + 8, Left + 5 * W - 8, false, false},
      {Week - 2, Week + 1, Left, Left + W - 8, true, false},
      {Week + 5, Week + 9, Left + 5 * W + 8, Left + 7 * W, false, true},
      // No length at all: still its own day.
      {Week + 3, Week + 3, Left + 3 * W + 8, Left + 4 * W - 8, false, false},
      // Ending exactly at the end of the week: nothing lies beyond it.
      {Week + 5, Week + 7, Left + 5 * W + 8, Left + 7 * W - 8, false, false},
  };
  for (const TCase& C : Cases) {
    TPlannerDataItemVx* Item = AddItem(C.Start, C.End, true);
    TTimeSpanDisplayItemVx* Span = SpanOf(Item);
    ASSERT_TRUE(InAllDayRow(Item));
    EXPECT_EQ(Span->BoundRect().Left, C.Left) << C.Start;
    EXPECT_EQ(Span->BoundRect().Right, C.Right) << C.Start;
    EXPECT_EQ(Span->DrawBackOutInfo(), C.Back);
    EXPECT_EQ(Span->DrawForwardOutInfo(), C.Forward);
    // Removed before the next case, so that each item is measured alone in the row.
    delete Item;
  }
}

// ------------------------------------------------------------------ layout

TEST_F(PlannerWeekViewTest, ColumnsPerResourceBlock) {
  struct TCase {
    Integer Resources;
    // Cols includes the hours column. BarsPerRes is the distance from one block to the next: seven
    // days, and one more for the separator once there are several resources.
    Integer Cols, BarsPerRes;
  };
  // No resource and one resource give the same 1 + 7 columns; two give 1 + 2 * 7 + 1 = 16 and
  // three 1 + 3 * 7 + 2 = 24. The loop just adds resources, so the cases must stand in rising
  // order.
  for (const TCase& C : {TCase{0, 8, 7}, TCase{1, 8, 7}, TCase{2, 16, 8}, TCase{3, 24, 8}}) {
    while (Source->Resources()->Count() < C.Resources) Source->Resources()->Add()->SetName("R");
    View->ResetAllData();
    EXPECT_EQ(View->ColCount(), C.Cols) << C.Resources;
    EXPECT_EQ(View->BarsPerRes(), C.BarsPerRes) << C.Resources;
  }
  // Two resources: the separator after the first block is 3 pixels and not selectable.
  while (Source->Resources()->Count() > 2) delete Source->Resources()->Items(2);
  View->ResetAllData();
  ASSERT_EQ(View->ColCount(), 16);
  // Column 0 holds the hours and 1 to 7 the first block, which makes 8 the separator and 9 the
  // first day of the second resource.
  EXPECT_EQ(View->ColWidths(8), 3);
  EXPECT_TRUE(View->IsInterResourceCell(8, 0));
  EXPECT_FALSE(View->IsInterResourceCell(7, 0));
  EXPECT_FALSE(View->SelectCell(8, View->DataRowsOffset()));
  TPlannerViewCellTypeVx Type = pctDataCellVx;
  Integer LC = -1, LR = -1;
  View->GetCellType(8, View->DayNameBarPos(), Type, LC, LR);
  EXPECT_EQ(Type, pctInterResourceSpaceVx);
  EXPECT_EQ(View->GetResourceAtCell(9, 0), Source->Resources()->Items(1));
  // -1 means no resource view; callers must check for it before using it as an index.
  EXPECT_EQ(View->GetResourceViewAtCell(8, 0), -1);
  // Each block shows the same week again, so its first column is the first day once more.
  EXPECT_EQ(View->CellToDateTime(9, View->DataRowsOffset()), Week);
}

TEST_F(PlannerWeekViewTest, NarrowWindowsScrollWideOnesSpreadTheRemainder) {
  TPlannerDataItemVx* Thursday = AddItem(Week + 4 + 9 * Hour, Week + 4 + 10 * Hour);
  struct TCase {
    Integer Available;
    bool Scrolls;
    Integer Width, Wider;  // every day column, and how many leftmost are one wider
  };
  // A day column is at least 50 pixels wide, so 349 is one pixel short of 7 * 50 and the view
  // scrolls. 563 pixels give 80 each and leave 3, which go one by one to the leftmost columns.
  const TCase Cases[] = {{7 * 50 - 1, true, 50, 0}, {7 * 50, false, 50, 0}, {7 * 80 + 3, false, 80, 3},
                         {7 * 80 + 6, false, 80, 6}, {7 * 90, false, 90, 0}};
  for (const TCase& C : Cases) {
    SetDayColumnsWidth(C.Available);
    SCOPED_TRACE(C.Available);
    // Confirms the helper's arithmetic first; the expected widths mean nothing if the available
    // width is off.
    ASSERT_EQ(View->GridClientWidth() - View->ColWidths(0), C.Available);
    EXPECT_EQ(View->HorzScrollBar()->VisibleMode(), C.Scrolls ? sbAutoShowVx : sbNeverShowVx);
    for (Integer D = 0; D < 7; ++D) EXPECT_EQ(View->ColWidths(1 + D), C.Width + (D < C.Wider ? 1 : 0)) << D;
    // The boxes follow the new columns.
    EXPECT_EQ(SpanOf(Thursday)->BoundRect().Left, 4 * C.Width + std::min<Integer>(C.Wider, 4) + 10);
  }
}

TEST_F(PlannerWeekViewTest, BarIntervalsGiveTheRowsAndHourCellsMergeThem) {
  struct TCase {
    TPlannerBarTimeIntervalVx Interval;
    Integer Rows, PerHour;
  };
  // A day has 1440 minutes: at 15 minutes that is 96 rows with 4 to the hour, at 5 minutes 288
  // with 12.
  for (const TCase& C : {TCase{pbti15MinVx, 96, 4}, TCase{pbti60MinVx, 24, 1}, TCase{pbti5MinVx, 288, 12},
                         TCase{pbti30MinVx, 48, 2}}) {
    View->SetBarTimeInterval(C.Interval);
    SCOPED_TRACE(C.Rows);
    EXPECT_EQ(View->RolRowCount(), C.Rows);
    EXPECT_EQ(View->RowCount(), View->DataRowsOffset() + C.Rows);
    // The hour from midnight fills the first PerHour rows, so 01:00 starts right after them.
    const Integer OneAm = View->DataRowsOffset() + C.PerHour;
    // The count leaves out the master cell itself: 3 at 15 minutes, and 0 at 60, where nothing is
    // merged.
    EXPECT_EQ(View->GetCell(0, OneAm)->MergeRowCount(), C.PerHour - 1);
    // The last row of the hour points back to the master cell, which holds the value for the whole
    // hour.
    EXPECT_EQ(View->GetCell(0, OneAm + C.PerHour - 1)->MasterMergeRowOffset(), C.PerHour - 1);
    EXPECT_EQ(VarToDateTime(View->GetCell(0, OneAm)->Value()), Hour);
    // One row below 01:00 in the second day column: at 4 rows to the hour that is 60 / 4 = 15
    // minutes, so 01:15. Dividing by 1440 turns minutes into days.
    EXPECT_EQ(View->CellToDateTime(2, OneAm + 1), NormalizeDateTime(Week + 1 + Hour + 60.0 / C.PerHour / 1440));
    EXPECT_EQ(View->GetDataCellTimeLength(), Hour / C.PerHour);
  }
}

TEST_F(PlannerWeekViewTest, FixedRowsAndCellTypes) {
  // No resources: top grid line, day names, all-day row; no caption row.
  EXPECT_EQ(View->DataRowsOffset(), 3);
  EXPECT_EQ(View->AllDayRowIndex(), 2);
  EXPECT_EQ(View->DayNameBarPos(), 1);
  EXPECT_EQ(View->RowHeights(0), 1);
  struct TCase {
    Integer Col, Row;
    TPlannerViewCellTypeVx Type;
    Integer LocalCol, LocalRow;
  };
  // Local positions count within the cell's own area: data cell (3, 7) is 3 - 1 = 2 across and 7 -
  // 3 = 4 down. The day name cell gives 0, 0, so its day cannot be told from the local column.
  const TCase Cases[] = {{0, 1, pctTopLeftCellVx, 0, 1},     {0, 5, pctTimeCellVx, 0, 2},
                         {3, 1, pctDayNameCellVx, 0, 0},     {3, 2, pctAlldayDataCellVx, 2, 0},
                         {3, 7, pctDataCellVx, 2, 4}};
  for (const TCase& C : Cases) {
    // Preset to a type that no case expects, and to -1 below, so that an output left unset fails
    // the test.
    TPlannerViewCellTypeVx Type = pctTopGridLineCellVx;
    Integer LC = -1, LR = -1;
    View->GetCellType(C.Col, C.Row, Type, LC, LR);
    EXPECT_EQ(Type, C.Type) << C.Col << "," << C.Row;
    EXPECT_EQ(LC, C.LocalCol) << C.Col << "," << C.Row;
    EXPECT_EQ(LR, C.LocalRow) << C.Col << "," << C.Row;
  }
  // With resources the captions come between the top line and the day names.
  Source->Resources()->Add()->SetName("Anna");
  View->ResetAllData();
  // The caption row pushes the day names and the time rows down by one; callers should ask for
  // these positions and not assume them.
  EXPECT_EQ(View->DataRowsOffset(), 4);
  EXPECT_EQ(View->DayNameBarPos(), 2);
}

TEST_F(PlannerWeekViewTest, CellBordersMarkHalfHoursResourcesAndToday) {
  // Puts today on the third day of the shown week; the clock's own date need not lie in it.
  Headless->VirtualClock().SetNow(Week + 2 + 10 * Hour);
  TPlannerResourceVx* Anna = Source->Resources()->Add();
  // The second resource gets no colour, so both sources of line colours are covered.
  Anna->SetColor(clRed);
  Source->Resources()->Add();
  View->ResetAllData();
  ASSERT_EQ(View->ColCount(), 16);
  // Kept outside the lambda so that a check can look at the flag of the latest call.
  bool Draw = false;
  const auto Border = [&](Integer ACol, Integer ARow, TGridCellBorderTypeVx Type) {
    bool Extent = false;
    TColor Color = clNone;
    View->CheckDrawCellBorder(ACol, ARow, Type, Draw, Color, Extent);
    return Color;
  };
  const Integer R0 = View->DataRowsOffset();
  // Within an hour the line is bright (the resource's or the view's pale one),
  // at the hour the resource's dark line.
  EXPECT_EQ(Border(1, R0, cbtBottomVx), Anna->BrightLineColor());
  EXPECT_TRUE(Draw);
  // The second row ends at 01:00, so its bottom line is an hour line; the first row's lies at
  // 00:30.
  EXPECT_EQ(Border(1, R0 + 1, cbtBottomVx), Anna->DarkLineColor());
  // Column 10 is the second day of the resource without a colour, which falls back to the view's
  // pale line.
  EXPECT_EQ(Border(10, R0, cbtBottomVx), View->GridLineParams()->GetPaleColor());
  Border(8, R0, cbtBottomVx);
  EXPECT_FALSE(Draw) << "the separator has no horizontal lines";
  // Today is the third day of each block: framed left and right.
  const TColor Today = View->ActualDrawStyle()->GetActlTodayFrameColor();
  EXPECT_EQ(Border(3, R0 + 5, cbtLeftVx), Today);
  // The left side of the frame is shared: it is also the right border of the day before, and both
  // cells must give the same colour.
  EXPECT_EQ(Border(2, R0 + 5, cbtRightVx), Today);
  EXPECT_EQ(Border(11, R0 + 5, cbtRightVx), Today);
  // The frame is closed below the last time row and not between the rows above it.
  EXPECT_EQ(Border(3, View->RowCount() - 1, cbtBottomVx), Today);
  EXPECT_NE(Border(4, R0 + 5, cbtRightVx), Today);
  EXPECT_NE(Border(3, R0 + 5, cbtBottomVx), Today);
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoHighlightTodayVx});
  EXPECT_NE(Border(3, R0 + 5, cbtLeftVx), Today);
}

TEST_F(PlannerWeekViewTest, DayNamesNameTheirOwnDayWithOrWithoutTheHoursColumn) {
  std::map<Integer, Integer> DayNums;
  View->SetOnDrawCell([&](TCustomPlannerViewVx*, Integer ACol, Integer, const TRect&, TGridDrawState,
                          TPlannerViewCellTypeVx Type, Integer, Integer, TPlannerViewCellDrawArgsVx* Args, bool&) {
    // Notes the weekday number each day-name cell was handed, under its grid column.
    if (Type == pctDayNameCellVx) DayNums[ACol] = Args->Value.AsInteger();
  });
  // Hiding the hours column moves the day columns to the left, so a weekday taken from the plain
  // column number would be off by one in one of the two passes.
  for (const bool Hours : {true, false}) {
    View->GetHoursColArea()->SetVisible(Hours);
    View->ResetAllData();
    // Cleared after the layout changed and before the paint, so no entry of the previous pass can
    // stand in for a missing cell.
    DayNums.clear();
    View->Invalidate();
    ProcessPendingMessages();
    const Integer First = View->DataColsOffset();
    // Checked through count because the [] below would insert a 0 for a column that was not
    // painted.
    ASSERT_EQ(DayNums.count(First), 1u) << Hours;
    EXPECT_EQ(DayNums[First], DayOfWeek(Week)) << Hours;
    EXPECT_EQ(DayNums[First + 3], DayOfWeek(Week + 3)) << Hours;
  }
}

// ------------------------------------------------------------------ periods

TEST_F(PlannerWeekViewTest, WeekAndDayPeriods) {
  EXPECT_EQ(DayOfWeek(Week), View->FirstWeekDayNum());
  EXPECT_EQ(View->NextDate(), Week + 7);
  EXPECT_EQ(View->PriorDate(), Week - 7);
  // Counts in periods of the view: two weeks are 14 days.
  EXPECT_EQ(View->AppendPeriod(March15, 2), March15 + 14);
  EXPECT_EQ(View->GetPeriodCaption(), DateRangeToStr(Week, Week + 7));
  EXPECT_EQ(View->CoveragePeriodType(), pcpWeekVx);

  auto* Day = static_cast<TPlannerDayViewVx*>(Control->CreatePlannerGrid(TPlannerDayViewVx::StaticClass(), Form));
  // The day view is made active before the time is set, so that it is the one to follow the new
  // current time.
  Control->SetActivePlannerView(Day);
  Control->SetCurrentTime(March15 + 2 + 10 * Hour);
  ProcessPendingMessages();
  // The current time was 10:00 on that day; the start date drops the hours.
  EXPECT_EQ(Day->StartDate(), March15 + 2);
  // The hours column and one day.
  EXPECT_EQ(Day->ColCount(), 2);
  EXPECT_EQ(Day->CoveragePeriodType(), pcpDayVx);
  EXPECT_EQ(Day->NextDate(), March15 + 3);
  EXPECT_EQ(Day->FirstWeekDayNum() > 0, true);
  EXPECT_TRUE(Day->IsDayNameAreaNeedVisible());
  Source->Resources()->Add()->SetName("Anna");
  EXPECT_FALSE(Day->IsDayNameAreaNeedVisible()) << "the captions take the day names' place";
}

TEST_F(PlannerWeekViewTest, NewItemParamsFromTheCurrentCellOrTheSelectedRange) {
  TPlannerResourceVx* Anna = Source->Resources()->Add();
  View->ResetAllData();
  // Column 3 is the third day. At two rows to the hour, row 20 below the offset is 10:00.
  View->MoveCurrent(3, View->DataRowsOffset() + 20, false, false);
  TDateTime Start = 0, End = 0;
  TPlannerResourceVx* Resource = nullptr;
  ASSERT_TRUE(View->NewItemParams(Start, End, Resource));
  EXPECT_EQ(Start, Week + 2 + 10 * Hour);
  // With no range selected the new item gets the length of one cell, half an hour.
  EXPECT_EQ(End, Week + 2 + 10.5 * Hour);
  EXPECT_EQ(Resource, Anna);
  View->SetSelectionRange(TGridCoord{3, View->DataRowsOffset() + 20}, TGridCoord{3, View->DataRowsOffset() + 23});
  ASSERT_TRUE(View->NewItemParams(Start, End, Resource));
  EXPECT_EQ(Start, Week + 2 + 10 * Hour);
  // The last cell of the range counts in full: row 23 starts at 11:30 and ends at 12:00.
  EXPECT_EQ(End, Week + 2 + 12 * Hour);
}

// ------------------------------------------------------------------ mouse

TEST_F(PlannerWeekViewTest, ClickingADayNameMakesThatDayCurrent) {
  for (const bool Hours : {true, false}) {
    View->GetHoursColArea()->SetVisible(Hours);
    View->ResetAllData();
    // The click of the first pass switched the control to day mode and moved its date, so both are
    // set back for the second.
    Control->SetViewMode(pdrmWeekVx);
    Control->SetCurrentTime(Week);
    ProcessPendingMessages();
    const Integer Third = View->DataColsOffset() + 2;
    // The injected click takes screen coordinates, while CellCentre gives client ones.
    Headless->Click(bmbLeft, View->ClientToScreen(CellCentre(Third, View->DayNameBarPos())));
    ProcessPendingMessages();
    EXPECT_EQ(DateOf(Control->CurrentTime()), Week + 2) << Hours;
    EXPECT_EQ(Control->ViewMode(), pdrmDayVx) << Hours;
    // The click changes the control's date and mode, but this view keeps its week.
    EXPECT_EQ(View->StartDate(), Week) << "the week stays shown";
  }
}

TEST_F(PlannerWeekViewTest, HitTestFindsTheBoxUnderThePoint) {
  TPlannerDataItemVx* Timed = AddItem(Week + 1 + 10 * Hour, Week + 1 + 12 * Hour);
  TPlannerDataItemVx* Long = AddItem(Week + 3, Week + 5, true);
  // Turns a box into a client point. Boxes in the day columns are converted by GetInGridDrawRect,
  // which allows for scrolling. All-day boxes have their top measured from their row, so that
  // row's position is added.
  const auto Centre = [&](TTimeSpanDisplayItemVx* Span, bool Scrolling) {
    TRect R = Span->BoundRect();
    if (Scrolling) Span->GetInGridDrawRect(R);
    return TPoint((R.Left + R.Right) / 2,
                  (R.Top + R.Bottom) / 2 + (Scrolling ? 0 : View->VertAxis()->GetFixedCelPos(View->AllDayRowIndex())));
  };
  // Scrolls down to 08:00, so the test fails if the hit test leaves out the scroll position; the
  // 10:00 box stays in view.
  View->SetTopPos(8 * 2 * RowHeight());
  ProcessPendingMessages();
  const TPoint InTimed = Centre(SpanOf(Timed), true);
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, {}, InTimed.X, InTimed.Y), SpanOf(Timed));
  const TPoint InLong = Centre(SpanOf(Long), false);
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, {}, InLong.X, InLong.Y), SpanOf(Long));
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, {}, InTimed.X + 200, InTimed.Y), nullptr);
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, {}, 5, InTimed.Y), nullptr) << "the hours column holds no box";
  // Scrolled sideways, the all-day boxes move with the day columns.
  SetDayColumnsWidth(200);
  ASSERT_EQ(View->HorzScrollBar()->VisibleMode(), sbAutoShowVx);
  View->SetLeftPos(60);
  ProcessPendingMessages();
  const TPoint Moved = Centre(SpanOf(Long), false);
  // The box's rectangle does not include the sideways scrolling, so a box moved 60 pixels to the
  // left is hit at X - 60.
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, {}, Moved.X - 60, Moved.Y), SpanOf(Long));
  // Right to left, the boxes stand mirrored.
  View->SetLeftPos(0);
  View->SetBiDiMode(bdRightToLeft);
  ProcessPendingMessages();
  ASSERT_TRUE(View->UseRightToLeftAlignment());
  const TPoint Timed2 = Centre(SpanOf(Timed), true);
  const Integer MirroredX = View->HorzAxis()->RightToLeftReflect(Timed2.X);
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, {}, MirroredX, Timed2.Y), SpanOf(Timed));
  // The place where the box stood before mirroring must be empty now, or the point was not
  // reflected.
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, {}, Timed2.X, Timed2.Y), nullptr);
}

TEST_F(PlannerWeekViewTest, PaintingTheBoxesLeavesTheClipAsItWas) {
  // One item for each of the two lists, so that both kinds of box are painted.
  AddItem(Week + 1 + 10 * Hour, Week + 1 + 12 * Hour);
  AddItem(Week + 3, Week + 5, true);
  const HDC DC = View->Canvas()->Handle();
  TRect Before, After;
  GetClipBox(DC, &Before);
  View->PaintSpanItems();
  GetClipBox(DC, &After);
  // A clip left narrowed would cut off whatever is painted next on the same canvas.
  EXPECT_EQ(Before, After);
}

// ------------------------------------------------------------------ current time

TEST_F(PlannerWeekViewTest, TheCurrentTimeLineLiesOnTheRowOfTheCurrentTime) {
  struct TCase {
    bool WorkingTimeOnly;
    TDateTime Now;
    bool Shown;
    // Fractions are places within a row: 10.25 * 2 = 20.5 for the whole day, and (10.25 - 8) * 2 =
    // 4.5 when the rows start at 08:00.
    Double Row;  // time rows from the first shown one
  };
  // No line is shown when the clock is in another week, or outside the working hours while only
  // these are shown.
  const TCase Cases[] = {
      {false, Week + 2 + 10.25 * Hour, true, 20.5}, {false, Week + 7 + 10 * Hour, false, 0},
      {true, Week + 2 + 10.25 * Hour, true, 4.5},   {true, Week + 2 + 7 * Hour, false, 0},
      {true, Week + 2 + 17.5 * Hour, false, 0},
  };
  Control->SetWorkingTimeStart(8 * Hour);
  Control->SetWorkingTimeEnd(17 * Hour);
  for (const TCase& C : Cases) {
    Headless->VirtualClock().SetNow(C.Now);
    View->SetShowWorkingTimeOnly(C.WorkingTimeOnly);
    View->ResetAllData();
    const TRect R = View->GetCurrentTimeLineRect();
    SCOPED_TRACE(C.Row);
    EXPECT_EQ(R.IsEmpty(), !C.Shown);
    if (!C.Shown) continue;
    // Adding 0.5 rounds to the nearest pixel: 20.5 rows of 17 pixels are 348.5, which becomes 349.
    const Integer Y = View->VertAxis()->FixedBoundary() + static_cast<Integer>(C.Row * RowHeight() + 0.5);
    // Three pixels high with Y in the middle, and as wide as the hours column; it does not run on
    // into the days.
    EXPECT_EQ(R, TRect(0, Y - 1, View->HorzAxis()->FixedBoundary(), Y + 2));
  }
}

// ------------------------------------------------------------------ streaming and scaling

TEST_F(PlannerWeekViewTest, TheViewsStreamWithTheirPublishedProperties) {
  // Reading a form back looks classes up by name. The control is registered here, while the two
  // views are expected to be registered already.
  RegisterClasses({TPlannerControlVx::StaticClass()});
  EXPECT_EQ(GetClass("TPlannerWeekViewVx"), TPlannerWeekViewVx::StaticClass()) << "registered by the unit";
  EXPECT_EQ(GetClass("TPlannerDayViewVx"), TPlannerDayViewVx::StaticClass());
  // The name is what the object is written under in the text and what FindComponent looks for
  // after reading.
  View->SetName("Week1");
  View->SetBarTimeInterval(pbti15MinVx);
  View->GetHoursColArea()->SetWidth(60);
  View->GetDataBarsArea()->SetRowHeight(17);
  View->GetDayNameArea()->SetColor(clYellow);
  View->GridLineParams()->SetPaleColor(clAqua);
  Control->CreatePlannerGrid(TPlannerDayViewVx::StaticClass(), Form)->SetName("Day1");
  TMemoryStream Bin;
  const String FormText = WrittenFormText(Form, Bin);
  EXPECT_NE(FormText.find("object Week1: TPlannerWeekViewVx"), String::npos) << FormText;
  EXPECT_NE(FormText.find("BarTimeInterval = pbti15MinVx"), String::npos) << FormText;
  EXPECT_NE(FormText.find("object Day1: TPlannerDayViewVx"), String::npos) << FormText;

  // Has no owner, so the unique_ptr is what frees it, together with the components read into it.
  std::unique_ptr<TForm> Read(new TForm(nullptr, 0));
  // Writing left the stream at its end, so it is rewound before reading.
  Bin.SetPosition(0);
  ReadComponent(Bin, Read.get());
  auto* Week1 = dynamic_cast<TPlannerWeekViewVx*>(Read->FindComponent("Week1"));
  ASSERT_NE(Week1, nullptr);
  EXPECT_EQ(Week1->BarTimeInterval(), pbti15MinVx);
  EXPECT_EQ(Week1->GetHoursColArea()->Width(), 60);
  EXPECT_EQ(Week1->GetDataBarsArea()->RowHeight(), 17);
  EXPECT_EQ(Week1->GetDayNameArea()->Color(), clYellow);
  EXPECT_EQ(Week1->GridLineParams()->PaleColor(), clAqua);
  EXPECT_NE(dynamic_cast<TPlannerDayViewVx*>(Read->FindComponent("Day1")), nullptr);
}

TEST_F(PlannerWeekViewTest, ScalingScalesTheSmallestDayColumn) {
  View->ScaleBy(3, 2);
  // The smallest width of 50 pixels times 3 / 2. Scaling by 1 / 1 afterwards must leave it alone.
  EXPECT_EQ(View->MinDayColWidth(), 75);
  View->ScaleBy(1, 1);
  EXPECT_EQ(View->MinDayColWidth(), 75);
}

// ------------------------------------------------------------------ dragging

class PlannerWeekDragTest : public PlannerWeekViewTest {
 protected:
  // Starts moving Item's box as a press on it would, in State.
  void StartDrag(TPlannerDataItemVx* Item, TPlannerStateVx State = psSpanMovingVx) {
    TTimeSpanDisplayItemVx* Span = SpanOf(Item);
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_NE(Span, nullptr);
    // The box is made known first and the state set after it, so the state finds an item to move
    // or size.
    View->StartSpanMove(Span, TPoint());
    View->SetPlannerState(State);
  }
  // The mouse over a cell, as the move shift leaves it.
  void DragTo(Integer ACol, Integer ARow, bool Sizing = false) {
    const TPoint P = CellCentre(ACol, ARow);
    // For sizing the point is the upper edge of the cell, so the dragged edge lands on the start
    // of that row. For moving it lies a little past the centre, still inside the cell.
    View->UpdateDummySpanItemSize(Sizing ? TPoint(P.X, P.Y - RowHeight() / 2) : TPoint(P.X + 5, P.Y + 5));
  }
  // Two rows to the hour: 14 gives row 28 below the offset and 0.5 gives row 1.
  Integer TimeRow(Double Hours) { return View->DataRowsOffset() + static_cast<Integer>(Hours * 2); }
};

TEST_F(PlannerWeekDragTest, ATimedItemDraggedIntoTheAllDayRowKeepsItsTimesAndBecomesAllDay) {
  TPlannerDataItemVx* Item = AddItem(Week + 1 + 10 * Hour, Week + 1 + 11.5 * Hour, false, nullptr, "Review");
  StartDrag(Item);
  DragTo(View->DataColsOffset() + 3, View->AllDayRowIndex());
  // The dummy carries the values the drag would give; the tests read them there while the item
  // itself stays as it was.
  TPlannerDataItemVx* Dummy = View->DummyPlanItem();
  EXPECT_TRUE(Dummy->AllDay());
  EXPECT_EQ(Dummy->StartTime(), Item->StartTime());
  EXPECT_EQ(Dummy->EndTime(), Item->EndTime());
  EXPECT_EQ(Dummy->Title(), "Review");
  EXPECT_FALSE(Item->AllDay()) << "the item changes only on release";
  // And back into the time rows: its own length at the time under the mouse.
  DragTo(View->DataColsOffset() + 4, TimeRow(14));
  EXPECT_FALSE(Dummy->AllDay());
  EXPECT_EQ(Dummy->StartTime(), Week + 4 + 14 * Hour);
  // The length of 1.5 hours comes back from the item: 14:00 to 15:30. It was not lost on the way
  // through the all-day row.
  EXPECT_EQ(Dummy->EndTime(), Week + 4 + 15.5 * Hour);
}

TEST_F(PlannerWeekDragTest, AnAllDayItemDraggedIntoTheTimeRowsBecomesAnHourAtTheMouse) {
  TPlannerDataItemVx* Item = AddItem(Week + 2, Week + 4, true, nullptr, "Trip");
  StartDrag(Item);
  // Both steps belong to one drag: after the first the dummy is already a timed item of an hour,
  // and the second must move it just the same. 9.0 gives 9:00 to 10:00.
  for (const Double At : {0.5, 9.0}) {
    DragTo(View->DataColsOffset() + 5, TimeRow(At));
    TPlannerDataItemVx* Dummy = View->DummyPlanItem();
    EXPECT_FALSE(Dummy->AllDay()) << At;
    EXPECT_EQ(Dummy->StartTime(), Week + 5 + At * Hour) << At;
    EXPECT_EQ(Dummy->EndTime(), Week + 5 + (At + 1) * Hour) << At;
    EXPECT_EQ(Dummy->Title(), "Trip");
  }
}

TEST_F(PlannerWeekDragTest, AllDayMovesStartFromTheDraggedItemNotFromAnEarlierDrag) {
  TPlannerDataItemVx* First = AddItem(Week + 1 + 9 * Hour, Week + 1 + 10 * Hour, false, nullptr, "First");
  TPlannerDataItemVx* Trip = AddItem(Week + 2, Week + 4, true, nullptr, "Trip");
  StartDrag(First);
  DragTo(View->DataColsOffset() + 1, TimeRow(12));
  // Ends the first drag while the dummy still holds the values of First, which the next one must
  // not pick up.
  View->StopPlannerState(false);
  StartDrag(Trip);
  DragTo(View->DataColsOffset() + 4, View->AllDayRowIndex());
  TPlannerDataItemVx* Dummy = View->DummyPlanItem();
  EXPECT_EQ(Dummy->Title(), "Trip");
  EXPECT_TRUE(Dummy->AllDay());
  EXPECT_EQ(Dummy->StartTime(), Week + 4);
  // The two days of the trip are kept: dropped on day 4 it runs to the start of day 6.
  EXPECT_EQ(Dummy->EndTime(), Week + 6);
}

TEST_F(PlannerWeekDragTest, SizingMovesOneEdgeAndNeverPastTheOther) {
  TPlannerDataItemVx* Item = AddItem(Week + 1 + 10 * Hour, Week + 1 + 12 * Hour);
  const Integer Col = View->DataColsOffset() + 1;
  struct TCase {
    TPlannerStateVx State;
    Double To;  // the hour whose row the edge is dragged to
    Double Start, End;
  };
  // An edge dragged onto or past the other one is refused, and the item's own time stays. The
  // lower edge at 9 or 10 would leave no length after a start at 10, so the end remains 12; the
  // upper edge at 12 or 13 likewise leaves the start at 10.
  const TCase Cases[] = {
      {psSpanButtomSizingVx, 14, 10, 14}, {psSpanButtomSizingVx, 9, 10, 12}, {psSpanButtomSizingVx, 10, 10, 12},
      {psSpanTopSizingVx, 8, 8, 12},      {psSpanTopSizingVx, 13, 10, 12},   {psSpanTopSizingVx, 12, 10, 12},
  };
  for (const TCase& C : Cases) {
    // Each case starts from the 10:00 - 12:00 of the item, as stopping with false leaves the item
    // unchanged.
    StartDrag(Item, C.State);
    DragTo(Col, TimeRow(C.To), true);
    SCOPED_TRACE(C.To);
    EXPECT_EQ(View->DummyPlanItem()->StartTime(), Week + 1 + C.Start * Hour);
    EXPECT_EQ(View->DummyPlanItem()->EndTime(), Week + 1 + C.End * Hour);
    View->StopPlannerState(false);
  }
}

TEST_F(PlannerWeekDragTest, AllDaySidesGoToTheDayUnderTheMouse) {
  TPlannerDataItemVx* Trip = AddItem(Week + 2, Week + 4, true);
  TPlannerDataItemVx* Visit = AddItem(Week + 2 + 10 * Hour, Week + 3 + 15 * Hour);
  struct TCase {
    TPlannerDataItemVx* Item;
    TPlannerStateVx State;
    Integer Day;
    TDateTime Start, End;
  };
  // The day under the mouse is included, so the right side on day 5 makes the trip end at the
  // start of day 6. The visit has times of its own, and these are kept: only the date changes, to
  // day 6 at 15:00 or day 1 at 10:00.
  const TCase Cases[] = {
      {Trip, psSpanRightSizingVx, 5, Week + 2, Week + 6},
      {Trip, psSpanRightSizingVx, 1, Week + 2, Week + 4},  // not before its start
      {Trip, psSpanLeftSizingVx, 0, Week, Week + 4},
      {Trip, psSpanLeftSizingVx, 5, Week + 2, Week + 4},  // not after its end
      {Visit, psSpanRightSizingVx, 6, Week + 2 + 10 * Hour, Week + 6 + 15 * Hour},
      {Visit, psSpanLeftSizingVx, 1, Week + 1 + 10 * Hour, Week + 3 + 15 * Hour},
  };
  for (const TCase& C : Cases) {
    StartDrag(C.Item, C.State);
    DragTo(View->DataColsOffset() + C.Day, View->AllDayRowIndex(), true);
    SCOPED_TRACE(C.Day);
    // Both sides are sums of days and day fractions, so the expected one is normalized to match
    // exactly.
    EXPECT_EQ(View->DummyPlanItem()->StartTime(), NormalizeDateTime(C.Start));
    EXPECT_EQ(View->DummyPlanItem()->EndTime(), NormalizeDateTime(C.End));
    View->StopPlannerState(false);
  }
}

TEST_F(PlannerWeekDragTest, ARefusedStepKeepsTheLastAcceptedTimes) {
  TPlannerDataItemVx* Item = AddItem(Week + 1 + 10 * Hour, Week + 1 + 11 * Hour);
  // Allows a start less than a day after that of the item, which is at 10:00 on day 1. 14:00 on
  // the same day passes, while 9:00 on day 3 lies beyond the limit of 10:00 on day 2.
  Control->SetOnCheckPlannerItemInteractiveChanging(
      [](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx*, TPlannerDataItemVx* NewValues, bool& Allowed,
         String&) { Allowed = NewValues->StartTime() < NewValues->Source()->Items(0)->StartTime() + 1; });
  StartDrag(Item);
  DragTo(View->DataColsOffset() + 1, TimeRow(14));
  EXPECT_EQ(View->DummyPlanItem()->StartTime(), Week + 1 + 14 * Hour);
  DragTo(View->DataColsOffset() + 3, TimeRow(9));
  EXPECT_EQ(View->DummyPlanItem()->StartTime(), Week + 1 + 14 * Hour) << "a day later is refused";
  // The handler compares with the item in the source, which the drag has not touched, so the limit
  // does not wander along with the accepted steps.
  EXPECT_EQ(Item->StartTime(), Week + 1 + 10 * Hour);
}

TEST_F(PlannerWeekDragTest, MovingToAnotherResourceBlockTakesItsResource) {
  TPlannerResourceVx* Anna = Source->Resources()->Add();
  TPlannerResourceVx* Ben = Source->Resources()->Add();
  TPlannerDataItemVx* Item = AddItem(Week + 1 + 10 * Hour, Week + 1 + 11 * Hour, false, Anna);
  StartDrag(Item);
  // Eight columns skip the first block and its separator, and two more lead to the third day of
  // the second block.
  DragTo(View->DataColsOffset() + 8 + 2, TimeRow(9));
  EXPECT_EQ(View->DummyPlanItem()->Resource(), Ben);
  EXPECT_EQ(View->DummyPlanItem()->StartTime(), Week + 2 + 9 * Hour);
  // Over the separator the resource stays.
  DragTo(View->DataColsOffset() + 7, TimeRow(9));
  // The separator belongs to no resource, so the last one taken is kept and not cleared.
  EXPECT_EQ(View->DummyPlanItem()->Resource(), Ben);
}

}  // namespace
}  // namespace vx::test
