// The month view: the grid of six week rows per resource block, the
// pieces an item is cut into (one per week row), their lines and boxes,
// the day and week cells, the borders, dragging by whole days and the
// month periods.

#include <algorithm>
#include <tuple>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Menus.h"

namespace vx {

// Lays a month out as whole weeks and turns planner items into boxes on that grid. BuildGridData
// sizes the columns and rows first and then places the boxes, since box rectangles are summed from
// those widths and heights. Items travel through ReadPlanItem and AddDayPieceVx to InitSpanItem,
// which gives each piece its day positions; sorting, lane placement and SetDisplayPosesSpanItems
// build on these in that order. Nearly all date and cell arithmetic rests on FStartDate,
// FDataColsOffset, FDataRowsOffset and FBarsPerRes, so these must agree with the built grid. The
// free functions near the end take the base view class and hold the day-piece, font and border
// rules.
VX_IMPLEMENT_CLASS(TPlannerMonthViewVx)

namespace {

// Six rows hold any month: with 31 days starting in the last column, the first row shows 1 day,
// the next four 28, and the sixth the remaining 2.
constexpr Integer WeekRowCount = 6;
// Pixel width of the narrow column between two resource blocks; SizeDayColumns subtracts it before
// sharing out the day widths.
constexpr Integer SeparatorWidth = 3;
// How far a box stands in from the cell edge where its item starts or ends.
constexpr Integer BoxEndIndent = 5;

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TPlannerMonthViewVx::TPlannerMonthViewVx(TComponent* AOwner)
    : TCustomPlannerViewVx(AOwner), FWeekColArea(std::make_unique<TWeekBarAreaVx>(this)) {
  // Starting values for a week column and one header row; BuildMonthGridMode works both out again
  // from the visible areas.
  FDataColsOffset = 1;
  FDataRowsOffset = 1;
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  // The week rows are sized to share the client height, so there is nothing to scroll vertically.
  // The horizontal bar is switched on later by SizeDayColumns when the days get too narrow.
  VertScrollBar()->SetVisibleMode(sbNeverShowVx);
  // Day names count their columns from the first data column, which is
  // column 0 when the week numbers are hidden.
  SetRangeMode(pdrmMonthVx);
}

TPlannerMonthViewVx::~TPlannerMonthViewVx() { FSortedSpans.clear(); }

// Copies the settings and keeps the view's own area object, so the caller's object is not adopted.
// Null and self-assignment change nothing.
void TPlannerMonthViewVx::SetWeekColArea(TWeekBarAreaVx* Value) {
  TWeekBarAreaVx* Area = FWeekColArea.get();
  if (!Value || Value == Area) return;
  Area->SetColor(Value->Color());
  Area->SetSize(Value->Size());
  // Font and visibility are copied as explicit values only if the source stores them; otherwise
  // the stored flag is dropped here too, so a default stays a default instead of being frozen at
  // its current value.
  if (Value->FontStored())
    Area->SetFont(Value->Font());
  else
    Area->SetFontStored(false);
  if (Value->VisibleStored())
    Area->SetVisible(Value->Visible());
  else
    Area->SetVisibleStored(false);
}

void TPlannerMonthViewVx::SetMinDayColWidth(Integer Value) {
  if (FMinDayColWidth == Value) return;
  FMinDayColWidth = Value;
  GridLayoutChanged();
}

THoursBarAreaVx* TPlannerMonthViewVx::CreateHoursBarArea() { return new THoursVertBarAreaVx(this); }
TDayNameAreaVx* TPlannerMonthViewVx::CreateDayNameArea() { return new TDayNameVertAreaVx(this); }
TResourceCaptionAreaVx* TPlannerMonthViewVx::CreateResourceCaptionArea() {
  return new TResourceVertCaptionAreaVx(this);
}

// ---------------------------------------------------------------------------
// Measures

bool TPlannerMonthViewVx::CalcShowKeekNoCaption(Integer ARowHeight) { return WeekCaptionFitsVx(this, ARowHeight); }

// The width comes from the text height, plus 10 pixels, because the week text runs along the
// height of the row. Without a window handle there is no canvas to measure on, hence 0.
Integer TPlannerMonthViewVx::WeekNoColWidth() {
  if (!HandleAllocated() || !FWeekColArea) return 0;
  return GetFontTextHeight(Canvas(), FWeekColArea->Font(), false) + 10;
}

void TPlannerMonthViewVx::UpdateLineHeights() {
  DayCellLineHeightsVx(this, FDataDayNumAreaHeight, FDefaultLineHeight);
}

// Adds up column widths and ignores the part of the range outside the grid. The end is still
// counted from the given ACol: start -1 with count 3 sums columns 0 and 1.
Integer TPlannerMonthViewVx::CalcSpanWidth(Integer ACol, Integer Count) const {
  Integer Width = 0;
  for (Integer C = std::max<Integer>(ACol, 0); C < ACol + Count && C < ColCount(); ++C) Width += ColWidths(C);
  return Width;
}

// ---------------------------------------------------------------------------
// Cells

bool TPlannerMonthViewVx::IsInterResourceCell(Integer ACol, Integer) {
  if (ACol < FDataColsOffset || !PlannerDataSource() || ResourcesCount() == 0) return false;
  // A block is its day columns followed by one separator. With the week column shown and seven
  // days, FBarsPerRes is 8: columns 1 to 7 are days, and column 8 gives (8 - 1) % 8 = 7, the
  // separator.
  return (ACol - FDataColsOffset) % FBarsPerRes == FBarsPerRes - 1;
}

// Null stands for the week column, for a view without resources and for the unassigned block after
// the last resource. A separator column counts to the block on its left, which CheckDrawCellBorder
// uses for the line colour.
TPlannerResourceVx* TPlannerMonthViewVx::GetResourceAtCell(Integer ACol, Integer) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (ACol < FDataColsOffset || !Source || ResourcesCount() == 0) return nullptr;
  const Integer Index = (ACol - FDataColsOffset) / FBarsPerRes;
  return Index < ResourcesCount() ? Source->Resources()->Items(Index) : nullptr;
}

// Unlike GetResourceAtCell this gives a block number, so the unassigned block has one as well;
// separators and the week column give -1.
Integer TPlannerMonthViewVx::GetResourceViewAtCell(Integer ACol, Integer ARow) {
  if (ACol < FDataColsOffset || IsInterResourceCell(ACol, ARow)) return -1;
  return (ACol - FDataColsOffset) / FBarsPerRes;
}

void TPlannerMonthViewVx::GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType,
                                      Integer& LocalCol, Integer& LocalRow) {
  // The order of the tests matters: a separator stays a separator even in the caption and day name
  // rows. Hidden header rows have position -1 and so match no row.
  if (ACol >= FDataColsOffset) {
    LocalCol = 0;
    LocalRow = 0;
    if (IsInterResourceCell(ACol, ARow))
      CellType = pctInterResourceSpaceVx;
    else if (ARow == FResourceAxisPos)
      CellType = pctResourceCaptionCellVx;
    else if (ARow == FDayNameBarPos)
      CellType = pctDayNameCellVx;
    else if (ARow < TopGridLineCount())
      CellType = pctTopGridLineCellVx;
    else
      CellType = pctDataCellVx;
  } else if (ARow < FDataRowsOffset) {
    CellType = pctTopLeftCellVx;
    LocalCol = ACol;
    LocalRow = ARow;
  } else {
    CellType = pctWeekNoCellVx;
    LocalCol = ACol;
    // BuildMonthGridMode sets the fixed row count to FDataRowsOffset, so the first week row is
    // local row 0.
    LocalRow = ARow - FixedRowCount();
  }
}

// Each row adds a week and each column within a block a day: data cell (9, 2) with FBarsPerRes 8
// lies 2 * 7 + 9 % 8 = 15 days after the start. A separator would yield the first day of the next
// week, so callers must rule it out. Negative data coordinates add nothing.
TDateTime TPlannerMonthViewVx::CellToDateTime(Integer ACol, Integer ARow) {
  const TGridCoord Data = GridCoordToDataCoord(TGridCoord{ACol, ARow});
  TDateTime T = FStartDate;
  if (Data.Y > 0) T += Data.Y * FDataColsFor1Res;
  if (Data.X > 0) T += Data.X % FBarsPerRes;
  return T;
}

Integer TPlannerMonthViewVx::TimeToGridLineRolPos(TDateTime ATime) { return PlannerDaysFromVx(FStartDate, ATime); }

void TPlannerMonthViewVx::CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos,
                                          Integer& AStopPos) {
  // The stop position is the day after the last one covered. An item on day 3 from 10:00 to 12:00
  // gives 3 and 4; ending at midnight at the start of day 4 also gives 4, because that day is not
  // touched.
  AStartPos = TimeToGridLineRolPos(AStartTime);
  AStopPos = TimeToGridLineRolPos(AEndTime) + (IsMidnightVx(AEndTime) ? 0 : 1);
}

// ---------------------------------------------------------------------------
// Layout

void TPlannerMonthViewVx::BuildGridData() {
  TCustomPlannerViewVx::BuildGridData();
  // The first day column shows the start date: the day names follow it.
  SetFirstGridDayNum(DayOfWeek(FStartDate));
  // Every new layout (an area shown or hidden, a font changed) places the
  // boxes again in lines of the current fonts: the boxes follow the cells.
  UpdateLineHeights();
  // Must come before the boxes are placed: SetDisplayPosesSpanItems reads the column widths and
  // row heights set here.
  BuildMonthGridMode();
  SetDisplayPosesSpanItems();
  RealignGridControls();
}

void TPlannerMonthViewVx::BuildMonthGridMode() {
  for (Integer C = 0; C < ArrayColCount(); ++C)
    for (Integer R = 0; R < ArrayRowCount(); ++R) GetCell(C, R)->Clear();
  FHoursBarIndex = -1;
  if (!FWeekColArea) return;

  // A view without resources still needs one block to show the days in.
  const Integer Blocks = std::max<Integer>(1, ResourcesCount() + (ShowUnassignedResource() ? 1 : 0));
  Integer FixedRows = TopGridLineCount();
  TResourceCaptionAreaVx* Captions = ResourceCaptionArea();
  // Each visible header takes the next free row. With one top line row and both headers shown,
  // captions are in row 1, day names in row 2 and the weeks begin at row 3.
  FResourceAxisPos = Captions && Captions->Visible() ? FixedRows++ : -1;
  TDayNameAreaVx* DayNames = TCustomPlannerViewVx::DayNameArea();
  FDayNameBarPos = DayNames && DayNames->Visible() ? FixedRows++ : -1;
  FDataRowsOffset = FixedRows;
  const bool ShowWeekCol = FWeekColArea->Visible();
  FDataColsOffset = ShowWeekCol ? 1 : 0;
  FWeekColIndex = ShowWeekCol ? 0 : -1;
  // The extra column is the separator. The last block has none, so it must not be counted in the
  // grid size below.
  FBarsPerRes = FDataColsFor1Res + 1;

  // The fixed counts first: the grid size counts the scrolling cells after them.
  SetFixedColCount(FDataColsOffset);
  SetFixedRowCount(FixedRows);
  // Three blocks of seven days with the week column make 1 + 21 + 2 = 24 columns.
  SetGridSize(FDataColsOffset + FDataColsFor1Res * Blocks + (Blocks - 1), FixedRows + WeekRowCount);

  if (HandleAllocated()) {
    if (TopGridLineCount() > 0) SetRowHeights(TopGridLineCount() - 1, 1);
    if (FResourceAxisPos >= 0) SetRowHeights(FResourceAxisPos, Captions->GetActualSize());
    if (FDayNameBarPos >= 0) SetRowHeights(FDayNameBarPos, DayNames->GetActualSize());
  }
  Integer WeekColWidth = 0;
  if (ShowWeekCol) {
    WeekColWidth = FWeekColArea->GetActualSize();
    SetColWidths(FWeekColIndex, WeekColWidth);
    // Measured after the header heights are set, since the space left for a week row decides
    // whether the word for week fits beside its number.
    const Integer FixedHeight = VertAxis()->FixedBoundary() - VertAxis()->GridClientStart();
    FShowWeekNoCaption = CalcShowKeekNoCaption((GridClientHeight() - FixedHeight) / WeekRowCount);
  }
  // Columns before rows: their widths decide whether a horizontal scroll bar takes away some of
  // the height.
  SizeDayColumns(Blocks, WeekColWidth);
  SizeWeekRows();

  while (DayOfWeek(FStartDate) != FFirstWeekDayNum) FStartDate -= 1;

  // The last two arguments count the cells added to the first one, so 0 means no extension. The
  // caption merge below thus covers the day columns of a block and leaves out its separator.
  if (FDataColsOffset > 0 && FixedRows > 0) MergeCells(0, 0, FDataColsOffset - 1, FixedRows - 1);
  if (FResourceAxisPos >= 0)
    for (Integer B = 0; B < Blocks; ++B) MergeCells(BlockFirstCol(B), FResourceAxisPos, FDataColsFor1Res - 1, 0);
}

void TPlannerMonthViewVx::SizeDayColumns(Integer Blocks, Integer WeekColWidth) {
  const Integer Days = FDataColsFor1Res * Blocks;
  // Only the gaps between blocks are taken off, one fewer than there are blocks.
  const Integer Available = GridClientWidth() - WeekColWidth - SeparatorWidth * (Blocks - 1);
  const Integer Width = Available / Days;
  // Below the minimum width all day columns take exactly that minimum and the grid scrolls;
  // otherwise they fill the client width to the pixel.
  const bool Scrolls = Width < FMinDayColWidth;
  HorzScrollBar()->SetVisibleMode(Scrolls ? sbAutoShowVx : sbNeverShowVx);
  // The remainder pixels go to the leftmost day columns.
  Integer Wider = Scrolls ? 0 : Available % Days;
  for (Integer C = FDataColsOffset; C < ColCount(); ++C) {
    if ((C - FDataColsOffset) % FBarsPerRes == FBarsPerRes - 1) {
      SetColWidths(C, SeparatorWidth);
    } else {
      SetColWidths(C, Scrolls ? FMinDayColWidth : Width + (Wider > 0 ? 1 : 0));
      // Counts day columns only, so a separator uses up no spare pixel. With 1000 pixels for 7
      // days the width is 142 with 6 left over: six columns get 143 and the last 142.
      --Wider;
    }
  }
}

void TPlannerMonthViewVx::SizeWeekRows() {
  // A horizontal scroll bar that the columns just made necessary takes its height first.
  UpdateBoundaries();
  const Integer FixedHeight = VertAxis()->FixedBoundary() - VertAxis()->GridClientStart();
  // A window lower than its headers would give a negative height, so the rows shrink to 0 instead.
  const Integer Height = std::max<Integer>(0, GridClientHeight() - FixedHeight);
  // Leftover pixels go to the top rows: 602 pixels make two rows of 101 and four of 100.
  for (Integer R = 0; R < WeekRowCount; ++R)
    SetRowHeights(FDataRowsOffset + R, Height / WeekRowCount + (R < Height % WeekRowCount ? 1 : 0));
}

void TPlannerMonthViewVx::SetResOffsets() {
  // Offsets are pixels from the first data column, so they must be refreshed when widths change.
  // Blocks whose columns the grid does not have yet keep their old values.
  for (size_t I = 0; I < FResourcesView.size(); ++I) {
    const Integer Block = static_cast<Integer>(I);
    const Integer FirstCol = BlockFirstCol(Block);
    if (FirstCol >= ColCount()) continue;
    FResourcesView[I].GridOffset = CalcSpanWidth(FDataColsOffset, FirstCol - FDataColsOffset);
    FResourcesView[I].GridStartAxisBar = Block * FBarsPerRes;
  }
}

void TPlannerMonthViewVx::Resize() {
  TCustomPlannerViewVx::Resize();
  if (HandleAllocated() && ActiveMode()) {
    // The line height goes first because the box rectangles are computed from it.
    UpdateLineHeights();
    SetDisplayPosesSpanItems();
  }
  ResetDayNameFormat(2.0, 0.0);
}

void TPlannerMonthViewVx::ChangeScale(Integer M, Integer D) {
  TCustomPlannerViewVx::ChangeScale(M, D);
  // The minimum width scales with the rest of the view: 40 becomes 50 at 120 to 96. Equal factors
  // are skipped, and going through the setter renews the layout.
  if (M != D) SetMinDayColWidth(MulDiv(FMinDayColWidth, M, D));
}

void TPlannerMonthViewVx::CMFontChanged(TMessage& Message) {
  // Before the base's new layout, so that the week column is measured in the new font.
  FWeekColArea->RefreshDefaultFont();
  TCustomPlannerViewVx::CMFontChanged(Message);
}

// ---------------------------------------------------------------------------
// Period

TDateTime TPlannerMonthViewVx::AdjustDate(TDateTime ATime) { return PlannerStartOfTheWeek(StartOfTheMonth(ATime)); }

void TPlannerMonthViewVx::GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) {
  AStartDate = FStartDate;
  // The end is exclusive: it is midnight after the last shown day, 42 days after the start with
  // seven-day weeks.
  AEndDate = FStartDate + WeekRowCount * FDataColsFor1Res;
}

// The first shown day may lie in the month before; a week later is always
// in the month shown.
TDateTime TPlannerMonthViewVx::NextDate() { return IncMonth(StartOfTheMonth(FStartDate + 7), 1); }
// For a grid starting on 27 January, a week later is 3 February, so this returns 1 January. The
// result is the first of a month, not the first shown day; AdjustDate takes the step back to the
// start of the week.
TDateTime TPlannerMonthViewVx::PriorDate() { return IncMonth(StartOfTheMonth(FStartDate + 7), -1); }
TDateTime TPlannerMonthViewVx::AppendPeriod(TDateTime ATime, Integer Periods) { return IncMonth(ATime, Periods); }

String TPlannerMonthViewVx::GetPeriodCaption() {
  // The start date itself may still belong to the month before and would give the wrong caption.
  const TDateTime InMonth = FStartDate + 7;
  return FormatDateTime("mmmm", InMonth) + " " + FormatDateTime("yyyy", InMonth);
}

bool TPlannerMonthViewVx::NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) {
  // The focused cell supplies the day, and its first half hour, 0:00 to 0:30, is what goes along
  // with the selection.
  const TDateTime Day = DateOf(CellToDateTime(Col(), Row()));
  return NewItemParamsFromSelection(Day, NormalizeDateTime(Day + EncodeTime(0, 30, 0, 0)), StartTime, EndTime,
                                    Resource);
}

// ---------------------------------------------------------------------------
// Span items

void TPlannerMonthViewVx::ClearSpanItems() {
  TCustomPlannerViewVx::ClearSpanItems();
  // The list borrows pointers to the view's span items, so it must be emptied together with them.
  FSortedSpans.clear();
}

void TPlannerMonthViewVx::ReadPlanItem(TPlannerDataItemVx* PlanItem) {
  const TDateTime Start = PlanItem->StartTime(), End = PlanItem->EndTime();
  for (Integer I = 0; I < WeekRowCount; ++I) {
    // Weeks are half-open. An item from Friday to the following Tuesday gets two pieces in a grid
    // of Monday weeks, while one that ends at midnight exactly on a week start gets none in that
    // week.
    const TDateTime WeekStart = FStartDate + I * FDataColsFor1Res, WeekEnd = WeekStart + FDataColsFor1Res;
    // An item of no length meets the week it starts in, even at midnight.
    if (Start < WeekEnd && (End > WeekStart || Start >= WeekStart)) AddDayPieceVx(this, PlanItem, WeekStart, WeekEnd);
  }
}

void TPlannerMonthViewVx::InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) {
  Integer StartPos = 0, StopPos = 0;
  // Reads the piece's own times, so these must be set before the call, as AddDayPieceVx does.
  CalcPosByPeriod(SpanItem->StartTime(), SpanItem->EndTime(), StartPos, StopPos);
  SpanItem->SetStartGridRollPos(StartPos);
  SpanItem->SetStopGridRolPosl(StopPos);
  SpanItem->SetGridColNum(0);
  // Only moving is allowed for now; sizing is added during placement, once it is known which piece
  // holds the item's start or end.
  SpanItem->SetAllowedInteractiveChanges(TSpanInteractiveChanges{sichSpanMovingVx});
  SpanItem->SetTimeOrientation(toHorizontalVx);
}

// Needs the positions set by InitSpanItem as sort keys. Lane assignment and box placement both
// walk the resulting list.
void TPlannerMonthViewVx::SortPlanItems() { FSortedSpans = SortDayPiecesVx(this); }

void TPlannerMonthViewVx::SetGroupPosesSpanItems(TPlannerResourceVx* Resource) {
  // Without resources the single block takes every item, whatever resource it names.
  PlaceDayPiecesInLanesVx(FSortedSpans, Resource, ResourcesCount() == 0);
}

void TPlannerMonthViewVx::SetDisplayPosesSpanItems() {
  SetResOffsets();
  ForEachResourceBlockVx(this, [this](TPlannerResourceVx* Resource, Integer Index) {
    SetDisplayPosesSpanItemsForResource(Resource, Index);
  });
}

void TPlannerMonthViewVx::SetDisplayPosesSpanItemsForResource(TPlannerResourceVx* Resource, Integer ResourceIndex) {
  // Index -1 means a view without resources, whose only block is block 0.
  const Integer FirstCol = BlockFirstCol(std::max<Integer>(ResourceIndex, 0));
  // If the grid does not yet have the cells of this block, the edges cannot be read, and the
  // block's boxes are emptied instead.
  const bool Laid = FirstCol + FDataColsFor1Res <= ColCount() && FDataRowsOffset + WeekRowCount <= RowCount();
  // The edges of the block's day columns and of the week rows in the scrolling area.
  Integer ColEdge[8] = {}, RowEdge[WeekRowCount + 1] = {};
  if (Laid) {
    // Horizontal edges begin after the blocks to the left, separators included, while vertical
    // ones begin at the first week row. The edge array has room for seven day columns.
    ColEdge[0] = CalcSpanWidth(FDataColsOffset, FirstCol - FDataColsOffset);
    for (Integer C = 0; C < FDataColsFor1Res; ++C) ColEdge[C + 1] = ColEdge[C] + ColWidths(FirstCol + C);
    for (Integer R = 0; R < WeekRowCount; ++R) RowEdge[R + 1] = RowEdge[R] + RowHeights(FDataRowsOffset + R);
  }
  TDateTime ViewStart, ViewEnd;
  GetViewPeriod(ViewStart, ViewEnd);
  const bool All = ResourcesCount() == 0;
  // The spans are in display order, so one walk places them all.
  for (TTimeSpanDisplayItemVx* Span : FSortedSpans) {
    TPlannerDataItemVx* Item = Span->PlanItem();
    if (!All && Item->Resource() != Resource) continue;
    const Integer Day = Span->StartGridRollPos();
    // A position outside the 42 days has no cell, so such a piece gets an empty box.
    if (!Laid || Day < 0 || Day >= WeekRowCount * FDataColsFor1Res) {
      Span->SetBoundRect(TRect());
      continue;
    }
    // Day 16 falls in column 2 of row 2, both counted from 0.
    const Integer C = Day % FDataColsFor1Res, R = Day / FDataColsFor1Res;
    TSpanInteractiveChanges Changes{sichSpanMovingVx};
    // A piece that continues one of the week before stands flush with the cell.
    const bool Continues = FStartDate + Day > Item->StartTime();
    // The mark for an earlier beginning belongs to the very first cell of the view; a continuation
    // in a later row has its earlier piece visible above it.
    Span->SetDrawBackOutInfo(Continues && Day == 0 && Item->StartTime() < FStartDate);
    // The left edge can be dragged only on the piece that holds the item's real start.
    if (!Continues) Changes.Include(sichSpanLeftSizingVx);
    // At least one column, and no further than the end of the week row. Day 16 with stop 18 spans
    // 2 columns.
    const Integer Days = std::clamp<Integer>(Span->StopGridRolPosl() - Day, 1, FDataColsFor1Res - C);
    // Boxes lie below the day number, one line per lane; InCellFromCol is the lane. The bottom is
    // filled in on the next step from the top.
    TRect Rect(ColEdge[C] + (Continues ? 0 : BoxEndIndent),
               RowEdge[R] + FDataDayNumAreaHeight + Span->InCellFromCol() * FDefaultLineHeight, ColEdge[C + Days], 0);
    Rect.Bottom = Rect.Top + FDefaultLineHeight;
    // The piece where the item ends: also when it ends exactly at the end
    // of the week row, since no piece follows it then.
    const bool EndsHere = Item->EndTime() <= FStartDate + (R + 1) * FDataColsFor1Res;
    // Set only on the piece that reaches the end of the view, so pieces in earlier rows carry no
    // mark although their item goes on as well.
    Span->SetDrawForwardOutInfo(!EndsHere && Item->EndTime() > ViewEnd && Span->EndTime() == ViewEnd);
    if (EndsHere) {
      Rect.Right -= BoxEndIndent;
      Changes.Include(sichSpanRightSizingVx);
    }
    Span->SetAllowedInteractiveChanges(Changes);
    // A line that does not fit into its week row is not shown at all.
    Span->SetBoundRect(Rect.Bottom > RowEdge[R + 1] ? TRect() : Rect);
  }
}

// ---------------------------------------------------------------------------
// Dragging

void TPlannerMonthViewVx::InitSpanItemMoving(TTimeSpanDisplayItemVx* SpanItem, const TPoint& MousePos) {
  // Taken once when the drag begins and reused on each mouse move, so that the item keeps its
  // distance in days from the mouse.
  FMovingDaysShift = DaysShiftUnderMouse(SpanItem, MousePos);
}

void TPlannerMonthViewVx::UpdateDummySpanItemSize(const TPoint& MousePos) {
  // Only a day cell names a day.
  UpdateDummySpanItemByDays(MousePos, FMovingDaysShift, [this](const TGridCoord& Cell) {
    TPlannerViewCellTypeVx CellType = pctTopLeftCellVx;
    Integer LocalCol = 0, LocalRow = 0;
    GetCellType(Cell.X, Cell.Y, CellType, LocalCol, LocalRow);
    // Separators, headers and week numbers are refused, since CellToDateTime would still return
    // some date for them.
    return CellType == pctDataCellVx;
  });
}

// ---------------------------------------------------------------------------
// Mouse

void TPlannerMonthViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                         const TRect& ACellRect, const TPoint& GridMousePos,
                                         const TPoint& CellMousePos) {
  TCustomPlannerViewVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // Only cells of the fixed column below the headers are week numbers; the corner cell is excluded
  // by the row test.
  if (Cell.X >= 0 && Cell.X < FDataColsOffset && Cell.Y >= FDataRowsOffset)
    WeekNoCellClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}

bool TPlannerMonthViewVx::SelectCell(Integer ACol, Integer ARow) {
  // Separator columns stand for no day, so the cursor may not enter them.
  return !IsInterResourceCell(ACol, ARow) && TCustomPlannerViewVx::SelectCell(ACol, ARow);
}

void TPlannerMonthViewVx::WeekNoCellClick(const TGridCoord&, TMouseButton, TShiftState, const TRect&,
                                          const TPoint&, const TPoint&) {}

// ---------------------------------------------------------------------------
// Painting

void TPlannerMonthViewVx::GetDataCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                                TPlannerViewCellDrawArgsVx* DrawArgs) {
  const Integer DayInWeek = (ACol - FDataColsOffset) % FBarsPerRes, WeekRow = ARow - FDataRowsOffset;
  // Reached for data cells, where the column within the block is the weekday offset and each row
  // adds a week.
  const TDateTime Day = FStartDate + DayInWeek + WeekRow * FDataColsFor1Res;
  Word Year = 0, Month = 0, DayOfMonth = 0;
  DecodeDate(Day, Year, Month, DayOfMonth);
  // The first shown day names its month too.
  DrawArgs->Text = FormatDateTime(DayOfMonth == 1 || (DayInWeek == 0 && WeekRow == 0) ? "D MMM" : "D", Day);
  DrawArgs->BackColor = Color();
  SetArgsFont(DrawArgs, FWeekColArea->Font());
  DrawArgs->Resource = GetResourceAtCell(ACol, ARow);
  const TPlannerViewSelectedRangeVx* Range = SelectedRange();
  // The end of the selected range is exclusive. The resource must match too, because the same day
  // appears once in every block.
  if (!Range->IsEmpty() && Day >= Range->FromDateTime() && Day < Range->ToDateTime() &&
      DrawArgs->Resource == Range->Resource())
    State.Include(gdSelected);
  // SetCellCanvasParams puts the colours for the state on the canvas, and they are read back from
  // there. Selection therefore takes precedence over the shade for non-working days, and the state
  // has to be complete by this point.
  if (State.Contains(gdSelected) || State.Contains(gdFocused)) {
    SetCellCanvasParams(ACol, ARow, TRect(), State);
    DrawArgs->BackColor = Canvas()->Brush()->Color();
    DrawArgs->FontColor = Canvas()->Font()->Color();
  } else if (!IsWorkingDay(Day)) {
    DrawArgs->BackColor =
        GetResourceNonworkingTimeBackColor(DrawArgs->Resource, DrawArgs->BackColor, DrawArgs->FontColor);
  }
  DrawArgs->Value = VarFromDateTime(Day);
  DrawArgs->HorzMargin = 5;
  DrawArgs->VertMargin = 5;
  DrawArgs->Alignment = taRightJustify;
  DrawArgs->Layout = tlTop;
  DrawArgs->WordWrap = false;
}

void TPlannerMonthViewVx::GetWeekNoCellDrawParams(Integer, Integer ARow, TGridDrawState&,
                                                  TPlannerViewCellDrawArgsVx* DrawArgs) {
  const Integer WeekRow = ARow - FDataRowsOffset;
  // Header rows have no week, so their arguments are left as they came.
  if (WeekRow < 0) return;
  const TDateTime WeekStart = FStartDate + WeekRow * FDataColsFor1Res;
  SetArgsFont(DrawArgs, FWeekColArea->Font());
  DrawArgs->BackColor = FWeekColArea->GetActualColor();
  const String Number = IntToStr(WeekOfTheYear(WeekStart));
  // The flag was settled during the layout from the row height, so the text switches between the
  // word with number and the bare number as the rows shrink.
  DrawArgs->Text = FShowWeekNoCaption ? VexorLanguageConsts()->PlannerWeekTextVx() + " " + Number : Number;
  DrawArgs->Value = VarFromDateTime(WeekStart);
}

void TPlannerMonthViewVx::DrawDataCell(const TRect& ARect, TGridDrawState State,
                                       TPlannerViewCellDrawArgsVx* DrawArgs) {
  DrawMonthViewDataCell(ARect, State, DrawArgs);
}

void TPlannerMonthViewVx::DrawMonthViewDataCell(const TRect& ARect, TGridDrawState State,
                                                TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawMonthViewDataCell(this, Canvas(), ARect, State, DrawArgs);
}

void TPlannerMonthViewVx::DrawWeekNoCell(const TRect& ARect, TGridDrawState State,
                                         TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawMonthViewWeekNoCell(this, Canvas(), ARect, State, DrawArgs);
}

bool TPlannerMonthViewVx::IsTodayDataCell(Integer ACol, Integer ARow) {
  // The border check also asks about the neighbours to the right and below, which may lie outside
  // the grid; the limits are tested before a date is computed.
  if (ACol < FDataColsOffset || ACol >= ColCount() || ARow < FDataRowsOffset || ARow >= RowCount()) return false;
  return !IsInterResourceCell(ACol, ARow) && CellToDateTime(ACol, ARow) == Date();
}

void TPlannerMonthViewVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                              bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  // The base decides first; the block colour and then the today frame override its line colour, so
  // the frame wins where both apply.
  TCustomPlannerViewVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  const bool Horizontal = BorderType == cbtTopVx || BorderType == cbtBottomVx;
  if (ResourcesCount() > 0 &&
      (ACol >= FDataColsOffset || (ACol == FDataColsOffset - 1 && BorderType == cbtRightVx))) {
    // The line left of the first block belongs to that block.
    TPlannerResourceVx* Resource = GetResourceAtCell(std::max(ACol, FDataColsOffset), ARow);
    // Without horizontal lines the separator appears as one continuous gap between the blocks.
    if (Horizontal && IsInterResourceCell(ACol, ARow)) IsDraw = false;
    // clDefault means the resource sets no line colour, and the one from the base stays.
    if (Resource && Resource->DarkLineColor() != clDefault) LineColor = Resource->DarkLineColor();
  }
  if (HighlightsToday() &&
      IsTodayFrameLineVx(ACol, ARow, BorderType, [this](Integer C, Integer R) { return IsTodayDataCell(C, R); }))
    LineColor = ActualDrawStyle()->GetActlTodayFrameColor();
}

// ---------------------------------------------------------------------------
// Pieces of whole days

TTimeSpanDisplayItemVx* AddDayPieceVx(TCustomPlannerViewVx* View, TPlannerDataItemVx* PlanItem, TDateTime From,
                                      TDateTime To) {
  TTimeSpanDisplayItemVx* Span = View->AddSpanItem(PlanItem);
  Span->SetHorzLocating(brrlGridRolAreaVx);
  Span->SetVertLocating(brrlGridRolAreaVx);
  // Pieces cover whole days: the start is cut to the week and then to midnight. An item from day 2
  // at 10:00 to day 4 at 9:00 becomes a piece from day 2 up to day 5.
  Span->SetStartTime(DateOf(std::max(From, PlanItem->StartTime())));
  const TDateTime End = PlanItem->EndTime();
  TDateTime PieceEnd = End > To ? To : DateOf(End) + (IsMidnightVx(End) ? 0 : 1);
  // A piece covers at least its first day.
  if (PieceEnd <= Span->StartTime()) PieceEnd = Span->StartTime() + 1;
  Span->SetEndTime(PieceEnd);
  // Comes last, because the grid positions are derived from the times just set.
  View->InitSpanItem(Span);
  return Span;
}

std::vector<TTimeSpanDisplayItemVx*> SortDayPiecesVx(const TCustomPlannerViewVx* View) {
  // The order of CompareSpanItemFuncBySpan with its keys taken once per
  // span: the first day, the day after the last (descending), the item's
  // start and end. The grid positions count whole days, as the dates do.
  struct TKeyed {
    // The stop is negated so that one ascending comparison puts the longer piece first: of two
    // pieces starting on day 3, the one with stop 5 (-5) precedes the one with stop 4 (-4).
    Integer Start, NegStop;
    Double ItemStart, ItemEnd;
    TTimeSpanDisplayItemVx* Span;
  };
  std::vector<TKeyed> Keyed;
  Keyed.reserve(static_cast<size_t>(View->SpanItemsCount()));
  for (Integer I = 0; I < View->SpanItemsCount(); ++I) {
    TTimeSpanDisplayItemVx* Span = View->GetSpanItems(I);
    Keyed.push_back({Span->StartGridRollPos(), -Span->StopGridRolPosl(), Span->PlanItem()->StartTime(),
                     Span->PlanItem()->EndTime(), Span});
  }
  // Stable, so pieces with equal keys keep the order in which the view holds them and do not swap
  // lanes between rebuilds of the same list.
  std::stable_sort(Keyed.begin(), Keyed.end(), [](const TKeyed& A, const TKeyed& B) {
    return std::tie(A.Start, A.NegStop, A.ItemStart, A.ItemEnd) < std::tie(B.Start, B.NegStop, B.ItemStart, B.ItemEnd);
  });
  std::vector<TTimeSpanDisplayItemVx*> Sorted;
  Sorted.reserve(Keyed.size());
  for (const TKeyed& K : Keyed) Sorted.push_back(K.Span);
  return Sorted;
}

void PlaceDayPiecesInLanesVx(const std::vector<TTimeSpanDisplayItemVx*>& Sorted, TPlannerResourceVx* Resource,
                             bool All) {
  // Filtering keeps the sorted order, which lane placement depends on. A null resource selects the
  // items without one.
  std::vector<TTimeSpanDisplayItemVx*> Spans;
  for (TTimeSpanDisplayItemVx* Span : Sorted)
    if (All || Span->PlanItem()->Resource() == Resource) Spans.push_back(Span);
  // Overlap is judged in whole days: a morning and an afternoon item on day 4 both cover 4 to 5
  // and so need separate lanes.
  PlaceSpansInOverlapColumnsVx(
      Spans, [](const TTimeSpanDisplayItemVx* S) { return static_cast<Double>(S->StartGridRollPos()); },
      [](const TTimeSpanDisplayItemVx* S) { return static_cast<Double>(S->StopGridRolPosl()); });
}

bool WeekCaptionFitsVx(TCustomPlannerViewVx* View, Integer ALimit) {
  if (!View->HandleAllocated()) return false;
  TCanvas* C = View->Canvas();
  // Measures in bold with two digits and blanks at both ends, to leave some margin. The canvas
  // font stays changed afterwards.
  C->Font()->Assign(View->Font());
  C->Font()->SetStyle(C->Font()->Style() + TFontStyles{fsBold});
  return C->TextWidth("  " + VexorLanguageConsts()->PlannerWeekTextVx() + " 00  ") < ALimit;
}

void DayCellLineHeightsVx(TCustomPlannerViewVx* View, Integer& DayNumAreaHeight, Integer& LineHeight) {
  // Without a handle both results keep the values the caller passed in.
  if (!View->HandleAllocated()) return;
  DayNumAreaHeight = GetFontTextHeight(View->Canvas(), View->Font(), false) + 5;
  TPlannerControlVx* Control = View->PlannerControl();
  // Item lines use the font set for items in the control, or the view's font if there is no
  // control; the day number area above uses the view's font.
  LineHeight = GetFontTextHeight(View->Canvas(), Control ? Control->TimeSpanParams()->Font() : View->Font(), false) + 3;
}

bool IsTodayFrameLineVx(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                        const std::function<bool(Integer ACol, Integer ARow)>& IsToday) {
  // A line between two cells is drawn as the bottom or right border of the cell before it, so both
  // sides are asked. With today at (4, 3) the frame consists of the bottoms of (4, 2) and (4, 3)
  // and the right sides of (3, 3) and (4, 3).
  if (BorderType == cbtBottomVx) return IsToday(ACol, ARow) || IsToday(ACol, ARow + 1);
  if (BorderType == cbtRightVx) return IsToday(ACol, ARow) || IsToday(ACol + 1, ARow);
  return false;
}

void ForEachResourceBlockVx(TCustomPlannerViewVx* View,
                            const std::function<void(TPlannerResourceVx* Resource, Integer Index)>& Place) {
  const Integer Resources = View->ResourcesCount();
  if (Resources == 0) {
    // A null resource has two meanings, told apart by the index: -1 is the single block without
    // resources, while an index equal to the resource count is the unassigned block at the end.
    Place(nullptr, -1);
    return;
  }
  TPlannerDataSourceVx* Source = View->PlannerDataSource();
  for (Integer I = 0; I < Resources; ++I) Place(Source->Resources()->Items(I), I);
  if (View->ShowUnassignedResource()) Place(nullptr, Resources);
}

}  // namespace vx

VX_PUBLISHED(vx::TPlannerMonthViewVx) {
  using namespace vx;
  using C = TPlannerMonthViewVx;
  Prop("DataBarsArea", &C::DataBarsArea, &C::SetDataBarsArea);
  Prop("DayNameArea", &C::DayNameArea, &C::SetDayNameArea);
  Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
  Prop("ResourceCaptionArea", &C::ResourceCaptionArea, &C::SetResourceCaptionArea);
  // The setter copies into the existing area, so assigning the property does not replace the
  // object.
  Prop("WeekColArea", &C::WeekColArea, &C::SetWeekColArea);
  VX_PUBLISH_PLANNER_VIEW_EVENTS(C)
}
