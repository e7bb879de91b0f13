// The vertical and horizontal timelines (their grids, cell kinds, default
// sizes, day-step lanes and group cells) and the four leaf views: dayslines
// and hourslines in both orientations, with their range and registration.

#include <algorithm>
#include <cmath>

#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateUtils.h"

namespace vx {

// Lays out and draws planner views in which time runs along one grid axis and resource lanes lie
// across it. The vertical and horizontal bases hold what day and hour scales share; the leaves
// narrow the range kinds and add the day grid, the date-cell drawing or the current-time band. A
// grid-data builder first assigns the positions of the date and hour bars, then calls
// BuildGridFrame, which sizes the grid from them, and last writes the labels. A position of -1
// marks a hidden bar, and later steps test for it.
VX_IMPLEMENT_CLASS(TPlannerVertTimelineViewVx)
VX_IMPLEMENT_CLASS(TPlannerHorzTimelineViewVx)
VX_IMPLEMENT_CLASS(TPlannerVertDayslineViewVx)
VX_IMPLEMENT_CLASS(TPlannerVertHourslineViewVx)
VX_IMPLEMENT_CLASS(TPlannerHorzDayslineViewVx)
VX_IMPLEMENT_CLASS(TPlannerHorzHourslineViewVx)

namespace {

// Forms that hold the views find their classes from the unit's start-up on.
struct TPlannerTimelinesUnit {
  // The four leaves are registered here, but not the two orientation bases. A new leaf needs an
  // entry both here and in the destructor's list.
  TPlannerTimelinesUnit() {
    RegisterClasses({TPlannerVertDayslineViewVx::StaticClass(), TPlannerVertHourslineViewVx::StaticClass(),
                     TPlannerHorzDayslineViewVx::StaticClass(), TPlannerHorzHourslineViewVx::StaticClass()});
  }
  ~TPlannerTimelinesUnit() {
    UnRegisterClasses({TPlannerVertDayslineViewVx::StaticClass(), TPlannerVertHourslineViewVx::StaticClass(),
                       TPlannerHorzDayslineViewVx::StaticClass(), TPlannerHorzHourslineViewVx::StaticClass()});
  }
};
const TPlannerTimelinesUnit PlannerTimelinesUnit;

// One grid cell of an hour scale is half an hour, which is why hour H starts 2 * H cells into its
// day.
constexpr Integer HalfHoursPerDay = 48;

// The text height of Font on the view's canvas.
Integer TextHeightOn(TCustomPlannerViewVx* View, TFont* Font) { return GetFontTextHeight(View->Canvas(), Font, false); }

// The day-name and caption sizes of the vertical form: the text height
// plus 4 where the rows are lower than that or every row is a day.
Integer FixedRowSize(TPlannerVertTimelineViewVx* View, TFont* Font) {
  // Without a window handle there is no canvas to measure on, so the default row height has to do.
  if (!View->HandleAllocated()) return View->DefaultRowHeight();
  // With a text height of 13, H is 17. A default row height of 15 is raised to 17, and one of 20
  // stays 20 on an hour scale but becomes 17 on a day scale.
  const Integer H = TextHeightOn(View, Font) + 4;
  return View->DefaultRowHeight() < H || View->IsDayKind() ? H : View->DefaultRowHeight();
}

// The first day of each period a leaf offers, by its TimeRange.
constexpr TTimePlanRangeKind DayslineKinds[] = {rkWeekByDaysVx, rkMonthByDaysVx};
// In both tables an entry's index is the numeric value of the leaf's range enum: SetTimeRange
// indexes by it and RangeOfKind casts the index back. Reordering entries without the enum would
// change what a range means.
constexpr TTimePlanRangeKind HourslineKinds[] = {rkDayByHoursVx, rkWeekByHoursVx};

// The TimeRange of Kind in a leaf's two-entry table; raises Message for a
// kind that is not the leaf's.
template <typename TRange, size_t N>
TRange RangeOfKind(const TTimePlanRangeKind (&Kinds)[N], TTimePlanRangeKind Kind, const char* Message) {
  // The index found is the result: rkWeekByHoursVx is entry 1 of HourslineKinds, so it comes back
  // as the range with value 1.
  for (size_t I = 0; I < N; ++I)
    if (Kinds[I] == Kind) return static_cast<TRange>(I);
  // Reached when the range kind was set to something outside the leaf's table, for instance an
  // hour kind on a dayslines view.
  throw Exception(Message);
}

}  // namespace

// ---------------------------------------------------------------------------
// The vertical timeline

TPlannerVertTimelineViewVx::TPlannerVertTimelineViewVx(TComponent* AOwner) : TPlannerAxisTimelineViewVx(AOwner) {
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
}

TDayNameAreaVx* TPlannerVertTimelineViewVx::CreateDayNameArea() { return new TDayNameVertAreaVx(this); }
THoursBarAreaVx* TPlannerVertTimelineViewVx::CreateHoursBarArea() { return new THoursVertBarAreaVx(this); }
TResourceCaptionAreaVx* TPlannerVertTimelineViewVx::CreateResourceCaptionArea() {
  return new TResourceVertCaptionAreaVx(this);
}
TDatesBarAreaVx* TPlannerVertTimelineViewVx::CreateDatesBarArea() { return new TDatesColAreaVx(this); }

// The bar is as wide as five digits in its own font, or 45 while there is no canvas to measure
// with. Measuring leaves that font assigned to the canvas.
Integer TPlannerVertTimelineViewVx::DefaultHoursBarSize() {
  if (!HandleAllocated()) return 45;
  Canvas()->Font()->Assign(HoursBarArea()->Font());
  return Canvas()->TextWidth("11111");
}

Integer TPlannerVertTimelineViewVx::GetDayNameAreaDefaultSize() { return FixedRowSize(this, DayNameArea()->Font()); }

// The caption area may be null, in which case the view's own font decides the size.
Integer TPlannerVertTimelineViewVx::GetResourceCaptionAreaDefaultSize() {
  TResourceCaptionAreaVx* Area = ResourceCaptionArea();
  return FixedRowSize(this, Area ? Area->Font() : Font());
}

// FDayGroupRows is the number of rows one day takes, 48 or 1. BuildHoursGridData divides by it to
// get the number of days, so it must be set before that runs.
void TPlannerVertTimelineViewVx::CalcLayouts() {
  TPlannerAxisTimelineViewVx::CalcLayouts();
  FDayGroupRows = IsHourKind() ? HalfHoursPerDay : 1;
}

// Expects the caller to have set FDataColsOffset, FDayGroupCol, FDaySplitModeCol and
// FHoursBarIndex. The header rows are worked out here, since they are the same for day and hour
// scales.
void TPlannerVertTimelineViewVx::BuildGridFrame() {
  Integer FixedRows = TopGridLineCount();
  TResourceCaptionAreaVx* Captions = ResourceCaptionArea();
  // A visible bar takes the next free row and a hidden one takes none. With one top line row,
  // captions land on row 1, day names on row 2 and data starts at row 3; with captions hidden, day
  // names move up to row 1.
  FResourceAxisPos = Captions && Captions->Visible() ? FixedRows++ : -1;
  FDayNameBarPos = DayNameArea()->Visible() ? FixedRows++ : -1;
  FDataRowsOffset = FixedRows;

  const Integer Lanes = ResourceLaneCount();
  // FBarsPerRes is the column step from one resource lane to the next. Several lanes have a column
  // between neighbours, hence 2 * Lanes - 1 data columns: three lanes give five columns, with the
  // lanes at offsets 0, 2 and 4.
  FBarsPerRes = Lanes == 1 ? 1 : 2;
  SetFixedColCount(FDataColsOffset);
  SetFixedRowCount(FDataRowsOffset);
  SetGridSize(FDataColsOffset + 2 * Lanes - 1, FDataRowsOffset + FCellsInBand);

  Integer FixedWidth = 0;
  // Hidden columns carry -1 and must neither be sized nor counted. The sum tells SizeResourceLanes
  // how much width the fixed columns already use.
  const auto SizeFixedCol = [&](Integer ACol, Integer Width) {
    if (ACol < 0) return;
    SetColWidths(ACol, Width);
    FixedWidth += Width;
  };
  // Both date columns take their width from the dates bar, but the builders set at most one of
  // them to a real index, so that width is counted once.
  SizeFixedCol(FDayGroupCol, DatesBarArea()->GetActualSize());
  SizeFixedCol(FDaySplitModeCol, DatesBarArea()->GetActualSize());
  SizeFixedCol(FHoursBarIndex, HoursBarArea()->GetActualSize());
  SizeResourceLanes(FixedWidth, FMinDataColWidth);

  if (HandleAllocated()) {
    // The uniform height is applied to fixed rows as well, so the heights of the top line,
    // captions and day names have to be set after the loop or they would be overwritten.
    const Integer RowHeight = GetDataBarsArea()->GetActualRowHeight();
    SetDefaultRowHeight(RowHeight);
    for (Integer R = 0; R < RowCount(); ++R) SetRowHeights(R, RowHeight);
    if (TopGridLineCount() > 0) SetRowHeights(0, 1);
    if (FResourceAxisPos >= 0) SetRowHeights(FResourceAxisPos, Captions->GetActualSize());
    if (FDayNameBarPos >= 0) SetRowHeights(FDayNameBarPos, DayNameArea()->GetActualSize());
  }
  // The last two arguments count the extra columns and rows, not the total: two fixed columns and
  // three fixed rows make one corner cell through (0, 0, 1, 2).
  if (FDataColsOffset > 0 && FDataRowsOffset > 0) MergeCells(0, 0, FDataColsOffset - 1, FDataRowsOffset - 1);
}

// The dates bar, if shown, is column 0 and the hours bar follows it; with dates hidden the hours
// bar moves to column 0. These indexes must be final before BuildGridFrame, which sizes the
// columns by them.
void TPlannerVertTimelineViewVx::BuildHoursGridData() {
  TDatesBarAreaVx* Dates = DatesBarArea();
  const bool ShowDates = Dates && Dates->Visible();
  FDayGroupCol = ShowDates ? 0 : -1;
  FDataColsOffset = ShowDates ? 1 : 0;
  FHoursBarIndex = HoursBarArea()->Visible() ? FDataColsOffset++ : -1;
  FDaySplitModeCol = -1;
  BuildGridFrame();
  // A band of 336 cells holds 336 / 48 = 7 days, and day D = 2 starts 96 rows below the first data
  // row.
  for (Integer D = 0; D < FCellsInBand / FDayGroupRows; ++D) {
    const Integer First = FDataRowsOffset + D * FDayGroupRows;
    if (FDayGroupCol >= 0) {
      // The date cell spans the whole day, so the value is written to its first row, the anchor of
      // the merged cell.
      MergeCells(FDayGroupCol, First, 0, FDayGroupRows - 1);
      GetCell(FDayGroupCol, First)->SetValue(VarFromDateTime(FStartDate + D));
    }
    if (FHoursBarIndex < 0) continue;
    // Hour 9 covers rows First + 18 and First + 19. Its value is 9 / 24 = 0.375, a pure time of
    // day without a date part.
    for (Integer H = 0; H < 24; ++H) {
      MergeCells(FHoursBarIndex, First + 2 * H, 0, 1);
      GetCell(FHoursBarIndex, First + 2 * H)->SetValue(VarFromDateTime(H / 24.0));
    }
  }
}

// Local coordinates are 0 for any cell here; the kind alone tells cells apart, and
// TimelineCellType gets it from the positions of the two date columns.
void TPlannerVertTimelineViewVx::GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType,
                                             Integer& LocalCol, Integer& LocalRow) {
  LocalCol = 0;
  LocalRow = 0;
  CellType = TimelineCellType(ACol, ARow, FDayGroupCol, FDaySplitModeCol);
}

// The base fills the border results first and CheckTimelineBorder then works on the same
// references, so the timeline rule has the last word. Swapping the calls would let the base
// override it.
void TPlannerVertTimelineViewVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                                     bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  TPlannerAxisTimelineViewVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  CheckTimelineBorder(ACol, ARow, BorderType, IsDraw, LineColor, FDayGroupCol);
}

// Times are clipped to the displayed period first, so an item that began before FStartDate is
// positioned from FStartDate, and one that runs past NextDate stops there.
void TPlannerVertTimelineViewVx::CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos,
                                                 Integer& AStopPos) {
  AStartPos = DateTimeToGridRolPos(std::max(AStartTime, FStartDate));
  AStopPos = DateTimeToGridRolPos(std::min(AEndTime, NextDate()));
}

// On an hour scale the base result stands. On a day scale the span is widened to whole days, and
// its grid positions are computed again from the widened times so that the two agree. The plan
// item itself is read but not changed.
void TPlannerVertTimelineViewVx::InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) {
  TPlannerAxisTimelineViewVx::InitSpanItem(SpanItem);
  if (!IsDayKind()) return;
  // The box covers whole days, and so do its own times.
  const TPlannerDataItemVx* Item = SpanItem->PlanItem();
  const TDateTime Start = DateOf(Item->StartTime());
  const TDateTime End = DayAfterLastDay(Item->StartTime(), Item->EndTime());
  SpanItem->SetStartTime(Start);
  SpanItem->SetEndTime(End);
  Integer StartPos = 0, StopPos = 0;
  CalcPosByPeriod(Start, End, StartPos, StopPos);
  SpanItem->SetStartGridRollPos(StartPos);
  SpanItem->SetStopGridRolPosl(StopPos);
}

// Day scales stack short items inside a shared lane; other scales keep the lane placement of the
// base.
void TPlannerVertTimelineViewVx::SetGroupPosesSpanItems(TPlannerResourceVx* Resource) {
  if (IsDayKind())
    SetGroupPosesSpanItemsForDayStep(Resource);
  else
    TPlannerAxisTimelineViewVx::SetGroupPosesSpanItems(Resource);
}

void TPlannerVertTimelineViewVx::SetGroupPosesSpanItemsForDayStep(TPlannerResourceVx* Resource) {
  // The items inside one day cover that day's row alone, so those of one
  // day form one group: its first item takes a lane as any item does, the
  // others share it and each gets a row of its own inside the lane.
  struct TDayGroup {
    // Lead is also the first entry of Members, so the row loop below treats it like the rest of
    // its group.
    TTimeSpanDisplayItemVx* Lead;
    std::vector<TTimeSpanDisplayItemVx*> Members;
  };
  std::vector<TTimeSpanDisplayItemVx*> Placed;
  std::vector<TDayGroup> Groups;
  // A span is compared with the latest group alone, so this relies on the sorted order bringing
  // the items of one day together. A longer span between them goes to Placed without closing the
  // group.
  for (TTimeSpanDisplayItemVx* Span : SortedSpansOf(Resource)) {
    if (Span->PlanItem()->InsideDayRange()) {
      if (!Groups.empty() && Groups.back().Lead->StartGridRollPos() == Span->StartGridRollPos()) {
        Groups.back().Members.push_back(Span);
        // Skipping Placed keeps this span from taking a lane of its own; it gets the lead's lane
        // further down.
        continue;
      }
      Groups.push_back({Span, {Span}});
    }
    Placed.push_back(Span);
  }
  // Lanes must be assigned before the next loop, which copies them from the leads to their groups.
  PlaceInLanes(Placed);
  for (const TDayGroup& Group : Groups) {
    // A group of three splits its lane into three rows, with K = 0, 1 and 2 going to the members
    // in sorted order. An item alone in its day gets one row and so fills the lane.
    const Integer Rows = static_cast<Integer>(Group.Members.size());
    for (Integer K = 0; K < Rows; ++K) {
      TTimeSpanDisplayItemVx* Span = Group.Members[static_cast<size_t>(K)];
      Span->SetInCellCols(Group.Lead->InCellCols());
      Span->SetInCellFromCol(Group.Lead->InCellFromCol());
      Span->SetInCellToCol(Group.Lead->InCellToCol());
      Span->SetInCellRows(Rows);
      Span->SetInCellFromRow(K);
      Span->SetInCellToRow(K);
    }
  }
}

// Rounding the cell's time down yields midnight of its day, which DrawDayBoundary needs. Depends
// on FDrawingCell naming the cell being painted; the style then draws in the rectangle that is
// left.
void TPlannerVertTimelineViewVx::DrawTimeGroupCell(const TRect& ARect, TGridDrawState State,
                                                   TPlannerViewCellDrawArgsVx* DrawArgs) {
  // A group cell is a whole day: it always ends one.
  const TRect Rest = DrawDayBoundary(ARect, std::floor(CellToDateTime(FDrawingCell.X, FDrawingCell.Y)));
  ActualDrawStyle()->DrawVertTimelineViewTimeGroupCell(this, Canvas(), Rest, State, DrawArgs);
}

void TPlannerVertTimelineViewVx::DrawDateBar(const TRect& ARect, TGridDrawState State,
                                             TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawTimeGroupCell(ARect, State, DrawArgs);
}

// The last argument is the day's index counted from the first data row: with three fixed rows,
// grid row 5 is day 2.
void TPlannerVertTimelineViewVx::DrawDateCell(const TRect& ARect, TGridDrawState State,
                                              TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawDaySplitModeDateCell(ARect, State, DrawArgs, FDrawingCell.Y - FixedRowCount());
}

// ---------------------------------------------------------------------------
// The horizontal timeline

TPlannerHorzTimelineViewVx::TPlannerHorzTimelineViewVx(TComponent* AOwner) : TPlannerAxisTimelineViewVx(AOwner) {
  // The range kind set here is a starting value: the constructors of both horizontal leaves
  // replace it through SetTimeRange. Until then a dayslines leaf holds a kind that its TimeRange
  // would reject.
  SetBandOreintation(atboHorizonalVx);
  SetRandeKind(rkWeekByHoursVx);
  VertScrollBar()->SetVisibleMode(sbNeverShowVx);
}

// An unchanged value returns early and spares a new layout. BuildGridFrame passes this height to
// SizeResourceLanes.
void TPlannerHorzTimelineViewVx::SetMinDataRowHeight(Integer Value) {
  if (FMinDataRowHeight == Value) return;
  FMinDataRowHeight = Value;
  GridLayoutChanged();
}

void TPlannerHorzTimelineViewVx::SetResourceColWidth(Integer Value) {
  if (FResourceColWidth == Value) return;
  FResourceColWidth = Value;
  GridLayoutChanged();
}

void TPlannerHorzTimelineViewVx::SetShowDateRow(bool Value) {
  if (FShowDateRow == Value) return;
  FShowDateRow = Value;
  PlannerDataSourceChanged();
}

TDayNameAreaVx* TPlannerHorzTimelineViewVx::CreateDayNameArea() { return new TDayNameHorzAreaVx(this); }
THoursBarAreaVx* TPlannerHorzTimelineViewVx::CreateHoursBarArea() { return new THoursHorzBarAreaVx(this); }
TResourceCaptionAreaVx* TPlannerHorzTimelineViewVx::CreateResourceCaptionArea() {
  return new TResourceHorzCaptionAreaVx(this);
}
TDataBarsAreaVx* TPlannerHorzTimelineViewVx::CreateDataBarsArea() { return new TDataBarsHorzAreaVx(this); }
TDatesBarAreaVx* TPlannerHorzTimelineViewVx::CreateDatesBarArea() { return new TDatesRowAreaVx(this); }

// Leaves room for two text lines in the bar's font; 45 stands in until the view has a canvas.
Integer TPlannerHorzTimelineViewVx::DefaultHoursBarSize() {
  if (!HandleAllocated()) return 45;
  return 2 * TextHeightOn(this, HoursBarArea()->Font());
}

// Wide enough for ten capital W in the caption font, but not narrower than the default column. The
// view's font is used when there is no caption area.
Integer TPlannerHorzTimelineViewVx::GetResourceCaptionAreaDefaultSize() {
  if (!HandleAllocated()) return DefaultColWidth();
  TResourceCaptionAreaVx* Area = ResourceCaptionArea();
  Canvas()->Font()->Assign(Area ? Area->Font() : Font());
  return std::max(Canvas()->TextWidth("WWWWWWWWWW"), DefaultColWidth());
}

// The height is built from digit widths: A in the view's font, B in one half as large again. With
// A = 12 and B = 18 a day scale gets 6 + 18 = 24 and other scales add A for 36. The integer size
// calculation rounds down, so size 9 becomes 13.
Integer TPlannerHorzTimelineViewVx::CalTimeRowHeight() {
  if (!HandleAllocated()) return 12;
  TFont* CanvasFont = Canvas()->Font();
  CanvasFont->Assign(Font());
  const Integer A = Canvas()->TextWidth("00");
  CanvasFont->SetSize(Font()->Size() * 3 / 2);
  const Integer B = Canvas()->TextWidth("00");
  // Puts the view's font back, so that later drawing on the canvas does not inherit the enlarged
  // size.
  CanvasFont->Assign(Font());
  return IsDayKind() ? A / 2 + B : A / 2 + B + A;
}

// The counterpart of the vertical row count: a day is 48 columns wide on an hour scale and one
// column otherwise.
void TPlannerHorzTimelineViewVx::CalcLayouts() {
  TPlannerAxisTimelineViewVx::CalcLayouts();
  FDayGroupCols = IsHourKind() ? HalfHoursPerDay : 1;
}

// Here the caller must already have set FDataRowsOffset and the date and hour rows, while the
// header columns are decided in this method. Captions come first, then day names, then the time
// cells.
void TPlannerHorzTimelineViewVx::BuildGridFrame() {
  Integer FixedCols = 0;
  TResourceCaptionAreaVx* Captions = ResourceCaptionArea();
  FResourceAxisPos = Captions && Captions->Visible() ? FixedCols++ : -1;
  FDayNameBarPos = DayNameArea()->Visible() ? FixedCols++ : -1;
  FDataColsOffset = FixedCols;

  const Integer Lanes = ResourceLaneCount();
  FBarsPerRes = Lanes == 1 ? 1 : 2;
  SetFixedColCount(FDataColsOffset);
  SetFixedRowCount(FDataRowsOffset);
  // With three header rows and two lanes the grid has 3 + 3 = 6 rows: the headers, two lane rows
  // and one between them.
  SetGridSize(FDataColsOffset + FCellsInBand, FDataRowsOffset + 2 * Lanes - 1);

  Integer FixedHeight = 0;
  const auto SizeFixedRow = [&](Integer ARow, Integer Height) {
    if (ARow < 0) return;
    SetRowHeights(ARow, Height);
    FixedHeight += Height;
  };
  // With no top line, row 0 belongs to a bar or to the data, so its one pixel must not be added to
  // the height that SizeResourceLanes receives.
  if (TopGridLineCount() > 0) SizeFixedRow(0, 1);
  SizeFixedRow(FDayGroupRow, DatesBarArea()->GetActualSize());
  SizeFixedRow(FDaySplitModeRow, DatesBarArea()->GetActualSize());
  SizeFixedRow(FHoursBarIndex, HoursBarArea()->GetActualSize());
  SizeResourceLanes(FixedHeight, FMinDataRowHeight);

  if (HandleAllocated()) {
    // As with the vertical rows, the uniform width reaches the header columns too, so captions and
    // day names are sized afterwards.
    const Integer ColWidth = GetDataBarsArea()->GetActualColWidth();
    SetDefaultColWidth(ColWidth);
    for (Integer C = 0; C < ColCount(); ++C) SetColWidths(C, ColWidth);
    if (FResourceAxisPos >= 0) SetColWidths(FResourceAxisPos, Captions->GetActualSize());
    if (FDayNameBarPos >= 0) SetColWidths(FDayNameBarPos, DayNameArea()->GetActualSize());
  }
  if (FDataColsOffset > 0 && FDataRowsOffset > 0) MergeCells(0, 0, FDataColsOffset - 1, FDataRowsOffset - 1);
}

// Rows are handed out from the top: with a top line and both bars visible, dates get row 1, hours
// row 2 and data starts at row 3. BuildGridFrame must come after this and before the labels,
// because it sizes the grid and sets FDataColsOffset, which the labels use.
void TPlannerHorzTimelineViewVx::BuildHoursGridData() {
  Integer FixedRows = TopGridLineCount();
  TDatesBarAreaVx* Dates = DatesBarArea();
  FDayGroupRow = Dates && Dates->Visible() ? FixedRows++ : -1;
  FHoursBarIndex = HoursBarArea()->Visible() ? FixedRows++ : -1;
  FDaySplitModeRow = -1;
  FDataRowsOffset = FixedRows;
  BuildGridFrame();
  for (Integer D = 0; D < FCellsInBand / FDayGroupCols; ++D) {
    const Integer First = FDataColsOffset + D * FDayGroupCols;
    if (FDayGroupRow >= 0) {
      // The span is given as additional columns, so 48 - 1 = 47 joins a full day of half-hour
      // columns into one date cell.
      MergeCells(First, FDayGroupRow, FDayGroupCols - 1, 0);
      GetCell(First, FDayGroupRow)->SetValue(VarFromDateTime(FStartDate + D));
    }
    if (FHoursBarIndex < 0) continue;
    // An hour label covers two half-hour columns; hour 13 starts at First + 26.
    for (Integer H = 0; H < 24; ++H) {
      MergeCells(First + 2 * H, FHoursBarIndex, 1, 0);
      GetCell(First + 2 * H, FHoursBarIndex)->SetValue(VarFromDateTime(H / 24.0));
    }
  }
}

void TPlannerHorzTimelineViewVx::GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType,
                                             Integer& LocalCol, Integer& LocalRow) {
  LocalCol = 0;
  LocalRow = 0;
  CellType = TimelineCellType(ACol, ARow, FDayGroupRow, FDaySplitModeRow);
}

void TPlannerHorzTimelineViewVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                                     bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  TPlannerAxisTimelineViewVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  CheckTimelineBorder(ACol, ARow, BorderType, IsDraw, LineColor, FDayGroupRow);
}

// Cuts the span's rectangle into InCellRows equal strips and keeps the strips from InCellFromRow
// to InCellToRow inclusive. A height of 50 with three rows gives steps of 16, so row 1 runs from
// 16 to 32 and two pixels stay unused below the last row. Without a row count the rectangle stays
// as it is.
void TPlannerHorzTimelineViewVx::CalcRectForInCellRows(TTimeSpanDisplayItemVx* Span, TRect& Rect) {
  if (Span->InCellRows() <= 0) return;
  const Integer Step = Rect.Height() / Span->InCellRows();
  // Step and Top are saved before Rect changes, since the new bottom is still measured from the
  // old top.
  const Integer Top = Rect.Top;
  Rect.Top = Top + Step * Span->InCellFromRow();
  Rect.Bottom = Top + Step * (Span->InCellToRow() + 1);
}

void TPlannerHorzTimelineViewVx::DrawTimeGroupCell(const TRect& ARect, TGridDrawState State,
                                                   TPlannerViewCellDrawArgsVx* DrawArgs) {
  const TRect Rest = DrawDayBoundary(ARect, std::floor(CellToDateTime(FDrawingCell.X, FDrawingCell.Y)));
  ActualDrawStyle()->DrawHorzTimelineViewTimeGroupCell(this, Canvas(), Rest, State, DrawArgs);
}

void TPlannerHorzTimelineViewVx::DrawDateBar(const TRect& ARect, TGridDrawState State,
                                             TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawTimeGroupCell(ARect, State, DrawArgs);
}

// Days run across here, so the day index is counted in columns from the first data column.
void TPlannerHorzTimelineViewVx::DrawDateCell(const TRect& ARect, TGridDrawState State,
                                              TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawDaySplitModeDateCell(ARect, State, DrawArgs, FDrawingCell.X - FixedColCount());
}

// ---------------------------------------------------------------------------
// Dayslines

TPlannerVertDayslineViewVx::TPlannerVertDayslineViewVx(TComponent* AOwner) : TPlannerVertTimelineViewVx(AOwner) {
  SetTimeRange(dlrWeekVx);
}

// The inverse of SetTimeRange. The range is not stored separately but read back from the range
// kind, so the two cannot drift apart.
TDayslineRangeVx TPlannerVertDayslineViewVx::TimeRange() const {
  return RangeOfKind<TDayslineRangeVx>(DayslineKinds, RandeKind(), "TPlannerVertDayslineViewVx.RangeKind is inavlide");
}

// Value is used directly as a table index and so must be 0 or 1.
void TPlannerVertDayslineViewVx::SetTimeRange(TDayslineRangeVx Value) { SetRandeKind(DayslineKinds[Value]); }

void TPlannerVertDayslineViewVx::GetDateCellDrawParams(Integer ACol, Integer ARow, TGridDrawState&,
                                                       TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetDateCellArgs(ACol, ARow, DrawArgs);
}

// One row is one day. The day-group column and hours bar are switched off explicitly, because
// BuildGridFrame reads their indexes, and an index other than -1 would size a column that this
// layout does not have.
void TPlannerVertDayslineViewVx::BuildDaysGridData() {
  TDatesBarAreaVx* Dates = DatesBarArea();
  FDaySplitModeCol = Dates && Dates->Visible() ? 0 : -1;
  FDataColsOffset = FDaySplitModeCol >= 0 ? 1 : 0;
  FDayGroupCol = -1;
  FHoursBarIndex = -1;
  BuildGridFrame();
  // The grid frame is complete at this point; without a dates column there are no labels to write.
  if (FDaySplitModeCol < 0) return;
  for (Integer D = 0; D < FCellsInBand; ++D)
    GetCell(FDaySplitModeCol, FDataRowsOffset + D)->SetValue(VarFromDateTime(FStartDate + D));
}

// The day index handed over by DrawDateCell is not needed, as the cell is described by DrawArgs.
void TPlannerVertDayslineViewVx::DrawDaySplitModeDateCell(const TRect& ARect, TGridDrawState State,
                                                          TPlannerViewCellDrawArgsVx* DrawArgs, Integer) {
  ActualDrawStyle()->DrawVertDayslineViewDateCell(this, Canvas(), ARect, State, DrawArgs);
}

TPlannerHorzDayslineViewVx::TPlannerHorzDayslineViewVx(TComponent* AOwner) : TPlannerHorzTimelineViewVx(AOwner) {
  // Must follow the base constructor, which leaves an hour kind that does not belong to dayslines.
  SetTimeRange(dlrWeekVx);
}

TDayslineRangeVx TPlannerHorzDayslineViewVx::TimeRange() const {
  return RangeOfKind<TDayslineRangeVx>(DayslineKinds, RandeKind(), "TPlannerHorzDayslineViewVx.RangeKind is inavlide");
}

void TPlannerHorzDayslineViewVx::SetTimeRange(TDayslineRangeVx Value) { SetRandeKind(DayslineKinds[Value]); }

void TPlannerHorzDayslineViewVx::GetDateCellDrawParams(Integer ACol, Integer ARow, TGridDrawState&,
                                                       TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetDateCellArgs(ACol, ARow, DrawArgs);
}

// The sideways form of the vertical day grid: one column is one day, and the optional date row
// sits below the top line. FDataRowsOffset has to be stored before BuildGridFrame uses it.
void TPlannerHorzDayslineViewVx::BuildDaysGridData() {
  Integer FixedRows = TopGridLineCount();
  TDatesBarAreaVx* Dates = DatesBarArea();
  FDaySplitModeRow = Dates && Dates->Visible() ? FixedRows++ : -1;
  FDayGroupRow = -1;
  FHoursBarIndex = -1;
  FDataRowsOffset = FixedRows;
  BuildGridFrame();
  if (FDaySplitModeRow < 0) return;
  for (Integer D = 0; D < FCellsInBand; ++D)
    GetCell(FDataColsOffset + D, FDaySplitModeRow)->SetValue(VarFromDateTime(FStartDate + D));
}

void TPlannerHorzDayslineViewVx::DrawDaySplitModeDateCell(const TRect& ARect, TGridDrawState State,
                                                          TPlannerViewCellDrawArgsVx* DrawArgs, Integer) {
  ActualDrawStyle()->DrawHorzDayslineViewDateCell(this, Canvas(), ARect, State, DrawArgs);
}

// ---------------------------------------------------------------------------
// Hourslines

TPlannerVertHourslineViewVx::TPlannerVertHourslineViewVx(TComponent* AOwner) : TPlannerVertTimelineViewVx(AOwner) {
  // The starting range is a single day, unlike the week that dayslines begin with.
  SetTimeRange(hlrDayVx);
}

THourslineRangeVx TPlannerVertHourslineViewVx::TimeRange() const {
  return RangeOfKind<THourslineRangeVx>(HourslineKinds, RandeKind(),
                                        "TPlannerVertHourslineViewVx.RangeKind is inavlide");
}

void TPlannerVertHourslineViewVx::SetTimeRange(THourslineRangeVx Value) { SetRandeKind(HourslineKinds[Value]); }

TRect TPlannerVertHourslineViewVx::GetCurrentTimeLineRect() { return CurrentTimeBand(); }

TPlannerHorzHourslineViewVx::TPlannerHorzHourslineViewVx(TComponent* AOwner) : TPlannerHorzTimelineViewVx(AOwner) {
  SetTimeRange(hlrDayVx);
}

THourslineRangeVx TPlannerHorzHourslineViewVx::TimeRange() const {
  return RangeOfKind<THourslineRangeVx>(HourslineKinds, RandeKind(),
                                        "TPlannerHorzHourslineViewVx.RangeKind is inavlide");
}

void TPlannerHorzHourslineViewVx::SetTimeRange(THourslineRangeVx Value) { SetRandeKind(HourslineKinds[Value]); }

TRect TPlannerHorzHourslineViewVx::GetCurrentTimeLineRect() { return CurrentTimeBand(); }

}  // namespace vx

// What every leaf publishes besides its areas and range.
#define VX_PUBLISH_TIMELINE_COMMON(C)                                                         \
  Prop("DataBarsArea", &C::GetDataBarsArea, &C::SetDataBarsArea);                              \
  Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);                                          \
  Prop("ResourceCaptionArea", &C::GetResourceCaptionArea, &C::SetResourceCaptionArea);         \
  VX_PUBLISH_PLANNER_VIEW_EVENTS(C)

// These three levels publish no properties of their own, so each leaf lists its full set, partly
// through the shared macro.
VX_PUBLISHED(vx::TPlannerAxisTimelineViewVx) {}
VX_PUBLISHED(vx::TPlannerVertTimelineViewVx) {}
VX_PUBLISHED(vx::TPlannerHorzTimelineViewVx) {}

VX_PUBLISHED(vx::TPlannerVertDayslineViewVx) {
  using namespace vx;
  using C = TPlannerVertDayslineViewVx;
  Prop("DatesColArea", &C::GetDatesColArea, &C::SetDatesColArea);
  // The declared default repeats the range set by the constructor; change one and the other has to
  // follow.
  Prop("TimeRange", &C::TimeRange, &C::SetTimeRange).Default(dlrWeekVx);
  VX_PUBLISH_TIMELINE_COMMON(C)
}

VX_PUBLISHED(vx::TPlannerVertHourslineViewVx) {
  using namespace vx;
  using C = TPlannerVertHourslineViewVx;
  Prop("DatesColArea", &C::GetDatesColArea, &C::SetDatesColArea);
  // Hourslines publish an hours area as well; dayslines have none, as their grid builder hides the
  // hours bar.
  Prop("HoursColArea", &C::GetHoursColArea, &C::SetHoursColArea);
  Prop("TimeRange", &C::TimeRange, &C::SetTimeRange).Default(hlrDayVx);
  VX_PUBLISH_TIMELINE_COMMON(C)
}

VX_PUBLISHED(vx::TPlannerHorzDayslineViewVx) {
  using namespace vx;
  using C = TPlannerHorzDayslineViewVx;
  Prop("DatesRowArea", &C::GetDatesRowArea, &C::SetDatesRowArea);
  Prop("TimeRange", &C::TimeRange, &C::SetTimeRange).Default(dlrWeekVx);
  VX_PUBLISH_TIMELINE_COMMON(C)
}

VX_PUBLISHED(vx::TPlannerHorzHourslineViewVx) {
  using namespace vx;
  using C = TPlannerHorzHourslineViewVx;
  Prop("DatesRowArea", &C::GetDatesRowArea, &C::SetDatesRowArea);
  Prop("HoursRowArea", &C::GetHoursRowArea, &C::SetHoursRowArea);
  Prop("TimeRange", &C::TimeRange, &C::SetTimeRange).Default(hlrDayVx);
  VX_PUBLISH_TIMELINE_COMMON(C)
}
