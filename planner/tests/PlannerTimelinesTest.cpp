// The timeline, daysline and hoursline views as an application shows them:
// the grid of each kind (fixed bands, lane widths from the client width,
// the scroll bar below the smallest lane, merged hour and date cells), the
// day-step lanes, the texts of the date cells, the current-time band, the
// day boundaries and today's lines, streaming, and dragging with the mouse.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planner/tests/PlannerTimelineTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {


using PlannerTimelinesTest = PlannerTimelineTest;

// ------------------------------------------------------------------ grids

TEST_F(PlannerTimelinesTest, TheLanesShareTheClientWidthTheFirstOnesTakeTheRemainder) {
  // The three resources give three lanes with a separator between neighbours, so the columns are
  // two fixed ones, three lanes and two separators: 2 + 3 + 2 = 7.
  for (const char* Name : {"Anna", "Ben", "Cleo"}) AddResource(Name);
  auto* Hours = Open<TPlannerVertHourslineViewVx>(March15);
  Hours->GetDatesColArea()->SetWidth(30);
  Hours->GetHoursColArea()->SetWidth(40);
  // The form is resized by the amount the client width misses 500: a client width of 880 narrows
  // the form by 380. A resize may change the layout and with it the difference, so the width is
  // measured again, at most three times; the assertion below stops the test if 500 isn't reached,
  // as the expected widths hold for that width alone.
  for (Integer K = 0; K < 3 && Hours->GridClientWidth() != 500; ++K) {
    Form->SetBounds(0, 0, Form->Width() + 500 - Hours->GridClientWidth(), Form->Height());
    ProcessPendingMessages();
  }
  ASSERT_EQ(Hours->GridClientWidth(), 500);
  // 500 - 70 - 9 + 3 = 424 for three lanes: 141 each and one pixel left over.
  ASSERT_EQ(Hours->ColCount(), 7);
  // The dates column, the hours column, then lanes at 2, 4 and 6 with separators of 3 pixels at 3
  // and 5. The widths add up to exactly 500, so no scroll bar is needed.
  const std::vector<Integer> Expected = {30, 40, 142, 3, 141, 3, 141};
  for (Integer C = 0; C < 7; ++C) EXPECT_EQ(Hours->ColWidths(C), Expected[static_cast<size_t>(C)]) << C;
  EXPECT_EQ(Hours->DayGroupCol(), 0);
  EXPECT_EQ(Hours->HoursBarIndex(), 1);
  EXPECT_EQ(Hours->DataColsOffset(), 2);
  EXPECT_EQ(Hours->HorzScrollBar()->VisibleMode(), sbNeverShowVx);
  EXPECT_TRUE(Hours->IsInterResourceCell(3, Hours->DataRowsOffset()));
  EXPECT_FALSE(Hours->IsInterResourceCell(4, Hours->DataRowsOffset()));

  // Narrower than the smallest lane allowed: the lanes keep it and scroll.
  Hours->SetMinDataColWidth(200);
  // Three lanes of 200 and two separators need 606 pixels where 430 are free beside the fixed
  // columns, so the minimum wins over sharing. With the minimum back at 100, the shared 141 is
  // large enough and the first lane gets its extra pixel again.
  Control->LayoutChanged();
  for (Integer C : {2, 4, 6}) EXPECT_EQ(Hours->ColWidths(C), 200);
  EXPECT_EQ(Hours->HorzScrollBar()->VisibleMode(), sbAutoShowVx);
  Hours->SetMinDataColWidth(100);
  Control->LayoutChanged();
  EXPECT_EQ(Hours->ColWidths(2), 142);
  EXPECT_EQ(Hours->HorzScrollBar()->VisibleMode(), sbNeverShowVx);
}

// Runs the same checks over both directions and both time steps. The item has no resource either,
// so nothing in the source can give rise to a second lane.
TEST_F(PlannerTimelinesTest, WithoutResourcesThereIsOneLaneAndNoSeparator) {
  struct {
    const char* Name;
    bool Horizontal, Days;
  } const Cases[] = {{"vertical hoursline", false, false},
                     {"horizontal hoursline", true, false},
                     {"vertical daysline", false, true},
                     {"horizontal daysline", true, true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Days ? OpenDays(C.Horizontal, March15) : OpenHours(C.Horizontal, March15);
    AddItem(March15 + 9 * Hour, March15 + 10 * Hour);
    // Lanes lie across the time axis: rows in a horizontal view, columns in a vertical one. The
    // count behind the fixed part would include separators too, so 1 means one lane and no
    // separator.
    const Integer Lanes = C.Horizontal ? View->RowCount() - View->DataRowsOffset()
                                       : View->ColCount() - View->DataColsOffset();
    EXPECT_EQ(Lanes, 1);
    EXPECT_EQ(View->BarsPerRes(), 1);
    EXPECT_FALSE(View->IsInterResourceCell(View->DataColsOffset(), View->DataRowsOffset()));
    // The lane still has index 0 although no resource stands behind it. A valid lane index
    // therefore doesn't promise a resource, and the pointer has to be checked for null.
    EXPECT_EQ(View->GetResourceViewAtCell(View->DataColsOffset(), View->DataRowsOffset()), 0);
    EXPECT_EQ(View->GetResourceAtCell(View->DataColsOffset(), View->DataRowsOffset()), nullptr);
    // Takes this pass's view off the control before the next one is made. View isn't reset here;
    // the next Open points it at the new view.
    Control->RemovePlannerGrid(View);
  }
}

// One kind of hoursline with one range. Days must be the number of days that Range shows, since it
// sets both how far the test walks along the time axis and how many merged cells it expects. Name
// becomes the suffix of the test's name.
struct THourCellsCase {
  const char* Name;
  bool Horizontal;
  THourslineRangeVx Range;
  Integer Days;
};

class PlannerHourCells : public PlannerTimelinesTest, public ::testing::WithParamInterface<THourCellsCase> {};

// Walks the time axis cell by cell and checks the hours bar and the dates bar on the way. One body
// serves both directions, because CellAt and Span swap columns and rows where the view is
// horizontal.
TEST_P(PlannerHourCells, HoursAndDatesAreMergedCells) {
  const THourCellsCase& C = GetParam();
  auto* Hours = OpenHours(C.Horizontal, March15 + 2);
  // The range is set through the leaf's own class. The downcasts rely on OpenHours having made
  // that very class for the same Horizontal flag.
  if (C.Horizontal)
    static_cast<TPlannerHorzHourslineViewVx*>(Hours)->SetTimeRange(C.Range);
  else
    static_cast<TPlannerVertHourslineViewVx*>(Hours)->SetTimeRange(C.Range);
  ProcessPendingMessages();
  // Along the time axis: the dates bar's place and the hours bar's place
  // on the other axis; a cell there by its bar.
  const Integer DateBar = C.Horizontal ? static_cast<TPlannerHorzTimelineViewVx*>(Hours)->DayGroupRow()
                                       : static_cast<TPlannerVertTimelineViewVx*>(Hours)->DayGroupCol();
  const Integer HourBar = Hours->HoursBarIndex();
  // A bar that isn't shown has the index -1, as the hidden dates column does in a later test, and
  // can't be used to look up cells.
  ASSERT_GE(DateBar, 0);
  ASSERT_GE(HourBar, 0);
  const Integer First = C.Horizontal ? Hours->DataColsOffset() : Hours->DataRowsOffset();
  const auto CellAt = [&](Integer Bar, Integer Index) {
    return C.Horizontal ? Hours->GetCell(Index, Bar) : Hours->GetCell(Bar, Index);
  };
  // The merge count is the number of further cells joined to the first one: 1 for an hour made of
  // two half-hour cells, 47 for a day made of 48. A count of 0 is a cell that starts no merged
  // block, and the loop passes over it.
  const auto Span = [&](TSpreadGridCellVx* Cell) {
    return C.Horizontal ? Cell->MergeColCount() : Cell->MergeRowCount();
  };
  Integer HourCells = 0, DateCells = 0;
  for (Integer I = First; I < First + 48 * C.Days; ++I) {
    if (Span(CellAt(HourBar, I)) > 0) {
      EXPECT_EQ(Span(CellAt(HourBar, I)), 1);
      // Two cells make an hour and the hours start again at each midnight. In a week view the cell
      // at offset 50 gives 50 / 2 = 25, and 25 % 24 = 1, so it must show 01:00 of the second day.
      EXPECT_DOUBLE_EQ(VarToDateTime(CellAt(HourBar, I)->Value()), ((I - First) / 2 % 24) * Hour) << I;
      ++HourCells;
    }
    if (Span(CellAt(DateBar, I)) > 0) {
      EXPECT_EQ(Span(CellAt(DateBar, I)), 47);
      // DateCells is still the number of days met before this one, so it serves as the day's
      // offset from the start date; it must be raised after this check. Taking the start from the
      // view keeps the test independent of the locale's first weekday.
      EXPECT_EQ(Hours->CellToDateTime(C.Horizontal ? I : DateBar, C.Horizontal ? DateBar : I),
                Hours->StartDate() + DateCells);
      ++DateCells;
    }
  }
  // The totals prove that the loop did find merged cells; without them, a grid with no merging at
  // all would skip both branches and pass.
  EXPECT_EQ(HourCells, 24 * C.Days);
  EXPECT_EQ(DateCells, C.Days);
  // The first cell of each bar, the first data cell and the corner. CellTypeOf takes column before
  // row, hence the swap for horizontal views.
  EXPECT_EQ(CellTypeOf(Hours, C.Horizontal ? First : HourBar, C.Horizontal ? HourBar : First), pctTimeCellVx);
  EXPECT_EQ(CellTypeOf(Hours, C.Horizontal ? First : DateBar, C.Horizontal ? DateBar : First), pctDateBarVx);
  EXPECT_EQ(CellTypeOf(Hours, C.Horizontal ? First : Hours->DataColsOffset(),
                       C.Horizontal ? Hours->DataRowsOffset() : First),
            pctDataCellVx);
  EXPECT_EQ(CellTypeOf(Hours, 0, 0), pctTopLeftCellVx);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlannerHourCells,
                         ::testing::Values(THourCellsCase{"VerticalDay", false, hlrDayVx, 1},
                                           THourCellsCase{"VerticalWeek", false, hlrWeekVx, 7},
                                           THourCellsCase{"HorizontalDay", true, hlrDayVx, 1},
                                           THourCellsCase{"HorizontalWeek", true, hlrWeekVx, 7}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Checks the date text twice: as it reaches the draw event while painting, and as the view hands
// it out when asked for one cell's draw parameters.
TEST_F(PlannerTimelinesTest, DayslinesShowADateCellPerDay) {
  // 13 August 2027 is a Friday.
  const TDateTime Friday13 = EncodeDate(2027, 8, 13);
  // DayOfWeek counts from Sunday as 1, so Friday is 6.
  ASSERT_EQ(DayOfWeek(Friday13), 6);
  for (const bool Horizontal : {false, true}) {
    SCOPED_TRACE(Horizontal);
    OpenDays(Horizontal, Friday13);
    std::vector<String> Texts;
    // The handler holds a reference to Texts, which lives for one pass of the loop. It is taken
    // off again before the pass ends, or a later paint could write to a vector that is gone.
    View->SetOnDrawCell([&](TCustomPlannerViewVx*, Integer, Integer, const TRect&, TGridDrawState,
                            TPlannerViewCellTypeVx CellType, Integer, Integer, TPlannerViewCellDrawArgsVx* Args,
                            bool&) {
      if (CellType == pctDateCellVx) Texts.push_back(Args->Text);
    });
    Repaint();
    EXPECT_NE(std::find(Texts.begin(), Texts.end(), "Fri, 13"), Texts.end());
    EXPECT_EQ(View->CellsInBand(), 7);
    // The day's place in the week shown depends on the locale: 4 where weeks start on Monday the
    // 9th, 5 where they start on Sunday the 8th.
    const Integer Day = static_cast<Integer>(Friday13 - View->StartDate());
    // In a vertical view the dates stand in column 0 and the days run down the rows. In a
    // horizontal view they stand in the last fixed row, right above the data, and the days run
    // along the columns.
    const Integer ACol = Horizontal ? View->DataColsOffset() + Day : 0;
    const Integer ARow = Horizontal ? View->DataRowsOffset() - 1 : View->DataRowsOffset() + Day;
    EXPECT_EQ(CellTypeOf(View, ACol, ARow), pctDateCellVx);
    TPlannerViewCellDrawArgsVx Args;
    TGridDrawState State;
    View->GetDateCellDrawParams(ACol, ARow, State, &Args);
    EXPECT_EQ(Args.Text, "Fri, 13");
    EXPECT_EQ(VarToDateTime(Args.Value), Friday13);
    EXPECT_EQ(Args.VertMargin, 2);
    EXPECT_EQ(Args.Alignment, taLeftJustify);
    EXPECT_TRUE(View->IsWorkingTime(Friday13 + 3 * Hour)) << "day cells are never non-working";
    View->SetOnDrawCell(nullptr);
    Control->RemovePlannerGrid(View);
  }
}

// The same kind of area has a default size that depends on the view holding it: 45 in a daysline,
// one and a half text heights in an hoursline.
TEST_F(PlannerTimelinesTest, TheDatesBarTakesItsDefaultsFromItsView) {
  auto* Days = Open<TPlannerVertDayslineViewVx>(March15);
  EXPECT_EQ(Days->GetDatesColArea()->GetActualSize(), 45);
  EXPECT_TRUE(Days->GetDatesColArea()->Visible());
  EXPECT_EQ(Days->ColWidths(Days->DaySplitModeCol()), 45);
  // This view is made without Open, so View still points at the daysline. The rest of the test has
  // to go through Hours and not through the helpers that use View.
  auto* Hours = static_cast<TPlannerVertHourslineViewVx*>(
      Control->CreatePlannerGrid(TPlannerVertHourslineViewVx::StaticClass(), Form));
  Control->SetActivePlannerView(Hours);
  ProcessPendingMessages();
  const Integer TextHeight = GetFontTextHeight(Hours->Canvas(), Hours->GetDatesColArea()->Font(), false);
  // Integer arithmetic, with the multiplication first: a text height of 15 gives 45 / 2 = 22.
  // Dividing first would give 15.
  EXPECT_EQ(Hours->GetDatesColArea()->GetActualSize(), TextHeight * 3 / 2);
  // Hidden, the dates column goes and the hours column comes first.
  Hours->GetDatesColArea()->SetVisible(false);
  ProcessPendingMessages();
  // -1 stands for no dates column. The hours column moves from 1 to 0 and the data from 2 to 1, so
  // column indexes read before the change no longer hold.
  EXPECT_EQ(Hours->DayGroupCol(), -1);
  EXPECT_EQ(Hours->HoursBarIndex(), 0);
  EXPECT_EQ(Hours->DataColsOffset(), 1);
  // A view without a dates bar of its own has no defaults for one.
  auto* Week = static_cast<TPlannerWeekViewVx*>(Control->CreatePlannerGrid(TPlannerWeekViewVx::StaticClass(), Form));
  TDatesColAreaVx Stray(Week);
  try {
    Stray.GetActualSize();
    // FAIL returns from the test, so the handler's check of the message is reached only by a real
    // throw.
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TPlannerViewDrawElementVx.DefaultSize");
  }
}

// Asks for the draw parameters of the first merged date cell in both directions. The two differ in
// where that cell lies and in the direction of its text.
TEST_F(PlannerTimelinesTest, TheMergedDateCellShowsTheLongDateCentred) {
  for (const bool Horizontal : {false, true}) {
    SCOPED_TRACE(Horizontal);
    OpenHours(Horizontal, March15);
    const Integer ACol = Horizontal ? View->DataColsOffset() : 0;
    const Integer ARow = Horizontal ? View->TopGridLineCount() : View->DataRowsOffset();
    ASSERT_EQ(CellTypeOf(View, ACol, ARow), pctDateBarVx);
    TPlannerViewCellDrawArgsVx Args;
    TGridDrawState State;
    View->GetDateBarDrawParams(ACol, ARow, State, &Args);
    // The expected text ends in a space after the long date. The date itself is formatted by the
    // same routine, so the test holds in any locale.
    EXPECT_EQ(Args.Text, FormatDateTime("dddddd", March15) + " ");
    EXPECT_EQ(VarToDateTime(Args.Value), March15);
    EXPECT_EQ(Args.Alignment, taCenter);
    EXPECT_EQ(Args.Layout, tlCenter);
    EXPECT_EQ(Args.Orientation, Horizontal ? tohHorizontal : tohVertical);
    EXPECT_EQ(Args.BackColor, View->DatesBarArea()->GetActualColor());
    Control->RemovePlannerGrid(View);
  }
}

TEST_F(PlannerTimelinesTest, TodaysRowOfADayslineIsFramedOnlyWithTheOption) {
  auto* Days = Open<TPlannerVertDayslineViewVx>(March15);
  const TDateTime Week = Days->StartDate();
  // Three days after the first one, hence the row at offset 3. The time of 15:00 must not matter,
  // as a row stands for a whole day.
  Headless->VirtualClock().SetNow(Week + 3 + 15 * Hour);
  const TColor Today = Days->ActualDrawStyle()->GetActlTodayFrameColor();
  const Integer ACol = Days->DataColsOffset(), TodayRow = Days->DataRowsOffset() + 3;
  // Returns the colour that the view leaves in the by-reference argument, and checks on the way
  // that the line is still to be drawn. The colour starts as black so that a view that sets
  // nothing doesn't return a leftover value.
  const auto Border = [&](Integer ARow, TGridCellBorderTypeVx Type) {
    bool Draw = true, Extent = false;
    TColor Color = clBlack;
    Days->CheckDrawCellBorder(ACol, ARow, Type, Draw, Color, Extent);
    EXPECT_TRUE(Draw) << "day rows keep their lines";
    return Color;
  };
  EXPECT_EQ(Border(TodayRow, cbtBottomVx), Today);
  // A row has no top line of its own here: the upper side of today's frame is the bottom line of
  // the row before. That row's right line, checked below, must stay plain.
  EXPECT_EQ(Border(TodayRow - 1, cbtBottomVx), Today) << "the line above today";
  EXPECT_EQ(Border(TodayRow, cbtRightVx), Today);
  EXPECT_NE(Border(TodayRow + 1, cbtBottomVx), Today);
  EXPECT_NE(Border(TodayRow - 1, cbtRightVx), Today);
  // The same two borders are asked for again with the option taken out of the set, so the option
  // is the one thing that has changed.
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoHighlightTodayVx});
  EXPECT_NE(Border(TodayRow, cbtBottomVx), Today);
  EXPECT_NE(Border(TodayRow, cbtRightVx), Today);
}

// Horizontal and Days together pick one of the four leaf classes.
struct TPaintCase {
  const char* Name;
  bool Horizontal, Days;
  // Held as a plain integer because it carries a value of either range enumeration. Days decides
  // which: dlr values when it is true, hlr values when it is false.
  Integer Range;  // the leaf's TimeRange
};

class PlannerTimelinePaint : public PlannerTimelinesTest, public ::testing::WithParamInterface<TPaintCase> {};

// Puts one item in Ben's lane and one without a resource, then compares three things for each: the
// box's rectangle, the pixel painted at its centre and the lane found there through the mouse
// coordinates.
TEST_P(PlannerTimelinePaint, EveryLeafPaintsItsBoxesWhereTheyLie) {
  const TPaintCase& C = GetParam();
  AddResource("Anna");
  TPlannerResourceVx* Ben = AddResource("Ben");
  C.Days ? OpenDays(C.Horizontal, March15) : OpenHours(C.Horizontal, March15);
  // View has exactly one of these four leaf classes, so one cast succeeds and the other three give
  // null and are skipped.
  if (auto* V = dynamic_cast<TPlannerVertDayslineViewVx*>(View)) V->SetTimeRange(TDayslineRangeVx(C.Range));
  if (auto* V = dynamic_cast<TPlannerHorzDayslineViewVx*>(View)) V->SetTimeRange(TDayslineRangeVx(C.Range));
  if (auto* V = dynamic_cast<TPlannerVertHourslineViewVx*>(View)) V->SetTimeRange(THourslineRangeVx(C.Range));
  if (auto* V = dynamic_cast<TPlannerHorzHourslineViewVx*>(View)) V->SetTimeRange(THourslineRangeVx(C.Range));
  ProcessPendingMessages();
  // Early in the period, so that the box shows without scrolling.
  const TDateTime Start = View->StartDate();
  TPlannerDataItemVx* Item = AddItem(Start + 1 * Hour, Start + 3 * Hour, Ben, "Visit");
  TPlannerDataItemVx* Loose = AddItem(Start + 2 * Hour, Start + 4 * Hour, nullptr, "Loose");
  Repaint();
  for (TPlannerDataItemVx* Of : {Item, Loose}) {
    SCOPED_TRACE(Of->Title());
    const TRect R = Box(Of);
    ASSERT_FALSE(R.IsEmpty());
    // The centre has to lie in the data area before its pixel tells anything about the box; a
    // point outside would show some other part of the view.
    EXPECT_TRUE(View->GetDataAreaRect().Contains(Centre(R)));
    EXPECT_NE(PixelAt(Centre(R).X, Centre(R).Y), View->Color()) << "the box is painted";
    // The lanes are Anna 0, Ben 1, and after them 2, which holds items without a resource as long
    // as other lanes belong to resources.
    EXPECT_EQ(View->GetResourceViewAtCell(View->MouseCoord(Centre(R).X, Centre(R).Y).X,
                                          View->MouseCoord(Centre(R).X, Centre(R).Y).Y),
              Of == Item ? 1 : 2)
        << "in its resource's lane";
  }
}

INSTANTIATE_TEST_SUITE_P(Leaves, PlannerTimelinePaint,
                         ::testing::Values(TPaintCase{"VertHoursDay", false, false, hlrDayVx},
                                           TPaintCase{"VertHoursWeek", false, false, hlrWeekVx},
                                           TPaintCase{"HorzHoursDay", true, false, hlrDayVx},
                                           TPaintCase{"HorzHoursWeek", true, false, hlrWeekVx},
                                           TPaintCase{"VertDaysWeek", false, true, dlrWeekVx},
                                           TPaintCase{"VertDaysMonth", false, true, dlrMonthVx},
                                           TPaintCase{"HorzDaysWeek", true, true, dlrWeekVx},
                                           TPaintCase{"HorzDaysMonth", true, true, dlrMonthVx}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ------------------------------------------------------------------ day-step lanes

TEST_F(PlannerTimelinesTest, ItemsOfOneDayShareALaneInRowsInAVerticalDaysline) {
  // In a day-step view two items collide when they touch the same day, even if their hours don't
  // overlap. A and B are both on the first day and are stacked in one lane; Trip runs on into the
  // second day and takes a lane of its own.
  auto* Days = Open<TPlannerVertDayslineViewVx>(March15);
  const TDateTime Week = Days->StartDate();
  TPlannerDataItemVx* A = AddItem(Week + 9 * Hour, Week + 10 * Hour, nullptr, "A");
  TPlannerDataItemVx* B = AddItem(Week + 11 * Hour, Week + 12 * Hour, nullptr, "B");
  TPlannerDataItemVx* Trip = AddItem(Week + 10 * Hour, Week + 2, nullptr, "Trip");
  TPlannerDataItemVx* D = AddItem(Week + 1 + 9 * Hour, Week + 1 + 10 * Hour, nullptr, "D");
  // Lane and Lanes are the place across the cell, Row and Rows the place within one day's cell.
  // Trip has 0 rows because it isn't stacked with others but fills its days in full. D has the
  // second day's cell of lane 0 to itself, so it is row 0 of 1.
  struct {
    TPlannerDataItemVx* Item;
    Integer Lane, Lanes, Row, Rows;
  } const Expected[] = {{A, 0, 2, 0, 2}, {B, 0, 2, 1, 2}, {Trip, 1, 2, 0, 0}, {D, 0, 2, 0, 1}};
  for (const auto& E : Expected) {
    SCOPED_TRACE(E.Item->Title());
    TTimeSpanDisplayItemVx* Span = SpanOf(E.Item);
    ASSERT_NE(Span, nullptr);
    EXPECT_EQ(Span->InCellFromCol(), E.Lane);
    EXPECT_EQ(Span->InCellCols(), E.Lanes);
    EXPECT_EQ(Span->InCellFromRow(), E.Row);
    EXPECT_EQ(Span->InCellRows(), E.Rows);
  }
  // A and B split Monday's row of their lane; the box times are whole days.
  EXPECT_EQ(Box(A).Left, Box(B).Left);
  // Two stacked items get half a row each, so B starts half a row below A.
  EXPECT_EQ(Box(A).Top, Box(B).Top - Days->DefaultRowHeight() / 2);
  // Trip begins at 10:00 but its box begins at that day's midnight. Its end is already a midnight
  // and isn't carried a day further, while A's end at 10:00 is rounded up to the next midnight.
  EXPECT_EQ(SpanOf(Trip)->StartTime(), Week);
  EXPECT_EQ(SpanOf(Trip)->EndTime(), Week + 2);
  EXPECT_EQ(SpanOf(A)->EndTime(), Week + 1);
}

// ------------------------------------------------------------------ current time

TEST_F(PlannerTimelinesTest, TheCurrentTimeBandLiesAtTheTimeAndOnlyOnAPeriodWithToday) {
  for (const bool Horizontal : {false, true}) {
    SCOPED_TRACE(Horizontal);
    Headless->VirtualClock().SetNow(March15 + 10.5 * Hour);
    OpenHours(Horizontal, March15);
    const Integer Len = static_cast<Integer>(View->TimeAxis()->RolLen());
    // The share of the day that has passed, scaled to the full length of the time axis, then
    // shifted by the fixed part and by how far the view is scrolled. With a length of 960, 10:30
    // lies at 0.4375 * 960 = 420; with a fixed part of 30 and a scroll of 200, that is pixel 250.
    const Integer P = static_cast<Integer>(std::nearbyint(10.5 / 24 * Len)) + View->TimeAxis()->FixedBoundary() -
                      static_cast<Integer>(View->TimeAxis()->RolStartVisPos());
    const Integer Fixed = View->ResourceAxis()->FixedBoundary();
    // Three pixels along the time axis with P in the middle, as the right and bottom sides of a
    // rectangle are exclusive. Across it, the band covers the fixed bars and ends where the lanes
    // begin.
    EXPECT_EQ(View->GetCurrentTimeLineRect(), Horizontal ? TRect(P - 1, 0, P + 2, Fixed) : TRect(0, P - 1, Fixed, P + 2));
    // The clock stays on 15 March while the view goes on to the next day.
    Control->NextPeriod();
    ProcessPendingMessages();
    EXPECT_TRUE(View->GetCurrentTimeLineRect().IsEmpty()) << "the next day does not hold today";
    Control->RemovePlannerGrid(View);
  }
}

// ------------------------------------------------------------------ today

TEST_F(PlannerTimelinesTest, TodaysLinesTakeTheTodayColourOnlyWithTheOption) {
  // Today is the Wednesday of the week shown.
  const TDateTime Week = PlannerStartOfTheWeekVx(March15, PlannerFirstWeekDayNumVx());
  // The clock is set before the view is opened, so the first layout and paint already know which
  // day is today.
  Headless->VirtualClock().SetNow(Week + 2 + 10 * Hour);
  auto* Hours = Open<TPlannerVertHourslineViewVx>(Week);
  Hours->SetTimeRange(hlrWeekVx);
  Hours->GetDataBarsArea()->SetRowHeight(6);
  ProcessPendingMessages();
  const TColor Today = Hours->ActualDrawStyle()->GetActlTodayFrameColor();
  const Integer First = Hours->DataRowsOffset();
  // The last rows of Tuesday (the day before today) and of Wednesday.
  const Integer Tuesday = First + 2 * 48 - 1, Wednesday = First + 3 * 48 - 1;
  const Integer ACol = Hours->DataColsOffset();
  // Scrolls the row to 60 pixels below the start of the scrolling part, paints, and reads the last
  // two pixels of the cell, the outer one first. The axis counts from the first row that isn't
  // fixed, hence the subtraction. The cell's rectangle must be taken after the scroll, since it
  // moves with it.
  const auto Pixels = [&](Integer ARow) {
    Hours->SetRolStartVisPosY(Hours->VertAxis()->RolLocCelPosArr(ARow - Hours->FixedRowCount()) - 60);
    Repaint();
    const TRect R = Hours->CellRect(ACol, ARow, false, true);
    const Integer X = (R.Left + R.Right) / 2;
    return std::pair<TColor, TColor>(PixelAt(X, R.Bottom - 1), PixelAt(X, R.Bottom - 2));
  };
  const auto Border = [&](Integer ACol, Integer ARow, TGridCellBorderTypeVx Type) {
    bool Draw = true, Extent = false;
    TColor Color = clBlack;
    Hours->CheckDrawCellBorder(ACol, ARow, Type, Draw, Color, Extent);
    return Color;
  };
  // The line between two days is two pixels thick: the inner pixel belongs to the day that ends,
  // the outer one to the day that begins. At the end of Tuesday the outer one is therefore
  // today's, and at the end of Wednesday the inner one.
  const auto [TuesdayOuter, TuesdayInner] = Pixels(Tuesday);
  EXPECT_EQ(TuesdayOuter, Today) << "the line at today's start";
  EXPECT_EQ(TuesdayInner, Hours->MasterGroupLineColor());
  const auto [WednesdayOuter, WednesdayInner] = Pixels(Wednesday);
  EXPECT_EQ(WednesdayInner, Today) << "the line at today's end";
  EXPECT_EQ(WednesdayOuter, Hours->MasterGroupLineColor());
  // Ten rows before a day's last one is the row at 18:30, well inside the day. Today's right line
  // is coloured along its rows, while Tuesday's stays plain.
  EXPECT_EQ(Border(ACol, Wednesday - 10, cbtRightVx), Today);
  EXPECT_NE(Border(ACol, Tuesday - 10, cbtRightVx), Today);

  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoHighlightTodayVx});
  const auto [PlainOuter, PlainInner] = Pixels(Tuesday);
  EXPECT_EQ(PlainOuter, Hours->MasterGroupLineColor());
  EXPECT_EQ(PlainInner, Hours->MasterGroupLineColor());
  EXPECT_EQ(Pixels(Wednesday).second, Hours->MasterGroupLineColor());
  EXPECT_NE(Border(ACol, Wednesday - 10, cbtRightVx), Today);
}

TEST_F(PlannerTimelinesTest, DayBoundariesAndHalfHourLines) {
  auto* Hours = Open<TPlannerVertHourslineViewVx>(March15);
  Hours->SetTimeRange(hlrWeekVx);
  ProcessPendingMessages();
  const Integer First = Hours->DataRowsOffset(), ACol = Hours->DataColsOffset();
  // Draw goes in as true on each call, so a false after it was set by the view for that very cell.
  // Without the reset, the false of one check would carry over into the next.
  const auto Border = [&](Integer ACol, Integer ARow, TGridCellBorderTypeVx Type, bool& Draw) {
    Draw = true;
    bool Extent = false;
    TColor Color = clBlack;
    Hours->CheckDrawCellBorder(ACol, ARow, Type, Draw, Color, Extent);
    return Color;
  };
  bool Draw = true;
  // The double line replaces the bottom line of a day's last row.
  Border(ACol, First + 47, cbtBottomVx, Draw);
  EXPECT_FALSE(Draw);
  Border(ACol, First + 46, cbtBottomVx, Draw);
  EXPECT_TRUE(Draw);
  // Half-hour lines are paler than hour lines.
  const TColor HalfHourLine = Border(ACol, First, cbtBottomVx, Draw);
  // The first row covers 00:00 to 00:30, so its bottom line marks the half hour; the bottom line
  // of the second row marks 01:00. A higher luminance means a paler line.
  const TColor HourLine = Border(ACol, First + 1, cbtBottomVx, Draw);
  EXPECT_NE(HalfHourLine, HourLine);
  EXPECT_GT(GetColorLuminance(HalfHourLine), GetColorLuminance(HourLine));
}

// ------------------------------------------------------------------ streaming

TEST_F(PlannerTimelinesTest, TheLeavesStreamWithTheirRangeAndAreas) {
  // GetClass must find the four leaves although the test itself registers just the control.
  // Reading the form back depends on this, as components are created from the class names in the
  // stream.
  RegisterClasses({TPlannerControlVx::StaticClass()});
  for (const char* Name :
       {"TPlannerVertDayslineViewVx", "TPlannerVertHourslineViewVx", "TPlannerHorzDayslineViewVx",
        "TPlannerHorzHourslineViewVx"})
    EXPECT_NE(GetClass(Name), nullptr) << Name;
  auto* Days = Open<TPlannerVertDayslineViewVx>(March15);
  // The names are what FindComponent looks for in the form read back.
  Days->SetName("Days1");
  // A daysline opens with a week and a dates column of 45, so a month and 57 in the copy can have
  // come only from the stream.
  Days->SetTimeRange(dlrMonthVx);
  Days->GetDatesColArea()->SetWidth(57);
  auto* Hours = static_cast<TPlannerHorzHourslineViewVx*>(
      Control->CreatePlannerGrid(TPlannerHorzHourslineViewVx::StaticClass(), Form));
  Hours->SetName("Hours1");
  Hours->SetTimeRange(hlrWeekVx);
  Hours->GetHoursRowArea()->SetHeight(33);
  TMemoryStream Bin;
  const String FormText = WrittenFormText(Form, Bin);
  EXPECT_NE(FormText.find("TimeRange = dlrMonthVx"), String::npos) << FormText;
  EXPECT_NE(FormText.find("TimeRange = hlrWeekVx"), String::npos) << FormText;

  std::unique_ptr<TForm> Read(new TForm(nullptr, 0));
  // Writing has left the position at the end of the stream; reading from there would find nothing.
  Bin.SetPosition(0);
  ReadComponent(Bin, Read.get());
  // The cast gives null both when the component is missing and when it has another class. The
  // assertions stop the test before either pointer is used.
  auto* Days1 = dynamic_cast<TPlannerVertDayslineViewVx*>(Read->FindComponent("Days1"));
  auto* Hours1 = dynamic_cast<TPlannerHorzHourslineViewVx*>(Read->FindComponent("Hours1"));
  ASSERT_NE(Days1, nullptr);
  ASSERT_NE(Hours1, nullptr);
  EXPECT_EQ(Days1->TimeRange(), dlrMonthVx);
  EXPECT_EQ(Days1->GetDatesColArea()->Width(), 57);
  EXPECT_EQ(Hours1->TimeRange(), hlrWeekVx);
  EXPECT_EQ(Hours1->GetHoursRowArea()->Height(), 33);
}

// ------------------------------------------------------------------ dragging

TEST_F(PlannerTimelinesTest, DraggingABoxToAnotherLaneTakesThatResource) {
  TPlannerResourceVx* Anna = AddResource("Anna");
  TPlannerResourceVx* Ben = AddResource("Ben");
  auto* Hours = Open<TPlannerVertHourslineViewVx>(March15);
  TPlannerDataItemVx* Item = AddItem(March15 + 9 * Hour, March15 + 10 * Hour, Anna, "Review");
  std::vector<TPlannerResourceVx*> Changed;
  // Old carries the item's values from before the change and Of is the item itself, already
  // changed. The handler refers to local variables, so it is valid only while this test runs.
  Control->SetOnPlannerItemInteractiveChanged(
      [&](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx* Of, TPlannerDataItemVx* Old) {
        EXPECT_EQ(Of, Item);
        Changed.push_back(Old->Resource());
      });
  const TPoint From = Centre(Box(Item));
  // One lane and the separator after it: the distance from a point in Anna's lane to the matching
  // point in Ben's.
  const Integer LaneStep = Hours->ColWidths(Hours->DataColsOffset()) + Hours->ColWidths(Hours->DataColsOffset() + 1);
  Drag(From, TPoint(From.X + LaneStep, From.Y));
  EXPECT_EQ(Item->Resource(), Ben);
  EXPECT_EQ(Item->StartTime(), March15 + 9 * Hour) << "the times stay";
  EXPECT_EQ(Item->EndTime(), March15 + 10 * Hour);
  // The drag sends two mouse moves, yet the change is reported once.
  ASSERT_EQ(Changed.size(), 1u);
  EXPECT_EQ(Changed[0], Anna);
  EXPECT_EQ(Hours->PlannerState(), psNormalVx);
  // In Ben's lane now, one hour down: it moves by an hour.
  const TPoint Again = Centre(Box(Item));
  EXPECT_GT(Again.X, From.X);
  // Two half-hour rows make the hour. The box is measured again first, because it now lies in the
  // other lane.
  Drag(Again, TPoint(Again.X, Again.Y + 2 * Hours->DefaultRowHeight()));
  EXPECT_EQ(Item->Resource(), Ben);
  EXPECT_EQ(Item->StartTime(), March15 + 10 * Hour);
  EXPECT_EQ(Item->EndTime(), March15 + 11 * Hour);
}

TEST_F(PlannerTimelinesTest, SizingTheBottomEdgeMovesTheEndToTheNearestBoundary) {
  auto* Hours = Open<TPlannerVertHourslineViewVx>(March15);
  TPlannerDataItemVx* Item = AddItem(March15 + 9 * Hour, March15 + 10 * Hour, nullptr, "Review");
  const TRect R = Box(Item);
  // The bottom is exclusive, so two pixels above it is still within the box and close enough to
  // the edge to start sizing instead of moving.
  const TPoint Edge(Centre(R).X, R.Bottom - 2);
  const Integer Row = Hours->DefaultRowHeight();
  Press(Edge);
  EXPECT_EQ(Hours->PlannerState(), psSpanButtomSizingVx);
  // Three rows are an hour and a half, from 10:00 to 11:30. The pointer ends two pixels short of
  // the 11:30 line, and the end still goes to that line.
  MoveTo(TPoint(Edge.X, Edge.Y + 3 * Row));
  Release(TPoint(Edge.X, Edge.Y + 3 * Row));
  EXPECT_EQ(Item->StartTime(), March15 + 9 * Hour);
  EXPECT_EQ(Item->EndTime(), March15 + 11.5 * Hour);
  // Never up to or past the start.
  const TRect Now = Box(Item);
  Press(TPoint(Centre(Now).X, Now.Bottom - 2));
  // Four rows above the box's top would be 07:00, two hours before the start. The end must stay
  // after the start, and the start must not give way.
  MoveTo(TPoint(Centre(Now).X, Now.Top - 4 * Row));
  Release(TPoint(Centre(Now).X, Now.Top - 4 * Row));
  EXPECT_GT(Item->EndTime(), Item->StartTime());
  EXPECT_EQ(Item->StartTime(), March15 + 9 * Hour);
}

TEST_F(PlannerTimelinesTest, AHorizontalBoxSizesAtItsRightEdgeAndMovesAlongTheRow) {
  auto* Hours = Open<TPlannerHorzHourslineViewVx>(March15);
  Hours->GetDataBarsArea()->SetColWidth(12);
  ProcessPendingMessages();
  TPlannerDataItemVx* Item = AddItem(March15 + 2 * Hour, March15 + 3 * Hour, nullptr, "Call");
  TTimeSpanDisplayItemVx* Span = SpanOf(Item);
  ASSERT_NE(Span, nullptr);
  EXPECT_TRUE(Span->AllowedInteractiveChanges().Contains(sichSpanRightSizingVx));
  EXPECT_EQ(Span->TimeOrientation(), toHorizontalVx);
  const TRect R = Box(Item);
  const Integer Col = Hours->DefaultColWidth();
  const TPoint Edge(R.Right - 2, Centre(R).Y);
  Press(Edge);
  EXPECT_EQ(Hours->PlannerState(), psSpanRightSizingVx);
  // Two columns are one hour, so the end goes from 03:00 to 04:00.
  MoveTo(TPoint(Edge.X + 2 * Col, Edge.Y));
  Release(TPoint(Edge.X + 2 * Col, Edge.Y));
  EXPECT_EQ(Item->EndTime(), March15 + 4 * Hour);
  const TPoint From = Centre(Box(Item));
  // Held at its centre, the box moves as a whole: four columns are two hours, and 02:00 to 04:00
  // becomes 04:00 to 06:00 with the length kept.
  Drag(From, TPoint(From.X + 4 * Col, From.Y));
  EXPECT_EQ(Item->StartTime(), March15 + 4 * Hour);
  EXPECT_EQ(Item->EndTime(), March15 + 6 * Hour);
}

TEST_F(PlannerTimelinesTest, ADayslineBoxMovesByWholeDaysKeepingItsTimeOfDay) {
  auto* Days = Open<TPlannerVertDayslineViewVx>(March15);
  const TDateTime Week = Days->StartDate();
  TPlannerDataItemVx* Item = AddItem(Week + 10 * Hour, Week + 11 * Hour, nullptr, "Standup");
  const TPoint From = Centre(Box(Item));
  // Two rows are two days. The box covers the full day, but the item keeps its own hours, 10:00 to
  // 11:00.
  Drag(From, TPoint(From.X, From.Y + 2 * Days->DefaultRowHeight()));
  EXPECT_EQ(Item->StartTime(), Week + 2 + 10 * Hour);
  EXPECT_EQ(Item->EndTime(), Week + 2 + 11 * Hour);
  // Its bottom edge to the end of Thursday: it then lasts until that midnight.
  const TRect R = Box(Item);
  Press(TPoint(Centre(R).X, R.Bottom - 2));
  ASSERT_EQ(Days->PlannerState(), psSpanButtomSizingVx);
  // Sizing, unlike moving, sets the end to a day boundary: one row further down is the end of the
  // fourth day, which is midnight at Week + 4. The start keeps its 10:00.
  MoveTo(TPoint(Centre(R).X, R.Bottom + Days->DefaultRowHeight()));
  Release(TPoint(Centre(R).X, R.Bottom + Days->DefaultRowHeight()));
  EXPECT_EQ(Item->StartTime(), Week + 2 + 10 * Hour);
  EXPECT_EQ(Item->EndTime(), Week + 4);
  EXPECT_EQ(SpanOf(Item)->StopGridRolPosl(), Days->DateTimeToGridRolPos(Week + 4)) << "Wednesday and Thursday";
}

TEST_F(PlannerTimelinesTest, HorizontalLanesShareTheHeightOrKeepTheirSmallestAndScroll) {
  for (const char* Name : {"Anna", "Ben", "Cleo"}) AddResource(Name);
  auto* Hours = Open<TPlannerHorzHourslineViewVx>(March15);
  const Integer First = Hours->DataRowsOffset();
  // Three lanes and the two separators between them.
  ASSERT_EQ(Hours->RowCount(), First + 5);
  Integer Fixed = 0;
  for (Integer R = 0; R < First; ++R) Fixed += Hours->RowHeights(R);
  const Integer Free = Hours->GridClientHeight() - Fixed - 9 + 3;
  // The pixels left over go to the first lanes, one each. With 602 free, the lanes are 201, 201
  // and 200. The remainder is at most 2, so the third lane has the plain quotient.
  EXPECT_EQ(Hours->RowHeights(First), Free / 3 + (Free % 3 > 0 ? 1 : 0));
  EXPECT_EQ(Hours->RowHeights(First + 1), 3);
  EXPECT_EQ(Hours->RowHeights(First + 4), Free / 3);
  EXPECT_EQ(Hours->VertScrollBar()->VisibleMode(), sbNeverShowVx);
  // Three lanes of 400 need far more than the form's height of 700, so they keep their minimum and
  // the view scrolls.
  Hours->SetMinDataRowHeight(400);
  ProcessPendingMessages();
  for (Integer R : {First, First + 2, First + 4}) EXPECT_EQ(Hours->RowHeights(R), 400);
  EXPECT_EQ(Hours->VertScrollBar()->VisibleMode(), sbAutoShowVx);
  // Every data column has the data bars' width.
  Hours->GetDataBarsArea()->SetColWidth(21);
  ProcessPendingMessages();
  EXPECT_EQ(Hours->DefaultColWidth(), 21);
  EXPECT_EQ(Hours->ColWidths(Hours->DataColsOffset() + 30), 21);
  // The time axis is as long as its 48 half-hour columns together, 1008 pixels here, whatever the
  // width of the form.
  EXPECT_EQ(Hours->TimeAxis()->RolLen(), 48 * 21);
}

}  // namespace
}  // namespace vx::test
