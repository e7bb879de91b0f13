// The week and day views: the time grid, its cells and times, the two lists
// of boxes (inside a day column, in the all-day row) with their overlap
// columns and rectangles, painting and hit tests of both, and the new times
// of a dragged item.

#include <algorithm>
#include <bit>
#include <cmath>

#include "planner/PlannerDataVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPlannerWeekViewVx)
VX_IMPLEMENT_CLASS(TPlannerDayViewVx)

namespace {

// Rows per hour of each bar interval.
constexpr Integer BarsPerHourOf[] = {12, 10, 6, 4, 2, 1};

// Separator columns between resource blocks are this wide.
constexpr Integer InterResourceColWidth = 3;

// A day-column box keeps this distance from both sides of its column, an
// all-day box from the side of the day where it starts or ends.
constexpr Integer InDayBoxMargin = 10;
constexpr Integer AllDayBoxMargin = 8;

// Times here count in days, so an hour is 1/24 and 18:00 is 0.75. Adding a whole number to a date
// moves it by that many days.
constexpr TDateTime HourLength = 1.0 / 24;

// Start and end in one go, whatever the item held before (the end may not
// come before the start at any moment).
void SetItemTimes(TPlannerDataItemVx* Item, TDateTime Start, TDateTime End) {
  // The end is held against the start read back from the item, so an End that lies before Start
  // gives an item of no length instead of a reversed one.
  Item->SetStartTime(Start);
  Item->SetEndTime(std::max(End, Item->StartTime()));
}

TRect MovedRect(const TRect& R, Integer DX, Integer DY) {
  return TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
}

// The date of a planner time. Planner times are whole milliseconds, which
// lie far enough from midnight for the floor to be exact; this is the hot
// path of every rebuild, where the general DateOf costs most of the time.
TDateTime MidnightOf(TDateTime T) { return std::floor(T); }

// Pixels rounded to the nearest, halves to even as Round does.
Integer RoundPixels(Double X) { return static_cast<Integer>(std::nearbyint(X)); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TPlannerWeekViewVx::TPlannerWeekViewVx(TComponent* AOwner) : TCustomPlannerViewVx(AOwner) {
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  // Starting values for the time before the first build; BuildDaysGridMode works out both offsets
  // again from the bars that are visible.
  FDataColsOffset = 1;
  FDataRowsOffset = 1;
  SetGridShowHours();
}

TPlannerWeekViewVx::~TPlannerWeekViewVx() {
  // The lists only refer to the base's span items.
  FAllDayList.clear();
  FInDayList.clear();
}

// A week view with a single day column. The shared code reads FDayCols where the two differ:
// AdjustDate keeps the date itself instead of going to the start of the week, and the period is
// one day long.
TPlannerDayViewVx::TPlannerDayViewVx(TComponent* AOwner) : TPlannerWeekViewVx(AOwner) {
  FDayCols = 1;
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
}

// ---------------------------------------------------------------------------
// Properties

void TPlannerWeekViewVx::SetBarTimeInterval(TPlannerBarTimeIntervalVx Value) {
  if (FBarTimeInterval == Value) return;
  FBarTimeInterval = Value;
  // The enum value is the index into the table, so the two must keep the same order. The three
  // fields describe one interval and change together: index 4 gives 2 bars per hour, a bar length
  // of 1/48 day and 30 minutes per row. Each table entry divides 60, so the integer division loses
  // nothing.
  FBarsPerHour = BarsPerHourOf[Value];
  FBarTimeLength = HourLength / FBarsPerHour;
  FRowMinutesLength = 60 / FBarsPerHour;
  PlannerDataSourceChanged();
}

void TPlannerWeekViewVx::SetShowWorkingTimeOnly(bool Value) {
  if (FShowWorkingTimeOnly == Value) return;
  FShowWorkingTimeOnly = Value;
  PlannerDataSourceChanged();
}

void TPlannerWeekViewVx::SetMinDayColWidth(Integer Value) {
  if (FMinDayColWidth == Value) return;
  FMinDayColWidth = Value;
  GridLayoutChanged();
}

// Sets the first shown time and the length of the shown hours, both as fractions of a day. Without
// the working-time option, or without a control to ask, this is the whole day (0 and 1). Only the
// hour part of the working times counts: 8:30 to 17:30 shows 8:00 to 17:00, and 22:00 to 6:00
// shows 22:00 to 24:00.
void TPlannerWeekViewVx::SetGridShowHours() {
  TPlannerControlVx* Control = PlannerControl();
  if (!FShowWorkingTimeOnly || !Control) {
    FGridStartWorkingTime = 0;
    FGridWorkingTimeLength = 1;
    return;
  }
  const Integer FirstHour = HourOf(Control->WorkingTimeStart());
  Integer EndHour = HourOf(Control->WorkingTimeEnd());
  // An end at midnight, or one not after the start, runs to the day's end.
  if (EndHour == 0 || EndHour <= FirstHour) EndHour = 24;
  FGridStartWorkingTime = FirstHour * HourLength;
  FGridWorkingTimeLength = (EndHour - FirstHour) * HourLength;
}

// Both lengths are fractions that a double holds only approximately, so the quotient is rounded:
// nine hours in half-hour bars may come out just below 18, and cutting it off would lose the last
// row.
void TPlannerWeekViewVx::CalcRolRows() {
  FRolRowCount = static_cast<Integer>(Round(FGridWorkingTimeLength / FBarTimeLength));
}

// ---------------------------------------------------------------------------
// Layout

void TPlannerWeekViewVx::BuildGridData() {
  TCustomPlannerViewVx::BuildGridData();
  // The order matters: the shown hours decide the row count and the box height decides the all-day
  // row, and both must be set before BuildDaysGridMode sizes the grid. FInterResourceCols is read
  // there too, when the caption cells are merged.
  SetGridShowHours();
  FInterResourceCols = ResourcesViewCount() >= 2 ? 1 : 0;
  UpdateDefaultTimeSpanBoxHeight();
  BuildDaysGridMode();
  if (HandleAllocated()) ResetDayNameFormat(2.0, 3.0);
  RealignGridControls();
}

// Works out the whole grid. Down: the top line, resource captions, day names, the all-day row,
// then the time rows. Across: the hours column, then one block of day columns per resource with a
// separator between blocks. Two resources with seven days and the hours column give 1 + 14 + 1 =
// 16 columns.
void TPlannerWeekViewVx::BuildDaysGridMode() {
  // The old cells lose their values and merges.
  for (Integer C = 0; C < ArrayColCount(); ++C)
    for (Integer R = 0; R < ArrayRowCount(); ++R) GetCell(C, R)->Clear();
  // The all-day row holds as many lines as its overlap columns need.
  FAllDayLinesCount = 0;
  for (TTimeSpanDisplayItemVx* Span : FAllDayList) FAllDayLinesCount = std::max(FAllDayLinesCount, Span->InCellCols());
  CalcRolRows();

  const Integer T = TopGridLineCount();
  const Integer Blocks = std::max<Integer>(ResourcesViewCount(), 1);
  // FixedRows hands out the row numbers as it counts. A hidden bar gets -1, which matches no real
  // row in later comparisons. With one top line and both bars visible, captions are row 1, day
  // names row 2, the all-day row is 3 and the time rows start at 4.
  Integer FixedRows = T;
  TResourceCaptionAreaVx* Captions = ResourceCaptionArea();
  FResourceAxisPos = Captions && Captions->Visible() ? FixedRows++ : -1;
  FDayNameBarPos = DayNameArea()->Visible() ? FixedRows++ : -1;
  FAllDayRowIndex = FixedRows++;

  const bool ShowHours = HoursBarArea()->Visible();
  FHoursBarIndex = ShowHours ? 0 : -1;
  FDataColsOffset = ShowHours ? 1 : 0;
  FDataRowsOffset = FixedRows;
  // The distance from a column of one block to the same column of the next, separator included.
  // Cell code divides by it to find the block and takes the remainder to find the day, so it must
  // match the column count set below, where the last block has no separator.
  FBarsPerRes = Blocks == 1 ? FDayCols : FDayCols + 1;
  SetFixedColCount(FDataColsOffset);
  SetFixedRowCount(FixedRows);
  SetGridSize(FDataColsOffset + Blocks * FDayCols + (Blocks - 1), FixedRows + FRolRowCount);

  // The hours column comes first because SetDayColumnWidths reads its width back to find the space
  // left for the days.
  if (ShowHours) SetColWidths(0, HoursBarArea()->GetActualSize());
  SetDayColumnWidths(Blocks);
  if (HandleAllocated()) SetDayRowHeights();
  MergeFixedCells(Blocks);
}

// Shares the client width among the day columns and gives the pixels left over to the first ones.
// With 800 pixels, 45 of them for the hours and seven days, 755 remain: 107 each and 6 over, so
// six columns get 108 and the last 107. If the share falls below FMinDayColWidth, each day gets
// that minimum and the horizontal scroll bar may show. FDayCols must be at least 1, as the code
// divides by it.
void TPlannerWeekViewVx::SetDayColumnWidths(Integer Blocks) {
  const Integer HoursWidth = FDataColsOffset > 0 ? ColWidths(0) : 0;
  const Integer DayColumns = Blocks * FDayCols;
  const Integer Available = GridClientWidth() - HoursWidth - InterResourceColWidth * (Blocks - 1);
  const Integer W = Available / DayColumns;
  const bool Scrolls = W < FMinDayColWidth;
  HorzScrollBar()->SetVisibleMode(Scrolls ? sbAutoShowVx : sbNeverShowVx);
  Integer Wider = Scrolls ? 0 : Available % DayColumns;
  for (Integer C = FDataColsOffset; C < ColCount(); ++C) {
    if (IsInterResourceCell(C, 0)) {
      SetColWidths(C, InterResourceColWidth);
    } else {
      SetColWidths(C, (Scrolls ? FMinDayColWidth : W) + (Wider > 0 ? 1 : 0));
      --Wider;
    }
  }
}

// The time rows must all have the default height, since TimeToGridRolPos turns times into pixels
// with DefaultRowHeight alone. The fixed rows get their own heights after the loop, which would
// otherwise overwrite them.
void TPlannerWeekViewVx::SetDayRowHeights() {
  const Integer RowHeight = GetDataBarsArea()->GetActualRowHeight();
  SetDefaultRowHeight(RowHeight);
  for (Integer R = 0; R < RowCount(); ++R)
    if (R != FAllDayRowIndex) SetRowHeights(R, RowHeight);
  if (TopGridLineCount() > 0) SetRowHeights(0, 1);
  if (FResourceAxisPos >= 0) SetRowHeights(FResourceAxisPos, ResourceCaptionArea()->GetActualSize());
  if (FDayNameBarPos >= 0) SetRowHeights(FDayNameBarPos, DayNameArea()->GetActualSize());
  const Integer Box = FDefaultTimeSpanBoxHeight;
  // Room for at least one line of boxes, and two thirds of a box left free below them: three lines
  // of 18 pixels give 54 + 12 = 66.
  SetRowHeights(FAllDayRowIndex, std::max<Integer>(FAllDayLinesCount, 1) * Box + 2 * Box / 3);
}

// Joins the cells of each hour into one that carries its time, and the caption cells of each
// resource block into one. The last two arguments of MergeCells count the cells added to the
// first, hence the -1: with two bars per hour, each hour cell takes in one more row. With hours
// from 8:00, the third hour cell holds 10:00.
void TPlannerWeekViewVx::MergeFixedCells(Integer Blocks) {
  if (FHoursBarIndex == 0) {
    GetCell(0, 0)->SetValue(VarFromDateTime(Date()));
    for (Integer H = 0; H * FBarsPerHour < FRolRowCount; ++H) {
      const Integer FirstRow = FDataRowsOffset + H * FBarsPerHour;
      MergeCells(0, FirstRow, 0, std::min(FBarsPerHour, FRolRowCount - H * FBarsPerHour) - 1);
      GetCell(0, FirstRow)->SetValue(VarFromDateTime(FGridStartWorkingTime + H * HourLength));
    }
  }
  if (FResourceAxisPos >= 0 && FBarsPerRes > 1)
    for (Integer B = 0; B < Blocks; ++B)
      MergeCells(FDataColsOffset + B * FBarsPerRes, FResourceAxisPos, FBarsPerRes - FInterResourceCols - 1, 0);
}

Integer TPlannerWeekViewVx::DefaultHoursBarSize() {
  // The text can be measured only once there is a window; until then a fixed width has to do.
  if (!HandleAllocated()) return 45;
  Canvas()->Font()->Assign(HoursBarArea()->Font());
  return Canvas()->TextWidth("11111");
}

TDayNameAreaVx* TPlannerWeekViewVx::CreateDayNameArea() { return new TDayNameVertAreaVx(this); }
THoursBarAreaVx* TPlannerWeekViewVx::CreateHoursBarArea() { return new THoursVertBarAreaVx(this); }
TResourceCaptionAreaVx* TPlannerWeekViewVx::CreateResourceCaptionArea() { return new TResourceVertCaptionAreaVx(this); }

void TPlannerWeekViewVx::Resize() {
  TCustomPlannerViewVx::Resize();
  if (HandleAllocated() && ActiveMode()) SetDisplayPosesSpanItems();
}

void TPlannerWeekViewVx::ChangeScale(Integer M, Integer D) {
  TCustomPlannerViewVx::ChangeScale(M, D);
  // The minimum width is in pixels and has to grow with the rest of the view: 100 scaled by 144/96
  // becomes 150.
  if (M != D) FMinDayColWidth = MulDiv(FMinDayColWidth, M, D);
}

// ---------------------------------------------------------------------------
// Cells

void TPlannerWeekViewVx::GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                                     Integer& LocalRow) {
  // Local positions count from the first cell of the area the cell belongs to. With one hours
  // column and four fixed rows, cell (0, 6) is a time cell with local row 2, and cell (3, 6) a
  // data cell at local (2, 2). The columns left of the data are settled first, so the row tests
  // further down see data columns only.
  LocalCol = 0;
  LocalRow = 0;
  if (ACol < FDataColsOffset) {
    LocalCol = ACol;
    if (ARow < FDataRowsOffset) {
      CellType = pctTopLeftCellVx;
      LocalRow = ARow;
    } else {
      CellType = pctTimeCellVx;
      LocalRow = ARow - FDataRowsOffset;
    }
    return;
  }
  if (ARow == FResourceAxisPos || ARow == FDayNameBarPos) {
    if (IsInterResourceCell(ACol, ARow))
      CellType = pctInterResourceSpaceVx;
    else
      CellType = ARow == FResourceAxisPos ? pctResourceCaptionCellVx : pctDayNameCellVx;
    return;
  }
  if (ARow == FAllDayRowIndex) {
    CellType = pctAlldayDataCellVx;
    LocalCol = ACol - FDataColsOffset;
    return;
  }
  CellType = pctDataCellVx;
  LocalCol = ACol - FDataColsOffset;
  LocalRow = ARow - FDataRowsOffset;
}

// The separator is the last column of each block: with 8 columns per block, those at 7 and 15 from
// the first data column. With fewer than two blocks the answer must be no before the remainder is
// taken, because FBarsPerRes then equals FDayCols and the last day would pass for a separator.
bool TPlannerWeekViewVx::IsInterResourceCell(Integer ACol, Integer) {
  if (ACol < FDataColsOffset || ResourcesViewCount() < 2) return false;
  return (ACol - FDataColsOffset) % FBarsPerRes == FBarsPerRes - 1;
}

// A separator counts as part of the block to its left here, unlike in GetResourceViewAtCell, which
// answers -1 for it. A block beyond the last resource of the source has no resource and gives
// null.
TPlannerResourceVx* TPlannerWeekViewVx::GetResourceAtCell(Integer ACol, Integer) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (ACol < FDataColsOffset || !Source || Source->Resources()->Count() == 0) return nullptr;
  const Integer Index = (ACol - FDataColsOffset) / FBarsPerRes;
  return Index < Source->Resources()->Count() ? Source->Resources()->Items(Index) : nullptr;
}

Integer TPlannerWeekViewVx::GetResourceViewAtCell(Integer ACol, Integer ARow) {
  if (ACol < FDataColsOffset || IsInterResourceCell(ACol, ARow)) return -1;
  return (ACol - FDataColsOffset) / FBarsPerRes;
}

bool TPlannerWeekViewVx::SelectCell(Integer ACol, Integer ARow) {
  if (IsInterResourceCell(ACol, ARow)) return false;
  return TCustomPlannerViewVx::SelectCell(ACol, ARow);
}

// Settles a border in layers, each later one overriding the colour before it: the base's choice,
// the dark line colour of the resource, a pale line inside an hour, and last the frame around
// today's column.
void TPlannerWeekViewVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                             bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  TCustomPlannerViewVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  const bool Horizontal = BorderType == cbtTopVx || BorderType == cbtBottomVx;
  TPlannerResourceVx* Resource = nullptr;
  if (ResourcesCount() > 0) {
    if (ACol >= FDataColsOffset || (BorderType == cbtRightVx && ACol == FDataColsOffset - 1)) {
      // The right border of the last fixed column is also the left edge of the first block, so it
      // takes the colour of that block's resource.
      Resource = GetResourceAtCell(std::max(ACol, FDataColsOffset), ARow);
      if (Horizontal && IsInterResourceCell(ACol, ARow)) IsDraw = false;
      if (Resource && Resource->DarkLineColor() != clDefault) LineColor = Resource->DarkLineColor();
    }
  } else if (BorderType == cbtBottomVx && ACol < FDataColsOffset && ARow < FDataRowsOffset - 1) {
    IsDraw = false;
  }
  const bool DataCell = ACol >= FDataColsOffset && ARow >= FDataRowsOffset;
  // Only the line that closes an hour keeps the strong colour. With two bars per hour, data row 0
  // gets a pale bottom line (1 % 2 is not 0) and row 1 a strong one.
  if (IsDraw && Horizontal && DataCell && (ARow - FDataRowsOffset + 1) % FBarsPerHour != 0)
    LineColor = Resource && Resource->BrightLineColor() != clDefault ? Resource->BrightLineColor()
                                                                      : GridLineParams()->GetPaleColor();

  if (!HighlightsToday()) return;
  // With several days and resources the frame starts one row lower. GetDayNamesCellDrawParams uses
  // the same condition for the line above today's name, so the two must change together.
  const Integer M = FDayCols > 1 && ResourcesCount() > 0 ? 1 : 0;
  const TDateTime Today = Date();
  const auto IsTodayCell = [&](Integer C) {
    // A separator has to be ruled out before the date is compared: its remainder equals FDayCols,
    // which would stand for the day after the last one shown.
    return C >= FDataColsOffset && C < ColCount() && !IsInterResourceCell(C, ARow) &&
           FStartDate + (C - FDataColsOffset) % FBarsPerRes == Today;
  };
  // The right border of the column before today's serves as the left side of the frame, so that
  // neighbour is checked as well. The bottom line of the last row closes the frame.
  bool TodayLine = false;
  if (BorderType == cbtBottomVx)
    TodayLine = IsTodayCell(ACol) && (ARow == RowCount() - 1 || (M == 0 && ARow == 0));
  else if (ARow > M)
    TodayLine = IsTodayCell(ACol) ||
                (BorderType == cbtRightVx && ACol >= FDataColsOffset && ACol < ColCount() - 1 && IsTodayCell(ACol + 1));
  if (TodayLine) LineColor = ActualDrawStyle()->GetActlTodayFrameColor();
}

// ---------------------------------------------------------------------------
// Time and period

TDateTime TPlannerWeekViewVx::CellToDateTime(Integer ACol, Integer ARow) {
  // Fixed cells have negative data coordinates and add nothing, so a cell in the header rows gives
  // the midnight of its day; the drag code relies on this. With half-hour rows from 8:00, data row
  // 5 stands for 8:00 + 150 minutes, that is 10:30.
  const TGridCoord Data = GridCoordToDataCoord(TGridCoord{ACol, ARow});
  TDateTime T = FStartDate;
  if (Data.X >= 0) T = NormalizeDateTime(T + (Data.X % FBarsPerRes) * FColDaysLength);
  if (Data.Y >= 0) T = NormalizeDateTime(T + Data.Y * FRowMinutesLength / 1440.0 + FGridStartWorkingTime);
  return T;
}

// Pixels from the top of the first shown row to a time, the time first held within ADay. With
// half-hour bars, rows of 20 pixels and hours from 8:00, 10:15 lies at 410 from midnight, less 16
// rows or 320, so at 90. Times before the shown hours come out negative and later ones past the
// last row; PlaceInDaySpans cuts both.
Integer TPlannerWeekViewVx::TimeToGridRolPos(TDateTime ADay, TDateTime ATime) {
  const Integer RowHeight = DefaultRowHeight();
  Integer P;
  if (ATime < ADay)
    P = 0;
  else if (ATime >= ADay + 1)
    P = FRolRowCount * RowHeight;
  else
    P = RoundPixels((ATime - ADay) / FBarTimeLength * RowHeight);
  return P - RoundPixels(FGridStartWorkingTime / FBarTimeLength) * RowHeight;
}

void TPlannerWeekViewVx::CalcPosByPeriod(TDateTime ADate, TDateTime AStartTime, TDateTime AEndTime,
                                         Integer& AStartGridPos, Integer& AStopGridPos) {
  AStartGridPos = TimeToGridRolPos(ADate, AStartTime);
  AStopGridPos = TimeToGridRolPos(ADate, AEndTime);
}

TDateTime TPlannerWeekViewVx::AdjustDate(TDateTime Date) {
  return FDayCols == 1 ? DateOf(Date) : PlannerStartOfTheWeek(Date);
}

void TPlannerWeekViewVx::GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) {
  AStartDate = FStartDate;
  // The end is exclusive: the midnight after the last day shown.
  AEndDate = FStartDate + FDayCols;
}

String TPlannerWeekViewVx::GetPeriodCaption() { return DateRangeToStr(FStartDate, FStartDate + FDayCols); }

void TPlannerWeekViewVx::StartDateChanged() {
  TCustomPlannerViewVx::StartDateChanged();
  // The first day column shows the start date: the day names follow it.
  SetFirstGridDayNum(DayOfWeek(FStartDate));
  GridLayoutChanged();
}

void TPlannerDayViewVx::StartDateChanged() {
  TPlannerWeekViewVx::StartDateChanged();
  SetFirstGridDayNum(DayOfWeek(FStartDate));
}

bool TPlannerWeekViewVx::NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) {
  // Proposes one bar from the selected cell on: with half-hour bars, a cell at 9:00 gives 9:00 to
  // 9:30.
  const TDateTime Cell = CellToDateTime(Col(), Row());
  return NewItemParamsFromSelection(Cell, Cell + FBarTimeLength, StartTime, EndTime, Resource);
}

// ---------------------------------------------------------------------------
// Span items

bool TPlannerWeekViewVx::IsPlanItemHitAllGridArea(TPlannerDataItemVx* PlanItem) {
  // Tells whether an item goes into the all-day row: it is not inside one day, or it lies wholly
  // outside the shown hours, where no row could hold it. With hours from 8:00 to 17:00, an item
  // from 7:00 to 8:00 or from 17:00 to 18:00 goes there, while one from 7:30 to 8:30 stays in its
  // day column and is cut at the top.
  if (!PlanItem->InsideDay()) return true;
  const TDateTime End = PlanItem->EndTime(), Start = PlanItem->StartTime();
  // Ending when the shown hours begin, it has nothing to show in them (with
  // hours from 00:00 an end at midnight closes the day before instead).
  if (FGridStartWorkingTime > 0 && MidnightOf(End) + FGridStartWorkingTime >= End) return true;
  return Start >= MidnightOf(Start) + FGridStartWorkingTime + FGridWorkingTimeLength;
}

// The day that holds the start decides the column, and the end is measured against that same day.
// If no shown day holds the start, the span keeps its column number and positions as they were;
// PlaceInDaySpans skips a number outside the day columns.
void TPlannerWeekViewVx::InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) {
  const TDateTime Start = SpanItem->PlanItem()->StartTime();
  for (Integer I = 0; I < FDayCols; ++I) {
    const TDateTime Day = GetColsStartTime(I);
    if (Start < Day || Start >= Day + 1) continue;
    Integer StartPos = 0, StopPos = 0;
    CalcPosByPeriod(Day, Start, SpanItem->PlanItem()->EndTime(), StartPos, StopPos);
    SpanItem->SetStartGridRollPos(StartPos);
    SpanItem->SetStopGridRolPosl(StopPos);
    SpanItem->SetGridColNum(I);
    return;
  }
}

void TPlannerWeekViewVx::ClearSpanItems() {
  // The lists go first: they refer to the base's span items.
  FAllDayList.clear();
  FInDayList.clear();
  TCustomPlannerViewVx::ClearSpanItems();
}

// Puts each span of the base into exactly one of the two lists. The time orientation set here is
// what GetSpanItemDrawRect later uses to tell the two kinds apart, so it must agree with the list.
void TPlannerWeekViewVx::FillSpecDaysList() {
  FAllDayList.clear();
  FInDayList.clear();
  for (Integer I = 0; I < SpanItemsCount(); ++I) {
    TTimeSpanDisplayItemVx* Span = GetSpanItems(I);
    TPlannerDataItemVx* Item = Span->PlanItem();
    if (IsPlanItemHitAllGridArea(Item)) {
      Span->SetAllowedInteractiveChanges(
          TSpanInteractiveChanges{sichSpanLeftSizingVx, sichSpanRightSizingVx, sichSpanMovingVx});
      Span->SetTimeOrientation(toHorizontalVx);
      Span->SetHorzLocating(brrlWindowClientVx);
      Span->SetVertLocating(brrlWindowClientVx);
      Span->SetAlignment(taCenter);
      // An all-day span gets times of its own, widened to whole days with an exclusive end: from
      // the 3rd at 10:00 to the 5th at 15:00 becomes the 3rd to the 6th at midnight. An end
      // already at midnight is kept, or the box would cover one day too many. The plan item itself
      // is not changed.
      Span->SetStartTime(MidnightOf(Item->StartTime()));
      const TDateTime EndDay = MidnightOf(Item->EndTime());
      Span->SetEndTime(EndDay == Item->EndTime() ? EndDay : EndDay + 1);
      FAllDayList.push_back(Span);
    } else {
      Span->SetAllowedInteractiveChanges(
          TSpanInteractiveChanges{sichSpanTopSizingVx, sichSpanButtomSizingVx, sichSpanMovingVx});
      Span->SetTimeOrientation(toVerticalVx);
      FInDayList.push_back(Span);
    }
  }
}

namespace {

// A time as an unsigned key of the same order (the sign bit flipped for
// positive values, every bit for negative ones).
UInt64 OrderKeyOf(TDateTime T) {
  // The bits of a double, read as an unsigned number, grow with its magnitude. Inverting them
  // turns that order round for negative times and clears their top bit, so they sort below the
  // positive ones, whose top bit is set.
  const UInt64 Bits = std::bit_cast<UInt64>(T + 0.0);  // -0 sorts as 0
  return Bits >> 63 ? ~Bits : Bits | (UInt64(1) << 63);
}

// The order of CompareSpanItemFuncByPlan (the plan item's start, then its
// end), stable, in time linear in the spans: a least-significant-digit radix
// sort on the end, then on the start, by bytes; bytes that all keys share
// (most of them, the times of a view lying close together) cost one count.
void SortByPlan(std::vector<TTimeSpanDisplayItemVx*>& Spans) {
  struct TKey {
    UInt64 Start, End;
    TTimeSpanDisplayItemVx* Span;
  };
  std::vector<TKey> Keys, Sorted(Spans.size());
  Keys.reserve(Spans.size());
  for (TTimeSpanDisplayItemVx* Span : Spans)
    Keys.push_back({OrderKeyOf(Span->PlanItem()->StartTime()), OrderKeyOf(Span->PlanItem()->EndTime()), Span});
  // One stable counting pass over a single byte. Counts are stored one slot higher, so after
  // summing, Counts[B] is the first free place for byte B. For the bytes 5, 3, 5 the 3 goes to
  // place 0 and the fives to 1 and 2 in their old order. The swap leaves the newest order in Keys.
  const auto Pass = [&](UInt64 TKey::*Field, Integer Shift) {
    size_t Counts[257] = {};
    for (const TKey& K : Keys) ++Counts[((K.*Field >> Shift) & 0xFF) + 1];
    // One bucket holding all the keys means the pass would change nothing.
    if (std::count(Counts + 1, Counts + 257, Keys.size()) == 1) return;
    for (Integer B = 1; B < 257; ++B) Counts[B] += Counts[B - 1];
    for (const TKey& K : Keys) Sorted[Counts[(K.*Field >> Shift) & 0xFF]++] = K;
    Keys.swap(Sorted);
  };
  // The key sorted last decides and the earlier one only breaks ties, so the end goes before the
  // start; within a key the lowest byte goes first for the same reason. This works only because
  // each pass is stable.
  if (Keys.size() > 1)
    for (UInt64 TKey::*Field : {&TKey::End, &TKey::Start})
      for (Integer Shift = 0; Shift < 64; Shift += 8) Pass(Field, Shift);
  for (size_t I = 0; I < Keys.size(); ++I) Spans[I] = Keys[I].Span;
}

}  // namespace

// The lists are refilled from the base's spans before each sort, so an item whose times changed
// moves to the other list if it now belongs there. SetGroupPosesSpanItems keeps the sorted order
// when it picks out the spans of a resource.
void TPlannerWeekViewVx::SortPlanItems() {
  FillSpecDaysList();
  SortByPlan(FInDayList);
  SortByPlan(FAllDayList);
}

// Overlaps count only among the items of one resource and within one list. Timed boxes are
// compared by the exact times of their items, all-day boxes by their widened whole days: 6:00 to
// 7:00 and 19:00 to 20:00 on the same day do not meet by the clock, yet as all-day boxes both fill
// that day and need separate lines.
void TPlannerWeekViewVx::SetGroupPosesSpanItems(TPlannerResourceVx* Resource) {
  std::vector<TTimeSpanDisplayItemVx*> Spans;
  const auto OfResource = [&](const std::vector<TTimeSpanDisplayItemVx*>& List) {
    Spans.clear();
    for (TTimeSpanDisplayItemVx* Span : List)
      if (Span->PlanItem()->Resource() == Resource) Spans.push_back(Span);
    return Spans;
  };
  PlaceSpansInOverlapColumnsVx(
      OfResource(FInDayList), [](const TTimeSpanDisplayItemVx* S) { return S->PlanItem()->StartTime(); },
      [](const TTimeSpanDisplayItemVx* S) { return S->PlanItem()->EndTime(); });
  PlaceSpansInOverlapColumnsVx(
      OfResource(FAllDayList), [](const TTimeSpanDisplayItemVx* S) { return S->StartTime(); },
      [](const TTimeSpanDisplayItemVx* S) { return S->EndTime(); });
}

// ---------------------------------------------------------------------------
// Placement

void TPlannerWeekViewVx::SetResOffsets() {
  // Records how far each resource block lies from the first data column. X and Col carry on from
  // block to block, so each width is added once: seven days of 100 pixels and a separator of 3 put
  // the second block at 703. FResourcesView must hold an entry for each view counted.
  const Integer RolCols = ColCount() - FDataColsOffset;
  Integer X = 0, Col = 0;
  for (Integer I = 0; I < ResourcesViewCount(); ++I) {
    const Integer First = I * FBarsPerRes;
    if (First >= RolCols) break;
    for (; Col < First; ++Col) X += ColWidths(FDataColsOffset + Col);
    TPlannerResourceViewVx& View = FResourcesView[static_cast<size_t>(I)];
    View.GridOffset = X;
    View.GridStartAxisBar = First;
  }
}

// The distance to add to a box laid out for the first block. A null resource goes to the last
// block, and a resource that no view shows falls back to the first.
Integer TPlannerWeekViewVx::GetGridOffsetForResource(TPlannerResourceVx* Resource) {
  if (!PlannerDataSource() || FResourcesView.empty()) return 0;
  if (!Resource) return FResourcesView.back().GridOffset;
  for (const TPlannerResourceViewVx& View : FResourcesView)
    if (View.Resource == Resource) return View.GridOffset;
  return 0;
}

void TPlannerWeekViewVx::SetDisplayPosesSpanItems() {
  if (!ActiveMode()) return;
  // The offsets go first, because both placing steps read them through GetGridOffsetForResource.
  SetResOffsets();
  PlaceInDaySpans();
  PlaceAllDaySpans();
}

// The edges of the first block's day columns, one more than there are days, so that entry I + 1 is
// the right edge of day I. From 45 with widths of 108 they run 45, 153, 261. If the grid has fewer
// columns than days, the remaining entries stay at Origin.
std::vector<Integer> TPlannerWeekViewVx::DayColumnLefts(Integer Origin) {
  std::vector<Integer> Lefts(static_cast<size_t>(FDayCols) + 1, Origin);
  for (Integer I = 0; I < FDayCols && FDataColsOffset + I < ColCount(); ++I)
    Lefts[I + 1] = Lefts[I] + ColWidths(FDataColsOffset + I);
  return Lefts;
}

// Painting asks for the mirroring only while the canvas is not reflected itself, as it would
// otherwise happen twice. The hit test always asks for it.
TRect TPlannerWeekViewVx::MirroredRect(TRect R, bool Mirror) {
  if (Mirror && UseRightToLeftAlignment()) HorzAxis()->SwapRightToLeftPoses(R.Left, R.Right);
  return R;
}

void TPlannerWeekViewVx::PlaceInDaySpans() {
  // The scrolling area starts at 0.
  const std::vector<Integer> DayLeft = DayColumnLefts(0);
  const Integer RolLength = FRolRowCount * DefaultRowHeight();
  for (TTimeSpanDisplayItemVx* Span : FInDayList) {
    const Integer Day = Span->GridColNum();
    if (Day < 0 || Day >= FDayCols) continue;
    const Integer Shift = GetGridOffsetForResource(Span->PlanItem()->Resource());
    // Cut to the shown hours, so a box that begins earlier or ends later stops at the edge: with
    // hours from 8:00 and half-hour rows of 20 pixels, 7:30 to 8:30 runs from -20 to 20 and is
    // placed from 0 to 20.
    TRect R(DayLeft[Day] + InDayBoxMargin + Shift, std::max<Integer>(Span->StartGridRollPos(), 0),
            DayLeft[Day + 1] - InDayBoxMargin + Shift, std::min(Span->StopGridRolPosl(), RolLength));
    CalcRectForInCellCols(Span, R);
    Span->SetBoundRect(R);
  }
}

void TPlannerWeekViewVx::PlaceAllDaySpans() {
  // Client x, unscrolled.
  const std::vector<Integer> DayLeft = DayColumnLefts(HorzAxis()->FixedBoundary());
  const Integer Box = FDefaultTimeSpanBoxHeight;
  const Integer LastDay = FDayCols - 1;
  for (TTimeSpanDisplayItemVx* Span : FAllDayList) {
    // Whole days, the end exclusive: an item ending at midnight does not
    // reach into the day that starts then.
    const Integer First = static_cast<Integer>(std::floor(Span->StartTime() - FStartDate + 0.5));
    // An item of no length still covers its day.
    const Integer Last =
        std::max(First, static_cast<Integer>(std::floor(Span->EndTime() - FStartDate + 0.5)) - 1);
    // A box that reaches beyond the shown days runs to the edge without a margin and is flagged as
    // continuing on that side. With a start date of Monday, an item from Sunday to midnight before
    // Wednesday has First -1 and Last 1: it starts at the left edge and ends at the margin within
    // Tuesday. The min and max below keep the indexes valid for an item wholly outside the period.
    TRect R;
    Span->SetDrawBackOutInfo(First < 0);
    R.Left = First < 0 ? DayLeft[0] : DayLeft[std::min(First, LastDay)] + AllDayBoxMargin;
    Span->SetDrawForwardOutInfo(Last > LastDay);
    R.Right = Last > LastDay ? DayLeft[LastDay + 1] : DayLeft[std::max(Last, 0) + 1] - AllDayBoxMargin;
    // Counted from the top of the all-day row; AllDayDrawRect adds the position of that row.
    R.Top = Span->InCellFromCol() * Box;
    R.Bottom = R.Top + Box;
    const Integer Shift = GetGridOffsetForResource(Span->PlanItem()->Resource());
    R.Left += Shift;
    R.Right += Shift;
    Span->SetBoundRect(R);
  }
}

// ---------------------------------------------------------------------------
// Painting and hit tests

Integer TPlannerWeekViewVx::AllDayRowTop() {
  // Before the grid has been built the row number may not be a row of it, and there is no position
  // to ask for.
  if (FAllDayRowIndex < 0 || FAllDayRowIndex >= RowCount()) return 0;
  return VertAxis()->GetFixedCelPos(FAllDayRowIndex);
}

namespace {

// Draws on the canvas clipped to Clip; the clip goes back as it was, also
// when drawing raises.
template <typename F>
void WithClip(TCanvas* Canvas, const TRect& Clip, F Draw) {
  const HDC DC = Canvas->Handle();
  const Integer Saved = SaveDC(DC);
  TScopeGuard Restore([&] { RestoreDC(DC, Saved); });
  // Intersecting, not replacing, keeps a clip that is already set on the canvas.
  IntersectClipRect(DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  Draw();
}

}  // namespace

void TPlannerWeekViewVx::PaintSpanItems() {
  DrawInDaySpanItems();
  DrawAllDaySpanItems();
}

void TPlannerWeekViewVx::DrawInDaySpanItems() {
  const auto Mirrored = [this](const TRect& R) { return MirroredRect(R, !CanvasRightToLeftReflected()); };
  const TRect Client = ClientRect();
  // The clip keeps boxes that are partly scrolled away from being drawn over the header rows and
  // the hours column.
  WithClip(Canvas(), Mirrored(GetDataAreaRect()), [&] {
    for (TTimeSpanDisplayItemVx* Span : FInDayList) {
      TRect R;
      Span->GetInGridDrawRect(R);
      if (RectsIntersected(R, Client)) DrawSpanItem(Span, Mirrored(R));
    }
  });
}

TRect TPlannerWeekViewVx::AllDayDrawRect(TTimeSpanDisplayItemVx* Span) {
  // The all-day boxes follow the horizontal scroll position, down in their row.
  return MovedRect(Span->BoundRect(), -static_cast<Integer>(HorzAxis()->RolStartVisPos()), AllDayRowTop());
}

TRect TPlannerWeekViewVx::GetSpanItemDrawRect(TTimeSpanDisplayItemVx* Span) {
  if (Span->TimeOrientation() == toHorizontalVx) return AllDayDrawRect(Span);
  return TCustomPlannerViewVx::GetSpanItemDrawRect(Span);
}

void TPlannerWeekViewVx::DrawAllDaySpanItems() {
  const auto Mirrored = [this](const TRect& R) { return MirroredRect(R, !CanvasRightToLeftReflected()); };
  // The band of the fixed rows beside the fixed columns. Clipping to it keeps a horizontally
  // scrolled all-day box off the hours column.
  const TRect Band(HorzAxis()->FixedBoundary(), 0, HorzAxis()->ContraStart(), VertAxis()->FixedBoundary());
  WithClip(Canvas(), Mirrored(Band), [&] {
    for (TTimeSpanDisplayItemVx* Span : FAllDayList) {
      const TRect R = AllDayDrawRect(Span);
      if (RectsIntersected(R, Band)) DrawSpanItem(Span, Mirrored(R));
    }
  });
}

// The area under the mouse is settled before the boxes are looked at, just as painting clips to
// it: the part of a timed box scrolled up beneath the header must not answer a click there. If
// several boxes contain the point, the first in list order wins.
TTimeSpanDisplayItemVx* TPlannerWeekViewVx::CheckHitSpanItem(TMouseButton, TShiftState, Integer X, Integer Y) {
  const auto Mirrored = [this](const TRect& R) { return MirroredRect(R, true); };
  const TRect Data = Mirrored(GetDataAreaRect());
  if (X < Data.Left || X >= Data.Right) return nullptr;
  const TPoint P(X, Y);
  if (Y >= Data.Top && Y < Data.Bottom) {
    for (TTimeSpanDisplayItemVx* Span : FInDayList) {
      TRect R;
      Span->GetInGridDrawRect(R);
      if (Mirrored(R).Contains(P)) return Span;
    }
    return nullptr;
  }
  if (Y < AllDayRowTop() || Y >= Data.Top) return nullptr;
  for (TTimeSpanDisplayItemVx* Span : FAllDayList)
    if (Mirrored(AllDayDrawRect(Span)).Contains(P)) return Span;
  return nullptr;
}

TRect TPlannerWeekViewVx::GetCurrentTimeLineRect() {
  const TDateTime Current = Now();
  const TDateTime Today = DateOf(Current);
  if (Today < DateOf(FStartDate) || Today >= DateOf(FStartDate) + FDayCols) return EmptyRect();
  // Outside the shown hours the line has no row to lie on.
  const TDateTime Time = Current - Today;
  if (Time < FGridStartWorkingTime || Time >= FGridStartWorkingTime + FGridWorkingTimeLength) return EmptyRect();
  const Integer Y = TimeToGridRolPos(Today, Current) + VertAxis()->FixedBoundary() -
                    static_cast<Integer>(VertAxis()->RolStartVisPos());
  // A strip three pixels high around the current time, lying only in the fixed hours column and
  // not across the days.
  return TRect(0, Y - 1, HorzAxis()->FixedBoundary(), Y + 2);
}

void TPlannerWeekViewVx::DrawDayNamesCell(const TRect& ARect, TGridDrawState State,
                                          TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawWeekViewDayNamesCell(this, Canvas(), ARect, State, DrawArgs);
}

void TPlannerWeekViewVx::DrawDayNamesCellBack(const TRect& ARect, TGridDrawState State,
                                              TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawWeekViewDayNamesCellBack(this, Canvas(), ARect, State, DrawArgs);
}

void TPlannerWeekViewVx::GetWeekDayNamesParams(Integer ACol, Integer ARow, Integer& DayNum, String& DayName) {
  // The base counts the day columns from column 1; without the hours column
  // they start at column 0.
  TCustomPlannerViewVx::GetWeekDayNamesParams(ACol - FDataColsOffset + 1, ARow, DayNum, DayName);
}

void TPlannerWeekViewVx::GetDayNamesCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                                   TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  TCustomPlannerViewVx::GetDayNamesCellDrawParams(ACol, ARow, State, DrawArgs);
  DrawArgs->DrawTopToDayLine =
      DrawArgs->HighlightToday && DrawArgs->TodayDate == sbTrueVx && FDayCols > 1 && ResourcesCount() > 0;
}

// ---------------------------------------------------------------------------
// Mouse

void TPlannerWeekViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                        const TRect& ACellRect, const TPoint& GridMousePos,
                                        const TPoint& CellMousePos) {
  TCustomPlannerViewVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // A hidden day-name row has the number -1; without the second test, a cell row of -1 would count
  // as a click on it.
  if (Cell.Y == FDayNameBarPos && FDayNameBarPos >= 0 && Cell.X >= FDataColsOffset && Cell.X < ColCount())
    DayNamesCellClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}

// The remainder makes a day name work the same in each resource block. The date is set only if it
// differs, which keeps the time of day of the current time, and it is set before the switch so
// that the day view is asked for with the clicked day in place.
void TPlannerWeekViewVx::DayNamesCellClick(const TGridCoord& Cell, TMouseButton, TShiftState, const TRect&,
                                           const TPoint&, const TPoint&) {
  const TDateTime Day = FStartDate + (Cell.X - FDataColsOffset) % FBarsPerRes;
  if (DateOf(Day) != DateOf(CurrentTime())) SetCurrentTime(Day);
  if (TPlannerControlVx* Control = PlannerControl()) Control->SetViewMode(pdrmDayVx);
}

void TPlannerWeekViewVx::MoveKeepingDuration(TPlannerDataItemVx* Check, TDateTime Start, TDateTime Duration,
                                             TPlannerResourceVx* Resource) {
  SetItemTimes(Check, Start, Start + Duration);
  Check->SetResource(Resource);
}

void TPlannerWeekViewVx::UpdateDummySpanItemSize(const TPoint& MousePos) {
  TPlannerDataItemVx* Dummy = DummyPlanItem();
  TPlannerDataItemVx* Check = DummyCheckPlanItem();
  TPlannerDataItemVx* For = DummyPlanItemFor();
  if (!Dummy || !Check || !For) return;
  const TPlannerStateVx State = PlannerState();
  TPoint P = MousePos;
  // While moving, the point is shifted from the mouse towards the top left of the box, so the cell
  // found is the one where the box begins and not the one under the hand.
  if (IsSpanMovingStateVx(State)) {
    P.X += TopLeftSpanShift().cx;
    P.Y += TopLeftSpanShift().cy;
  }
  const auto Accept = [&] {
    CheckSetDummyPlanItem(For, Check);
    PlannerDataSourceChanged();
  };
  if (State == psSpanButtomSizingVx || State == psSpanTopSizingVx) {
    // Half a row is added so that the edge snaps to the nearest row line: in rows of 20 pixels, a
    // mouse 8 pixels into a row gives that row's start, one 12 pixels in gives the next row's.
    const TGridCoord Cell = MouseCoord(P.X, P.Y + DefaultRowHeight() / 2);
    if (Cell.X < 0 || Cell.Y < 0) return;
    SizeDummyPlanItem(CellToDateTime(Cell.X, Cell.Y), State == psSpanButtomSizingVx);
    return;
  }
  if (State == psSpanLeftSizingVx || State == psSpanRightSizingVx) {
    // An all-day box's side goes to the day under the mouse; the times of
    // day stay (an end at midnight stays the midnight after that day).
    const TGridCoord Cell = MouseCoord(P.X, P.Y);
    if (Cell.X < FDataColsOffset || Cell.Y < 0 || IsInterResourceCell(Cell.X, Cell.Y)) return;
    const TDateTime Day = FStartDate + (Cell.X - FDataColsOffset) % FBarsPerRes;
    const TDateTime Start = Dummy->StartTime(), End = Dummy->EndTime();
    if (State == psSpanLeftSizingVx) {
      SizeDummyPlanItem(NormalizeDateTime(Day + (Start - MidnightOf(Start))), false);
    } else {
      const TDateTime TimeOfEnd = End - MidnightOf(End);
      // For an end at midnight the last covered day is the one before it, so dragging the right
      // side to Wednesday sets the midnight after Wednesday. An end at 15:00 becomes Wednesday
      // 15:00.
      SizeDummyPlanItem(NormalizeDateTime(TimeOfEnd == 0 ? Day + 1 : Day + TimeOfEnd), true);
    }
    return;
  }
  if (!IsSpanMovingStateVx(State)) return;
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (Cell.X >= 0 && Cell.Y >= 0) {
    const TDateTime T = CellToDateTime(Cell.X, Cell.Y);
    // Over the hours column or a separator there is no block to move to, so the item keeps its
    // resource.
    TPlannerResourceVx* Target =
        GetResourceViewAtCell(Cell.X, Cell.Y) >= 0 ? GetResourceAtCell(Cell.X, Cell.Y) : Dummy->Resource();
    const bool InTop = Cell.Y < FixedRowCount();
    const bool AllDay = IsPlanItemHitAllGridArea(Dummy);
    const TDateTime Duration = Dummy->EndTime() - Dummy->StartTime();
    // Every change starts from the stand-in's accepted values, so no value
    // of an earlier drag reaches the item.
    if (InTop == AllDay) {
      // In the all-day row a box moves by whole days: its time of day stays.
      const TDateTime Start = Dummy->StartTime();
      // A cell in the fixed rows gives the midnight of its day, to which the item's time of day is
      // added: an item starting at 10:00, dropped on Friday, starts on Friday at 10:00. In the
      // time rows the cell already carries the full time.
      const TDateTime To = InTop ? NormalizeDateTime(T + (Start - MidnightOf(Start))) : T;
      // The mouse moves many times within one cell; only a new start or resource leads to a check
      // and a rebuild.
      if (To != Start || Target != Dummy->Resource()) {
        Check->Assign(Dummy);
        MoveKeepingDuration(Check, To, Duration, Target);
        Accept();
      }
    } else if (InTop) {
      // A timed item into the all-day row: its own times, all day.
      Check->Assign(Dummy);
      SetItemTimes(Check, For->StartTime(), For->EndTime());
      Check->SetResource(Target);
      // The flag is needed only if the item's own times would put it back into the time rows. An
      // item that spans several days or lies outside the shown hours belongs in the all-day row
      // without it.
      if (!IsPlanItemHitAllGridArea(For)) Check->SetAllDay(true);
      Accept();
    } else {
      // An all-day item into the time rows: an hour at the time under the
      // mouse; an item that was timed before gets its own length back.
      Check->Assign(Dummy);
      Check->SetAllDay(false);
      MoveKeepingDuration(Check, T, IsPlanItemHitAllGridArea(For) ? HourLength : Duration, Target);
      Accept();
    }
  }
  ShowMoveHintWindow(Dummy, MousePos);
}

}  // namespace vx

VX_PUBLISHED(vx::TPlannerWeekViewVx) {
  using namespace vx;
  using C = TPlannerWeekViewVx;
  Prop("BarTimeInterval", &C::BarTimeInterval, &C::SetBarTimeInterval).Default(pbti30MinVx);
  Prop("DataBarsArea", &C::GetDataBarsArea, &C::SetDataBarsArea);
  Prop("DayNameArea", &C::GetDayNameArea, &C::SetDayNameArea);
  Prop("GridLineParams", &C::GridLineParams, &C::SetGridLineParams);
  Prop("HoursColArea", &C::GetHoursColArea, &C::SetHoursColArea);
  Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
  Prop("ResourceCaptionArea", &C::GetResourceCaptionArea, &C::SetResourceCaptionArea);
  VX_PUBLISH_PLANNER_VIEW_EVENTS(C)
}

VX_PUBLISHED(vx::TPlannerDayViewVx) {}
