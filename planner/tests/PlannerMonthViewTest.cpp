// The month view as an application shows it inside a planner control: six
// week rows from the locale's first day of the week, items cut into one
// piece per week row with their lines and boxes, the day and week cells,
// the lines around today and between the weeks, dragging by whole days,
// new items and the month periods.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/tests/PlannerTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Headless.h"
#include "platform/win/Locale.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

constexpr LCID EnglishUK = 0x0809;  // weeks from Monday
constexpr LCID EnglishUS = 0x0409;  // weeks from Sunday

// A TDateTime counts days, with the time as the fraction, so the tests can add whole numbers to a
// date to step by days.
TDateTime At(Word Year, Word Month, Word Day, Word Hour = 0, Word Minute = 0) {
  return EncodeDate(Year, Month, Day) + EncodeTime(Hour, Minute, 0, 0);
}

// A planner control without tool box on a window of the headless screen,
// over a data source, with a month view made once the test chose its
// locale and size.
class MonthViewTest : public test::PlannerHostedViewTest<TPlannerMonthViewVx> {
 protected:
  MonthViewTest() : PlannerHostedViewTest(TRect(20, 20, 1220, 920)) {}

  // The control and its month view showing the month of Day.
  void Open(TDateTime Day, LCID Locale = EnglishUK, Integer Width = 980, Integer Height = 760,
            const char* FirstDayOfWeek = nullptr) {
    // A null FirstDayOfWeek keeps the week start of the locale itself; a string replaces it, so a
    // test can combine a locale with another week start.
    OpenView(Day, Locale, Width, Height, FirstDayOfWeek);
  }

  // The cell of the Day-th shown day (0 = StartDate) in resource block Block.
  TGridCoord DayCell(Integer Day, Integer Block = 0) {
    // Blocks are 8 columns apart: seven days and one separator. With the week column shown, day 9
    // of block 1 lies in column 1 + 8 + 2 = 11, in the second week row. Day must be from 0 to 41,
    // as nothing is checked here.
    return TGridCoord{View->FixedColCount() + Block * 8 + Day % 7, View->FixedRowCount() + Day / 7};
  }
  TRect DayRect(Integer Day, Integer Block = 0) {
    const TGridCoord C = DayCell(Day, Block);
    return CellRect(C.X, C.Y);
  }
  TPoint MiddleOfDay(Integer Day, Integer Block = 0) { return Centre(DayRect(Day, Block)); }
  // Reads what was painted, so callers repaint after a change before they ask for the colour.
  TColor BackColorOfDay(Integer Day, Integer Block = 0) {
    const TGridCoord C = DayCell(Day, Block);
    return BackAt(C.X, C.Y);
  }
};

// ---------------------------------------------------------------- pieces

// One piece: its days counted from the first shown day (the stop one past
// the last), whether the item starts (ends) on it, and its out-marks.
struct TPiece {
  // DayAfter is exclusive, so a piece that fills the first week is 0 to 7, and its last day is
  // DayAfter - 1.
  Integer FirstDay, DayAfter;
  bool ItemStarts, ItemEnds, BackOut, ForwardOut;
};

struct TPieceCase {
  // Becomes the end of the test's name, so it must be unique within its list and made of letters,
  // digits and underscores only.
  const char* Name;
  TDateTime Start, End;
  std::vector<TPiece> Pieces;
};

// MonthViewTest brings the view and WithParamInterface the case, which lets plain and
// parameterised tests share one fixture.
class MonthViewPieces : public MonthViewTest, public ::testing::WithParamInterface<TPieceCase> {};

// March 2027 from Monday 1 March (day 0) to Sunday 11 April (day 41).
TEST_P(MonthViewPieces, AnItemIsCutByWeekRowsAndStandsInWhereItStartsAndEnds) {
  const TPieceCase& Case = GetParam();
  Open(At(2027, 3, 15));
  // The day numbers of the cases count from this date, so with another start the comparisons below
  // would mean nothing.
  ASSERT_EQ(View->StartDate(), At(2027, 3, 1));
  TPlannerDataItemVx* Item = AddItem(Case.Start, Case.End);
  const std::vector<TTimeSpanDisplayItemVx*> Pieces = PiecesOf(Item);
  // Stops the test here, because the loop indexes both lists with the same I. The pieces are
  // expected in the order of their week rows.
  ASSERT_EQ(Pieces.size(), Case.Pieces.size());
  for (size_t I = 0; I < Pieces.size(); ++I) {
    SCOPED_TRACE(I);
    const TPiece& Want = Case.Pieces[I];
    TTimeSpanDisplayItemVx* Span = Pieces[I];
    EXPECT_EQ(Span->StartGridRollPos(), Want.FirstDay);
    EXPECT_EQ(Span->StopGridRolPosl(), Want.DayAfter);
    // Pieces run over whole days whatever the item's hours are: an item from Friday 5 March 10:00
    // has a first piece from 5 March 0:00 to 8 March 0:00.
    EXPECT_EQ(Span->StartTime(), View->StartDate() + Want.FirstDay);
    EXPECT_EQ(Span->EndTime(), View->StartDate() + Want.DayAfter);
    EXPECT_EQ(Span->TimeOrientation(), toHorizontalVx);
    const TSpanInteractiveChanges Changes = Span->AllowedInteractiveChanges();
    EXPECT_TRUE(Changes.Contains(sichSpanMovingVx));
    // An edge can be dragged only on the piece that holds that end of the item. This is not the
    // reverse of the out-marks: a middle piece of a long item has neither a sizing edge nor a
    // mark, since the marks stand only where the item leaves the shown six weeks.
    EXPECT_EQ(Changes.Contains(sichSpanLeftSizingVx), Want.ItemStarts);
    EXPECT_EQ(Changes.Contains(sichSpanRightSizingVx), Want.ItemEnds);
    EXPECT_EQ(Span->DrawBackOutInfo(), Want.BackOut);
    EXPECT_EQ(Span->DrawForwardOutInfo(), Want.ForwardOut);
    // The box stands 5 pixels in from the cell where the item starts (ends)
    // and runs flush to the cell edge where it goes on in another row.
    const TRect Box = Drawn(Span);
    EXPECT_EQ(Box.Left, DayRect(Want.FirstDay).Left + (Want.ItemStarts ? 5 : 0));
    // Measured at the last day of the piece, because DayAfter may already lie in the next row: for
    // a piece from 4 to 7 the right edge is that of day 6, while day 7 is the first cell one row
    // lower.
    EXPECT_EQ(Box.Right, DayRect(Want.DayAfter - 1).Right - (Want.ItemEnds ? 5 : 0));
    EXPECT_GT(Box.Top, DayRect(Want.FirstDay).Top) << "below the day number";
    EXPECT_LE(Box.Bottom, DayRect(Want.FirstDay).Bottom);
  }
}

// 5 March is day 4 and 9 March is day 8, so the first item is cut at the row end 7 into 4 to 7 and
// 7 to 9. An end at exactly midnight does not take the new day, one minute later does. An item of
// no length still takes one day, 9 to 10. Items reaching beyond the grid are cut at day 0 or day
// 42 and carry the mark there: 9 April is day 39, so that piece runs from 39 to 42.
INSTANTIATE_TEST_SUITE_P(
    Items, MonthViewPieces,
    ::testing::Values(
        TPieceCase{"FridayToNextTuesday",
                   At(2027, 3, 5, 10),
                   At(2027, 3, 9, 12),
                   {{4, 7, true, false, false, false}, {7, 9, false, true, false, false}}},
        TPieceCase{"EndingAtMidnightEndsOnThePreviousDay",
                   At(2027, 3, 3, 9),
                   At(2027, 3, 4),
                   {{2, 3, true, true, false, false}}},
        TPieceCase{"EndingAtOneMinutePastMidnightTakesTheNewDay",
                   At(2027, 3, 3, 9),
                   At(2027, 3, 4, 0, 1),
                   {{2, 4, true, true, false, false}}},
        // Nothing follows in the next row, so the piece is where the item ends.
        TPieceCase{"EndingExactlyWhenItsWeekEnds",
                   At(2027, 3, 6, 9),
                   At(2027, 3, 8),
                   {{5, 7, true, true, false, false}}},
        TPieceCase{"OfNoLengthAtMidnight", At(2027, 3, 10), At(2027, 3, 10), {{9, 10, true, true, false, false}}},
        TPieceCase{"StartedBeforeTheFirstShownDay",
                   At(2027, 2, 26, 8),
                   At(2027, 3, 2, 12),
                   {{0, 2, false, true, true, false}}},
        TPieceCase{"RunningPastTheLastShownDay",
                   At(2027, 4, 9, 10),
                   At(2027, 4, 14),
                   {{39, 42, true, false, false, true}}},
        TPieceCase{"CoveringAllSixWeeks",
                   At(2027, 2, 1),
                   At(2027, 5, 1),
                   {{0, 7, false, false, true, false},
                    {7, 14, false, false, false, false},
                    {14, 21, false, false, false, false},
                    {21, 28, false, false, false, false},
                    {28, 35, false, false, false, false},
                    {35, 42, false, false, false, true}}}),
    [](const ::testing::TestParamInfo<TPieceCase>& Info) { return std::string(Info.param.Name); });

TEST_F(MonthViewTest, LinesThatDoNotFitTheirWeekRowAreNotDrawnAtAll) {
  Open(At(2027, 3, 15));
  std::vector<TPlannerDataItemVx*> Items;
  // Twelve items on the same day, 10 March (day 9), compete for the lines of a single cell.
  for (Integer I = 0; I < 12; ++I) Items.push_back(AddItem(At(2027, 3, 10, 9), At(2027, 3, 10, 17)));
  TPlannerDataItemVx* NextDay = AddItem(At(2027, 3, 11, 9), At(2027, 3, 11, 10));
  const TRect Cell = DayRect(9);
  Integer Shown = 0, LineHeight = 0;
  for (TPlannerDataItemVx* Item : Items) {
    TTimeSpanDisplayItemVx* Span = PiecesOf(Item).at(0);
    const TRect Box = Drawn(Span);
    // A piece without room keeps existing but has an empty rectangle, which is how the loop tells
    // hidden lines from shown ones.
    if (Span->BoundRect().IsEmpty()) continue;
    ++Shown;
    EXPECT_EQ(Span->InCellFromCol(), Shown - 1) << "the shown lines are the first ones";
    EXPECT_GE(Box.Top, Cell.Top);
    EXPECT_LE(Box.Bottom, Cell.Bottom) << "no box reaches out of its week row";
    if (LineHeight == 0) LineHeight = Box.Height();
    EXPECT_EQ(Box.Height(), LineHeight) << "no partial boxes";
  }
  // The two limits make the rest meaningful: at least two boxes to compare in height, and at least
  // one hidden line after the last shown one.
  ASSERT_GE(Shown, 2);
  ASSERT_LT(Shown, 12);
  EXPECT_GT(Drawn(PiecesOf(Items[Shown - 1]).at(0)).Bottom + LineHeight, Cell.Bottom)
      << "the first hidden line would have reached out of the row";
  EXPECT_EQ(PiecesOf(NextDay).at(0)->InCellFromCol(), 0) << "the next day has lines of its own";
  EXPECT_FALSE(PiecesOf(NextDay).at(0)->BoundRect().IsEmpty());
}

TEST_F(MonthViewTest, EqualPiecesKeepTheOrderTheyWereReadIn) {
  Open(At(2027, 3, 15));
  std::vector<TPlannerDataItemVx*> Items;
  // Times and resource are the same for all forty, so nothing but the order of adding can tell
  // them apart. The number in the title is there to identify them.
  for (Integer I = 0; I < 40; ++I) Items.push_back(AddItem(At(2027, 3, 17, 9), At(2027, 3, 17, 10), nullptr, IntToStr(I)));
  ASSERT_EQ(View->SortedSpanCount(), 40);
  for (Integer I = 0; I < 40; ++I) {
    EXPECT_EQ(View->SortedSpans(I)->PlanItem(), Items[static_cast<size_t>(I)]) << I;
    // The line number is given out even where the line finds no room: at this same size not even
    // twelve lines fit into a day.
    EXPECT_EQ(View->SortedSpans(I)->InCellFromCol(), I);
  }
}

TEST_F(MonthViewTest, LongerPiecesComeFirstAndTakeTheUpperLines) {
  Open(At(2027, 3, 15));
  // Added in the reverse of the expected order, so that the order of adding cannot produce the
  // result by chance.
  TPlannerDataItemVx* Second = AddItem(At(2027, 3, 2, 8), At(2027, 3, 2, 9));
  TPlannerDataItemVx* OneToTwo = AddItem(At(2027, 3, 1, 8), At(2027, 3, 2, 9));
  TPlannerDataItemVx* OneToThree = AddItem(At(2027, 3, 1, 10), At(2027, 3, 3, 9));
  ASSERT_EQ(View->SortedSpanCount(), 3);
  // OneToThree starts at 10:00, after OneToTwo at 8:00, yet comes first: both begin on day 0 as
  // pieces, and there the length decides, not the hour.
  EXPECT_EQ(View->SortedSpans(0)->PlanItem(), OneToThree);
  EXPECT_EQ(View->SortedSpans(1)->PlanItem(), OneToTwo);
  EXPECT_EQ(View->SortedSpans(2)->PlanItem(), Second);
  EXPECT_EQ(PiecesOf(OneToThree)[0]->InCellFromCol(), 0);
  EXPECT_EQ(PiecesOf(OneToTwo)[0]->InCellFromCol(), 1);
  EXPECT_EQ(PiecesOf(Second)[0]->InCellFromCol(), 2);
  EXPECT_LT(Drawn(PiecesOf(OneToThree)[0]).Top, Drawn(PiecesOf(OneToTwo)[0]).Top);
}

// ---------------------------------------------------------------- the grid

struct TStartCase {
  const char* Name;
  LCID Locale;
  const char* FirstDayOfWeek;  // LOCALE_IFIRSTDAYOFWEEK, or nullptr for the locale's own
  // InMonth may be any day of the month to show; FirstShown is the week start on or before the
  // first of that month.
  TDateTime InMonth, FirstShown;
};

class MonthViewStart : public MonthViewTest, public ::testing::WithParamInterface<TStartCase> {};

TEST_P(MonthViewStart, TheGridStartsOnTheLocalesFirstDayOfTheWeekAndCoversTheMonth) {
  const TStartCase& Case = GetParam();
  Open(Case.InMonth, Case.Locale, 980, 760, Case.FirstDayOfWeek);
  EXPECT_EQ(View->StartDate(), Case.FirstShown);
  TDateTime From = 0, To = 0;
  View->GetViewPeriod(From, To);
  EXPECT_EQ(From, Case.FirstShown);
  // The end of the period is exclusive: 42 days after the start, while the last cell, checked
  // below, shows day 41.
  EXPECT_EQ(To, Case.FirstShown + 42);
  EXPECT_LE(From, StartOfTheMonth(Case.InMonth));
  EXPECT_GE(To, IncMonth(StartOfTheMonth(Case.InMonth), 1)) << "the six weeks cover the month";
  EXPECT_EQ(View->RowCount(), View->FixedRowCount() + 6);
  EXPECT_EQ(View->CellToDateTime(View->FixedColCount(), View->FixedRowCount()), Case.FirstShown);
  EXPECT_EQ(View->CellToDateTime(View->FixedColCount() + 6, View->FixedRowCount() + 5), Case.FirstShown + 41);
  // The first day-name cell names the first day of the week.
  Repaint();
  // The day names stand in the last fixed row, whatever rows lie above them.
  const Integer DayNameRow = View->FixedRowCount() - 1;
  // DayOfWeek counts Sunday as 1, while the locale's day names begin with Monday, so this is the
  // offset from Monday: Monday gives (2 + 5) % 7 = 0 and Sunday (1 + 5) % 7 = 6. The name
  // constants are consecutive, so the offset can be added to the first of them.
  const Integer SundayFirst = (DayOfWeek(Case.FirstShown) + 5) % 7;
  const String LongName = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1 + SundayFirst);
  const String ShortName = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1 + SundayFirst);
  const String Shown = TextAt(View->FixedColCount(), DayNameRow);
  // The long and the short name are both accepted, so the test does not depend on which of them
  // the column shows.
  EXPECT_TRUE(Shown == LongName || Shown == ShortName) << Shown;
}

// A new first weekday while the month shows keeps the month and renames
// the day columns.
TEST_F(MonthViewTest, ANewFirstWeekdayKeepsTheMonthAndMovesTheDayNames) {
  // The view starts in December although it shows January. A month worked out again from StartDate
  // would therefore be the wrong one after the week start changes.
  Open(At(2027, 1, 15), EnglishUK);
  ASSERT_EQ(View->StartDate(), At(2026, 12, 28)) << "Monday weeks: the Monday before 1 January";
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "6"));  // Sunday
  // Changing the locale value alone does not reach the view; this message tells it to read the
  // settings again.
  View->Perform(WM_SETTINGCHANGE, 0, 0);
  // 1 January 2027 is a Friday, so the Sunday before it is 27 December, one day earlier than the
  // Monday the grid started on.
  EXPECT_EQ(View->StartDate(), At(2026, 12, 27)) << "still January, from the Sunday before";
  EXPECT_EQ(View->CellToDateTime(View->FixedColCount(), View->FixedRowCount()), At(2026, 12, 27));
  Repaint();
  const String Shown = TextAt(View->FixedColCount(), View->FixedRowCount() - 1);
  const String Long = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME7);
  const String Short = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME7);
  EXPECT_TRUE(Shown == Long || Shown == Short) << "the first day column is Sunday: " << Shown;
}

// The cases cover a month that begins on the week start itself, where no earlier day is shown, and
// one that begins on the last day of a week: 1 August 2027 is a Sunday, so Monday weeks start six
// days earlier, on 26 July. In the last case "5" means Saturday, as the setting counts from Monday
// = 0; 1 February 2028 is a Tuesday, which leads back to 29 January.
INSTANTIATE_TEST_SUITE_P(
    Locales, MonthViewStart,
    ::testing::Values(TStartCase{"MondayWeeksMonthOnAMonday", EnglishUK, nullptr, At(2027, 3, 20), At(2027, 3, 1)},
                      TStartCase{"MondayWeeksMonthOnASunday", EnglishUK, nullptr, At(2027, 8, 31), At(2027, 7, 26)},
                      TStartCase{"SundayWeeksMonthOnASunday", EnglishUS, nullptr, At(2026, 2, 14), At(2026, 2, 1)},
                      TStartCase{"SundayWeeksMonthOnAMonday", EnglishUS, nullptr, At(2027, 3, 1), At(2027, 2, 28)},
                      TStartCase{"SaturdayWeeksLeapFebruary", EnglishUK, "5", At(2028, 2, 29), At(2028, 1, 29)}),
    [](const ::testing::TestParamInfo<TStartCase>& Info) { return std::string(Info.param.Name); });

TEST_F(MonthViewTest, DayColumnsAndWeekRowsShareTheSpaceLeftmostAndTopmostTakeTheRemainder) {
  for (const Integer Width : {700, 703, 706}) {
    SCOPED_TRACE(Width);
    // Every width gets a control of its own. The pointer is cleared so that it does not dangle
    // until Open has made the next one.
    delete Control;
    Control = nullptr;
    // The height changes with the width, to 600, 603 and 606, so the rows too are divided with
    // different remainders.
    Open(At(2027, 3, 15), EnglishUK, Width, 600 + Width % 7);
    const Integer First = View->FixedColCount();
    ASSERT_EQ(First, 1);
    Integer Sum = View->ColWidths(0), Narrowest = View->ColWidths(First);
    for (Integer C = First; C < First + 7; ++C) {
      Sum += View->ColWidths(C);
      // Together with the next check this allows just two widths, the equal share and one pixel
      // more, and the first column has the larger one whenever both occur.
      EXPECT_LE(View->ColWidths(C), View->ColWidths(First)) << "wider columns come first";
      EXPECT_LE(View->ColWidths(First) - View->ColWidths(C), 1);
      Narrowest = std::min(Narrowest, View->ColWidths(C));
    }
    // The week column and the seven days fill the client width to the pixel, which is why no
    // horizontal scroll bar is needed.
    EXPECT_EQ(Sum, View->GridClientWidth());
    EXPECT_EQ(View->HorzScrollBar()->VisibleMode(), sbNeverShowVx);
    Integer Rows = 0;
    for (Integer R = View->FixedRowCount(); R < View->RowCount(); ++R) {
      Rows += View->RowHeights(R);
      EXPECT_LE(View->RowHeights(R), View->RowHeights(View->FixedRowCount()));
      EXPECT_LE(View->RowHeights(View->FixedRowCount()) - View->RowHeights(R), 1);
    }
    Integer Fixed = 0;
    for (Integer R = 0; R < View->FixedRowCount(); ++R) Fixed += View->RowHeights(R);
    // The same holds downwards: the fixed rows and the six weeks use up the client height.
    EXPECT_EQ(Fixed + Rows, View->GridClientHeight());
  }
}

TEST_F(MonthViewTest, BelowTheMinimumDayWidthTheViewScrollsSideways) {
  Open(At(2027, 3, 15), EnglishUK, 300, 500);
  // Seven days of the minimum width 50 need 350 pixels, more than the 300 of the whole view, so
  // the columns stop shrinking and the scroll bar appears.
  for (Integer C = View->FixedColCount(); C < View->ColCount(); ++C) EXPECT_EQ(View->ColWidths(C), 50);
  EXPECT_EQ(View->HorzScrollBar()->VisibleMode(), sbAutoShowVx);
  // Seven times 30 is 210, which fits again, so the days share the free width and come out wider
  // than the minimum.
  View->SetMinDayColWidth(30);
  ProcessPendingMessages();
  EXPECT_EQ(View->HorzScrollBar()->VisibleMode(), sbNeverShowVx);
  EXPECT_GT(View->ColWidths(View->FixedColCount()), 30);
  // Scaled up, the view asks for wider days again.
  View->ScaleBy(2, 1);
  ProcessPendingMessages();
  // The minimum is scaled like other sizes, from 30 to 60. The days then need 420 pixels and fall
  // back to exactly that minimum.
  EXPECT_EQ(View->MinDayColWidth(), 60);
  EXPECT_EQ(View->ColWidths(View->FixedColCount()), 60);
  EXPECT_EQ(View->HorzScrollBar()->VisibleMode(), sbAutoShowVx);
}

TEST_F(MonthViewTest, WithTheWeekColumnHiddenTheDaysStartAtColumnZero) {
  Open(At(2027, 3, 15));
  TPlannerDataItemVx* Monday = AddItem(At(2027, 3, 1, 9), At(2027, 3, 1, 10));
  ASSERT_EQ(View->WeekColIndex(), 0);
  View->WeekColArea()->SetVisible(false);
  ProcessPendingMessages();
  // A hidden week column is removed, not narrowed to nothing: its index becomes -1 and every
  // column is a day. Code that took column 1 for Monday would be one day off.
  EXPECT_EQ(View->WeekColIndex(), -1);
  EXPECT_EQ(View->FixedColCount(), 0);
  EXPECT_EQ(View->ColCount(), 7);
  // The outputs start with values that are not expected below, so a call that left the type
  // untouched would be noticed.
  TPlannerViewCellTypeVx Type = pctTopLeftCellVx;
  Integer LocalCol = -1, LocalRow = -1;
  View->GetCellType(0, View->FixedRowCount(), Type, LocalCol, LocalRow);
  EXPECT_EQ(Type, pctDataCellVx);
  EXPECT_EQ(View->CellToDateTime(0, View->FixedRowCount()), At(2027, 3, 1));
  EXPECT_EQ(CellRect(0, View->FixedRowCount()).Left, 0);
  // Only the inset of 5 pixels is left, as the first day's cell now starts at 0.
  EXPECT_EQ(Drawn(PiecesOf(Monday).at(0)).Left, 5);
  Repaint();
  const String Name = TextAt(0, View->FixedRowCount() - 1);
  EXPECT_TRUE(Name == GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1) ||
              Name == GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1))
      << "column 0 names Monday: " << Name;
}

TEST_F(MonthViewTest, WithTheDayNamesHiddenTheFirstWeekFollowsTheResourceCaptions) {
  // Added before the view opens, so that the view has a row of resource captions to begin with.
  AddResource("Anna");
  Open(At(2027, 3, 15));
  ASSERT_EQ(View->FixedRowCount(), 3) << "top line, captions, day names";
  View->DayNameArea()->SetVisible(false);
  ProcessPendingMessages();
  ASSERT_EQ(View->FixedRowCount(), 2);
  // The third day column, Wednesday 3 March.
  const Integer Col = View->FixedColCount() + 2;
  TPlannerViewCellTypeVx Type = pctTopLeftCellVx;
  Integer LocalCol = -1, LocalRow = -1;
  View->GetCellType(Col, 1, Type, LocalCol, LocalRow);
  // Row 1 keeps its captions, and row 2, which held the day names, now belongs to the first week.
  // Cell types, rectangles and dates must all agree on that shift.
  EXPECT_EQ(Type, pctResourceCaptionCellVx);
  View->GetCellType(Col, 2, Type, LocalCol, LocalRow);
  EXPECT_EQ(Type, pctDataCellVx);
  EXPECT_EQ(CellRect(Col, 2).Top, CellRect(Col, 1).Bottom);
  EXPECT_EQ(View->CellToDateTime(Col, 2), At(2027, 3, 3));
}

TEST_F(MonthViewTest, EachResourceHasItsBlockOfSevenDaysAndTheUnassignedItemsOneMore) {
  TPlannerResourceVx* Anna = AddResource("Anna");
  TPlannerResourceVx* Ben = AddResource("Ben");
  Open(At(2027, 3, 15));
  TPlannerDataItemVx* OfBen = AddItem(At(2027, 3, 9, 9), At(2027, 3, 9, 10), Ben);
  TPlannerDataItemVx* OfAnna = AddItem(At(2027, 3, 9, 9), At(2027, 3, 9, 10), Anna);
  // The week column, Anna's seven days, the separator and Ben's seven days make 16 columns: Anna
  // has 1 to 7, the separator is 8, Ben has 9 to 15.
  EXPECT_EQ(View->ColCount(), 1 + 7 + 1 + 7);
  EXPECT_EQ(View->ColWidths(8), 3) << "the separator";
  EXPECT_EQ(View->GetResourceAtCell(3, 4), Anna);
  EXPECT_EQ(View->GetResourceAtCell(12, 4), Ben);
  // A separator belongs to no resource, which is reported as -1.
  EXPECT_EQ(View->GetResourceViewAtCell(8, 4), -1);
  EXPECT_EQ(View->CellToDateTime(9, View->FixedRowCount()), At(2027, 3, 1)) << "Ben's block starts anew";
  // Each item lies in its own block, both on their first line.
  EXPECT_EQ(Drawn(PiecesOf(OfAnna).at(0)).Left, DayRect(8, 0).Left + 5);
  // 9 March is day 8; block 1 moves the same day eight columns to the right.
  EXPECT_EQ(Drawn(PiecesOf(OfBen).at(0)).Left, DayRect(8, 1).Left + 5);
  EXPECT_EQ(PiecesOf(OfBen).at(0)->InCellFromCol(), 0);
  // An item without resource brings the block of the unassigned items.
  TPlannerDataItemVx* Nobody = AddItem(At(2027, 3, 9, 9), At(2027, 3, 9, 10));
  // The third block appears when the first item without a resource arrives, bringing a separator
  // and seven more days, 24 columns in all. It comes after the blocks of the resources.
  EXPECT_EQ(View->ColCount(), 1 + 7 + 1 + 7 + 1 + 7);
  EXPECT_EQ(Drawn(PiecesOf(Nobody).at(0)).Left, DayRect(8, 2).Left + 5);
  // The caption of a block spans its seven days.
  const TSpreadGridCellVx* Caption = View->GetCell(9, View->TopGridLineCount());
  // Counts the columns joined to the first one, so six means a caption of seven columns.
  EXPECT_EQ(Caption->MergeColCount(), 6);
}

// ---------------------------------------------------------------- cells

struct TDayTextCase {
  const char* Name;
  LCID Locale;
  TDateTime InMonth;
  std::vector<std::pair<Integer, const char*>> Texts;  // day index, text
};

class MonthViewDayTexts : public MonthViewTest, public ::testing::WithParamInterface<TDayTextCase> {};

TEST_P(MonthViewDayTexts, TheFirstOfEveryMonthAndTheFirstShownDayNameTheirMonth) {
  const TDayTextCase& Case = GetParam();
  Open(Case.InMonth, Case.Locale);
  // The texts are read from what was painted, so the view has to paint once before they are
  // compared.
  Repaint();
  for (const auto& [Day, Text] : Case.Texts) {
    const TGridCoord C = DayCell(Day);
    EXPECT_EQ(TextAt(C.X, C.Y), Text) << Day;
  }
}

// Only day 0 and the first of a month carry a month name; their neighbours show the bare number.
// Counting from 28 December, day 4 is 1 January and day 35 is 1 February. From Sunday 28 February,
// 1 March is day 1 and 1 April is day 32. The day stands before the month in both locales.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthViewDayTexts,
    ::testing::Values(
        TDayTextCase{"MarchFromMonday", EnglishUK, At(2027, 3, 10), {{0, "1 Mar"}, {1, "2"}, {30, "31"}, {31, "1 Apr"}}},
        TDayTextCase{"MarchFromSunday", EnglishUS, At(2027, 3, 10), {{0, "28 Feb"}, {1, "1 Mar"}, {2, "2"}, {32, "1 Apr"}}},
        TDayTextCase{"JanuaryAcrossTheYear", EnglishUK, At(2027, 1, 10), {{0, "28 Dec"}, {4, "1 Jan"}, {5, "2"}, {35, "1 Feb"}}}),
    [](const ::testing::TestParamInfo<TDayTextCase>& Info) { return std::string(Info.param.Name); });

TEST_F(MonthViewTest, DaysOffWorkAndTheSelectedDaysOfOneResourceHaveTheirFills) {
  AddResource("Anna");
  AddResource("Ben");
  Open(At(2027, 3, 15));
  Repaint();
  const TColor Plain = View->Color();
  // Day 9 is Wednesday 10 March; days 12 and 13 are the Saturday and Sunday after it.
  EXPECT_EQ(BackColorOfDay(9), Plain) << "a Wednesday";
  EXPECT_NE(BackColorOfDay(12), Plain) << "a Saturday";
  EXPECT_EQ(BackColorOfDay(12), BackColorOfDay(13)) << "both days of the weekend";
  // The range is given in cells of Ben's block, so the same dates in Anna's block must stay as
  // they were.
  View->SetSelectionRange(DayCell(8, 1), DayCell(10, 1));
  Repaint();
  const TColor Selected = BackColorOfDay(9, 1);
  // Which of the two colours is used depends on the focus, so either is accepted here; the other
  // selected days must then match the one found.
  EXPECT_TRUE(Selected == View->SelectedFocusedCellColor() || Selected == View->SelectedUnfocusedCellColor());
  EXPECT_EQ(BackColorOfDay(8, 1), Selected);
  EXPECT_EQ(BackColorOfDay(10, 1), Selected);
  EXPECT_EQ(BackColorOfDay(11, 1), Plain) << "after the range";
  EXPECT_EQ(BackColorOfDay(9, 0), Plain) << "the same day of another resource";
}

struct TWeekCase {
  const char* Name;
  Integer Height;
  bool Caption;
};

class MonthViewWeekNumbers : public MonthViewTest, public ::testing::WithParamInterface<TWeekCase> {};

// The height of the view decides whether the word is shown: with 330 pixels the rows are low and
// only the number remains.
TEST_P(MonthViewWeekNumbers, WeekCellsShowTheIsoWeekAndTheWordWhenItFits) {
  const TWeekCase& Case = GetParam();
  // January 2027 from Monday 28 December 2026, in ISO week 53 of 2026.
  Open(At(2027, 1, 10), EnglishUK, 980, Case.Height);
  EXPECT_EQ(View->ShowWeekNoCaption(), Case.Caption);
  Repaint();
  const String Word = Case.Caption ? VexorLanguageConsts()->PlannerWeekTextVx() + " " : String();
  // An ISO week belongs to the year that holds its Thursday. For the first row that is 31 December
  // 2026, so it is week 53 of that year, and week 1 starts on 4 January.
  const Integer Weeks[] = {53, 1, 2, 3, 4, 5};
  for (Integer R = 0; R < 6; ++R) EXPECT_EQ(TextAt(0, View->FixedRowCount() + R), Word + IntToStr(Weeks[R])) << R;
}

INSTANTIATE_TEST_SUITE_P(Heights, MonthViewWeekNumbers,
                         ::testing::Values(TWeekCase{"TallRows", 800, true}, TWeekCase{"LowRows", 330, false}),
                         [](const ::testing::TestParamInfo<TWeekCase>& Info) { return std::string(Info.param.Name); });

TEST_F(MonthViewTest, ANewItemWithoutASelectedRangeLastsHalfAnHourFromMidnight) {
  AddResource("Anna");
  TPlannerResourceVx* Ben = AddResource("Ben");
  Open(At(2027, 3, 15));
  Headless->Click(bmbLeft, View->ClientToScreen(MiddleOfDay(9, 1)));
  ProcessPendingMessages();
  // The click must have moved the current cell into Ben's block, as the new item takes both its
  // day and its resource from there.
  ASSERT_EQ(View->Col(), DayCell(9, 1).X);
  TDateTime Start = 0, End = 0;
  TPlannerResourceVx* Resource = nullptr;
  // Only a cell is current and no range is selected, so the item starts at 0:00 of 10 March and
  // lasts 30 minutes.
  EXPECT_TRUE(Control->NewItemParams(Start, End, Resource));
  EXPECT_EQ(Start, At(2027, 3, 10));
  EXPECT_EQ(End, At(2027, 3, 10, 0, 30));
  EXPECT_EQ(Resource, Ben);
  // The separator before Ben's block has no day: a click there leaves the current cell.
  const TRect Separator = CellRect(8, DayCell(9).Y);
  // The separator is just 3 pixels wide, so the click goes one pixel in from its left edge.
  Headless->Click(bmbLeft, View->ClientToScreen(TPoint(Separator.Left + 1, Separator.Top + 10)));
  ProcessPendingMessages();
  EXPECT_EQ(View->Col(), DayCell(9, 1).X);
}

// ---------------------------------------------------------------- lines

TEST_F(MonthViewTest, TodayIsFramedAndTheWeekRowsKeepTheGridLineColour) {
  Open(Date());
  Repaint();
  const TColor Orange = RGB(235, 137, 0);
  Integer Today = -1;
  // Searches for today's index because it depends on the day the test runs. The shown month
  // contains today, so a match must exist; -1 would mean that the grid is wrong.
  for (Integer Day = 0; Day < 42; ++Day)
    if (View->StartDate() + Day == Date()) Today = Day;
  ASSERT_GE(Today, 0);
  // Each cell draws only its right and bottom line. Today's left and top edge are therefore pixels
  // of the neighbouring cells, one pixel outside this rectangle.
  const TRect R = DayRect(Today);
  const Integer MidX = (R.Left + R.Right) / 2, MidY = (R.Top + R.Bottom) / 2;
  EXPECT_EQ(PixelAt(R.Right - 1, MidY), Orange) << "right";
  EXPECT_EQ(PixelAt(MidX, R.Bottom - 1), Orange) << "bottom";
  EXPECT_EQ(PixelAt(R.Left - 1, MidY), Orange) << "left, the neighbour's right line";
  EXPECT_EQ(PixelAt(MidX, R.Top - 1), Orange) << "top, the upper neighbour's bottom line";
  // A day two rows away: its line to the next week is the same colour as its
  // line to the next day, no paler.
  const TRect Other = DayRect((Today + 14) % 42);
  // Adding 14 stays on the same weekday two rows on, and the remainder by 42 wraps to the top rows
  // when today is near the bottom, so the other day always lies in the grid and is never today.
  const TColor Vertical = PixelAt(Other.Right - 1, (Other.Top + Other.Bottom) / 2);
  EXPECT_NE(Vertical, Orange);
  EXPECT_EQ(PixelAt((Other.Left + Other.Right) / 2, Other.Bottom - 1), Vertical);

  // The set replaces all options, and the frame around today is not among those given, so the same
  // pixels must lose the orange.
  Control->SetOptions(TPlannerViewOptionsVx{pvoUseGlobalWorkingTimeCalendarVx});
  Repaint();
  EXPECT_NE(PixelAt(R.Right - 1, MidY), Orange);
  EXPECT_NE(PixelAt(MidX, R.Bottom - 1), Orange);
}

TEST_F(MonthViewTest, ResourceLinesTakeTheResourcesColourAndSeparatorsHaveNoCrossLines) {
  TPlannerResourceVx* Anna = AddResource("Anna");
  AddResource("Ben");
  // Ben keeps no colour of his own, which makes his block the comparison for the default lines.
  Anna->SetColor(clRed);
  const TColor AnnasLine = Anna->DarkLineColor();
  // A line colour of clDefault would mean that nothing was derived from the red, and the pixel
  // checks would have no definite colour to look for.
  ASSERT_NE(AnnasLine, clDefault);
  Open(At(2027, 3, 15));
  Repaint();
  const TRect InAnna = DayRect(9, 0), InBen = DayRect(9, 1);
  EXPECT_EQ(PixelAt(InAnna.Right - 1, (InAnna.Top + InAnna.Bottom) / 2), AnnasLine);
  EXPECT_EQ(PixelAt((InAnna.Left + InAnna.Right) / 2, InAnna.Bottom - 1), AnnasLine);
  EXPECT_NE(PixelAt(InBen.Right - 1, (InBen.Top + InBen.Bottom) / 2), AnnasLine);
  // The separator between the blocks is one fill from top to bottom.
  const TRect Sep = CellRect(8, View->FixedRowCount() + 1);
  // The lower pixel is at the height where the day cells draw the line to the next week; it must
  // equal one well inside the separator.
  EXPECT_EQ(PixelAt(Sep.Left + 1, Sep.Bottom - 1), PixelAt(Sep.Left + 1, Sep.Top + 3));
}

// ---------------------------------------------------------------- drags

struct TDragCase {
  const char* Name;
  TPlannerStateVx State;
  Integer PressDay;                                // where the drag starts (day index)
  // The steps run in order within one drag, so a refused step shows by leaving the result of the
  // step before it.
  std::vector<std::pair<Integer, Integer>> Steps;  // day index and block the mouse goes to
  TDateTime Start, End;                            // the stand-in afterwards
  Integer Block;                                   // its resource's block
};

class MonthViewDrags : public MonthViewTest, public ::testing::WithParamInterface<TDragCase> {};

// Anna's item from Friday 5 March 10:00 to Tuesday 9 March 12:00; Ben is
// the second block. Steps that would turn the item round are refused.
TEST_P(MonthViewDrags, TheStandInFollowsTheMouseByWholeDays) {
  const TDragCase& Case = GetParam();
  // Added in the order of the blocks, so the index here is also the block number used by the
  // cases.
  TPlannerResourceVx* Resources[] = {AddResource("Anna"), AddResource("Ben")};
  Open(At(2027, 3, 15));
  TPlannerDataItemVx* Item = AddItem(At(2027, 3, 5, 10), At(2027, 3, 9, 12), Resources[0]);
  // Looks for the piece that covers the pressed day. The item has two, days 4 to 6 and days 7 to
  // 8, so a press on day 7 must start the drag from the second.
  TTimeSpanDisplayItemVx* Pressed = nullptr;
  for (TTimeSpanDisplayItemVx* Piece : PiecesOf(Item))
    if (Piece->StartGridRollPos() <= Case.PressDay && Case.PressDay < Piece->StopGridRolPosl()) Pressed = Piece;
  ASSERT_NE(Pressed, nullptr);
  View->StartSpanMove(Pressed, MiddleOfDay(Case.PressDay));
  View->SetPlannerState(Case.State);
  for (const auto& [Day, Block] : Case.Steps) View->UpdateDummySpanItemSize(MiddleOfDay(Day, Block));
  TPlannerDataItemVx* Dummy = View->DummyPlanItem();
  EXPECT_EQ(Dummy->StartTime(), Case.Start);
  EXPECT_EQ(Dummy->EndTime(), Case.End);
  EXPECT_EQ(Dummy->Resource(), Resources[Case.Block]);
  EXPECT_EQ(Item->StartTime(), At(2027, 3, 5, 10)) << "the item itself waits for the release";
  // The stand-in is shown in the item's place.
  ASSERT_EQ(View->SortedSpanCount(), static_cast<Integer>(PiecesOf(Dummy).size()));
  EXPECT_EQ(View->SortedSpans(0)->StartTime(), std::max(DateOf(Case.Start), View->StartDate()));
  View->StopPlannerState(false);
}

// A dragged edge snaps to whole days: the right edge on day 12 (13 March) gives an end at midnight
// after it, 14 March, and the left edge on day 1 gives 2 March 0:00, so the item's hour is lost at
// that edge. A move keeps both hours and the length: from day 7 to day 15 is eight days, so 5
// March 10:00 becomes 13 March 10:00. Sizing does not change the resource, while a move takes that
// of the block under the mouse, even on the same day.
INSTANTIATE_TEST_SUITE_P(
    States, MonthViewDrags,
    ::testing::Values(
        TDragCase{"RightEdgeToALaterDay", psSpanRightSizingVx, 8, {{12, 0}}, At(2027, 3, 5, 10), At(2027, 3, 14), 0},
        TDragCase{"RightEdgeNotBeforeTheStartNorIntoAnotherResource",
                  psSpanRightSizingVx,
                  8,
                  {{10, 0}, {2, 0}, {13, 1}},
                  At(2027, 3, 5, 10),
                  At(2027, 3, 12),
                  0},
        TDragCase{"LeftEdgeToAnEarlierDay", psSpanLeftSizingVx, 4, {{1, 0}}, At(2027, 3, 2), At(2027, 3, 9, 12), 0},
        TDragCase{"LeftEdgeNotPastTheEnd",
                  psSpanLeftSizingVx,
                  4,
                  {{3, 0}, {10, 0}},
                  At(2027, 3, 4),
                  At(2027, 3, 9, 12),
                  0},
        // Pressed on Monday, three days after the start: the start keeps that distance.
        TDragCase{"MoveFromTheSecondPiece",
                  psSpanMovingVx,
                  7,
                  {{15, 0}},
                  At(2027, 3, 13, 10),
                  At(2027, 3, 17, 12),
                  0},
        TDragCase{"MoveIntoAnotherResource", psSpanMovingVx, 4, {{4, 1}}, At(2027, 3, 5, 10), At(2027, 3, 9, 12), 1},
        TDragCase{"TestMoveBeforeTheFirstShownDay",
                  psSpanTestMovingVx,
                  5,
                  {{0, 0}},
                  At(2027, 2, 28, 10),
                  At(2027, 3, 4, 12),
                  0}),
    [](const ::testing::TestParamInfo<TDragCase>& Info) { return std::string(Info.param.Name); });

TEST_F(MonthViewTest, ARefusedStepLeavesTheStandInAtItsLastAcceptedDay) {
  Open(At(2027, 3, 15));
  TPlannerDataItemVx* Item = AddItem(At(2027, 3, 3, 9), At(2027, 3, 3, 11));
  // The handler sees the values the step would give and decides on them. Day 4 proposes an end of
  // exactly 6 March, which is still allowed; day 6 proposes 8 March and is refused.
  Control->SetOnCheckPlannerItemInteractiveChanging(
      [](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx*, TPlannerDataItemVx* NewValues,
         bool& Allowed, String&) { Allowed = NewValues->EndTime() <= At(2027, 3, 6); });
  View->StartSpanMove(PiecesOf(Item).at(0), MiddleOfDay(2));
  View->SetPlannerState(psSpanRightSizingVx);
  View->UpdateDummySpanItemSize(MiddleOfDay(4));
  EXPECT_EQ(View->DummyPlanItem()->EndTime(), At(2027, 3, 6));
  View->UpdateDummySpanItemSize(MiddleOfDay(6));
  EXPECT_EQ(View->DummyPlanItem()->EndTime(), At(2027, 3, 6));
  // Over the day names nothing changes either.
  View->UpdateDummySpanItemSize(TPoint(MiddleOfDay(1).X, CellRect(2, View->FixedRowCount() - 1).Top + 2));
  // The row of day names has no date, so the mouse position there gives the drag nothing to
  // follow.
  EXPECT_EQ(View->DummyPlanItem()->EndTime(), At(2027, 3, 6));
  View->StopPlannerState(false);
}

// ---------------------------------------------------------------- periods

struct TPeriodCase {
  // Next and Prior are first days of months, whatever day Current is: from 31 May they are 1 June
  // and 1 April. Stepping by 30 or 31 days would not give that.
  TDateTime Current, Next, Prior;
  const char* Caption;
};

class MonthViewPeriods : public MonthViewTest, public ::testing::WithParamInterface<TPeriodCase> {};

TEST_P(MonthViewPeriods, TheNeighbouringMonthsAndTheCaption) {
  const TPeriodCase& Case = GetParam();
  Open(Case.Current);
  EXPECT_EQ(View->NextDate(), Case.Next);
  EXPECT_EQ(View->PriorDate(), Case.Prior);
  EXPECT_EQ(View->GetPeriodCaption(), Case.Caption);
  EXPECT_EQ(View->CoveragePeriodType(), pcpMonthVx);
}

// December and January are both included, so that the step over the end of the year is tried in
// each direction.
INSTANTIATE_TEST_SUITE_P(Months, MonthViewPeriods,
                         ::testing::Values(TPeriodCase{At(2027, 3, 1), At(2027, 4, 1), At(2027, 2, 1), "March 2027"},
                                           TPeriodCase{At(2027, 5, 31), At(2027, 6, 1), At(2027, 4, 1), "May 2027"},
                                           TPeriodCase{At(2027, 1, 1), At(2027, 2, 1), At(2026, 12, 1), "January 2027"},
                                           TPeriodCase{At(2026, 12, 24), At(2027, 1, 1), At(2026, 11, 1),
                                                       "December 2026"}));

TEST_F(MonthViewTest, PeriodsMoveByCalendarMonthsWithTheDayClamped) {
  Open(At(2027, 1, 31));
  // The day is clamped to the length of the new month and the hour is kept: 31 January 9:00
  // becomes 28 February 9:00, or the 29th in the leap year 2028.
  EXPECT_EQ(View->AppendPeriod(At(2027, 1, 31, 9), 1), At(2027, 2, 28, 9));
  EXPECT_EQ(View->AppendPeriod(At(2028, 1, 31), 1), At(2028, 2, 29));
  EXPECT_EQ(View->AppendPeriod(At(2027, 3, 31), -1), At(2027, 2, 28));
  EXPECT_EQ(View->AppendPeriod(At(2027, 11, 15), 3), At(2028, 2, 15));
  Control->NextPeriod();
  ProcessPendingMessages();
  // Moving on keeps the clamped day of the month, unlike NextDate, which names the first. February
  // 2027 begins on a Monday, so the grid starts on the first itself.
  EXPECT_EQ(View->CurrentTime(), At(2027, 2, 28));
  EXPECT_EQ(View->StartDate(), At(2027, 2, 1));
  EXPECT_EQ(Control->GetPeriodCaption(), "February 2027");
}

// ---------------------------------------------------------------- layout

TEST_F(MonthViewTest, ANewLayoutPlacesTheBoxesAgain) {
  Open(At(2027, 3, 15));
  TPlannerDataItemVx* Item = AddItem(At(2027, 3, 9, 9), At(2027, 3, 10, 10));
  // Kept from the first layout as the measure for the later ones.
  const Integer Height = Drawn(PiecesOf(Item).at(0)).Height();
  ASSERT_GT(Height, 0);
  // A larger span font makes taller lines.
  Control->TimeSpanParams()->Font()->SetSize(Control->TimeSpanParams()->Font()->Size() * 2);
  // The new layout is read only after the pending messages have run; the same goes for the two
  // changes below.
  ProcessPendingMessages();
  EXPECT_GT(Drawn(PiecesOf(Item).at(0)).Height(), Height);
  // Without the week column the days are wider: the box still ends in its cell.
  View->WeekColArea()->SetVisible(false);
  ProcessPendingMessages();
  // DayRect asks the view for its fixed columns each time, so it follows the days to column 0 and
  // the comparison stays valid.
  EXPECT_EQ(Drawn(PiecesOf(Item).at(0)).Left, DayRect(8).Left + 5);
  EXPECT_EQ(Drawn(PiecesOf(Item).at(0)).Right, DayRect(9).Right - 5);
  // Without the day names the weeks are higher and start higher up.
  View->DayNameArea()->SetVisible(false);
  ProcessPendingMessages();
  EXPECT_GT(Drawn(PiecesOf(Item).at(0)).Top, DayRect(8).Top);
  // Two of the old line heights leave room for the day number above the first line, but not for a
  // box still placed for the earlier layout.
  EXPECT_LT(Drawn(PiecesOf(Item).at(0)).Top, DayRect(8).Top + Height * 2);
  EXPECT_LE(Drawn(PiecesOf(Item).at(0)).Bottom, DayRect(8).Bottom);
}

// ---------------------------------------------------------------- streaming

TEST_F(MonthViewTest, TheAreasStreamWithTheViewAndAnAreaIsTakenByCopying) {
  // The reader finds classes by name. The planner control must be registered here, while the month
  // view's unit has done so for its own class.
  RegisterClasses({TPlannerControlVx::StaticClass()});
  EXPECT_EQ(GetClass("TPlannerMonthViewVx"), TPlannerMonthViewVx::StaticClass()) << "registered by the unit";
  std::unique_ptr<TForm> Form(new TForm(nullptr, 0));
  Form->SetName("MonthForm");
  auto* Planner = new TPlannerControlVx(Form.get());
  Planner->SetName("Planner1");
  Planner->SetParent(Form.get());
  auto* Month =
      static_cast<TPlannerMonthViewVx*>(Planner->CreatePlannerGrid(TPlannerMonthViewVx::StaticClass(), Form.get()));
  Month->SetName("Month1");
  // A local area that ends with the test, so the view must take over its values and keep its own
  // object; holding on to this pointer would leave it dangling.
  TWeekBarAreaVx Given(Month);
  Given.SetWidth(33);
  Given.SetColor(clYellow);
  Given.SetVisible(false);
  Month->SetWeekColArea(&Given);
  EXPECT_NE(Month->WeekColArea(), &Given);
  EXPECT_EQ(Month->WeekColArea()->Width(), 33);
  EXPECT_EQ(Month->WeekColArea()->Color(), clYellow);
  EXPECT_FALSE(Month->WeekColArea()->Visible());
  // Shown again before writing, so that the copied width and colour are streamed together with a
  // visible column.
  Month->WeekColArea()->SetVisible(true);
  Month->DayNameArea()->SetHeight(27);

  TMemoryStream Bin;
  const String Written = test::WrittenFormText(Form.get(), Bin);
  EXPECT_NE(Written.find("object Month1: TPlannerMonthViewVx"), String::npos) << Written;
  // The areas are written as dotted properties of the view and not as components of their own.
  EXPECT_NE(Written.find("WeekColArea.Width = 33"), String::npos) << Written;
  EXPECT_NE(Written.find("DayNameArea.Height = 27"), String::npos) << Written;

  std::unique_ptr<TForm> Read(new TForm(nullptr, 0));
  // Writing left the stream at its end; the reader has to start from the beginning.
  Bin.SetPosition(0);
  ReadComponent(Bin, Read.get());
  // The view is found through the form because the form was given as its owner. The cast yields
  // null both for a missing component and for one of another class, and the check below catches
  // either.
  auto* Back = dynamic_cast<TPlannerMonthViewVx*>(Read->FindComponent("Month1"));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->WeekColArea()->Width(), 33);
  EXPECT_EQ(Back->WeekColArea()->Color(), clYellow);
  EXPECT_TRUE(Back->WeekColArea()->Visible());
  EXPECT_EQ(Back->DayNameArea()->Height(), 27);
}

}  // namespace
}  // namespace vx
