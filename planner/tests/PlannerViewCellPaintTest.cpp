// Painting the cells of a planner view: what each kind of cell is handed,
// OnDrawCell taking a cell over, the selection fill within one resource,
// and the current-time timer that follows the view's visibility.

#include <gtest/gtest.h>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannersVx.h"
#include "planner/tests/PlannerTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Locale.h"

namespace vx {

namespace {

using test::PlannerViewWindowTest;
using test::TestGridView;

// A draw style that counts the cells handed to it by kind.
class TRecordingDrawStyle : public TPlannerDrawStyleVx {
 public:
  // Counts first and then hands the cell on to the base style, as the other overrides do. Without
  // the inherited call the cells would be counted but not painted.
  void DrawDataCell(TCustomPlannerViewVx* V, TCanvas* C, const TRect& R, TGridDrawState S,
                    TPlannerViewCellDrawArgsVx* A) override {
    ++DataCells;
    TPlannerDrawStyleVx::DrawDataCell(V, C, R, S, A);
  }
  void DrawTimeCell(TCustomPlannerViewVx* V, TCanvas* C, const TRect& R, TGridDrawState S,
                    TPlannerViewTimeCellDrawArgsVx* A) override {
    ++TimeCells;
    TPlannerDrawStyleVx::DrawTimeCell(V, C, R, S, A);
  }
  void DrawDayNamesCell(TCustomPlannerViewVx* V, TCanvas* C, const TRect& R, TGridDrawState S,
                        TPlannerViewDayNamesCellDrawArgsVx* A) override {
    ++DayNameCells;
    TPlannerDrawStyleVx::DrawDayNamesCell(V, C, R, S, A);
  }
  void DrawResourceCaptionCell(TCustomPlannerViewVx* V, TCanvas* C, const TRect& R, TGridDrawState S,
                               TPlannerViewCellDrawArgsVx* A) override {
    ++CaptionCells;
    TPlannerDrawStyleVx::DrawResourceCaptionCell(V, C, R, S, A);
  }
  void DrawTopLeftCell(TCustomPlannerViewVx* V, TCanvas* C, const TRect& R, TGridDrawState S,
                       TPlannerViewCellDrawArgsVx* A) override {
    ++TopLeftCells;
    TPlannerDrawStyleVx::DrawTopLeftCell(V, C, R, S, A);
  }
  // A new counter has to be added to this sum as well, or the check that no cell reached the style
  // would miss that kind.
  Integer Total() const { return DataCells + TimeCells + DayNameCells + CaptionCells + TopLeftCells; }

  // The counters run on from paint to paint, as nothing in the class clears them. A test that
  // paints twice must reset those it reads again.
  Integer DataCells = 0, TimeCells = 0, DayNameCells = 0, CaptionCells = 0, TopLeftCells = 0;
};

using PlannerViewCellPaintTest = PlannerViewWindowTest;

}  // namespace

// The grid has three columns and six rows. Column 0 gives 2 top-left cells and 4 hour cells, and
// the two resource columns give 2 captions, 2 day names and 2 * 4 = 8 data cells, so 2 + 2 + 2 + 4
// + 8 = 18.
TEST_F(PlannerViewCellPaintTest, EveryKindOfCellReachesItsPainter) {
  TRecordingDrawStyle Style;
  Control->SetDrawStyle(&Style);
  Repaint();
  EXPECT_EQ(Style.TopLeftCells, 2);
  EXPECT_EQ(Style.CaptionCells, 2);
  EXPECT_EQ(Style.DayNameCells, 2);
  EXPECT_EQ(Style.TimeCells, 4);
  EXPECT_EQ(Style.DataCells, 8);
  EXPECT_EQ(Cells.size(), 18u) << "every cell went through OnDrawCell first";
  // Style lives on the stack, so the control has to let go of it before the test returns.
  Control->SetDrawStyle(nullptr);
}

TEST_F(PlannerViewCellPaintTest, ProcessedLeavesTheCellToTheHandler) {
  TRecordingDrawStyle Style;
  Control->SetDrawStyle(&Style);
  // From here the fixture's handler claims all the cells: they are still recorded, but none is
  // passed on to the style.
  ProcessAll = true;
  Repaint();
  EXPECT_EQ(Cells.size(), 18u);
  EXPECT_EQ(Style.Total(), 0) << "the draw style is not called for processed cells";
  // The handler painting on the canvas it was given stays on the screen.
  View->SetOnDrawCell([](TCustomPlannerViewVx* V, Integer, Integer, const TRect& R, TGridDrawState,
                         TPlannerViewCellTypeVx CellType, Integer, Integer, TPlannerViewCellDrawArgsVx*,
                         bool& Processed) {
    // Returning without touching Processed leaves captions, day names and hour cells to the draw
    // style.
    if (CellType != pctDataCellVx) return;
    V->Canvas()->Brush()->SetColor(clLime);
    V->Canvas()->FillRect(R);
    Processed = true;
  });
  // Cleared just before the paint, so that the 4 expected below comes from one paint alone.
  Style.TimeCells = 0;
  Repaint();
  EXPECT_EQ(Style.DataCells, 0);
  EXPECT_EQ(Style.TimeCells, 4) << "unprocessed cells still reach the draw style";
  EXPECT_EQ(ColorOfCell(2, 4), clLime);
  Control->SetDrawStyle(nullptr);
}

// Rows 2 to 5 stand for 00:00, 08:00, 12:00 and 17:00. The working time includes its start and
// excludes its end, so 08:00 counts and 17:00 does not.
TEST_F(PlannerViewCellPaintTest, DataCellsKnowTheirWorkingTime) {
  // 08:00 - 17:00 on the working days Monday to Friday.
  struct TCase {
    TDateTime Day;
    Integer Row;
    TStateBooleanVx Expected;
  };
  // A TDateTime counts in days, so one less is the same time on the day before.
  const TDateTime Sunday = Monday - 1;
  const TCase Cases[] = {
      {Monday, 2, sbFalseVx}, {Monday, 3, sbTrueVx},  {Monday, 4, sbTrueVx},
      {Monday, 5, sbFalseVx}, {Sunday, 3, sbFalseVx}, {Sunday, 4, sbFalseVx},
  };
  for (const TCase& C : Cases) {
    // Moves the shown day; the repaint after it records the cells anew, and Cell() would otherwise
    // hold the results of the previous case.
    View->SetCurrentTime(C.Day);
    Repaint();
    EXPECT_EQ(Cell(1, C.Row).WorkTime, C.Expected) << C.Day << " row " << C.Row;
    EXPECT_EQ(Cell(0, C.Row).WorkTime, stUndefinedVx) << "only data cells have working time";
  }
  // A later end of the working day makes 17:00 working time.
  View->SetCurrentTime(Monday);
  // Times of day are fractions of a day: 18.0 / 24 = 0.75. The 17:00 row now starts before the end
  // and becomes working time.
  Control->SetWorkingTimeEnd(18.0 / 24);
  Repaint();
  EXPECT_EQ(Cell(1, 5).WorkTime, sbTrueVx);
}

TEST_F(PlannerViewCellPaintTest, HourTextsOfATwelveHourClock) {
  // The texts below hold just for a 12-hour clock, so a different starting locale stops the test
  // here.
  ASSERT_TRUE(View->AmPm12());
  Repaint();
  struct TCase {
    Integer Row;
    const char* Hours;
    const char* Minutes;
  };
  // Midnight and noon both read 12 and carry am or pm in the place of the minutes; the other hours
  // show 00 there. Row 5 is 17:00, hence 17 - 12 = 5, and one-digit hours are followed by a blank.
  for (const TCase& C : {TCase{2, "12", "am"}, TCase{3, "8 ", "00"}, TCase{4, "12", "pm"}, TCase{5, "5 ", "00"}}) {
    EXPECT_EQ(Cell(0, C.Row).HoursStr, C.Hours) << C.Row;
    EXPECT_EQ(Cell(0, C.Row).MinutesStr, C.Minutes) << C.Row;
  }
  // The 24-hour clock of the user's settings, once the view read them.
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME, "1"));
  // The view picks up the changed locale on this message, so it has to come after SetLocaleInfo
  // and before the repaint.
  View->Perform(WM_SETTINGCHANGE, 0, 0);
  Repaint();
  EXPECT_EQ(Cell(0, 2).HoursStr, "0");
  EXPECT_EQ(Cell(0, 5).HoursStr, "17");
  // The noon row showed pm here under the 12-hour clock; with 24 hours it has plain minutes.
  EXPECT_EQ(Cell(0, 4).MinutesStr, "00");
}

TEST_F(PlannerViewCellPaintTest, TodayAndItsHighlightInTheDayNames) {
  View->SetCurrentTime(Date());
  Repaint();
  EXPECT_EQ(Cell(1, 1).CellType, pctDayNameCellVx);
  EXPECT_EQ(Cell(1, 1).TodayDate, sbTrueVx);
  EXPECT_TRUE(Cell(1, 1).HighlightToday) << "the control's default options highlight today";
  // Takes one option out of the set and leaves the rest. TodayDate states a fact about the date
  // and must stay true, while HighlightToday follows the option.
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoHighlightTodayVx});
  Repaint();
  EXPECT_EQ(Cell(1, 1).TodayDate, sbTrueVx);
  EXPECT_FALSE(Cell(1, 1).HighlightToday);
  View->SetCurrentTime(Date() + 1);
  Repaint();
  EXPECT_EQ(Cell(1, 1).TodayDate, sbFalseVx);
}

TEST_F(PlannerViewCellPaintTest, DayNamesInTheUsersLanguage) {
  // en-US weeks start on Sunday, and so does the first day column; one
  // day per resource group.
  Repaint();
  EXPECT_EQ(Cell(1, 1).Text, "Sunday");
  // Both resource groups show the same date, so the name repeats from column to column.
  EXPECT_EQ(Cell(2, 1).Text, "Sunday");
  Integer DayNum = 0;
  String Name;
  View->GetWeekDayNamesParams(2, 1, DayNum, Name);
  // Weekday numbers start with Sunday as 1, so the Monday start checked further down is 2.
  EXPECT_EQ(DayNum, 1);
  // 0x0407 is the locale of German as used in Germany, where weeks start on Monday.
  ASSERT_TRUE(SetUserDefaultLCID(0x0407));
  View->Perform(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(View->FirstWeekDayNum(), 2);
  Repaint();
  EXPECT_EQ(Cell(1, 1).Text, "Sonntag") << "the first day column stays where the view put it";
}

TEST_F(PlannerViewCellPaintTest, ResourceCaptionsAndTheUnassignedGroup) {
  Repaint();
  EXPECT_EQ(Cell(1, 0).Text, "Anna");
  EXPECT_EQ(Cell(2, 0).Text, "Ben");
  // With no colour of its own the resource falls back to the fill of the draw style.
  EXPECT_EQ(Cell(1, 0).BackColor, PlannerDrawStyleVx()->ResourceCellFillColor()) << "a resource without colour";
  Source->Resources()->Items(1)->SetColor(clRed);
  Repaint();
  // The caption takes the face colour of the resource, so the expected value is read from there
  // instead of being written as clRed.
  EXPECT_EQ(Cell(2, 0).BackColor, Source->Resources()->Items(1)->FaceColor());
  // Without resources the captions show the unassigned group.
  Control->SetPlannerDataSource(nullptr);
  View->HasResources = false;
  View->ResourceCaptionArea()->SetVisible(true);
  // Rebuilds the list of resource views, so the source, HasResources and the caption area are
  // changed before it.
  View->PlannerDataSourceChanged();
  ASSERT_EQ(View->ResourcesViewCount(), 1);
  // The one remaining group has no resource behind it; code that walks the resource views must
  // cope with this null.
  EXPECT_EQ(View->ResourcesView(0).Resource, nullptr);
  Repaint();
  EXPECT_EQ(Cell(1, 0).Text, VexorLanguageConsts()->PlannerResourceUnassignedVx());
  // The line before ties the caption to the language constant, this one to its English wording.
  EXPECT_EQ(Cell(1, 0).Text, "Unassigned");
  EXPECT_EQ(Cell(1, 0).BackColor, View->ResourceCaptionArea()->GetActualColor());
}

TEST_F(PlannerViewCellPaintTest, SelectionFillStaysWithinItsResource) {
  // Read before anything is selected, as the reference for a cell that must not change its colour.
  const TColor Plain = ColorOfCell(2, 3);
  View->SetSelectionRange(GridCoord(1, 3), GridCoord(1, 4));
  EXPECT_EQ(View->SelectedRange()->Resource(), Source->Resources()->Items(0));
  EXPECT_EQ(View->SelectedRange()->FromDateTime(), Monday + 8.0 / 24);
  // Row 4 starts at 12:00 and its cell lasts one hour, which gives 13:00. Normalizing gives the
  // sum of day fractions the same rounding as the view's value, so that the exact comparison
  // holds.
  EXPECT_EQ(View->SelectedRange()->ToDateTime(), NormalizeDateTime(Monday + 13.0 / 24)) << "ends after the last cell";
  Repaint();
  // The fill depends on the focus, which this test does not set, so the expected colour is chosen
  // by the state found.
  const TColor Fill = View->HasFocus() ? View->SelectedFocusedCellColor() : View->SelectedUnfocusedCellColor();
  EXPECT_TRUE(Cell(1, 3).Selected);
  EXPECT_TRUE(Cell(1, 4).Selected);
  EXPECT_FALSE(Cell(1, 5).Selected) << "17:00 is past the range";
  EXPECT_FALSE(Cell(2, 3).Selected) << "the same time of another resource";
  EXPECT_EQ(ColorOfCell(1, 3), Fill);
  EXPECT_EQ(ColorOfCell(2, 3), Plain);
  // A range over two resources changes nothing.
  View->SetSelectionRange(GridCoord(1, 3), GridCoord(2, 5));
  // The refused call leaves the earlier range in place; it neither clears it nor cuts it down to
  // one resource.
  EXPECT_EQ(View->SelectedRange()->Resource(), Source->Resources()->Items(0));
  EXPECT_EQ(View->SelectedRange()->FromDateTime(), Monday + 8.0 / 24);
  // The same hours of the other resource move the range there.
  View->SetSelectionRange(GridCoord(2, 3), GridCoord(2, 4));
  EXPECT_EQ(View->SelectedRange()->Resource(), Source->Resources()->Items(1));
  Repaint();
  EXPECT_TRUE(Cell(2, 3).Selected);
  EXPECT_FALSE(Cell(1, 3).Selected);
  EXPECT_EQ(ColorOfCell(2, 3), Fill);
  // Moving the current cell empties it again.
  View->SetCol(2);
  EXPECT_TRUE(View->SelectedRange()->IsEmpty());
  Repaint();
  EXPECT_FALSE(Cell(1, 3).Selected);
}

TEST_F(PlannerViewCellPaintTest, CurrentTimeTimerRunsWhileTheViewIsVisible) {
  ASSERT_TRUE(View->CurrentTimeTimer()->Enabled());
  // The interval is in milliseconds, so the timer ticks once a minute.
  EXPECT_EQ(View->CurrentTimeTimer()->Interval(), 60000u);
  AdvanceTimeAndProcess(60000);
  EXPECT_EQ(View->Ticks, 1);
  View->SetVisible(false);
  EXPECT_FALSE(View->CurrentTimeTimer()->Enabled());
  // Three intervals pass, so a timer still running would have brought the count to 4.
  AdvanceTimeAndProcess(180000);
  EXPECT_EQ(View->Ticks, 1) << "a hidden view has no line to move";
  View->SetVisible(true);
  EXPECT_TRUE(View->CurrentTimeTimer()->Enabled());
  AdvanceTimeAndProcess(60000);
  EXPECT_EQ(View->Ticks, 2);
}

// Made without the fixture and without an owner: the view starts hidden, and showing it is enough
// to start the timer.
TEST(PlannerViewTimerTest, ANewViewIsHiddenWithItsTimerStopped) {
  test::TestPlannerView View(nullptr);
  EXPECT_FALSE(View.Visible());
  EXPECT_FALSE(View.CurrentTimeTimer()->Enabled());
  View.SetVisible(true);
  EXPECT_TRUE(View.CurrentTimeTimer()->Enabled());
}

}  // namespace vx

namespace vx {

TEST_F(PlannerViewCellPaintTest, TheCanvasAHandlerGetsForTheCurrentCell) {
  // The handler paints with the brush the view chose for the cell.
  OnCell = [this](Integer, Integer ARow, const TRect& ARect, bool& Processed) {
    // Rows 0 and 1 hold the captions and day names, which are left to the draw style.
    if (ARow < 2) return;
    View->Canvas()->FillRect(ARect);
    // Keeps the draw style from painting over the fill, so the pixel read later shows the brush
    // the handler was given.
    Processed = true;
  };
  // The colour checks below look at cell (1, 2), so it has to be the current one.
  ASSERT_EQ(View->Col(), 1);
  ASSERT_EQ(View->Row(), 2);
  Repaint();
  EXPECT_EQ(ColorOfCell(1, 2), View->SelectedUnfocusedCellColor()) << "the current cell of an unfocused view";
  View->SetFocus();
  Drain();
  ASSERT_TRUE(View->HasFocus());
  Repaint();
  EXPECT_EQ(ColorOfCell(1, 2), View->SelectedFocusedCellColor());
  // A selected item takes the highlight: the current cell stays plain.
  TPlannerDataItemVx* Item = Source->CreatePlannerItem();
  Source->AddItem(Item);
  View->SetSelectedPlanItem(Item);
  Repaint();
  // The view's colour may be a system colour, while a pixel holds plain RGB, so it is converted
  // before the comparison.
  EXPECT_EQ(ColorOfCell(1, 2), ColorToRGB(View->Color()));
}

TEST_F(PlannerViewCellPaintTest, SelectionFillFollowsTheFocus) {
  View->SetSelectionRange(GridCoord(2, 3), GridCoord(2, 4));
  Repaint();
  EXPECT_EQ(ColorOfCell(2, 4), View->SelectedUnfocusedCellColor());
  View->SetFocus();
  Repaint();
  EXPECT_EQ(ColorOfCell(2, 4), View->SelectedFocusedCellColor());
  // If both colours were equal, the two checks above could not tell a focused view from an
  // unfocused one.
  EXPECT_NE(View->SelectedFocusedCellColor(), View->SelectedUnfocusedCellColor());
}

TEST_F(PlannerViewCellPaintTest, HourCellsCarryTheCurrentTimeLine) {
  View->LineRect = TRect(0, 50, 180, 53);
  Repaint();
  EXPECT_TRUE(Cell(0, 3).DrawTimeLine);
  EXPECT_EQ(Cell(0, 3).DrawTimeRect, View->LineRect);
  EXPECT_GT(View->LinesDrawn, 0) << "the hour cell the line crosses draws it";
  // The option that highlights today also governs the current-time line.
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoHighlightTodayVx});
  Repaint();
  EXPECT_FALSE(Cell(0, 3).DrawTimeLine);
  // The rectangle has to be emptied along with the flag, or a handler that reads it would find the
  // line of an earlier paint.
  EXPECT_EQ(Cell(0, 3).DrawTimeRect, TRect()) << "no stale line from the cell before";
}

TEST_F(PlannerViewCellPaintTest, ATickRepaintsTheView) {
  // Paints still waiting are finished before the record is cleared; otherwise one of them could
  // pass for the paint caused by the tick.
  Drain();
  Cells.clear();
  AdvanceTimeAndProcess(60000);
  EXPECT_EQ(View->Ticks, 1);
  EXPECT_FALSE(Cells.empty()) << "the line moves with a new paint";
}

}  // namespace vx
