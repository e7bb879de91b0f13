// The axis timeline: the period a timeline view shows, the linear time-to-pixel
// mapping and the lanes of overlapping items, and what both orientations
// share: cells by their place on the time and the resource axis, the lane
// sizes, the boxes, dragging, day boundaries, cell borders and the
// current-time band.

#include <algorithm>
#include <cmath>

#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPlannerAxisTimelineViewVx)

namespace {

// TDateTime counts in days, so half an hour is 1/48. The hour kinds use it as the length of one
// bar, and NewItemParams as the default length of a new item.
constexpr TDateTime HalfHour = 1.0 / 48;

// A box keeps this distance from both sides of its lane.
constexpr Integer BoxMargin = 10;
// The separator between two lanes is this wide (high).
constexpr Integer InterResourceExtent = 3;

// The member's name; a value outside the enumeration has none and shows
// as its number.
String RangeKindName(TTimePlanRangeKind Kind) {
  if (Kind < rkDayByHoursVx || Kind > rkMonthByDaysVx) return IntToStr(static_cast<Integer>(Kind));
  return GetEnumName(TypeInfo<TTimePlanRangeKind>(), Kind);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TPlannerAxisTimelineViewVx::TPlannerAxisTimelineViewVx(TComponent* AOwner) : TCustomPlannerViewVx(AOwner) {
  // Time runs down the vertical axis, the resources along the horizontal one.
  FTimeAxis = VertAxis();
  // Time and resource code reaches the grid through this pair of pointers, so one implementation
  // serves both orientations. They start out matching a vertical time axis, and SetBandOreintation
  // swaps them.
  FResourceAxis = HorzAxis();
  // DateTimeToGridRolPos divides by this value. It stays a harmless 1 until CalcLayouts computes
  // the seconds of the real period.
  FRolLenInSecs = 1;
}

TPlannerAxisTimelineViewVx::~TPlannerAxisTimelineViewVx() {
  // The lists only refer to the base's span items.
  FSortedSpans.clear();
  FSpansByResource.clear();
}

TDatesBarAreaVx* TPlannerAxisTimelineViewVx::DatesBarArea() {
  // A factory that asks for the area meanwhile finds none yet.
  if (!FDatesBarArea && !FMakingDatesBar) {
    // The flag is cleared by the scope guard, so it is also reset when CreateDatesBarArea throws
    // and a later call can try again. While it is set, a nested call falls through and returns
    // nullptr, which is why callers test the result.
    FMakingDatesBar = true;
    TScopeGuard Done([this] { FMakingDatesBar = false; });
    FDatesBarArea.reset(CreateDatesBarArea());
  }
  return FDatesBarArea.get();
}

// Value is handed to the area's Assign and its pointer is not kept here. Without an area the call
// has no effect.
void TPlannerAxisTimelineViewVx::SetDatesBarArea(TDatesBarAreaVx* Value) {
  if (TDatesBarAreaVx* Area = DatesBarArea()) Area->Assign(Value);
}

// ---------------------------------------------------------------------------
// Range kind and orientation

void TPlannerAxisTimelineViewVx::LayoutForNewRange() {
  // The bar counts and offsets must fit the new kind or orientation before the grid is told that
  // its layout changed. The loaded time range is reset before StartDateChanged, so that the range
  // of the old kind is no longer in force when the new start is announced.
  CalcLayouts();
  GridLayoutChanged();
  ResetLoadedTimeRange();
  StartDateChanged();
}

// A new kind does not keep the period that was shown: the view jumps to the day, week or month
// that holds the current time. FStartDate is set directly, and LayoutForNewRange announces it once
// the layout fits. Setting the same kind again leaves the period alone.
void TPlannerAxisTimelineViewVx::SetRandeKind(TTimePlanRangeKind Value) {
  if (FRandeKind == Value) return;
  FRandeKind = Value;
  FStartDate = AdjustDate(CurrentTime());
  LayoutForNewRange();
}

// The early return matters beyond saving work: the axes are swapped, not assigned, so running the
// swap for an unchanged value would leave them contradicting FBandOreintation. The start date is
// kept.
void TPlannerAxisTimelineViewVx::SetBandOreintation(TAxisTimeBandOreintationVx Value) {
  if (FBandOreintation == Value) return;
  FBandOreintation = Value;
  std::swap(FTimeAxis, FResourceAxis);
  LayoutForNewRange();
}

// ---------------------------------------------------------------------------
// Period

TDateTime TPlannerAxisTimelineViewVx::AppendPeriod(TDateTime ATime, Integer Periods) {
  // Days and weeks are plain additions because TDateTime counts days; months differ in length and
  // need IncMonth. A negative Periods goes back in time. A kind outside the enumeration reaches
  // the throw below the switch.
  switch (FRandeKind) {
    case rkDayByHoursVx: return ATime + Periods;
    case rkWeekByHoursVx:
    case rkWeekByDaysVx: return ATime + 7 * Periods;
    case rkMonthByDaysVx: return IncMonth(ATime, Periods);
  }
  throw Exception("RangeKind is not supported (" + RangeKindName(FRandeKind) + ")");
}

// Rounds a time down to the start of the period that holds it. For the day kind, for example,
// 14:30 becomes 00:00 of the same date. SetRandeKind relies on this to get a valid FStartDate.
TDateTime TPlannerAxisTimelineViewVx::AdjustDate(TDateTime ATime) {
  switch (FRandeKind) {
    case rkDayByHoursVx: return DateOf(ATime);
    case rkWeekByHoursVx:
    case rkWeekByDaysVx: return PlannerStartOfTheWeek(ATime);
    case rkMonthByDaysVx: return StartOfTheMonth(ATime);
  }
  throw Exception("RangeKind in not supported (" + RangeKindName(FRandeKind) + ")");
}

// The end is exclusive: it is the first moment after the period, and CurrentTimeBand treats a day
// equal to it as outside.
void TPlannerAxisTimelineViewVx::GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) {
  AStartDate = FStartDate;
  AEndDate = NextDate();
}

void TPlannerAxisTimelineViewVx::CoveragePeriod(TDateTime& AFromTime, TDateTime& AToTime) {
  AFromTime = FStartDate;
  switch (GetCoveragePeriodType()) {
    case pcpWeekVx: AToTime = FStartDate + 7; break;
    case pcpMonthVx: AToTime = IncMonth(FStartDate, 1); break;
    default: AToTime = FStartDate + 1; break;
  }
}

// Both week kinds cover a week. The day kind comes through the default branch, and so would a
// value outside the enumeration, where AppendPeriod and AdjustDate throw instead.
TPlannerCoveragePeriodTypeVx TPlannerAxisTimelineViewVx::GetCoveragePeriodType() {
  switch (FRandeKind) {
    case rkWeekByHoursVx:
    case rkWeekByDaysVx: return pcpWeekVx;
    case rkMonthByDaysVx: return pcpMonthVx;
    default: return pcpDayVx;
  }
}

String TPlannerAxisTimelineViewVx::GetPeriodCaption() {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  return DateRangeToStr(Start, End);
}

void TPlannerAxisTimelineViewVx::StartDateChanged() {
  // Months differ in length: the grid follows the month shown.
  if (FRandeKind == rkMonthByDaysVx) GridLayoutChanged();
  TCustomPlannerViewVx::StartDateChanged();
}

// ---------------------------------------------------------------------------
// Cells and defaults

TDateTime TPlannerAxisTimelineViewVx::GetDataCellTimeLength() {
  // An hour, although one bar of the grid stands for half an hour in these kinds (see
  // TimeAtIndex).
  if (IsHourKind()) return 1.0 / 24;
  if (IsDayKind()) return 1;
  return TCustomPlannerViewVx::GetDataCellTimeLength();
}

Integer TPlannerAxisTimelineViewVx::GetDataBarsAreaDefaultBarSize() {
  if (!IsDayKind()) return TCustomPlannerViewVx::GetDataBarsAreaDefaultBarSize();
  // Text can be measured only with a window handle, so a fixed size stands in until there is one.
  // After that a day bar is ten text heights long.
  if (!HandleAllocated()) return 16;
  return 10 * GetFontTextHeight(Canvas(), Font(), false);
}

Integer TPlannerAxisTimelineViewVx::GetDefaultDatesBarSize() {
  if (!HandleAllocated()) return 10;
  TDatesBarAreaVx* Area = DatesBarArea();
  // One and a half text heights. Multiplying before the integer division keeps the half: a height
  // of 13 gives 39 / 2 = 19.
  return GetFontTextHeight(Canvas(), Area ? Area->Font() : Font(), false) * 3 / 2;
}

TPlannerResourceVx* TPlannerAxisTimelineViewVx::GetResourceAtCell(Integer ACol, Integer ARow) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  // The index is -1 on fixed cells and on separators, so these give nullptr just as the lane of
  // unassigned items does. A caller that must tell them apart has to look at GetResourceViewAtCell
  // itself, as UpdateDummySpanItemSize does.
  const Integer Index = GetResourceViewAtCell(ACol, ARow);
  // Beyond the source's resources lies the lane of the items without one.
  if (!Source || Index < 0 || Index >= Source->Resources()->Count()) return nullptr;
  return Source->Resources()->Items(Index);
}

Integer TPlannerAxisTimelineViewVx::GetGridOffsetForResource(TPlannerResourceVx* Resource) {
  if (!PlannerDataSource() || FResourcesView.empty()) return 0;
  // The lane of items without a resource is the last view, if it is shown. A resource that has no
  // view ends at 0 below, which is also the offset of the first lane. The offsets are those
  // SetResOffsets stored last.
  if (!Resource) return ShowUnassignedResource() ? FResourcesView.back().GridOffset : 0;
  for (const TPlannerResourceViewVx& View : FResourcesView)
    if (View.Resource == Resource) return View.GridOffset;
  return 0;
}


bool TPlannerAxisTimelineViewVx::NewItemParams(TDateTime& StartTime, TDateTime& EndTime,
                                               TPlannerResourceVx*& Resource) {
  // Half an hour, whatever a cell stands for.
  const TDateTime Cell = CellToDateTime(Col(), Row());
  return NewItemParamsFromSelection(Cell, NormalizeDateTime(Cell + HalfHour), StartTime, EndTime, Resource);
}

// ---------------------------------------------------------------------------
// Layout

void TPlannerAxisTimelineViewVx::CalcLayouts() {
  // A negative count marks a kind without a layout; DateTimeToGridRolPos, BuildGridData and
  // CurrentTimeBand test for it. The hour kinds have two cells per bar counted here, one for each
  // half hour: a week has 7 * 24 = 168 hours and 336 cells. In the day kinds both counts are the
  // number of days.
  FBarsInBand = -1;
  switch (FRandeKind) {
    case rkDayByHoursVx:
      FBarsInBand = 24;
      FCellsInBand = 48;
      FDataRowsOffset = 2;
      break;
    case rkWeekByHoursVx:
      FBarsInBand = 168;
      FCellsInBand = 336;
      FDataRowsOffset = 2;
      break;
    case rkWeekByDaysVx:
      FBarsInBand = 7;
      FCellsInBand = 7;
      FDataRowsOffset = 1;
      break;
    case rkMonthByDaysVx:
      // Taken from the month shown, so this count goes stale when FStartDate moves to another
      // month. BuildGridData calls CalcLayouts again for that reason.
      FBarsInBand = DaysInMonth(FStartDate);
      FCellsInBand = FBarsInBand;
      FDataRowsOffset = 1;
      break;
  }
  if (FBarsInBand < 0) return;
  // The length of the period in seconds, for example 86400 for a day and 604800 for a week.
  // Rounding removes the small error of subtracting floating-point dates before the conversion to
  // an integer.
  FRolLenInSecs = static_cast<Integer>(std::llround((AppendPeriod(FStartDate, 1) - FStartDate) * 86400.0));
  FDataColsOffset = 1;
}

// The layout is computed before the cells are filled, because the builders depend on its counts
// and offsets. Each cell is cleared first, so nothing from a former kind or month survives where
// the builder writes nothing. The controls are realigned last, on the finished grid.
void TPlannerAxisTimelineViewVx::BuildGridData() {
  TCustomPlannerViewVx::BuildGridData();
  CalcLayouts();
  if (FBarsInBand <= 0) return;
  for (Integer C = 0; C < ArrayColCount(); ++C)
    for (Integer R = 0; R < ArrayRowCount(); ++R) GetCell(C, R)->Clear();
  if (IsHourKind())
    BuildHoursGridData();
  else
    BuildDaysGridData();
  RealignGridControls();
}

void TPlannerAxisTimelineViewVx::RangeModeChanged() {
  TCustomPlannerViewVx::RangeModeChanged();
  HorzScrollBar()->SetSmoothStep(true);
}

void TPlannerAxisTimelineViewVx::Resize() {
  TCustomPlannerViewVx::Resize();
  // The boxes are pixel rectangles derived from the axis lengths, so a new size makes them stale.
  // Only the rectangles are recomputed here; the spans' positions along the time axis and their
  // lanes stay as they are.
  if (HandleAllocated()) SetDisplayPosesSpanItems();
}

void TPlannerAxisTimelineViewVx::Paint() {
  // Computed before the base paints, since DrawDayBoundary uses this colour while the cells are
  // drawn. Doing it on each paint lets it follow a change of the grid line colour.
  FMasterGroupLineColor = ChangeRelativeColorLuminance(GridLineParams()->GetDarkColor(), -10);
  TCustomPlannerViewVx::Paint();
}

void TPlannerAxisTimelineViewVx::PlannerStateChanged(TPlannerStateVx OldState) {
  TCustomPlannerViewVx::PlannerStateChanged(OldState);
  StopSpanMoveSliding();
}

// ---------------------------------------------------------------------------
// Positions

Integer TPlannerAxisTimelineViewVx::DateTimeToGridRolPos(TDateTime ATime) {
  // Linear mapping from time to pixels, without the fixed cells and the scroll position. On a day
  // axis 960 pixels long, 06:00 is 21600 of 86400 seconds and gives 240. The distance is absolute,
  // so a time before FStartDate would land at a mirrored position inside the grid; CalcPosByPeriod
  // raises the start to FStartDate beforehand.
  if (FBarsInBand < 0 || FRolLenInSecs <= 0) return 0;
  const Double Seconds = std::abs(ATime - FStartDate) * 86400.0;
  return static_cast<Integer>(std::nearbyint(static_cast<Double>(FTimeAxis->RolLen()) * Seconds / FRolLenInSecs));
}

// Clips an item to the period and turns it into pixels. The hour kinds keep the exact times, while
// the day kinds widen the item to whole days. In a week from Monday on a 700 pixel axis, Tuesday
// 10:00 to Wednesday 15:00 becomes 100 to 300, that is both days in full.
void TPlannerAxisTimelineViewVx::CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos,
                                                 Integer& AStopPos) {
  const TDateTime PeriodEnd = NextDate();
  const TDateTime Start = std::max(AStartTime, FStartDate);
  const TDateTime End = std::min(AEndTime, PeriodEnd);
  if (IsHourKind()) {
    AStartPos = DateTimeToGridRolPos(Start);
    AStopPos = DateTimeToGridRolPos(End);
    return;
  }
  // Whole days: the end is exclusive.
  AStartPos = DateTimeToGridRolPos(DateOf(Start));
  // The limit keeps the extra day that DayAfterLastDay may add from reaching past the end of the
  // grid.
  AStopPos = DateTimeToGridRolPos(std::min(DayAfterLastDay(Start, End), PeriodEnd));
}

TDateTime TPlannerAxisTimelineViewVx::DayAfterLastDay(TDateTime Start, TDateTime End) {
  // An item that ends at midnight does not touch the day that starts then, so 10:00 to 24:00 on
  // Monday gives Tuesday, not Wednesday. An item of no length at midnight still gets its day,
  // because its end is not after its start.
  return IsMidnightVx(End) && End > Start ? DateOf(End) : DateOf(End) + 1;
}

// The pixel positions are clipped to the period, but the times stored in the span are the item's
// full ones. The shift to the item's resource is not part of these positions;
// SetDisplayPosesSpanItems adds it later. The edges offered for sizing lie along the time axis and
// match the sizing states UpdateDummySpanItemSize handles.
void TPlannerAxisTimelineViewVx::InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) {
  Integer StartPos = 0, StopPos = 0;
  CalcPosByPeriod(SpanItem->PlanItem()->StartTime(), SpanItem->PlanItem()->EndTime(), StartPos, StopPos);
  SpanItem->SetStartGridRollPos(StartPos);
  SpanItem->SetStopGridRolPosl(StopPos);
  SpanItem->SetGridColNum(0);
  SpanItem->SetStartTime(SpanItem->PlanItem()->StartTime());
  SpanItem->SetEndTime(SpanItem->PlanItem()->EndTime());
  if (Vertical()) {
    SpanItem->SetAllowedInteractiveChanges(
        TSpanInteractiveChanges{sichSpanTopSizingVx, sichSpanButtomSizingVx, sichSpanMovingVx});
    SpanItem->SetTimeOrientation(toVerticalVx);
  } else {
    SpanItem->SetAllowedInteractiveChanges(
        TSpanInteractiveChanges{sichSpanLeftSizingVx, sichSpanRightSizingVx, sichSpanMovingVx});
    SpanItem->SetTimeOrientation(toHorizontalVx);
  }
}

// ---------------------------------------------------------------------------
// Lanes

void TPlannerAxisTimelineViewVx::ClearSpanItems() {
  // The lists go first: they refer to the base's span items.
  FSortedSpans.clear();
  FSpansByResource.clear();
  TCustomPlannerViewVx::ClearSpanItems();
}

// Orders the spans and sorts them into one list per resource. The sort is stable, so spans that
// compare equal keep the base's order and do not trade lanes between runs.
void TPlannerAxisTimelineViewVx::SortPlanItems() {
  FSortedSpans.clear();
  FSortedSpans.reserve(static_cast<size_t>(SpanItemsCount()));
  for (Integer I = 0; I < SpanItemsCount(); ++I) FSortedSpans.push_back(GetSpanItems(I));
  std::stable_sort(FSortedSpans.begin(), FSortedSpans.end(),
                   [](const TTimeSpanDisplayItemVx* A, const TTimeSpanDisplayItemVx* B) {
                     return CompareSpanItemFuncByPlan(A, B) < 0;
                   });
  // One walk puts every span into its resource's list, in order, so that
  // placing a resource costs its own items only.
  TPlannerDataSourceVx* Source = PlannerDataSource();
  TPlannerResourcesVx* Resources = Source ? Source->Resources() : nullptr;
  const Integer Count = Resources ? Resources->Count() : 0;
  // One list more than there are resources: with three resources, lists 0 to 2 are theirs and list
  // 3, the last, takes the spans without one.
  FSpansByResource.assign(static_cast<size_t>(Count) + 1, {});
  for (TTimeSpanDisplayItemVx* Span : FSortedSpans) {
    TPlannerResourceVx* Resource = Span->PlanItem()->Resource();
    // An index means something only within its own collection. A resource of another collection
    // could point to the wrong list or past the end, so its spans go with the unassigned ones.
    const bool Own = Resource && Resource->Collection() == Resources;
    FSpansByResource[Own ? static_cast<size_t>(Resource->Index()) : static_cast<size_t>(Count)].push_back(Span);
  }
}

const std::vector<TTimeSpanDisplayItemVx*>& TPlannerAxisTimelineViewVx::SortedSpansOf(TPlannerResourceVx* Resource) {
  // Returned by reference, so the empty result has to outlive the call.
  static const std::vector<TTimeSpanDisplayItemVx*> None;
  if (FSpansByResource.empty()) return None;
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (!Resource) return FSpansByResource.back();
  if (!Source || Resource->Collection() != Source->Resources()) return None;
  const size_t Index = static_cast<size_t>(Resource->Index());
  // The last list belongs to the unassigned spans and must not be reached by an index. If a fourth
  // resource is added after a sort made for three, its index 3 would hit that list; the test 4 < 4
  // fails and it gets no spans until the next sort.
  return Index + 1 < FSpansByResource.size() ? FSpansByResource[Index] : None;
}

// Overlap is judged by pixel positions, not by times. In the day kinds two items on the same day,
// say 09:00 to 10:00 and 14:00 to 15:00, both fill the whole day and therefore need separate
// lanes.
void TPlannerAxisTimelineViewVx::PlaceInLanes(const std::vector<TTimeSpanDisplayItemVx*>& Spans) {
  PlaceSpansInOverlapColumnsVx(
      Spans, [](const TTimeSpanDisplayItemVx* S) { return static_cast<Double>(S->StartGridRollPos()); },
      [](const TTimeSpanDisplayItemVx* S) { return static_cast<Double>(S->StopGridRolPosl()); });
  // The placement writes its result into the column fields. For a horizontal time axis the loop
  // copies them to the row fields and only then zeroes them, since SetDisplayPosesSpanItems
  // applies the column split and the row split to each box.
  if (FBandOreintation != atboHorizonalVx) return;
  // Across a horizontal time axis the lanes are rows.
  for (TTimeSpanDisplayItemVx* Span : Spans) {
    Span->SetInCellRows(Span->InCellCols());
    Span->SetInCellFromRow(Span->InCellFromCol());
    Span->SetInCellToRow(Span->InCellToCol());
    Span->SetInCellCols(0);
    Span->SetInCellFromCol(0);
    Span->SetInCellToCol(0);
  }
}

void TPlannerAxisTimelineViewVx::SetGroupPosesSpanItems(TPlannerResourceVx* Resource) {
  PlaceInLanes(SortedSpansOf(Resource));
}


// ---------------------------------------------------------------------------
// Cells along both axes

TDateTime TPlannerAxisTimelineViewVx::TimeAtIndex(Integer Index) {
  // Fixed cells come before the first bar, so their indexes give times before FStartDate; callers
  // compare with TimeDataOffset first. With two fixed cells, index 5 in an hour kind is bar 3,
  // which is 01:30. With one fixed cell, index 3 in a day kind is the third day.
  const Integer Bar = Index - FTimeAxis->FixedCelCount();
  if (IsDayKind()) return FStartDate + Bar;
  if (IsHourKind()) return NormalizeDateTime(FStartDate + Bar * HalfHour);
  return 0;
}

TDateTime TPlannerAxisTimelineViewVx::CellToDateTime(Integer ACol, Integer ARow) {
  return TimeAtIndex(TimeIndexOf(ACol, ARow));
}

// Compares the whole-day parts of two bars. From the 23:30 bar one step on is 00:00 of the next
// day, so the answer is true. It also works on the last bar of the period, because TimeAtIndex
// goes on counting past the end.
bool TPlannerAxisTimelineViewVx::DateChangesAfter(Integer TimeIndex, Integer Step) {
  return std::floor(TimeAtIndex(TimeIndex)) != std::floor(TimeAtIndex(TimeIndex + Step));
}

// Each resource takes FBarsPerRes bars, and the last of them is the separator. With an offset of 1
// and two bars each, index 1 is the first lane, 2 its separator and 3 the second lane. With fewer
// than two bars there are no separators.
bool TPlannerAxisTimelineViewVx::IsInterResourceIndex(Integer Index) {
  const Integer Offset = ResourceDataOffset();
  if (Index < Offset || FBarsPerRes < 2) return false;
  return (Index - Offset) % FBarsPerRes == FBarsPerRes - 1;
}

bool TPlannerAxisTimelineViewVx::IsInterResourceCell(Integer ACol, Integer ARow) {
  return IsInterResourceIndex(ResourceIndexOf(ACol, ARow));
}

// Gives the lane number, or -1 on fixed cells and separators. With an offset of 1 and two bars per
// resource, index 3 gives (3 - 1) / 2 = 1. The lower bound of 1 avoids a division by zero while no
// bars are set.
Integer TPlannerAxisTimelineViewVx::GetResourceViewAtCell(Integer ACol, Integer ARow) {
  const Integer Index = ResourceIndexOf(ACol, ARow);
  if (Index < ResourceDataOffset() || IsInterResourceIndex(Index)) return -1;
  return (Index - ResourceDataOffset()) / std::max<Integer>(FBarsPerRes, 1);
}

// Never less than 1, so a view without resources still has a lane for its items and
// SizeResourceLanes can divide by the count.
Integer TPlannerAxisTimelineViewVx::ResourceLaneCount() {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  const Integer Resources = Source ? Source->Resources()->Count() : 0;
  return std::max<Integer>(Resources + (ShowUnassignedResource() ? 1 : 0), 1);
}

void TPlannerAxisTimelineViewVx::SizeResourceLanes(Integer FixedExtent, Integer MinExtent) {
  const Integer Lanes = ResourceLaneCount();
  // The term 3 * Lanes - 3 is the room for the separators, one fewer than there are lanes, and has
  // to agree with InterResourceExtent. With 500 pixels, 50 of them fixed, and four lanes, 441
  // remain: the share is 110 and the spare pixel goes to the first lane, which becomes 111.
  const Integer Free = std::max<Integer>(FResourceAxis->GridClientLen() - FixedExtent - 3 * Lanes + 3, 0);
  const Integer Share = Free / Lanes;
  // When the share falls below MinExtent, the lanes all take MinExtent and the scroll bar across
  // the lanes may appear. Otherwise they fill the room exactly and the bar is kept hidden.
  const bool Scrolls = Share < MinExtent;
  TGridScrollBarVx* Bar = Vertical() ? HorzScrollBar() : VertScrollBar();
  Bar->SetVisibleMode(Scrolls ? sbAutoShowVx : sbNeverShowVx);
  const Integer Wider = Scrolls ? 0 : Free % Lanes;
  const Integer Offset = ResourceDataOffset();
  for (Integer L = 0; L < Lanes; ++L) {
    const Integer Index = Offset + L * FBarsPerRes;
    FResourceAxis->SetCelLens(Index, Scrolls ? MinExtent : Share + (L < Wider ? 1 : 0));
    if (L + 1 < Lanes) FResourceAxis->SetCelLens(Index + 1, InterResourceExtent);
  }
}

// ---------------------------------------------------------------------------
// Boxes

void TPlannerAxisTimelineViewVx::SetResOffsets() {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  const Integer Resources = Source ? Source->Resources()->Count() : 0;
  const Integer Offset = ResourceDataOffset();
  const Integer RolBars = FResourceAxis->CelCount() - Offset;
  Integer Pos = 0, Bar = 0;
  for (Integer I = 0; I < ResourcesViewCount(); ++I) {
    const Integer First = I * FBarsPerRes;
    // The axis may have fewer bars than the views need; the remaining views then keep their former
    // values, and no length is read past the axis.
    if (First >= RolBars) break;
    // Bar and Pos carry on from the previous view, so each bar's length is added once. With lanes
    // of 111 and 110 pixels and a separator of 3, the second view starts at 114.
    for (; Bar < First; ++Bar) Pos += FResourceAxis->CelLens(Offset + Bar);
    TPlannerResourceViewVx& View = FResourcesView[static_cast<size_t>(I)];
    View.Resource = I < Resources ? Source->Resources()->Items(I) : nullptr;
    View.GridOffset = Pos;
    View.GridStartAxisBar = First;
  }
}

// Turns the spans' positions into rectangles. The lane offsets are refreshed first because each
// box is shifted by the offset of its resource. The box first takes the whole lane less its
// margins, and is then narrowed to its share among overlapping items.
void TPlannerAxisTimelineViewVx::SetDisplayPosesSpanItems() {
  if (!ActiveMode()) return;
  SetResOffsets();
  const Integer Offset = ResourceDataOffset();
  const Integer Breadth = Offset < FResourceAxis->CelCount() ? FResourceAxis->CelLens(Offset) : 0;
  const TDateTime PeriodEnd = NextDate();
  for (Integer I = 0; I < SpanItemsCount(); ++I) {
    TTimeSpanDisplayItemVx* Span = GetSpanItems(I);
    const Integer Shift = GetGridOffsetForResource(Span->PlanItem()->Resource());
    const Integer Across0 = BoxMargin + Shift, Across1 = Breadth - BoxMargin + Shift;
    TRect R = Vertical() ? TRect(Across0, Span->StartGridRollPos(), Across1, Span->StopGridRolPosl())
                         : TRect(Span->StartGridRollPos(), Across0, Span->StopGridRolPosl(), Across1);
    CalcRectForInCellCols(Span, R);
    CalcRectForInCellRows(Span, R);
    Span->SetBoundRect(R);
    // These flags compare the item's real times, since the positions are already clipped to the
    // period. An item that ends exactly at the period's end does not count as going on.
    Span->SetDrawBackOutInfo(Span->PlanItem()->StartTime() < FStartDate);
    Span->SetDrawForwardOutInfo(Span->PlanItem()->EndTime() > PeriodEnd);
  }
}

// ---------------------------------------------------------------------------
// Dragging

void TPlannerAxisTimelineViewVx::InitSpanItemMoving(TTimeSpanDisplayItemVx* SpanItem, const TPoint& MousePos) {
  // The grab point as the moves will see it, so that a move back to it
  // puts the item where it was.
  const TPoint P(MousePos.X + TopLeftSpanShift().cx, MousePos.Y + TopLeftSpanShift().cy);
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  const TDateTime Start = SpanItem->PlanItem()->StartTime();
  // Outside the cells the item's own start is used, which makes both shifts zero.
  const TDateTime T = Cell.X >= 0 && Cell.Y >= 0 ? CellToDateTime(Cell.X, Cell.Y) : Start;
  FMovingDaysShift = static_cast<Integer>(std::floor(T) - std::floor(Start));
  // The distance from the item's start to the grabbed cell, subtracted again on each move. An item
  // from 09:00 grabbed at 10:30 has a shift of 1.5 hours, so over the 14:00 cell it starts at
  // 12:30. In a day kind the shift is negative: a 09:00 item gives -9 hours and keeps its time of
  // day on any other date.
  FMovingTimeShift = T - Start;
}

void TPlannerAxisTimelineViewVx::UpdateDummySpanItemSize(const TPoint& MousePos) {
  TPlannerDataItemVx* Dummy = DummyPlanItem();
  TPlannerDataItemVx* Check = DummyCheckPlanItem();
  TPlannerDataItemVx* For = DummyPlanItemFor();
  if (!Dummy || !Check || !For) return;
  const TPlannerStateVx State = PlannerState();
  TPoint P = MousePos;
  // Only moving uses the shifted point, the same one InitSpanItemMoving measured its grab from.
  // Sizing follows the mouse itself.
  if (IsSpanMovingStateVx(State)) {
    P.X += TopLeftSpanShift().cx;
    P.Y += TopLeftSpanShift().cy;
  }
  const auto IsDataCell = [&](const TGridCoord& Cell) {
    return Cell.X >= FDataColsOffset && Cell.Y >= FDataRowsOffset;
  };
  const TPlannerStateVx StopSizing = Vertical() ? psSpanButtomSizingVx : psSpanRightSizingVx;
  const TPlannerStateVx StartSizing = Vertical() ? psSpanTopSizingVx : psSpanLeftSizingVx;
  if (State == StopSizing || State == StartSizing) {
    // The edge goes to the cell boundary nearest the mouse.
    const TPoint Half = Vertical() ? TPoint(0, DefaultRowHeight() / 2) : TPoint(DefaultColWidth() / 2, 0);
    const TGridCoord Cell = MouseCoord(P.X + Half.X, P.Y + Half.Y);
    if (!IsDataCell(Cell)) return;
    SizeDummyPlanItem(CellToDateTime(Cell.X, Cell.Y), State == StopSizing);
    return;
  }
  if (!IsSpanMovingStateVx(State)) return;
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (IsDataCell(Cell)) {
    const TDateTime Start = NormalizeDateTime(CellToDateTime(Cell.X, Cell.Y) - FMovingTimeShift);
    // Over a separator the item keeps its resource. The lane of unassigned items has a valid lane
    // number but no resource, so a drop there takes the resource away.
    TPlannerResourceVx* Target =
        GetResourceViewAtCell(Cell.X, Cell.Y) >= 0 ? GetResourceAtCell(Cell.X, Cell.Y) : Dummy->Resource();
    // Mouse moves within the same cell change nothing, and this test spares them the check and the
    // refresh.
    if (Start != Dummy->StartTime() || Target != Dummy->Resource()) {
      const TDateTime Duration = Dummy->EndTime() - Dummy->StartTime();
      // The new place is built in the check item and goes through CheckSetDummyPlanItem, so the
      // dummy is not touched directly here. The duration is taken from the dummy beforehand, and
      // the end is kept from falling before the start.
      Check->Assign(Dummy);
      Check->SetStartTime(Start);
      Check->SetEndTime(std::max(Start, NormalizeDateTime(Start + Duration)));
      Check->SetResource(Target);
      CheckSetDummyPlanItem(For, Check);
      PlannerDataSourceChanged();
    }
  }
  ShowMoveHintWindow(Dummy, MousePos);
}

// ---------------------------------------------------------------------------
// Painting

void TPlannerAxisTimelineViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) {
  // DrawDataCell and DrawTimeCell get only a rectangle, so the cell has to be recorded before the
  // base draws. They use it to find the time index.
  FDrawingCell = TGridCoord{ACol, ARow};
  TCustomPlannerViewVx::DrawCell(ACol, ARow, ARect, State);
}

// Draws a double line at the end of a cell along the time axis and returns the rectangle left for
// the content. The outer pixel counts as the start of the next day and the inner one as the end of
// CellDay. Yesterday's last cell therefore colours the outer line and today's last cell the inner
// one, which together frame today.
TRect TPlannerAxisTimelineViewVx::DrawDayBoundary(const TRect& ARect, TDateTime CellDay) {
  TColor Outer = FMasterGroupLineColor, Inner = FMasterGroupLineColor;
  if (HighlightsToday()) {
    const TDateTime Today = Date();
    const TColor TodayColor = ActualDrawStyle()->GetActlTodayFrameColor();
    if (CellDay == Today - 1) Outer = TodayColor;
    if (CellDay == Today) Inner = TodayColor;
  }
  TCanvas* C = Canvas();
  const TColor Saved = C->Brush()->Color();
  TRect Rest = ARect;
  if (Vertical()) {
    C->Brush()->SetColor(Outer);
    C->FillRect(TRect(ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom));
    C->Brush()->SetColor(Inner);
    C->FillRect(TRect(ARect.Left, ARect.Bottom - 2, ARect.Right, ARect.Bottom - 1));
    Rest.Bottom -= 2;
  } else {
    C->Brush()->SetColor(Outer);
    C->FillRect(TRect(ARect.Right - 1, ARect.Top, ARect.Right, ARect.Bottom));
    C->Brush()->SetColor(Inner);
    C->FillRect(TRect(ARect.Right - 2, ARect.Top, ARect.Right - 1, ARect.Bottom));
    Rest.Right -= 2;
  }
  // The canvas is shared with the rest of the painting, so the brush gets its colour back.
  C->Brush()->SetColor(Saved);
  return Rest;
}

void TPlannerAxisTimelineViewVx::DrawDataCell(const TRect& ARect, TGridDrawState State,
                                             TPlannerViewCellDrawArgsVx* DrawArgs) {
  const Integer Index = TimeIndexOf(FDrawingCell.X, FDrawingCell.Y);
  if (IsHourKind() && Index >= TimeDataOffset() && DateChangesAfter(Index, 1)) {
    // The base gets only the remaining rectangle, so that its background does not cover the
    // boundary just drawn.
    const TRect Rest = DrawDayBoundary(ARect, std::floor(TimeAtIndex(Index)));
    TCustomPlannerViewVx::DrawDataCell(Rest, State, DrawArgs);
    return;
  }
  TCustomPlannerViewVx::DrawDataCell(ARect, State, DrawArgs);
}

void TPlannerAxisTimelineViewVx::DrawTimeCell(const TRect& ARect, TGridDrawState State,
                                             TPlannerViewTimeCellDrawArgsVx* DrawArgs) {
  if (IsDayKind() && Vertical()) {
    ActualDrawStyle()->DrawVertTimelineViewTimeDayCell(this, Canvas(), ARect, State, DrawArgs);
    return;
  }
  // An hour cell spans two bars: the next hour lies two on.
  const Integer Index = TimeIndexOf(FDrawingCell.X, FDrawingCell.Y);
  if (Index >= TimeDataOffset() && DateChangesAfter(Index, 2)) {
    const TRect Rest = DrawDayBoundary(ARect, std::floor(TimeAtIndex(Index)));
    TCustomPlannerViewVx::DrawTimeCell(Rest, State, DrawArgs);
    return;
  }
  TCustomPlannerViewVx::DrawTimeCell(ARect, State, DrawArgs);
}

void TPlannerAxisTimelineViewVx::SetDatesBarArgs(TPlannerViewCellDrawArgsVx* DrawArgs) {
  TDatesBarAreaVx* Area = DatesBarArea();
  TFont* F = Area ? Area->Font() : Font();
  DrawArgs->FontColor = F->Color();
  DrawArgs->FontName = F->Name();
  DrawArgs->FontSize = F->Size();
  DrawArgs->FontStyle = F->Style();
  DrawArgs->BackColor = Area ? Area->GetActualColor() : Color();
}

void TPlannerAxisTimelineViewVx::SetDateCellArgs(Integer ACol, Integer ARow, TPlannerViewCellDrawArgsVx* DrawArgs) {
  const TDateTime Day = std::floor(CellToDateTime(ACol, ARow));
  SetDatesBarArgs(DrawArgs);
  DrawArgs->Text = FormatDateTime("ddd", Day) + ", " + FormatDateTime("d", Day);
  DrawArgs->Value = VarFromDateTime(Day);
  // The margin is half the width of a digit, which needs a canvas and thus a window handle.
  DrawArgs->HorzMargin = HandleAllocated() ? Canvas()->TextWidth("0") / 2 : 0;
  DrawArgs->VertMargin = 2;
  DrawArgs->Alignment = taLeftJustify;
  DrawArgs->Layout = tlTop;
}

void TPlannerAxisTimelineViewVx::GetDateBarDrawParams(Integer ACol, Integer ARow, TGridDrawState&,
                                                     TPlannerViewCellDrawArgsVx* DrawArgs) {
  const TDateTime Day = std::floor(CellToDateTime(ACol, ARow));
  DrawArgs->Text = FormatDateTime("dddddd", Day) + " ";
  DrawArgs->Value = VarFromDateTime(Day);
  SetDatesBarArgs(DrawArgs);
  DrawArgs->Alignment = taCenter;
  DrawArgs->Layout = tlCenter;
  DrawArgs->Orientation = Vertical() ? tohVertical : tohHorizontal;
}

// The order of the tests decides where roles meet. On data bars the fixed lanes are matched first,
// with the day group before the hours bar and the day split. The day name bar comes before the
// resource captions, so it wins if both positions are equal. Cells that match nothing count as
// data cells, fixed ones included.
TPlannerViewCellTypeVx TPlannerAxisTimelineViewVx::TimelineCellType(Integer ACol, Integer ARow, Integer DayGroupIndex,
                                                                    Integer DaySplitIndex) {
  const Integer TimeIndex = TimeIndexOf(ACol, ARow), LaneIndex = ResourceIndexOf(ACol, ARow);
  const bool FixedLane = LaneIndex < ResourceDataOffset();
  if (TimeIndex >= TimeDataOffset()) {
    if (LaneIndex == DayGroupIndex) return pctDateBarVx;
    if (LaneIndex == FHoursBarIndex) return pctTimeCellVx;
    if (LaneIndex == DaySplitIndex) return pctDateCellVx;
  }
  if (TimeIndex == FDayNameBarPos && !FixedLane) return pctDayNameCellVx;
  if (TimeIndex == 0 && FixedLane) return pctTopLeftCellVx;
  if (TimeIndex == FResourceAxisPos && !FixedLane)
    return IsInterResourceIndex(LaneIndex) ? pctInterResourceSpaceVx : pctResourceCaptionCellVx;
  return pctDataCellVx;
}

// Adjusts one border in steps, where a later step overrides an earlier one: first the resource's
// line colour, then the half-hour and day lines of the hour kinds, and last the frame around
// today.
void TPlannerAxisTimelineViewVx::CheckTimelineBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                                     bool& IsDraw, TColor& LineColor, Integer DayGroupIndex) {
  const TGridCellBorderTypeVx TimeEnd = Vertical() ? cbtBottomVx : cbtRightVx;
  const TGridCellBorderTypeVx LaneEnd = Vertical() ? cbtRightVx : cbtBottomVx;
  const bool AcrossTime = Vertical() ? BorderType == cbtTopVx || BorderType == cbtBottomVx
                                     : BorderType == cbtLeftVx || BorderType == cbtRightVx;
  const Integer TimeIndex = TimeIndexOf(ACol, ARow), LaneIndex = ResourceIndexOf(ACol, ARow);
  const Integer LaneOffset = ResourceDataOffset();
  // The closing line of the last fixed lane is also the opening line of the first resource, so it
  // takes that resource's colour. The maximum below maps its index to the first data lane.
  if (ResourcesCount() > 0 && (LaneIndex >= LaneOffset || (BorderType == LaneEnd && LaneIndex == LaneOffset - 1))) {
    // A separator takes the lines of the resource before it, never across time.
    const Integer Index = std::max(LaneIndex, LaneOffset);
    const bool Separator = IsInterResourceIndex(Index);
    const Integer Lane = (Index - LaneOffset) / std::max<Integer>(FBarsPerRes, 1);
    TPlannerDataSourceVx* Source = PlannerDataSource();
    TPlannerResourceVx* Resource =
        Source && Lane >= 0 && Lane < Source->Resources()->Count() ? Source->Resources()->Items(Lane) : nullptr;
    if (Separator && AcrossTime) IsDraw = false;
    if (Resource && Resource->DarkLineColor() != clDefault) LineColor = Resource->DarkLineColor();
  }
  if (TimeIndex < TimeDataOffset()) return;
  const bool DayEnds = DateChangesAfter(TimeIndex, 1);
  if (IsHourKind()) {
    // The double line of the day boundary replaces the cell line.
    if (BorderType == TimeEnd && (DayEnds || LaneIndex == DayGroupIndex))
      IsDraw = false;
    else if (AcrossTime && LaneIndex >= LaneOffset && (TimeIndex - TimeDataOffset()) % 2 == 0)
      LineColor = ApproximateColor(LineColor, CheckSysColor(Color()), 127);
  }
  if (!HighlightsToday() || LaneIndex < LaneOffset) return;
  const TDateTime Today = Date();
  const TDateTime Day = std::floor(TimeAtIndex(TimeIndex));
  if (BorderType == LaneEnd && Day == Today)
    LineColor = ActualDrawStyle()->GetActlTodayFrameColor();
  else if (BorderType == TimeEnd && DayEnds && (Day == Today || std::floor(TimeAtIndex(TimeIndex + 1)) == Today))
    LineColor = ActualDrawStyle()->GetActlTodayFrameColor();
}

// Gives a band three pixels thick across the fixed part of the resource axis, or an empty
// rectangle when today is outside the period. In a week from Monday on a 700 pixel axis, Wednesday
// 12:00 is 2.5 of 7 days, so 250. With 40 fixed pixels and the view scrolled by 100, the centre is
// 190 and the band runs from 189 up to, not including, 192.
TRect TPlannerAxisTimelineViewVx::CurrentTimeBand() {
  const TDateTime Current = Now();
  const TDateTime Today = std::floor(Current);
  const TDateTime PeriodEnd = NextDate();
  if (Today < FStartDate || Today >= PeriodEnd || FBarsInBand < 0) return EmptyRect();
  const Double Days = std::round(PeriodEnd - FStartDate);
  const Double Seconds = std::round(Today - FStartDate) * 86400.0 + std::round((Current - Today) * 86400.0);
  const Integer P = static_cast<Integer>(std::nearbyint(Seconds * static_cast<Double>(FTimeAxis->RolLen()) /
                                                        (Days * 86400.0))) +
                    FTimeAxis->FixedBoundary() - static_cast<Integer>(FTimeAxis->RolStartVisPos());
  if (Vertical()) return TRect(0, P - 1, FResourceAxis->FixedBoundary(), P + 2);
  return TRect(P - 1, 0, P + 2, FResourceAxis->FixedBoundary());
}

}  // namespace vx
