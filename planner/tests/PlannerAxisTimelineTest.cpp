// The axis timeline as its views show it: the period of each range kind and
// its cells, calendar months, the linear time-to-pixel mapping with the
// clamping to the period and the whole days of the day kinds, the lanes of
// overlapping items in both orientations, and the times a new item gets.

#include <gtest/gtest.h>

#include <vector>

#include "planner/tests/PlannerTimelineTestSupport.h"
#include "platform/rtl/DateUtils.h"

namespace vx::test {
namespace {


using PlannerAxisTimelineTest = PlannerTimelineTest;

// ------------------------------------------------------------------ periods

struct TPeriodCase {
  // Ends up in the generated test name, so it has to be unique within the list and made of
  // letters, digits and underscores, as gtest demands.
  const char* Name;
  bool Days;        // a daysline, else an hoursline
  bool Horizontal;  // time along the columns
  TTimePlanRangeKind Kind;
  TDateTime At;
  // The hour kinds have two cells to a bar, 24 bars and 48 cells for a day, 168 and 336 for a
  // week. In the day kinds a bar is a cell.
  Integer Bars, Cells;
  // End is exclusive. Zeros stand for a week that the test works out itself: the start from
  // WeekOf(At), the end seven days later.
  TDateTime Start, End;  // of the period
  TPlannerCoveragePeriodTypeVx Coverage;
};

class PlannerAxisPeriods : public PlannerAxisTimelineTest, public ::testing::WithParamInterface<TPeriodCase> {};

// At lies inside the period and not on its first moment, 10:00 for the day kinds for example, so
// the view has to find the start of the period by itself before any of the values can match.
TEST_P(PlannerAxisPeriods, TheRangeKindGivesThePeriodAndItsCells) {
  const TPeriodCase& C = GetParam();
  C.Days ? OpenDays(C.Horizontal, C.At) : OpenHours(C.Horizontal, C.At);
  // The kind is changed on a view that is already open, and the message queue is drained before
  // anything is read, so the counts and dates below belong to the new kind.
  View->SetRandeKind(C.Kind);
  ProcessPendingMessages();
  const TDateTime Start = C.Start ? C.Start : WeekOf(C.At);
  const TDateTime End = C.End ? C.End : Start + 7;
  EXPECT_EQ(View->StartDate(), Start);
  EXPECT_EQ(View->NextDate(), End);
  // Months differ in length, so the step back has to go by the calendar. From 1 February 2028 the
  // prior date is 1 January; taking off February's own 29 days would give 3 January.
  EXPECT_EQ(View->PriorDate(), C.Kind == rkMonthByDaysVx ? IncMonth(Start, -1) : Start - (End - Start));
  EXPECT_EQ(View->BarsInBand(), C.Bars);
  EXPECT_EQ(View->CellsInBand(), C.Cells);
  // The difference of two dates is a floating-point number of days. Adding 0.5 rounds it where a
  // bare cast would cut it off: one day gives 86400, the leap February 2505600.
  EXPECT_EQ(View->RolLenInSecs(), static_cast<Integer>((End - Start) * 86400 + 0.5));
  EXPECT_EQ(View->CoveragePeriodType(), C.Coverage);
  TDateTime From = 0, To = 0;
  View->CoveragePeriod(From, To);
  EXPECT_EQ(From, Start);
  EXPECT_EQ(To, End);
  // One grid cell along the time axis per cell of the period.
  const Integer TimeCells = C.Horizontal ? View->ColCount() - View->FixedColCount()
                                         : View->RowCount() - View->FixedRowCount();
  EXPECT_EQ(TimeCells, C.Cells);
  // This is the time of a bar and not of a grid cell: an hour kind shows 48 cells for 24 hours,
  // half an hour each, and still has to answer one hour here.
  EXPECT_EQ(View->GetDataCellTimeLength(), C.Days ? 1.0 : Hour);
  EXPECT_EQ(Control->GetPeriodCaption(), DateRangeToStr(Start, End));
}

// The two Februaries, 29 days in 2028 and 28 in 2027, cannot both pass with a fixed month length,
// and each runs in another orientation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlannerAxisPeriods,
    ::testing::Values(
        TPeriodCase{"DayByHours", false, false, rkDayByHoursVx, March15 + 10 * Hour, 24, 48, March15, March15 + 1,
                    pcpDayVx},
        TPeriodCase{"WeekByHours", false, false, rkWeekByHoursVx, March15 + 3 + 10 * Hour, 168, 336, 0, 0, pcpWeekVx},
        TPeriodCase{"HorizontalDayByHours", false, true, rkDayByHoursVx, March15 + 10 * Hour, 24, 48, March15,
                    March15 + 1, pcpDayVx},
        TPeriodCase{"WeekByDays", true, false, rkWeekByDaysVx, March15 + 4, 7, 7, 0, 0, pcpWeekVx},
        TPeriodCase{"HorizontalWeekByDays", true, true, rkWeekByDaysVx, March15 + 4, 7, 7, 0, 0, pcpWeekVx},
        TPeriodCase{"MonthByDaysOfALeapFebruary", true, false, rkMonthByDaysVx, EncodeDate(2028, 2, 10), 29, 29,
                    EncodeDate(2028, 2, 1), EncodeDate(2028, 3, 1), pcpMonthVx},
        TPeriodCase{"MonthByDaysOfAnOrdinaryFebruary", true, true, rkMonthByDaysVx, EncodeDate(2027, 2, 28), 28, 28,
                    EncodeDate(2027, 2, 1), EncodeDate(2027, 3, 1), pcpMonthVx}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Paging changes the number of rows, so a grid kept from February would show two days too few in
// March. The date of the last row is checked beside the count, because a right count over a wrong
// start would go unnoticed.
TEST_F(PlannerAxisTimelineTest, AMonthDayslineRebuildsItsGridForTheNextMonth) {
  auto* Days = Open<TPlannerVertDayslineViewVx>(EncodeDate(2028, 2, 10));
  Days->SetTimeRange(dlrMonthVx);
  ProcessPendingMessages();
  EXPECT_EQ(Days->RowCount() - Days->FixedRowCount(), 29);
  // Cells are addressed in grid coordinates with the fixed rows counted in, so the last day stands
  // in row RowCount() - 1 and not in row 28.
  EXPECT_EQ(Days->CellToDateTime(0, Days->RowCount() - 1), EncodeDate(2028, 2, 29));
  Control->NextPeriod();
  ProcessPendingMessages();
  EXPECT_EQ(Days->StartDate(), EncodeDate(2028, 3, 1));
  EXPECT_EQ(Days->RowCount() - Days->FixedRowCount(), 31);
  EXPECT_EQ(Days->CellToDateTime(0, Days->RowCount() - 1), EncodeDate(2028, 3, 31));
}

TEST_F(PlannerAxisTimelineTest, PeriodsMoveByDaysWeeksAndCalendarMonths) {
  auto* Days = Open<TPlannerVertDayslineViewVx>(EncodeDate(2028, 1, 31));
  struct {
    TTimePlanRangeKind Kind;
    TDateTime From, Expected;
    Integer Periods;
  } const Cases[] = {
      {rkDayByHoursVx, EncodeDate(2028, 1, 31) + 9 * Hour, EncodeDate(2028, 2, 1) + 9 * Hour, 1},
      {rkWeekByHoursVx, EncodeDate(2028, 1, 31), EncodeDate(2028, 1, 17), -2},
      {rkWeekByDaysVx, EncodeDate(2028, 1, 31), EncodeDate(2028, 2, 7), 1},
      // The day is clamped to the length of the month it lands in.
      {rkMonthByDaysVx, EncodeDate(2028, 1, 31), EncodeDate(2028, 2, 29), 1},
      {rkMonthByDaysVx, EncodeDate(2027, 1, 31), EncodeDate(2027, 2, 28), 1},
      {rkMonthByDaysVx, EncodeDate(2028, 3, 31), EncodeDate(2027, 12, 31), -3},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Kind);
    // Hour kinds are set on this daysline as well: the setter takes them, and the date arithmetic
    // goes by the kind and not by the class of the view. TimeRange is stricter, as the next test
    // shows.
    Days->SetRandeKind(C.Kind);
    // The time of day survives the move: 31 January 9:00 plus one day is 1 February 9:00. Negative
    // counts go back, so three months before 31 March 2028 is 31 December 2027.
    EXPECT_EQ(Days->AppendPeriod(C.From, C.Periods), C.Expected);
  }
  // AdjustDate goes down to the start of the period and drops the time: 17 February 15:00 becomes
  // 1 February for a month and midnight of the 17th for a day.
  Days->SetRandeKind(rkMonthByDaysVx);
  EXPECT_EQ(Days->AdjustDate(EncodeDate(2028, 2, 17) + 15 * Hour), EncodeDate(2028, 2, 1));
  Days->SetRandeKind(rkDayByHoursVx);
  EXPECT_EQ(Days->AdjustDate(EncodeDate(2028, 2, 17) + 15 * Hour), EncodeDate(2028, 2, 17));
}

// The three blocks build on each other. The setter throws, yet the view keeps the kind it was
// given: AppendPeriod names 7 in its text without having been passed it, and TimeRange fails on it
// too.
TEST_F(PlannerAxisTimelineTest, AKindOutsideTheEnumerationIsRefusedWithTheFixedTexts) {
  auto* Days = Open<TPlannerVertDayslineViewVx>(March15);
  const auto Bad = static_cast<TTimePlanRangeKind>(7);
  try {
    Days->SetRandeKind(Bad);
    // FAIL records the failure and returns from the test, so this line is reached just when the
    // call above did not throw.
    FAIL() << "no exception";
  } catch (const Exception& E) {
    // The whole text is compared, letter by letter. The setter's text and AppendPeriod's differ in
    // one word, so the two cannot share one constant.
    EXPECT_EQ(E.Message(), "RangeKind in not supported (7)");
  }
  try {
    Days->AppendPeriod(March15, 1);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "RangeKind is not supported (7)");
  }
  try {
    Days->TimeRange();
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TPlannerVertDayslineViewVx.RangeKind is inavlide");
  }
  // A kind of the other leaf is just as foreign to a daysline.
  Days->SetRandeKind(rkDayByHoursVx);
  // The setter accepted rkDayByHoursVx a line earlier. The exception comes from TimeRange, which
  // has no daysline range to give for an hour kind.
  EXPECT_THROW(Days->TimeRange(), Exception);
  // Setting the range maps the other way, from dlrMonthVx to rkMonthByDaysVx, and brings the view
  // back to a valid state after the foreign kinds.
  Days->SetTimeRange(dlrMonthVx);
  EXPECT_EQ(Days->RandeKind(), rkMonthByDaysVx);
  EXPECT_EQ(Days->TimeRange(), dlrMonthVx);
}

// ------------------------------------------------------------------ positions

class PlannerAxisHours : public PlannerAxisTimelineTest, public ::testing::WithParamInterface<bool> {};

// Positions are expected as fractions of the axis length, so the same numbers hold for both
// orientations and for any pixel size: 6:00 is a quarter of the length, 12:00 a half.
TEST_P(PlannerAxisHours, HourKindsMapTimesLinearlyAndClampThemToThePeriod) {
  OpenHours(GetParam(), March15);
  const Integer Len = static_cast<Integer>(View->TimeAxis()->RolLen());
  // With an axis of no length the expected positions would all be 0 and the comparisons would
  // prove nothing.
  ASSERT_GT(Len, 0);
  TPlannerDataItemVx* Night = AddItem(March15 - 2 * Hour, March15 + 1 * Hour, nullptr, "Night");
  TPlannerDataItemVx* Late = AddItem(March15 + 23 * Hour, March15 + 1 + 5 * Hour, nullptr, "Late");
  TPlannerDataItemVx* Noon = AddItem(March15 + 12 * Hour, March15 + 13.5 * Hour, nullptr, "Noon");
  EXPECT_EQ(SpanOf(Night)->StartGridRollPos(), 0) << "from 22:00 of the day before";
  // Clamping moves just the end that sticks out. 01:00 keeps its place, one hour of 24.
  EXPECT_EQ(SpanOf(Night)->StopGridRolPosl(), Len / 24);
  // The two flags tell on which side an item was cut: Night begins before the day, Late ends after
  // it.
  EXPECT_TRUE(SpanOf(Night)->DrawBackOutInfo());
  EXPECT_FALSE(SpanOf(Night)->DrawForwardOutInfo());
  EXPECT_EQ(SpanOf(Late)->StopGridRolPosl(), Len) << "lowered to the end of the day";
  EXPECT_TRUE(SpanOf(Late)->DrawForwardOutInfo());
  EXPECT_EQ(SpanOf(Noon)->StartGridRollPos(), Len / 2);
  // 13:30 is 27 half hours into a day of 48. The multiplication has to come first, as 27 / 48
  // alone is 0 in integers.
  EXPECT_EQ(SpanOf(Noon)->StopGridRolPosl(), Len * 27 / 48);
  EXPECT_EQ(View->DateTimeToGridRolPos(March15 + 6 * Hour), Len / 4);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PlannerAxisHours, ::testing::Bool(),
                         [](const auto& Info) { return std::string(Info.param ? "Horizontal" : "Vertical"); });

// Days from the week's first day: an item covers whole days, its end
// exclusive, so an end at midnight belongs to the day before.
struct TDaysCase {
  const char* Name;
  // Fractions are times of day, so 10.0 / 24 is 10:00 on the first day. A negative value lies in
  // the week before, one above 7 in the week after.
  Double From, To;         // days from the week start
  Integer FirstDay, Stop;  // the days covered: [FirstDay, Stop)
};

class PlannerAxisDays : public PlannerAxisTimelineTest,
                        public ::testing::WithParamInterface<std::tuple<bool, TDaysCase>> {};

// The expected positions come from the view's own mapping of whole days, so this test is about
// which days are covered and not about pixels. From 10:00 on day 0 to 1:00 on day 1 touches two
// days and has to stop at day 2.
TEST_P(PlannerAxisDays, DayKindsCoverTheDaysAnItemTouches) {
  const auto& [Horizontal, C] = GetParam();
  OpenDays(Horizontal, March15);
  const TDateTime Week = View->StartDate();
  // Sums with fractions such as 10.0 / 24 are not exact, and an end a hair past midnight would
  // touch one day more. Both ends are therefore normalised first.
  TPlannerDataItemVx* Item = AddItem(NormalizeDateTime(Week + C.From), NormalizeDateTime(Week + C.To));
  TTimeSpanDisplayItemVx* Span = SpanOf(Item);
  ASSERT_NE(Span, nullptr);
  EXPECT_EQ(Span->StartGridRollPos(), View->DateTimeToGridRolPos(Week + C.FirstDay));
  EXPECT_EQ(Span->StopGridRolPosl(), View->DateTimeToGridRolPos(Week + C.Stop));
  // The box runs over those day cells (a vertical box of one day stands in
  // a row of its day and shares its last pixel line with the row below).
  const TRect R = Span->BoundRect();
  EXPECT_EQ(Horizontal ? R.Left : R.Top, Span->StartGridRollPos());
  // InCellRows() separates the two vertical layouts: above 0 the bottom lies one pixel past the
  // stop position, at 0 exactly on it. A horizontal box has no such extra pixel.
  EXPECT_EQ(Horizontal ? R.Right : R.Bottom, Span->StopGridRolPosl() + (!Horizontal && Span->InCellRows() > 0 ? 1 : 0));
}

// Eight cases in two orientations make 16 tests. Those of zero length pin the exception to the
// exclusive end: from 3 to 3 would cover nothing, but has to take day 3.
INSTANTIATE_TEST_SUITE_P(
    Items, PlannerAxisDays,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(TDaysCase{"MondayToTuesdayMidnightIsMondayOnly", 10.0 / 24, 1, 0, 1},
                                         TDaysCase{"MondayToWednesdayMidnight", 10.0 / 24, 2, 0, 2},
                                         TDaysCase{"MondayToTuesdayMorning", 10.0 / 24, 1 + 1.0 / 24, 0, 2},
                                         TDaysCase{"ZeroLengthAtMidnightCoversItsDay", 3, 3, 3, 4},
                                         TDaysCase{"ZeroLengthInTheDay", 3.5, 3.5, 3, 4},
                                         TDaysCase{"FromTheWeekBeforeIsRaisedToTheStart", -1.5, 1.5, 0, 2},
                                         TDaysCase{"IntoTheNextWeekIsLoweredToTheEnd", 5.5, 9, 5, 7},
                                         TDaysCase{"LastDayToTheWeekEnd", 6.25, 7, 6, 7})),
    [](const auto& Info) {
      // The orientation leads the name because each case name occurs once per orientation and
      // gtest refuses duplicates.
      return std::string(std::get<0>(Info.param) ? "Horizontal" : "Vertical") + std::get<1>(Info.param).Name;
    });

// ------------------------------------------------------------------ lanes

struct TLaneCase {
  const char* Name;
  struct TItem {
    Double From, To;  // hours of the day
    // Lane counts from 0. Lanes belongs to the whole cluster linked by overlaps: 9-11 and 11-13 do
    // not overlap, yet both report 2 because 10-12 ties them together.
    Integer Lane, Lanes;
  };
  std::vector<TItem> Items;  // in the order they are added
};

class PlannerAxisLanes : public PlannerAxisTimelineTest,
                         public ::testing::WithParamInterface<std::tuple<bool, TLaneCase>> {};

// Items are placed by their start, each in the lowest lane free at that time. With 8-12 in lane 0,
// 9-10 in lane 1 and 9:30-11 in lane 2, the item from 10 finds lane 1 free again and takes it.
TEST_P(PlannerAxisLanes, OverlappingItemsTakeTheFirstFreeLane) {
  const auto& [Horizontal, C] = GetParam();
  OpenHours(Horizontal, March15);
  TPlannerResourceVx* Room = AddResource("Room");
  std::vector<TPlannerDataItemVx*> Items;
  // One resource for the whole case, since items of different resources do not compete for lanes.
  for (const auto& I : C.Items) Items.push_back(AddItem(March15 + I.From * Hour, March15 + I.To * Hour, Room));
  // Read after the last item went in, because an addition can raise the number of lanes and so
  // narrow the boxes of earlier items.
  const TRect Lane0 = SpanOf(Items[0])->BoundRect();
  for (size_t K = 0; K < Items.size(); ++K) {
    SCOPED_TRACE(K);
    const auto& E = C.Items[K];
    TTimeSpanDisplayItemVx* Span = SpanOf(Items[K]);
    ASSERT_NE(Span, nullptr);
    if (Horizontal) {
      EXPECT_EQ(Span->InCellFromRow(), E.Lane);
      EXPECT_EQ(Span->InCellToRow(), E.Lane);
      EXPECT_EQ(Span->InCellRows(), E.Lanes);
      // A horizontal view splits the height of the row among the lanes; nothing is split along the
      // columns, hence 0.
      EXPECT_EQ(Span->InCellCols(), 0);
    } else {
      EXPECT_EQ(Span->InCellFromCol(), E.Lane);
      EXPECT_EQ(Span->InCellToCol(), E.Lane);
      EXPECT_EQ(Span->InCellCols(), E.Lanes);
    }
    // Its share of the lane, 10 pixels inside the lane's sides.
    const TRect R = Span->BoundRect();
    const Integer Across = Horizontal ? View->RowHeights(View->DataRowsOffset()) - 20
                                      : View->ColWidths(View->DataColsOffset()) - 20;
    // Integer division leaves the remainder beyond the last lane: 203 pixels over 3 lanes give
    // steps of 67, and lane 2 begins at 10 + 134 = 144.
    const Integer Step = Across / E.Lanes;
    EXPECT_EQ(Horizontal ? R.Top : R.Left, 10 + Step * E.Lane);
    // The full extent is checked where one lane takes the whole share. A vertical box is then one
    // pixel wider than the share, a horizontal one exactly as high.
    if (E.Lanes == 1) {
      EXPECT_EQ(Horizontal ? R.Bottom - R.Top : R.Right - R.Left, Across + (Horizontal ? 0 : 1));
    }
  }
  EXPECT_GE(Horizontal ? Lane0.Top : Lane0.Left, 10);
}

// Touching items count as free of each other because an end is exclusive: 9-10 and 10-11 both keep
// a single lane. The last case adds its latest item first, so placing by order of arrival would
// not pass.
INSTANTIATE_TEST_SUITE_P(
    Items, PlannerAxisLanes,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            TLaneCase{"ChainThenANewClusterAfterAGap", {{9, 11, 0, 2}, {10, 12, 1, 2}, {11, 13, 0, 2}, {14, 15, 0, 1}}},
            TLaneCase{"TouchingItemsShareALane", {{9, 10, 0, 1}, {10, 11, 0, 1}}},
            TLaneCase{"AFreedLaneIsTakenAgain", {{8, 12, 0, 3}, {9, 10, 1, 3}, {9.5, 11, 2, 3}, {10, 11, 1, 3}}},
            TLaneCase{"AddedLateArePlacedByTheirStart", {{14, 15, 0, 1}, {9, 11, 0, 2}, {10, 12, 1, 2}}})),
    [](const auto& Info) {
      return std::string(std::get<0>(Info.param) ? "Horizontal" : "Vertical") + std::get<1>(Info.param).Name;
    });

TEST_F(PlannerAxisTimelineTest, ItemsOfOtherResourcesLieInTheirOwnLanes) {
  Open<TPlannerVertHourslineViewVx>(March15);
  TPlannerResourceVx* Anna = AddResource("Anna");
  TPlannerResourceVx* Ben = AddResource("Ben");
  TPlannerDataItemVx* A = AddItem(March15 + 9 * Hour, March15 + 11 * Hour, Anna);
  TPlannerDataItemVx* B = AddItem(March15 + 9 * Hour, March15 + 11 * Hour, Ben);
  TPlannerDataItemVx* U = AddItem(March15 + 9 * Hour, March15 + 11 * Hour, nullptr);
  // The three have the same hours and would need three lanes within one resource. Each reports 1,
  // as overlaps count per resource.
  for (TPlannerDataItemVx* Item : {A, B, U}) EXPECT_EQ(SpanOf(Item)->InCellCols(), 1);
  // Anna, Ben and the items without resource: three lanes and two separators.
  const Integer First = View->DataColsOffset();
  // Lanes and separators alternate: Anna at First, a separator, Ben at First + 2, a separator, and
  // the items without resource at First + 4.
  EXPECT_EQ(View->ColCount(), First + 5);
  EXPECT_EQ(SpanOf(B)->BoundRect().Left, SpanOf(A)->BoundRect().Left + View->ColWidths(First) + 3);
  EXPECT_EQ(SpanOf(U)->BoundRect().Left,
            SpanOf(B)->BoundRect().Left + View->ColWidths(First + 2) + 3);
  EXPECT_EQ(View->GetResourceAtCell(First, View->DataRowsOffset()), Anna);
  EXPECT_EQ(View->GetResourceAtCell(First + 2, View->DataRowsOffset()), Ben);
  // A null resource is a real lane here, so null does not mean that the cell lies outside the
  // lanes. GetResourceViewAtCell makes that distinction, with -1 for a separator.
  EXPECT_EQ(View->GetResourceAtCell(First + 4, View->DataRowsOffset()), nullptr);
  EXPECT_EQ(View->GetResourceViewAtCell(First + 1, View->DataRowsOffset()), -1) << "a separator";
  EXPECT_EQ(View->GetGridOffsetForResource(nullptr), View->ResourcesView(2).GridOffset);
}

// The items are added in the reverse of the expected order. A and B both start at 9:00, so the
// earlier end decides between them.
TEST_F(PlannerAxisTimelineTest, TheSortedSpansRunByStartThenEnd) {
  Open<TPlannerVertHourslineViewVx>(March15);
  TPlannerDataItemVx* C = AddItem(March15 + 12 * Hour, March15 + 13 * Hour);
  TPlannerDataItemVx* B = AddItem(March15 + 9 * Hour, March15 + 11 * Hour);
  TPlannerDataItemVx* A = AddItem(March15 + 9 * Hour, March15 + 10 * Hour);
  ASSERT_EQ(View->SortedSpanCount(), 3);
  EXPECT_EQ(View->SortedSpans(0)->PlanItem(), A);
  EXPECT_EQ(View->SortedSpans(1)->PlanItem(), B);
  EXPECT_EQ(View->SortedSpans(2)->PlanItem(), C);
}

// ------------------------------------------------------------------ new items

struct TNewItemCase {
  const char* Name;
  // A class reference, so that one test body can have the control create each of the four views.
  TClass ViewClass;
};

class PlannerAxisNewItem : public PlannerAxisTimelineTest, public ::testing::WithParamInterface<TNewItemCase> {};

// The start follows the cell that was clicked while the length does not, so a day cell gives a
// half-hour item as well. The resource comes from the lane.
TEST_P(PlannerAxisNewItem, ANewItemFromOneCellLastsHalfAnHourWhateverTheCell) {
  AddResource("Anna");
  // Anna goes in first so that Ben's lane is not the first one; a view that ignored the clicked
  // lane would then be noticed.
  TPlannerResourceVx* Ben = AddResource("Ben");
  View = static_cast<TPlannerAxisTimelineViewVx*>(Control->CreatePlannerGrid(GetParam().ViewClass, Form));
  Control->SetCurrentTime(March15 + 1);
  ProcessPendingMessages();
  // A click into Ben's lane, on the third bar of the period.
  const bool Vertical = View->BandOreintation() == atboVerticalVx;
  // Both offsets are 2 for different reasons: across the lanes it steps over Anna's lane and the
  // separator, along the time axis over two cells.
  const Integer Lane = (Vertical ? View->DataColsOffset() : View->DataRowsOffset()) + 2;
  const Integer Bar = (Vertical ? View->DataRowsOffset() : View->DataColsOffset()) + 2;
  const Integer ACol = Vertical ? Lane : Bar, ARow = Vertical ? Bar : Lane;
  Click(CellCentre(ACol, ARow));
  // The new item is taken from the selected cell, so the test first makes sure that the click
  // reached it.
  ASSERT_EQ(View->Col(), ACol);
  ASSERT_EQ(View->Row(), ARow);
  TDateTime Start = 0, End = 0;
  TPlannerResourceVx* Resource = nullptr;
  ASSERT_TRUE(Control->NewItemParams(Start, End, Resource));
  // Two cells into the period is 01:00 in an hours view and midnight of the third day in a days
  // view. The ends expected are 01:30 and 00:30 of that third day.
  const TDateTime Step = View->IsHourKind() ? 0.5 * Hour : 1;
  EXPECT_EQ(Start, NormalizeDateTime(View->StartDate() + 2 * Step));
  EXPECT_EQ(End, NormalizeDateTime(Start + 0.5 * Hour));
  EXPECT_EQ(Resource, Ben);
}

INSTANTIATE_TEST_SUITE_P(Views, PlannerAxisNewItem,
                         ::testing::Values(TNewItemCase{"VertHoursline", TPlannerVertHourslineViewVx::StaticClass()},
                                           TNewItemCase{"VertDaysline", TPlannerVertDayslineViewVx::StaticClass()},
                                           TNewItemCase{"HorzHoursline", TPlannerHorzHourslineViewVx::StaticClass()},
                                           TNewItemCase{"HorzDaysline", TPlannerHorzDayslineViewVx::StaticClass()}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vx::test
