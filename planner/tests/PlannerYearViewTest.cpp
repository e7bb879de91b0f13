// The year view as an application shows it inside a planner control:
// twelve month rows a resource with spacer rows between resources, 38 day
// columns aligned by the planner's week start, items cut per month with
// their insets, resizing flags and out-marks, lanes fitted with MinHeight,
// the day, filler and month cells, dragging with the mouse, new items, the
// year periods and streaming.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/tests/PlannerTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Locale.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

// These two locales differ in where a week begins, and the whole column layout follows from that.
// The same month therefore starts one column later under EnglishUS than under EnglishUK, except
// when its first is a Sunday, which goes from column 6 to column 0.
constexpr LCID EnglishUK = 0x0809;  // weeks from Monday
constexpr LCID EnglishUS = 0x0409;  // weeks from Sunday

// A TDateTime counts days, with the time of day as its fraction, so date and time simply add up.
// This is also why the tests can write Day - 1 for the previous day, and why a value with no hour
// given means midnight at the start of that day.
TDateTime At(Word Year, Word Month, Word Day, Word Hour = 0, Word Minute = 0) {
  return EncodeDate(Year, Month, Day) + EncodeTime(Hour, Minute, 0, 0);
}

// A planner control without tool box on a window of the headless screen,
// over a data source, with a year view made once the test chose its
// locale, resources and size.
class YearViewTest : public test::PlannerHostedViewTest<TPlannerHorzYearViewVx> {
 protected:
  // The host window is larger than the 1800 by 1000 pixels Open gives the view by default, so a
  // view of the default size fits on it whole.
  YearViewTest() : PlannerHostedViewTest(TRect(0, 0, 1900, 1060)) {}

  // The control and its year view showing the year of Day.
  // 38 day columns of the least default width (40 pixels) and the fixed
  // columns fit 1,800 pixels.
  void Open(TDateTime Day, LCID Locale = EnglishUK, Integer Width = 1800, Integer Height = 1000) {
    // At the default width the 38 day columns need at least 38 * 40 = 1520 pixels, which leaves
    // 280 for the caption and month-name columns. A test that passes a smaller size must expect
    // scroll bars, and cells that may lie outside the visible part.
    OpenView(Day, Locale, Width, Height);
  }

  // The cell of Day in the month rows of resource block Block.
  TGridCoord DayCell(TDateTime Day, Integer Block = 0) {
    // A resource block takes 13 grid rows: twelve months and the spacer that follows them. 17
    // March in block 1 is therefore 13 + 2 = 15 rows below the first data row. The last block has
    // no spacer after it, which does not disturb the sum.
    const Integer Row = View->DataRowsOffset() + 13 * Block + MonthOf(Day) - 1;
    // The column is searched for because it depends on the weekday of the first of the month and
    // on the week start in force. A cell beside the month also yields a date, so the match counts
    // only where the cell is relevant. DateOf drops the time, so any moment of a day finds its
    // cell.
    for (Integer C = View->DataColsOffset(); C < View->ColCount(); ++C)
      if (View->CellIsDateRelevant(C, Row) && View->CellToDateTime(C, Row) == DateOf(Day)) return TGridCoord{C, Row};
    // An ASSERT macro cannot be used in a function that returns a value, so the failure is
    // recorded and the search answers with the top left cell. The test runs on, and geometry
    // checks that follow this message are then about the wrong cell.
    ADD_FAILURE() << "no cell shows the day";
    return TGridCoord{0, 0};
  }
  // The rectangle is worked out anew at each call. Tests that change the locale or the cell sizes
  // rely on that to compare a box with where its day is now.
  TRect DayRect(TDateTime Day, Integer Block = 0) {
    const TGridCoord C = DayCell(Day, Block);
    return CellRect(C.X, C.Y);
  }
  TPoint MiddleOfDay(TDateTime Day, Integer Block = 0) { return Centre(DayRect(Day, Block)); }
};

// ---------------------------------------------------------------- pieces

// One piece: its first day and the day after its last, whether the item
// starts (ends) on it, and its out-marks.
struct TPiece {
  // DayAfter is exclusive, as an item's end is: a piece covering 20 to 31 January has First on 20
  // January and DayAfter on 1 February. The order of the fields matters, since the cases fill them
  // by position.
  TDateTime First, DayAfter;
  bool ItemStarts, ItemEnds, BackOut, ForwardOut;
};

// Pieces lists the expected pieces in the order PiecesOf returns them, one for each month row of
// the shown year that the item touches.
struct TPieceCase {
  const char* Name;
  TDateTime Start, End;
  std::vector<TPiece> Pieces;
};

// The fixture already derives from the googletest base class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in that base a second time.
class YearViewPieces : public YearViewTest, public ::testing::WithParamInterface<TPieceCase> {};

TEST_P(YearViewPieces, AnItemIsCutByMonthsAndStandsInWhereItStartsAndEnds) {
  const TPieceCase& Case = GetParam();
  Open(At(2027, 6, 15));
  // The expected grid positions below count from StartDate, so the test stops here if the view
  // does not begin on 1 January.
  ASSERT_EQ(View->StartDate(), At(2027, 1, 1));
  TPlannerDataItemVx* Item = AddItem(Case.Start, Case.End);
  const std::vector<TTimeSpanDisplayItemVx*> Pieces = PiecesOf(Item);
  // The loop indexes Case.Pieces with the index of the real pieces, so a differing count has to
  // end the test before it.
  ASSERT_EQ(Pieces.size(), Case.Pieces.size());
  for (size_t I = 0; I < Pieces.size(); ++I) {
    SCOPED_TRACE(I);
    const TPiece& Want = Case.Pieces[I];
    TTimeSpanDisplayItemVx* Span = Pieces[I];
    EXPECT_EQ(Span->StartTime(), Want.First);
    EXPECT_EQ(Span->EndTime(), Want.DayAfter);
    // Positions are whole days from 1 January, not columns of the grid. For the item from 20
    // January to 10 February the first piece runs from 19 to 31 and the second from 31 to 40, so
    // the pieces join without a gap.
    EXPECT_EQ(Span->StartGridRollPos(), static_cast<Integer>(Want.First - View->StartDate()));
    EXPECT_EQ(Span->StopGridRolPosl(), static_cast<Integer>(Want.DayAfter - View->StartDate()));
    EXPECT_EQ(Span->TimeOrientation(), toHorizontalVx);
    const TSpanInteractiveChanges Changes = Span->AllowedInteractiveChanges();
    // Any piece can be used to move the item, but an edge can be resized only on the piece that
    // holds that real end. A cut at a month's end is no edge of the item.
    EXPECT_TRUE(Changes.Contains(sichSpanMovingVx));
    EXPECT_EQ(Changes.Contains(sichSpanLeftSizingVx), Want.ItemStarts);
    EXPECT_EQ(Changes.Contains(sichSpanRightSizingVx), Want.ItemEnds);
    EXPECT_EQ(Span->DrawBackOutInfo(), Want.BackOut);
    EXPECT_EQ(Span->DrawForwardOutInfo(), Want.ForwardOut);
    // The box covers the days of its month row, 5 pixels in where the item
    // starts (ends), flush with the cell where it goes on in another month.
    const TRect Box = Drawn(Span);
    EXPECT_EQ(Box.Left, DayRect(Want.First).Left + (Want.ItemStarts ? 5 : 0));
    // The last day covered is DayAfter - 1. DayAfter itself can lie in the next month's row, or,
    // for an item cut on 31 December, in a year the view does not show, where DayRect would find
    // no cell.
    EXPECT_EQ(Box.Right, DayRect(Want.DayAfter - 1).Right - (Want.ItemEnds ? 5 : 0));
    EXPECT_GT(Box.Top, DayRect(Want.First).Top) << "below the day number";
    EXPECT_LE(Box.Bottom, DayRect(Want.First).Bottom);
  }
}

// Ends are exclusive, but a piece covers whole days: an end at 5 March 00:00 gives a DayAfter of 5
// March, and one minute later gives 6 March. An item of no length still takes its day. The
// out-marks appear only where the item leaves the year; a cut between two months of the same year
// sets neither. Case names become parts of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Items, YearViewPieces,
    ::testing::Values(
        TPieceCase{"JanuaryIntoFebruary",
                   At(2027, 1, 20),
                   At(2027, 2, 10),
                   {{At(2027, 1, 20), At(2027, 2, 1), true, false, false, false},
                    {At(2027, 2, 1), At(2027, 2, 10), false, true, false, false}}},
        TPieceCase{"EndingAtMidnightEndsOnThePreviousDay",
                   At(2027, 3, 1, 9),
                   At(2027, 3, 5),
                   {{At(2027, 3, 1), At(2027, 3, 5), true, true, false, false}}},
        TPieceCase{"EndingAtOneMinutePastMidnightTakesTheNewDay",
                   At(2027, 3, 1, 9),
                   At(2027, 3, 5, 0, 1),
                   {{At(2027, 3, 1), At(2027, 3, 6), true, true, false, false}}},
        // Nothing follows in May, so the April piece holds the item's end.
        TPieceCase{"EndingExactlyWhenItsMonthEnds",
                   At(2027, 4, 29, 10),
                   At(2027, 5, 1),
                   {{At(2027, 4, 29), At(2027, 5, 1), true, true, false, false}}},
        TPieceCase{"OfNoLengthOnTheFirstOfAMonth",
                   At(2027, 3, 1),
                   At(2027, 3, 1),
                   {{At(2027, 3, 1), At(2027, 3, 2), true, true, false, false}}},
        TPieceCase{"StartedTheYearBefore",
                   At(2026, 12, 20, 8),
                   At(2027, 1, 3, 12),
                   {{At(2027, 1, 1), At(2027, 1, 4), false, true, true, false}}},
        TPieceCase{"RunningIntoTheNextYear",
                   At(2027, 12, 28, 10),
                   At(2028, 1, 5),
                   {{At(2027, 12, 28), At(2028, 1, 1), true, false, false, true}}}),
    [](const ::testing::TestParamInfo<TPieceCase>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------- the grid

struct TRowsCase {
  const char* Name;
  Integer Resources;
  bool Unassigned;  // an item without resource
  // With B blocks there are 12 * B month rows and B - 1 spacers. Three resources give 36 + 2 = 38
  // rows. An item without resource adds a fourth block, so 48 + 3 = 51. With no resources there is
  // still one block of twelve rows.
  Integer DataRows, Spacers;
};

class YearViewRows : public YearViewTest, public ::testing::WithParamInterface<TRowsCase> {};

TEST_P(YearViewRows, TwelveMonthRowsAResourceAndAThinRowBetweenResources) {
  const TRowsCase& Case = GetParam();
  std::vector<TPlannerResourceVx*> Resources;
  for (Integer I = 0; I < Case.Resources; ++I) Resources.push_back(AddResource("R" + IntToStr(I)));
  Open(At(2027, 6, 15));
  // Low enough for four resources' 48 month rows to fit.
  View->DataBarsArea()->SetMinCellHeight(10);
  if (Case.Unassigned) AddItem(At(2027, 6, 1, 9), At(2027, 6, 1, 10));
  EXPECT_EQ(View->RowCount() - View->FixedRowCount(), Case.DataRows);
  EXPECT_EQ(View->ColCount() - View->FixedColCount(), 38);
  Integer Spacers = 0, Height = 0;
  for (Integer R = 0; R < View->RowCount(); ++R) {
    // The height is summed before the fixed rows are skipped, because the total is compared with
    // the whole client height, header rows included.
    Height += View->RowHeights(R);
    if (R < View->DataRowsOffset()) continue;
    // One column is enough to recognise a spacer, because it runs across the full width of the
    // grid.
    const bool Spacer = View->IsInterResourceCell(View->DataColsOffset(), R);
    if (Spacer) {
      ++Spacers;
      EXPECT_EQ(View->RowHeights(R), 3) << R;
      EXPECT_EQ(View->GetResourceViewAtCell(View->DataColsOffset(), R), -1);
    } else {
      // Pixels left over from sharing the height go to the first rows, so a month row may be at
      // most one pixel lower than the first one. Spacers keep their 3 pixels and take no part in
      // this.
      EXPECT_GE(View->RowHeights(R), View->RowHeights(View->DataRowsOffset()) - 1) << "the first rows are wider";
    }
  }
  EXPECT_EQ(Spacers, Case.Spacers);
  EXPECT_EQ(Height, View->GridClientHeight()) << "the rows fill the view";
  Integer Width = 0;
  for (Integer C = 0; C < View->ColCount(); ++C) Width += View->ColWidths(C);
  EXPECT_EQ(Width, View->GridClientWidth());
  EXPECT_EQ(View->VertScrollBar()->VisibleMode(), sbNeverShowVx);
  // Every resource owns its block; the last block is the unassigned items'.
  for (Integer I = 0; I < Case.Resources; ++I)
    EXPECT_EQ(View->GetResourceAtCell(View->DataColsOffset(), View->DataRowsOffset() + 13 * I + 5),
              Resources[static_cast<size_t>(I)]);
}

// The case without resources also adds an item that has none, and it must not create a second
// block: the single block already takes such items.
INSTANTIATE_TEST_SUITE_P(Resources, YearViewRows,
                         ::testing::Values(TRowsCase{"NoResources", 0, true, 12, 0},
                                           TRowsCase{"OneResource", 1, false, 12, 0},
                                           TRowsCase{"ThreeResources", 3, false, 38, 2},
                                           TRowsCase{"ThreeResourcesAndUnassigned", 3, true, 51, 3}),
                         [](const ::testing::TestParamInfo<TRowsCase>& Info) { return std::string(Info.param.Name); });

struct TMonthCase {
  const char* Name;
  LCID Locale;
  TDateTime First;  // the first of a month
  // StartCol counts from the first day column and lies between 0 and 6. The longest layout is 6 +
  // 31 = 37 columns, so the last of the 38, index 37, holds a filler in each month.
  Integer StartCol, Days;
};

class YearViewMonths : public YearViewTest, public ::testing::WithParamInterface<TMonthCase> {};

TEST_P(YearViewMonths, AMonthStartsInTheColumnOfItsWeekdayAndFillsItsDays) {
  const TMonthCase& Case = GetParam();
  Open(Case.First, Case.Locale);
  // GetRelevantColsForRow wants the row counted from the first data row, while the cell methods
  // below want the grid row. GridRow adds the offset for them.
  const Integer Row = MonthOf(Case.First) - 1;
  // The outputs start at -1, which no month can give, so a call that left them untouched would
  // fail the checks.
  Integer StartCol = -1, Days = -1;
  View->GetRelevantColsForRow(Row, StartCol, Days);
  EXPECT_EQ(StartCol, Case.StartCol);
  EXPECT_EQ(Days, Case.Days);
  const Integer GridRow = View->DataRowsOffset() + Row;
  for (Integer X = 0; X < 38; ++X) {
    const Integer C = View->DataColsOffset() + X;
    EXPECT_EQ(View->CellIsDateRelevant(C, GridRow), X >= Case.StartCol && X < Case.StartCol + Case.Days) << X;
    // The dates run on through the fillers. January 2027 starts in column 4, so column 0 of its
    // row gives 28 December 2026. A date alone therefore does not tell whether a cell belongs to
    // the month; CellIsDateRelevant does.
    EXPECT_EQ(View->CellToDateTime(C, GridRow), Case.First + X - Case.StartCol) << X;
  }
  // The first day-name cell names the planner's first weekday.
  Repaint();
  // The Windows constant LOCALE_SDAYNAME1 stands for Monday and the other days follow it, while
  // FirstWeekDayNum counts from Sunday as 1. The sum converts between them: Monday, 2, gives 7 % 7
  // = 0 and Sunday, 1, gives 6. The full and the short name are both accepted.
  const Integer SundayFirst = (View->FirstWeekDayNum() + 5) % 7;
  const String Shown = TextAt(View->DataColsOffset(), View->DataRowsOffset() - 1);
  EXPECT_TRUE(Shown == GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1 + SundayFirst) ||
              Shown == GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1 + SundayFirst))
      << Shown;
}

// The cases include both ends of the range: a start in column 0, and August 2027, whose first is a
// Sunday in weeks from Monday, so that it starts in column 6 and fills columns 6 to 36.
INSTANTIATE_TEST_SUITE_P(
    Locales, YearViewMonths,
    ::testing::Values(TMonthCase{"FebruaryOnAMondayWeeksFromMonday", EnglishUK, At(2027, 2, 1), 0, 28},
                      TMonthCase{"FebruaryOnASundayWeeksFromSunday", EnglishUS, At(2026, 2, 1), 0, 28},
                      TMonthCase{"LeapFebruaryOnATuesday", EnglishUK, At(2028, 2, 1), 1, 29},
                      TMonthCase{"JanuaryOnAFriday", EnglishUK, At(2027, 1, 1), 4, 31},
                      TMonthCase{"AugustOnASundayWeeksFromMonday", EnglishUK, At(2027, 8, 1), 6, 31}),
    [](const ::testing::TestParamInfo<TMonthCase>& Info) { return std::string(Info.param.Name); });

TEST_F(YearViewTest, ANewWeekStartOfTheLocaleMovesTheMonthsAlong) {
  Open(At(2027, 6, 15), EnglishUK);
  TPlannerDataItemVx* Item = AddItem(At(2027, 2, 3, 9), At(2027, 2, 3, 10));
  Integer StartCol = -1, Days = -1;
  View->GetRelevantColsForRow(1, StartCol, Days);
  ASSERT_EQ(StartCol, 0) << "February 2027 starts on a Monday";
  // The old position is saved as a number before the locale changes. Afterwards the pieces are
  // fetched again, so the test does not depend on the old ones outliving the new layout.
  const Integer Left = Drawn(PiecesOf(Item).at(0)).Left;
  SetUserDefaultLCID(EnglishUS);
  View->UpdateLocaleInfo();
  ProcessPendingMessages();
  // Only the columns may shift. The year shown stays the same, and 3 February moves from column 2
  // to column 3 of its row.
  EXPECT_EQ(View->StartDate(), At(2027, 1, 1));
  View->GetRelevantColsForRow(1, StartCol, Days);
  EXPECT_EQ(StartCol, 1) << "in weeks from Sunday";
  EXPECT_EQ(View->CellToDateTime(View->DataColsOffset(), View->DataRowsOffset() + 1), At(2027, 1, 31));
  EXPECT_EQ(Drawn(PiecesOf(Item).at(0)).Left, DayRect(At(2027, 2, 3)).Left + 5);
  EXPECT_GT(Drawn(PiecesOf(Item).at(0)).Left, Left);
}

TEST_F(YearViewTest, BelowTheMinimumCellSizeTheViewScrolls) {
  Open(At(2027, 6, 15), EnglishUK, 900, 500);
  // 38 columns of at least 40 pixels do not fit 900 pixels, 12 rows of 40 do not fit 500.
  EXPECT_EQ(View->HorzScrollBar()->VisibleMode(), sbAutoShowVx);
  EXPECT_EQ(View->VertScrollBar()->VisibleMode(), sbAutoShowVx);
  // Once the view scrolls, the cells stand at exactly their minimum size instead of sharing the
  // client area.
  EXPECT_EQ(View->ColWidths(View->DataColsOffset()), 40);
  EXPECT_EQ(View->RowHeights(View->DataRowsOffset()), 40);
  // With the lower limits the days need 38 * 20 = 760 of the 900 pixels and the months 12 * 25 =
  // 300 of the 500. The rest is enough for the fixed cells, so both scroll bars must go and the
  // cells may grow again.
  View->DataBarsArea()->SetMinCellWidth(20);
  View->DataBarsArea()->SetMinCellHeight(25);
  ProcessPendingMessages();
  EXPECT_EQ(View->HorzScrollBar()->VisibleMode(), sbNeverShowVx);
  EXPECT_EQ(View->VertScrollBar()->VisibleMode(), sbNeverShowVx);
  EXPECT_GE(View->ColWidths(View->DataColsOffset()), 20);
  EXPECT_GE(View->RowHeights(View->DataRowsOffset()), 25);
}

TEST_F(YearViewTest, CellKindsAndTheCaptionsOfTheResources) {
  TPlannerResourceVx* Anna = AddResource("Anna");
  AddResource("Ben");
  Open(At(2027, 6, 15));
  View->DataBarsArea()->SetMinCellHeight(20);
  ProcessPendingMessages();
  // The literal columns in the table below hold only with exactly two fixed columns, so the test
  // stops if the layout differs.
  ASSERT_EQ(View->DataColsOffset(), 2) << "captions and month names";
  ASSERT_EQ(View->MonthColIndex(), 1);
  const struct {
    Integer Col, Row;
    TPlannerViewCellTypeVx Type;
  } Cells[] = {{0, 0, pctTopLeftCellVx},
               {5, View->DataRowsOffset() - 1, pctDayNameCellVx},
               {0, View->DataRowsOffset() + 3, pctResourceCaptionCellVx},
               {1, View->DataRowsOffset() + 3, pctMonthNameCellVx},
               {9, View->DataRowsOffset() + 3, pctDataCellVx},
               {1, View->DataRowsOffset() + 12, pctInterResourceSpaceVx},
               {9, View->DataRowsOffset() + 12, pctInterResourceSpaceVx}};
  for (const auto& Cell : Cells) {
    // The starting value is a type that no entry of the table expects, so a call that did not set
    // it cannot pass by chance.
    TPlannerViewCellTypeVx Type = pctTopGridLineCellVx;
    Integer LocalCol = -1, LocalRow = -1;
    View->GetCellType(Cell.Col, Cell.Row, Type, LocalCol, LocalRow);
    EXPECT_EQ(Type, Cell.Type) << Cell.Col << "," << Cell.Row;
  }
  // The caption spans the twelve months of its resource.
  EXPECT_EQ(View->GetCell(0, View->DataRowsOffset())->MergeRowCount(), 11);
  // MergeRowCount counts the rows joined to the first one, so twelve months give 11. The second
  // caption begins 13 rows down, past the spacer, which belongs to neither caption.
  EXPECT_EQ(View->GetCell(0, View->DataRowsOffset() + 13)->MergeRowCount(), 11);
  EXPECT_EQ(View->ColWidths(0), 80);
  Repaint();
  EXPECT_EQ(TextAt(0, View->DataRowsOffset()), Anna->Name());
  EXPECT_EQ(TextAt(1, View->DataRowsOffset()), "January");
  // 13 skips Anna's months and the spacer, and 11 more rows lead from Ben's January to his
  // December.
  EXPECT_EQ(TextAt(1, View->DataRowsOffset() + 13 + 11), "December");
  // Without the month names the days follow the captions.
  View->MonthColArea()->SetVisible(false);
  ProcessPendingMessages();
  EXPECT_EQ(View->MonthColIndex(), -1);
  EXPECT_EQ(View->DataColsOffset(), 1);
  // Column 1, which held the month names, is now the first day column. 1 February 2027 is a
  // Monday, so it stands there without any filler before it.
  EXPECT_EQ(View->CellToDateTime(1, View->DataRowsOffset() + 1), At(2027, 2, 1));
}

// ---------------------------------------------------------------- cells

TEST_F(YearViewTest, DaysShowTheirNumberFillersAreGreyAndDaysOffWorkHaveTheirFill) {
  Open(At(2027, 6, 15));
  Repaint();
  // In March 2027 the 10th is a Wednesday and the 13th a Saturday, one working day and one day off
  // in the same row.
  const TGridCoord Wednesday = DayCell(At(2027, 3, 10)), Saturday = DayCell(At(2027, 3, 13));
  EXPECT_EQ(TextAt(Wednesday.X, Wednesday.Y), "10");
  EXPECT_EQ(BackAt(Wednesday.X, Wednesday.Y), View->Color());
  EXPECT_NE(BackAt(Saturday.X, Saturday.Y), View->Color());
  // February 2027 has 28 days from Monday: column 28 of its row is a filler.
  const Integer FebruaryRow = View->DataRowsOffset() + 1, Filler = View->DataColsOffset() + 28;
  // A filler keeps the type of a data cell. Only its empty text and its grey set it apart here, so
  // code that needs a real day has to ask for the cell's relevance and not its type.
  EXPECT_EQ(TypeAt(Filler, FebruaryRow), pctDataCellVx);
  EXPECT_EQ(TextAt(Filler, FebruaryRow), "");
  EXPECT_EQ(BackAt(Filler, FebruaryRow), clBtnFace);
  // A selected range of days fills its days.
  View->SetSelectionRange(DayCell(At(2027, 3, 9)), DayCell(At(2027, 3, 11)));
  Repaint();
  const TColor Selected = BackAt(Wednesday.X, Wednesday.Y);
  // Either selection colour will do, because the test does not fix whether the view has the focus.
  // The 12th, just after the range, shows that the fill stops at its last day.
  EXPECT_TRUE(Selected == View->SelectedFocusedCellColor() || Selected == View->SelectedUnfocusedCellColor());
  const TGridCoord After = DayCell(At(2027, 3, 12));
  EXPECT_EQ(BackAt(After.X, After.Y), View->Color());
}

TEST_F(YearViewTest, TheLastDayOfAWeekClosesItWithABrightLine) {
  Open(At(2027, 6, 15));
  Repaint();
  const TColor Bright = View->GridLineParams()->GetBrightColor();
  const TRect Sunday = DayRect(At(2027, 3, 14)), Wednesday = DayRect(At(2027, 3, 10));
  const Integer MidY = (Sunday.Top + Sunday.Bottom) / 2;
  // Right is exclusive, so Right - 1 is the grid line itself and Right - 2 the last pixel column
  // inside the cell. MidY serves both days because they share the March row.
  EXPECT_EQ(PixelAt(Sunday.Right - 2, MidY), Bright) << "inside the Sunday, before the grid line";
  EXPECT_NE(PixelAt(Wednesday.Right - 2, MidY), Bright);
  // Over the January row the day names mark where ISO weeks end: 2027
  // starts on a Friday, so the column of Sunday 3 January ends one.
  const Integer NamesRow = View->DataRowsOffset() - 1;
  // Under weeks from Monday, 1 January 2027 stands in column 4, so the 2nd and 3rd are in columns
  // 5 and 6. DayCell is used only for the column; the row is that of the day names.
  const TRect SundayName = CellRect(DayCell(At(2027, 1, 3)).X, NamesRow);
  const TRect SaturdayName = CellRect(DayCell(At(2027, 1, 2)).X, NamesRow);
  EXPECT_EQ(PixelAt(SundayName.Right - 2, (SundayName.Top + SundayName.Bottom) / 2), Bright);
  EXPECT_NE(PixelAt(SaturdayName.Right - 2, (SaturdayName.Top + SaturdayName.Bottom) / 2), Bright);
}

TEST_F(YearViewTest, TodayIsFramedInTheTodayColour) {
  // The view opens on the current year, so today has a cell whenever the test runs.
  Open(Date());
  Repaint();
  const TColor Orange = RGB(235, 137, 0);
  const TRect R = DayRect(Date());
  const Integer MidX = (R.Left + R.Right) / 2, MidY = (R.Top + R.Bottom) / 2;
  EXPECT_EQ(PixelAt(MidX, R.Bottom - 1), Orange) << "bottom";
  // The top and left sides of the frame lie one pixel outside today's own rectangle, on the lines
  // of the neighbouring cells. Painting today's cell alone would not be enough to draw or remove
  // the whole frame.
  EXPECT_EQ(PixelAt(MidX, R.Top - 1), Orange) << "top, the upper neighbour's bottom line";
  EXPECT_EQ(PixelAt(R.Left - 1, MidY), Orange) << "left, the neighbour's right line";
}

// ---------------------------------------------------------------- lanes

TEST_F(YearViewTest, LanesThatDoNotFitAreHiddenUnlessMinHeightLetsThemShrink) {
  Open(At(2027, 6, 15));
  std::vector<TPlannerDataItemVx*> Items;
  // All eight have the same times, so they overlap and each needs a lane of its own.
  for (Integer I = 0; I < 8; ++I) Items.push_back(AddItem(At(2027, 3, 10, 9), At(2027, 3, 10, 17)));
  const TRect Cell = DayRect(At(2027, 3, 10));
  const auto Shown = [&] {
    Integer N = 0;
    for (TPlannerDataItemVx* Item : Items) {
      TTimeSpanDisplayItemVx* Span = PiecesOf(Item).at(0);
      // A piece whose lane does not fit still exists, but its bounds are empty. It has to be
      // skipped before its box is examined, and counting the others gives the number of visible
      // lanes.
      if (Span->BoundRect().IsEmpty()) continue;
      ++N;
      const TRect Box = Drawn(Span);
      EXPECT_GE(Box.Top, Cell.Top + View->DataDayNumAreaHeight());
      EXPECT_LE(Box.Bottom, Cell.Bottom) << "no box reaches out of its month row";
    }
    return N;
  };
  const Integer Room = Cell.Height() - View->DataDayNumAreaHeight();
  // If eight lanes fitted at the default height, nothing would be hidden or shrunk and the checks
  // below would prove nothing, so that layout ends the test.
  ASSERT_LT(Room / View->DefaultLineHeight(), 8) << "the day is crowded";
  EXPECT_EQ(Shown(), Room / View->DefaultLineHeight()) << "whole lanes of the default height";
  EXPECT_EQ(Drawn(PiecesOf(Items[0]).at(0)).Height(), View->DefaultLineHeight());

  // Lanes shrink to share the room, down to MinHeight.
  View->TimeSpanParams()->SetMinHeight(2);
  ProcessPendingMessages();
  EXPECT_EQ(Shown(), 8);
  // The division drops the remainder: were Room 60 pixels, eight lanes would be 7 pixels high and
  // 4 pixels would stay empty.
  EXPECT_EQ(Drawn(PiecesOf(Items[0]).at(0)).Height(), Room / 8);
  // A quarter of the room is too much for eight lanes, so some must be hidden again. Were Room 60,
  // Floor would be 15 and 60 / 15 = 4 lanes would show. The expected count is divided out again
  // because Floor is itself rounded down.
  const Integer Floor = Room / 4;
  View->TimeSpanParams()->SetMinHeight(Floor);
  ProcessPendingMessages();
  EXPECT_EQ(Drawn(PiecesOf(Items[0]).at(0)).Height(), Floor);
  EXPECT_EQ(Shown(), Room / Floor) << "below MinHeight the lanes do not shrink";
  // A row with one lane keeps the default height.
  TPlannerDataItemVx* Alone = AddItem(At(2027, 4, 7, 9), At(2027, 4, 7, 10));
  EXPECT_EQ(Drawn(PiecesOf(Alone).at(0)).Height(), View->DefaultLineHeight());
}

TEST_F(YearViewTest, OverlappingPiecesShareLanesAndLongerOnesComeFirst) {
  Open(At(2027, 6, 15));
  // The short item is added first on purpose: lane 0 must go to the longer one whatever the order
  // of adding.
  TPlannerDataItemVx* Short = AddItem(At(2027, 5, 4, 8), At(2027, 5, 4, 9));
  TPlannerDataItemVx* Long = AddItem(At(2027, 5, 3, 8), At(2027, 5, 6, 9));
  TPlannerDataItemVx* After = AddItem(At(2027, 5, 7, 8), At(2027, 5, 7, 9));
  EXPECT_EQ(PiecesOf(Long).at(0)->InCellFromCol(), 0);
  EXPECT_EQ(PiecesOf(Short).at(0)->InCellFromCol(), 1);
  // InCellFromCol is the lane and InCellCols the number of lanes in the cluster. In this view the
  // lanes lie one below the other, as the comparison of the tops at the end shows. Long ends on 6
  // May, so the item of 7 May overlaps nothing and gets a cluster with a single lane.
  EXPECT_EQ(PiecesOf(Short).at(0)->InCellCols(), 2);
  EXPECT_EQ(PiecesOf(After).at(0)->InCellFromCol(), 0) << "a new cluster";
  EXPECT_EQ(PiecesOf(After).at(0)->InCellCols(), 1);
  EXPECT_LT(Drawn(PiecesOf(Long).at(0)).Top, Drawn(PiecesOf(Short).at(0)).Top);
}

// ---------------------------------------------------------------- drags

TEST_F(YearViewTest, DraggingABoxOntoAnotherResourcesRowsMovesItThere) {
  TPlannerResourceVx* Anna = AddResource("Anna");
  TPlannerResourceVx* Ben = AddResource("Ben");
  AddResource("Cleo");
  Open(At(2027, 6, 15));
  TPlannerDataItemVx* Item = AddItem(At(2027, 3, 9, 10), At(2027, 3, 11, 12), Anna);
  const TRect Box = Drawn(PiecesOf(Item).at(0));
  // Grabbed on its second day, dropped on Ben's 17 March.
  const TPoint From((DayRect(At(2027, 3, 10)).Left + DayRect(At(2027, 3, 10)).Right) / 2, (Box.Top + Box.Bottom) / 2);
  Press(From);
  MoveTo(TPoint(From.X + 10, From.Y + 10));
  MoveTo(MiddleOfDay(At(2027, 3, 17), 1));
  EXPECT_EQ(View->DummyPlanItem()->Resource(), Ben);
  Release(MiddleOfDay(At(2027, 3, 17), 1));
  EXPECT_EQ(Item->Resource(), Ben);
  // The grab was one day after the start and that distance is kept: dropped on the 17th, the item
  // starts on the 16th. The times of day and the length stay, so it ends on the 18th at 12:00.
  EXPECT_EQ(Item->StartTime(), At(2027, 3, 16, 10));
  EXPECT_EQ(Item->EndTime(), At(2027, 3, 18, 12));
  EXPECT_EQ(View->PlannerState(), psNormalVx);
  const TRect Moved = Drawn(PiecesOf(Item).at(0));
  EXPECT_EQ(Moved.Left, DayRect(At(2027, 3, 16), 1).Left + 5);
  EXPECT_GT(Moved.Top, DayRect(At(2027, 3, 16), 1).Top);
}

TEST_F(YearViewTest, ResizingWithTheMouseStaysWithinTheResource) {
  TPlannerResourceVx* Anna = AddResource("Anna");
  AddResource("Ben");
  Open(At(2027, 6, 15));
  TPlannerDataItemVx* Item = AddItem(At(2027, 3, 9, 10), At(2027, 3, 11, 12), Anna);
  const TRect Box = Drawn(PiecesOf(Item).at(0));
  // Two pixels inside the right end is close enough to take hold of the edge instead of the box.
  // The point is used for both drags, which works because the first one leaves the item, and so
  // its box, unchanged.
  const TPoint Edge(Box.Right - 2, (Box.Top + Box.Bottom) / 2);
  // Into Ben's rows the end does not follow.
  Press(Edge);
  MoveTo(MiddleOfDay(At(2027, 3, 19), 1));
  EXPECT_EQ(View->PlannerState(), psSpanRightSizingVx);
  Release(MiddleOfDay(At(2027, 3, 19), 1));
  // The end keeps its 12:00, so the refused drag did not even round it to a whole day.
  EXPECT_EQ(Item->EndTime(), At(2027, 3, 11, 12));
  EXPECT_EQ(Item->Resource(), Anna);
  // In Anna's own rows it does: the end becomes the midnight after the day.
  Press(Edge);
  MoveTo(MiddleOfDay(At(2027, 3, 19)));
  Release(MiddleOfDay(At(2027, 3, 19)));
  // The end is exclusive, so including 19 March means midnight of the 20th. Resizing replaces the
  // time of day of the edge that moves, and the other edge keeps its own.
  EXPECT_EQ(Item->EndTime(), At(2027, 3, 20));
  EXPECT_EQ(Item->StartTime(), At(2027, 3, 9, 10));
}

struct TDragCase {
  const char* Name;
  TPlannerStateVx State;
  // Press is the day on which the item is grabbed. It also selects the piece, since the item is
  // cut at the end of April.
  TDateTime Press;
  std::vector<TDateTime> Steps;  // days of the first resource the mouse goes to
  TDateTime Start, End;          // the stand-in afterwards
};

class YearViewDrags : public YearViewTest, public ::testing::WithParamInterface<TDragCase> {};

// The item lasts from 30 April 10:00 to 3 May 12:00; steps that would turn
// it round or that land on a grey filler are refused.
TEST_P(YearViewDrags, TheStandInFollowsTheMouseByWholeDays) {
  const TDragCase& Case = GetParam();
  Open(At(2027, 6, 15));
  TPlannerDataItemVx* Item = AddItem(At(2027, 4, 30, 10), At(2027, 5, 3, 12));
  // The item has one piece for 30 April and one for 1 to 3 May. The test for the pressed day is
  // half-open, like the pieces, so 1 May belongs to the second piece only.
  TTimeSpanDisplayItemVx* Pressed = nullptr;
  for (TTimeSpanDisplayItemVx* Piece : PiecesOf(Item))
    if (Piece->StartTime() <= Case.Press && Case.Press < Piece->EndTime()) Pressed = Piece;
  ASSERT_NE(Pressed, nullptr);
  View->StartSpanMove(Pressed, MiddleOfDay(Case.Press));
  // The state is set directly instead of through a press on an edge, so each case chooses between
  // moving and resizing. It says how the updates below treat the mouse position.
  View->SetPlannerState(Case.State);
  // The last column of the February row is a grey filler.
  const TRect Filler = CellRect(View->DataColsOffset() + 37, View->DataRowsOffset() + 1);
  const TPoint OnFiller((Filler.Left + Filler.Right) / 2, (Filler.Top + Filler.Bottom) / 2);
  for (const TDateTime Day : Case.Steps) View->UpdateDummySpanItemSize(Day != 0 ? MiddleOfDay(Day) : OnFiller);
  EXPECT_EQ(View->DummyPlanItem()->StartTime(), Case.Start);
  EXPECT_EQ(View->DummyPlanItem()->EndTime(), Case.End);
  EXPECT_EQ(Item->StartTime(), At(2027, 4, 30, 10)) << "the item itself waits for the release";
  View->StopPlannerState(false);
}

// A resized edge goes to whole days: the right one dropped on 8 May gives an end of 9 May 00:00,
// the left one on 28 March a start of 28 March 00:00. In the refusal cases the first step is
// accepted, 5 May giving an end of 6 May, and the step to 20 April changes nothing. A move keeps
// times and length: from 2 May to 14 July the start becomes 12 July 10:00 and the end, 3 days and
// 2 hours later, 15 July 12:00.
INSTANTIATE_TEST_SUITE_P(
    States, YearViewDrags,
    ::testing::Values(
        TDragCase{"RightEdgeToALaterDay", psSpanRightSizingVx, At(2027, 5, 2), {At(2027, 5, 8)}, At(2027, 4, 30, 10),
                  At(2027, 5, 9)},
        TDragCase{"RightEdgeNotBeforeTheStart",
                  psSpanRightSizingVx,
                  At(2027, 5, 2),
                  {At(2027, 5, 5), At(2027, 4, 20)},
                  At(2027, 4, 30, 10),
                  At(2027, 5, 6)},
        TDragCase{"LeftEdgeToAnEarlierMonth", psSpanLeftSizingVx, At(2027, 4, 30), {At(2027, 3, 28)}, At(2027, 3, 28),
                  At(2027, 5, 3, 12)},
        TDragCase{"LeftEdgeNotPastTheEnd",
                  psSpanLeftSizingVx,
                  At(2027, 4, 30),
                  {At(2027, 5, 2), At(2027, 5, 20)},
                  At(2027, 5, 2),
                  At(2027, 5, 3, 12)},
        // Grabbed on 2 May, two days after the start: the start keeps that distance.
        TDragCase{"MoveFromTheSecondPiece", psSpanMovingVx, At(2027, 5, 2), {At(2027, 7, 14)}, At(2027, 7, 12, 10),
                  At(2027, 7, 15, 12)},
        // A zero step stands for the grey filler at the end of the February row.
        TDragCase{"MoveOntoAFillerIsIgnored",
                  psSpanMovingVx,
                  At(2027, 4, 30),
                  {At(2027, 6, 1), 0},
                  At(2027, 6, 1, 10),
                  At(2027, 6, 4, 12)}),
    [](const ::testing::TestParamInfo<TDragCase>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------- new items, periods

TEST_F(YearViewTest, ANewItemFromOneCellLastsHalfAnHourFromMidnight) {
  AddResource("Anna");
  TPlannerResourceVx* Ben = AddResource("Ben");
  Open(At(2027, 6, 15));
  // The headless mouse works in screen coordinates while the cell rectangles are in those of the
  // view, hence the conversion.
  Headless->Click(bmbLeft, View->ClientToScreen(MiddleOfDay(At(2027, 9, 14), 1)));
  ProcessPendingMessages();
  // NewItemParams takes its day and resource from the current cell, so the click must have made
  // Ben's 14 September current before the results mean anything.
  ASSERT_EQ(View->Col(), DayCell(At(2027, 9, 14), 1).X);
  ASSERT_EQ(View->Row(), DayCell(At(2027, 9, 14), 1).Y);
  TDateTime Start = 0, End = 0;
  TPlannerResourceVx* Resource = nullptr;
  EXPECT_TRUE(Control->NewItemParams(Start, End, Resource));
  EXPECT_EQ(Start, At(2027, 9, 14));
  EXPECT_EQ(End, At(2027, 9, 14, 0, 30));
  EXPECT_EQ(Resource, Ben);
  // The thin row before Ben's months has no day: a click there leaves the current cell.
  const TRect Spacer = CellRect(DayCell(At(2027, 9, 14)).X, View->DataRowsOffset() + 12);
  // The height of 3 pixels confirms that this is the spacer, so that Top + 1 surely lies inside it
  // and not in a month row beside it.
  ASSERT_EQ(Spacer.Height(), 3);
  Headless->Click(bmbLeft, View->ClientToScreen(TPoint(Spacer.Left + 5, Spacer.Top + 1)));
  ProcessPendingMessages();
  EXPECT_EQ(View->Row(), DayCell(At(2027, 9, 14), 1).Y);
  // A selected range gives its own times.
  View->SetSelectionRange(DayCell(At(2027, 9, 14), 1), DayCell(At(2027, 9, 16), 1));
  EXPECT_TRUE(Control->NewItemParams(Start, End, Resource));
  EXPECT_EQ(Start, At(2027, 9, 14));
  // A range gives whole days instead of half an hour. The last selected day is the 16th, so the
  // exclusive end is midnight of the 17th.
  EXPECT_EQ(End, At(2027, 9, 17));
}

struct TPeriodCase {
  // Next doubles as the exclusive end of the period, so the test expects it from both NextDate and
  // GetViewPeriod.
  TDateTime Current, Start, Next, Prior;
  const char* Caption;
};

class YearViewPeriods : public YearViewTest, public ::testing::WithParamInterface<TPeriodCase> {};

TEST_P(YearViewPeriods, TheViewStartsOnTheFirstOfJanuaryAndMovesByYears) {
  const TPeriodCase& Case = GetParam();
  Open(Case.Current);
  EXPECT_EQ(View->StartDate(), Case.Start);
  EXPECT_EQ(View->NextDate(), Case.Next);
  EXPECT_EQ(View->PriorDate(), Case.Prior);
  EXPECT_EQ(View->GetPeriodCaption(), Case.Caption);
  EXPECT_EQ(View->CoveragePeriodType(), pcpYearVx);
  TDateTime From = 0, To = 0;
  View->GetViewPeriod(From, To);
  EXPECT_EQ(From, Case.Start);
  EXPECT_EQ(To, Case.Next);
}

// The cases take a day in mid-year, the last evening of a leap year, which must not slip into
// 2029, and a 1 January, which must open its own year and not the one before. They have no name
// function, so googletest numbers them.
INSTANTIATE_TEST_SUITE_P(Years, YearViewPeriods,
                         ::testing::Values(TPeriodCase{At(2027, 6, 15), At(2027, 1, 1), At(2028, 1, 1), At(2026, 1, 1),
                                                       "2027"},
                                           TPeriodCase{At(2028, 12, 31, 23), At(2028, 1, 1), At(2029, 1, 1),
                                                       At(2027, 1, 1), "2028"},
                                           TPeriodCase{At(2030, 1, 1), At(2030, 1, 1), At(2031, 1, 1), At(2029, 1, 1),
                                                       "2030"}));

TEST_F(YearViewTest, PeriodsMoveByWholeYears) {
  Open(At(2028, 2, 29));
  // 29 February does not exist in 2029, so the day falls back to the 28th and not on to 1 March.
  // The time of day is kept.
  EXPECT_EQ(View->AppendPeriod(At(2028, 2, 29, 9), 1), At(2029, 2, 28, 9));
  EXPECT_EQ(View->AppendPeriod(At(2027, 5, 3), -2), At(2025, 5, 3));
  TPlannerDataItemVx* NextYear = AddItem(At(2029, 3, 1, 9), At(2029, 3, 1, 10));
  // An item outside the shown year has no pieces at all, so PiecesOf(...).at(0) would throw here.
  // The same item gets its piece once the view has moved on to 2029.
  EXPECT_TRUE(PiecesOf(NextYear).empty());
  Control->NextPeriod();
  ProcessPendingMessages();
  EXPECT_EQ(View->StartDate(), At(2029, 1, 1));
  EXPECT_EQ(Control->GetPeriodCaption(), "2029");
  EXPECT_EQ(PiecesOf(NextYear).size(), 1u);
}

// ---------------------------------------------------------------- streaming

TEST_F(YearViewTest, TheAreasAndTheSpanParametersStreamWithTheView) {
  // Reading a form creates its components by class name from the registry, so the control's class
  // must be registered before ReadComponent runs. The view's class needs no entry here.
  RegisterClasses({TPlannerControlVx::StaticClass()});
  EXPECT_EQ(GetClass("TPlannerHorzYearViewVx"), TPlannerHorzYearViewVx::StaticClass()) << "registered by the unit";
  // The view's own span parameters are a class of the control's name, not found by it.
  EXPECT_EQ(TPlannerHorzYearViewVx::TTimeSpanParams::StaticClass()->ClassName(), "TPlannerControlTimeSpanParamsVx");
  // Two classes answer to the same name without being related, so the name cannot tell them apart.
  // Only the class reference can.
  EXPECT_NE(GetClass("TPlannerControlTimeSpanParamsVx"), TPlannerHorzYearViewVx::TTimeSpanParams::StaticClass());
  EXPECT_FALSE(TPlannerHorzYearViewVx::TTimeSpanParams::StaticClass()->InheritsFrom(
      TPlannerControlTimeSpanParamsVx::StaticClass()));

  std::unique_ptr<TForm> Form(new TForm(nullptr, 0));
  Form->SetName("YearForm");
  // The form is passed as owner, both here and for the view, so it frees them and the raw pointers
  // must not be deleted. Ownership by the form is also what lets FindComponent find the view by
  // name after reading.
  auto* Planner = new TPlannerControlVx(Form.get());
  Planner->SetName("Planner1");
  Planner->SetParent(Form.get());
  auto* Year =
      static_cast<TPlannerHorzYearViewVx*>(Planner->CreatePlannerGrid(TPlannerHorzYearViewVx::StaticClass(), Form.get()));
  Year->SetName("Year1");
  TMonthBarAreaVx Given(Year);
  Given.SetWidth(90);
  Given.SetColor(clYellow);
  Year->SetMonthColArea(&Given);
  // The setter copies the values into the view's own area object and does not keep the pointer.
  // The local object may therefore go out of scope while the view lives on.
  EXPECT_NE(Year->MonthColArea(), &Given);
  EXPECT_EQ(Year->MonthColArea()->Width(), 90);
  TPlannerHorzYearViewVx::TTimeSpanParams Params(nullptr);
  Params.SetMinHeight(6);
  Year->SetTimeSpanParams(&Params);
  EXPECT_EQ(Year->TimeSpanParams()->MinHeight(), 6);
  Year->DataBarsArea()->SetMinCellWidth(22);

  TMemoryStream Bin;
  // One call gives two results: the text form for the searches below, and the binary form in Bin,
  // which is read back later.
  const String Written = test::WrittenFormText(Form.get(), Bin);
  EXPECT_NE(Written.find("object Year1: TPlannerHorzYearViewVx"), String::npos) << Written;
  // The areas and the span parameters are objects inside the view, so their values are written as
  // dotted names under it and not as components of their own.
  EXPECT_NE(Written.find("MonthColArea.Width = 90"), String::npos) << Written;
  EXPECT_NE(Written.find("TimeSpanParams.MinHeight = 6"), String::npos) << Written;
  EXPECT_NE(Written.find("DataBarsArea.MinCellWidth = 22"), String::npos) << Written;

  std::unique_ptr<TForm> Read(new TForm(nullptr, 0));
  // Writing leaves the stream at its end, so it has to be rewound or there would be nothing to
  // read.
  Bin.SetPosition(0);
  ReadComponent(Bin, Read.get());
  // The cast gives null both when no component has the name and when it is of another class, and
  // the assertion ends the test in either case before Back is used.
  auto* Back = dynamic_cast<TPlannerHorzYearViewVx*>(Read->FindComponent("Year1"));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->MonthColArea()->Width(), 90);
  EXPECT_EQ(Back->MonthColArea()->Color(), clYellow);
  EXPECT_EQ(Back->TimeSpanParams()->MinHeight(), 6);
  EXPECT_EQ(Back->DataBarsArea()->MinCellWidth(), 22);
}

}  // namespace
}  // namespace vx
