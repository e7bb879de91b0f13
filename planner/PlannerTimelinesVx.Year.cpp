// The year view: twelve month rows a resource over 38 day columns aligned
// by the planner's week start, items cut per month and stacked in lanes,
// the month names, the day, filler and day-name cells, the borders,
// dragging by whole days and the year periods.

#include <algorithm>
#include <cmath>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Locale.h"

namespace vx {

// Lays out and paints a year as a grid and converts between cells, dates and item boxes.
// BuildGridData runs the chain: line heights, then columns, rows and merged cells, and last the
// item boxes, which need the finished sizes. ReadPlanItem cuts items into pieces, SortPlanItems
// puts the pieces into FSortedSpans, and the layout code walks that list to set their boxes.
// Cells, painting and layout share the same month starts and start columns, so they agree on where
// a day lies. FStartDate has to be a 1 January, because piece positions are counted in days from
// it.
VX_IMPLEMENT_CLASS(TMonthBarAreaVx)
VX_IMPLEMENT_CLASS(TYearViewDataBarAreaVx)
VX_IMPLEMENT_CLASS(TPlannerHorzYearViewVx)
namespace PlannerYearViewVx {
VX_IMPLEMENT_CLASS(TPlannerControlTimeSpanParamsVx)
}  // namespace PlannerYearViewVx

namespace {

constexpr Integer MonthsInYear = 12;
// Twelve month rows and the row between two resources.
constexpr Integer RowsPerResource = 13;
// A month starts at most six places into its week and has at most 31 days.
constexpr Integer DayColCount = 38;
// Pixel height of the row between two resource blocks. SizeMonthRows takes it off the available
// height before the months share the rest.
constexpr Integer SpacerHeight = 3;
constexpr Integer ResourceColWidth = 80;
// How far a box stands in from the cell edge where its item starts or ends.
constexpr Integer BoxEndIndent = 5;

// Forms that hold a year view find its class from the unit's start-up on.
// The view's span parameters are not found by name: the control's class of
// the same name is.
struct TPlannerYearViewUnit {
  TPlannerYearViewUnit() { RegisterClasses({TPlannerHorzYearViewVx::StaticClass()}); }
  ~TPlannerYearViewUnit() { UnRegisterClasses({TPlannerHorzYearViewVx::StaticClass()}); }
};
const TPlannerYearViewUnit PlannerYearViewUnit;

}  // namespace

// ---------------------------------------------------------------------------
// Areas and span parameters

TMonthBarAreaVx::TMonthBarAreaVx(TCustomPlannerViewVx* APlannerView) : THoursVertBarAreaVx(APlannerView) {
  InitFont();
}

// Only the year view can measure its month names, so the width comes from there. With another kind
// of planner view the hours bar's own default applies.
Integer TMonthBarAreaVx::DefaultSize() {
  if (auto* Year = dynamic_cast<TPlannerHorzYearViewVx*>(PlannerView())) return Year->GetDefaultMonthBarWidth();
  return THoursVertBarAreaVx::DefaultSize();
}

// The view's font as it is, not enlarged as the hours bar's.
void TMonthBarAreaVx::AssignFontDefaultProps() { TPlannerViewDrawElementVx::AssignFontDefaultProps(); }

TYearViewDataBarAreaVx::TYearViewDataBarAreaVx(TCustomPlannerViewVx* APlannerView)
    : TPlannerViewDrawElementVx(APlannerView) {
  InitFont();
}

void TYearViewDataBarAreaVx::SetMinCellHeight(Integer Value) {
  if (FMinCellHeight == Value) return;
  FMinCellHeight = Value;
  NotifyChanges();
}

void TYearViewDataBarAreaVx::SetMinCellWidth(Integer Value) {
  if (FMinCellWidth == Value) return;
  FMinCellWidth = Value;
  NotifyChanges();
}

// 40 pixels at scale 1, rounded after scaling: a scale factor of 1.25 gives 50.
Integer TYearViewDataBarAreaVx::DefaultMinCellHeight() {
  return static_cast<Integer>(std::lround(PlannerView()->ScaleFactor() * 40));
}

Integer TYearViewDataBarAreaVx::DefaultMinCellWidth() {
  return static_cast<Integer>(std::lround(PlannerView()->ScaleFactor() * 40));
}

// Starts from the view's font and takes four fifths of its size in whole numbers, so 10 becomes 8
// and 9 becomes 7. The base call has to come first, or an already reduced size would be reduced
// again.
void TYearViewDataBarAreaVx::AssignFontDefaultProps() {
  TPlannerViewDrawElementVx::AssignFontDefaultProps();
  Font()->SetSize(Font()->Size() * 4 / 5);
}

namespace PlannerYearViewVx {

// Copies the one setting through its setter, so the owning view hears of a real change. A source
// of another class goes to the base.
void TPlannerControlTimeSpanParamsVx::Assign(TPersistent* Source) {
  if (auto* From = dynamic_cast<TPlannerControlTimeSpanParamsVx*>(Source)) {
    SetMinHeight(From->MinHeight());
    return;
  }
  TPersistent::Assign(Source);
}

// An unchanged value returns early and causes no new layout. The view pointer may be null, and
// then the value is just kept.
void TPlannerControlTimeSpanParamsVx::SetMinHeight(Integer Value) {
  if (FMinHeight == Value) return;
  FMinHeight = Value;
  if (FPlannerView) FPlannerView->TimeSpanParamsChagned();
}

}  // namespace PlannerYearViewVx

// ---------------------------------------------------------------------------
// Construction

TPlannerHorzYearViewVx::TPlannerHorzYearViewVx(TComponent* AOwner)
    : TCustomPlannerViewVx(AOwner),
      FMonthColArea(std::make_unique<TMonthBarAreaVx>(this)),
      FDataBarArea(std::make_unique<TYearViewDataBarAreaVx>(this)),
      FTimeSpanParams(std::make_unique<TTimeSpanParams>(this)) {
  // One fixed column and one fixed row until BuildYearGridMode works out the real offsets from the
  // visible areas.
  FDataColsOffset = 1;
  FDataRowsOffset = 1;
  // Both bars start hidden. SizeDayColumns and SizeMonthRows turn them on when the cells would
  // fall below their minimum size.
  HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  VertScrollBar()->SetVisibleMode(sbNeverShowVx);
}

TPlannerHorzYearViewVx::~TPlannerHorzYearViewVx() { FSortedSpans.clear(); }

// Copies the settings into the area this view owns and does not take over Value. Null and the
// view's own area are ignored.
void TPlannerHorzYearViewVx::SetDataBarsArea(TYearViewDataBarAreaVx* Value) {
  if (Value && Value != FDataBarArea.get()) {
    FDataBarArea->SetColor(Value->Color());
    // A font that was not set explicitly is not copied. Clearing the flag instead lets this area
    // follow its own view's default font.
    if (Value->FontStored())
      FDataBarArea->SetFont(Value->Font());
    else
      FDataBarArea->SetFontStored(false);
    FDataBarArea->SetMinCellHeight(Value->MinCellHeight());
    FDataBarArea->SetMinCellWidth(Value->MinCellWidth());
  }
}

// Works like SetDataBarsArea: values are copied, the object stays with its owner. Font and
// visibility are copied only when they were set explicitly in the source; otherwise the flags are
// cleared here too.
void TPlannerHorzYearViewVx::SetMonthColArea(TMonthBarAreaVx* Value) {
  TMonthBarAreaVx* Area = FMonthColArea.get();
  if (!Value || Value == Area) return;
  Area->SetColor(Value->Color());
  Area->SetSize(Value->Size());
  if (Value->FontStored())
    Area->SetFont(Value->Font());
  else
    Area->SetFontStored(false);
  if (Value->VisibleStored())
    Area->SetVisible(Value->Visible());
  else
    Area->SetVisibleStored(false);
}

void TPlannerHorzYearViewVx::SetTimeSpanParams(TTimeSpanParams* Value) {
  if (Value && Value != FTimeSpanParams.get()) FTimeSpanParams->Assign(Value);
}

// MinHeight changes the lane heights, so the boxes have to be placed again, which happens as part
// of a new layout.
void TPlannerHorzYearViewVx::TimeSpanParamsChagned() { GridLayoutChanged(); }

TDayNameAreaVx* TPlannerHorzYearViewVx::CreateDayNameArea() { return new TDayNameVertAreaVx(this); }
// The hours bar is never shown: the month column stands in its place.
THoursBarAreaVx* TPlannerHorzYearViewVx::CreateHoursBarArea() { return new THoursVertBarAreaVx(this); }
TResourceCaptionAreaVx* TPlannerHorzYearViewVx::CreateResourceCaptionArea() {
  return new TResourceVertCaptionAreaVx(this);
}

// ---------------------------------------------------------------------------
// Measures

bool TPlannerHorzYearViewVx::CalcShowKeekNoCaption(Integer ALimit) { return WeekCaptionFitsVx(this, ALimit); }

Integer TPlannerHorzYearViewVx::WeekNoColWidth() {
  if (!HandleAllocated() || !FMonthColArea) return 0;
  return GetFontTextHeight(Canvas(), FMonthColArea->Font(), false) + 10;
}

// Measures the twelve month names in the column's font and adds two spaces of padding, with 10
// pixels as the lower limit. The canvas needs a window handle, so before there is one the limit
// itself is returned.
Integer TPlannerHorzYearViewVx::GetDefaultMonthBarWidth() {
  if (!HandleAllocated() || !FMonthColArea) return 10;
  TCanvas* C = Canvas();
  // The shared canvas may still hold another font from earlier drawing, so the column's font is
  // set before measuring.
  C->Font()->Assign(FMonthColArea->Font());
  Integer Widest = 0;
  for (Integer M = 1; M <= MonthsInYear; ++M)
    Widest = std::max(Widest, C->TextWidth(FormatDateTime("mmmm", EncodeDate(2001, static_cast<Word>(M), 1))));
  return std::max<Integer>(10, C->TextWidth("  ") + Widest);
}

// Fills the height of the day number strip and of one item line.
// SetDisplayPosesSpanItemsForResource uses both, so this has to run before the boxes are placed.
void TPlannerHorzYearViewVx::UpdateLineHeights() {
  DayCellLineHeightsVx(this, FDataDayNumAreaHeight, FDefaultLineHeight);
}

// ---------------------------------------------------------------------------
// Cells

const TPlannerHorzYearViewVx::TMonthTable& TPlannerHorzYearViewVx::Months() {
  // The table is kept until the shown year or the first day of the week changes, as both decide
  // where a month begins in the grid.
  if (FMonths.Year == FStartDate && FMonths.WeekStart == FirstWeekDayNum()) return FMonths;
  const Word Year = YearOf(FStartDate);
  for (Integer M = 0; M < MonthsInYear; ++M) {
    FMonths.Start[M] = EncodeDate(Year, static_cast<Word>(M + 1), 1);
    // The first column is the distance from the start of the week to the 1st. With weeks from
    // Monday, 1 January 2024 is a Monday and gives 0, while 1 February 2024 is a Thursday and
    // gives 3.
    FMonths.FirstCol[M] = PlannerDaysFromVx(PlannerStartOfTheWeek(FMonths.Start[M]), FMonths.Start[M]);
  }
  // A thirteenth entry, the next 1 January, closes December, so month M can be read as Start[M] up
  // to but not including Start[M + 1].
  FMonths.Start[MonthsInYear] = EncodeDate(static_cast<Word>(Year + 1), 1, 1);
  // The keys are written after the rows are filled, so a table that matches its keys is complete.
  FMonths.Year = FStartDate;
  FMonths.WeekStart = FirstWeekDayNum();
  return FMonths;
}

Integer TPlannerHorzYearViewVx::MonthOfRow(Integer ARow) const {
  // The rows above the data stand over January.
  if (ARow < FDataRowsOffset) return 0;
  // With two header rows, row 2 gives 0 for January, row 13 gives 11 for December, row 14 gives 12
  // and so -1 for the spacer, and row 15 is January of the next block.
  const Integer M = (ARow - FDataRowsOffset) % RowsPerResource;
  return M == MonthsInYear ? -1 : M;
}

// Without a data source or resources there is a single block of twelve rows and hence no spacer to
// find.
bool TPlannerHorzYearViewVx::IsInterResourceCell(Integer, Integer ARow) {
  if (ARow < FDataRowsOffset || !PlannerDataSource() || ResourcesCount() == 0) return false;
  return (ARow - FDataRowsOffset) % RowsPerResource == MonthsInYear;
}

TPlannerResourceVx* TPlannerHorzYearViewVx::GetResourceAtCell(Integer, Integer ARow) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (ARow < FDataRowsOffset || !Source || ResourcesCount() == 0) return nullptr;
  // A spacer row yields the resource above it here, since 12 / 13 is 0. CheckDrawCellBorder counts
  // it to the one below instead.
  const Integer Index = (ARow - FDataRowsOffset) / RowsPerResource;
  // The block for unassigned items comes after the last resource, so its index is out of range and
  // the answer is null.
  return Index < ResourcesCount() ? Source->Resources()->Items(Index) : nullptr;
}

// Gives the block number, or -1 for header rows and spacers. Unlike GetResourceAtCell it also
// numbers the block that has no resource.
Integer TPlannerHorzYearViewVx::GetResourceViewAtCell(Integer ACol, Integer ARow) {
  if (ARow < FDataRowsOffset || IsInterResourceCell(ACol, ARow)) return -1;
  return (ARow - FDataRowsOffset) / RowsPerResource;
}

TDateTime TPlannerHorzYearViewVx::CellToDateTime(Integer ACol, Integer ARow) {
  // Cells without a date return 1 as a filler value, so callers have to check the cell kind rather
  // than trust the result.
  if (ACol < FDataColsOffset || IsInterResourceCell(ACol, ARow)) return 1;
  const Integer Month = std::max<Integer>(MonthOfRow(ARow), 0);
  // Goes back from the 1st to the date of the row's first column, then forward by columns. In
  // February 2024 with weeks from Monday, the first data column is 1 February minus 3, or 29
  // January. Filler cells thus return days of a neighbouring month, which CellIsDateRelevant tells
  // apart.
  return MonthStart(Month) - MonthStartCol(Month) + (ACol - FDataColsOffset);
}

// True for a cell whose day lies in the month of its row. Header rows count as January, because
// MonthOfRow does so.
bool TPlannerHorzYearViewVx::CellIsDateRelevant(Integer ACol, Integer ARow) {
  if (ACol < FDataColsOffset || IsInterResourceCell(ACol, ARow)) return false;
  const Integer Month = std::max<Integer>(MonthOfRow(ARow), 0);
  const Integer Day = ACol - FDataColsOffset - MonthStartCol(Month);
  // The month's length is the gap between two month starts, which covers leap years. The last day
  // used lies at most at offset 6 + 30 = 36, so the last of the 38 columns is a filler in all
  // months.
  return Day >= 0 && Day < static_cast<Integer>(MonthStart(Month + 1) - MonthStart(Month));
}

// ADataRow counts from the first month row, not from the top of the grid, so 13 means January of
// the second block. The start column is counted without the fixed columns.
void TPlannerHorzYearViewVx::GetRelevantColsForRow(Integer ADataRow, Integer& AStartDataCol, Integer& AColCount) {
  const Integer Month = ADataRow % RowsPerResource;
  AStartDataCol = MonthStartCol(Month);
  AColCount = PlannerDaysFromVx(MonthStart(Month), MonthStart(Month + 1));
}

// Sorts a cell by its place: data rows first, split at the fixed columns, then the header rows.
// Spacer rows are one kind across their full width. The local position is relative to the area and
// is 0, 0 for data cells.
void TPlannerHorzYearViewVx::GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType,
                                         Integer& LocalCol, Integer& LocalRow) {
  if (ARow >= FDataRowsOffset) {
    const bool Spacer = IsInterResourceCell(ACol, ARow);
    if (ACol < FDataColsOffset) {
      // FResourceAxisPos is -1 while the captions are hidden, so no column matches it and the
      // fixed column is taken as the month column.
      CellType = Spacer ? pctInterResourceSpaceVx
                        : (ACol == FResourceAxisPos ? pctResourceCaptionCellVx : pctMonthNameCellVx);
      LocalCol = ACol;
      LocalRow = ARow - FDataRowsOffset;
    } else {
      CellType = Spacer ? pctInterResourceSpaceVx : pctDataCellVx;
      LocalCol = 0;
      LocalRow = 0;
    }
    return;
  }
  LocalRow = ARow;
  if (ACol < FDataColsOffset) {
    CellType = pctTopLeftCellVx;
    LocalCol = ACol;
  } else {
    // The top grid line above the day names is a line, not a day-name cell.
    CellType = ARow < TopGridLineCount() ? pctTopGridLineCellVx : pctDayNameCellVx;
    LocalCol = ACol - FixedColCount();
  }
}

void TPlannerHorzYearViewVx::GetWeekDayNamesParams(Integer ACol, Integer, Integer& DayNum, String& DayName) {
  // With weeks from Monday the first day is 2. Data column 6 gives 6 + 2 = 8, which wraps to 1 for
  // Sunday, and the index below is then (1 + 5) % 7 = 6, the seventh name from Monday.
  DayNum = (ACol - FDataColsOffset) % 7 + FirstWeekDayNum();
  while (DayNum > 7) DayNum -= 7;
  // Day number 1 = Sunday; the locale's names start on Monday.
  const LCTYPE Index = static_cast<LCTYPE>((DayNum + 5) % 7);
  switch (DayNameFormat()) {
    case dnfLongFormatVx: DayName = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1 + Index); break;
    case dnfShortFormatVx: DayName = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1 + Index); break;
    case dnfNonVx: DayName.clear(); break;
  }
}

// ---------------------------------------------------------------------------
// Layout

void TPlannerHorzYearViewVx::GridLayoutChanged() {
  // Skipped while loading or inactive. Otherwise the default fonts are renewed before the base's
  // layout, since the month column and the cells are measured with them.
  if (!IsLoading() && ActiveMode()) {
    if (FDataBarArea) FDataBarArea->RefreshDefaultFont();
    if (FMonthColArea) FMonthColArea->RefreshDefaultFont();
  }
  TCustomPlannerViewVx::GridLayoutChanged();
}

void TPlannerHorzYearViewVx::CMFontChanged(TMessage& Message) {
  // Before the base's new layout, so that the month column is measured in the new font.
  if (FDataBarArea) FDataBarArea->RefreshDefaultFont();
  if (FMonthColArea) FMonthColArea->RefreshDefaultFont();
  TCustomPlannerViewVx::CMFontChanged(Message);
}

// The order matters: line heights and cell sizes are inputs to the boxes, and the controls are
// realigned when the boxes are final.
void TPlannerHorzYearViewVx::BuildGridData() {
  TCustomPlannerViewVx::BuildGridData();
  // A new layout (an area shown or hidden, a font or MinHeight changed)
  // places the boxes again: they follow the cells.
  UpdateLineHeights();
  BuildYearGridMode();
  SetDisplayPosesSpanItems();
  RealignGridControls();
}

void TPlannerHorzYearViewVx::BuildYearGridMode() {
  // Cells keep their state from the last layout, merges included, and the offsets may be about to
  // move, so they are cleared first.
  for (Integer C = 0; C < ArrayColCount(); ++C)
    for (Integer R = 0; R < ArrayRowCount(); ++R) GetCell(C, R)->Clear();
  FHoursBarIndex = -1;
  if (!FMonthColArea || !FDataBarArea) return;

  TResourceCaptionAreaVx* Captions = ResourceCaptionArea();
  // The fixed columns are counted from the left: captions at 0 when visible, then the month
  // column. With both shown the positions are 0 and 1 and the data starts at column 2; a hidden
  // area gets -1 and takes no column.
  FResourceAxisPos = Captions && Captions->Visible() ? 0 : -1;
  FDataColsOffset = FResourceAxisPos + 1;
  FDataRowsOffset = TopGridLineCount();
  TDayNameAreaVx* DayNames = TCustomPlannerViewVx::DayNameArea();
  // The day names take the row after the top grid lines and push the data rows down by one.
  FDayNameBarPos = DayNames && DayNames->Visible() ? FDataRowsOffset++ : -1;
  FMonthColIndex = FMonthColArea->Visible() ? FDataColsOffset++ : -1;
  FBarsPerRes = RowsPerResource;
  // At least one block is kept, so the year shows without resources too. Unassigned items add one
  // more block at the end.
  const Integer Blocks = std::max<Integer>(1, ResourcesCount() + (ShowUnassignedResource() ? 1 : 0));

  // The fixed counts first: the grid size counts the scrolling cells after them.
  SetFixedColCount(FDataColsOffset);
  SetFixedRowCount(FDataRowsOffset);
  // The last block has no spacer after it, hence the minus 1: two blocks give 13 * 2 - 1 = 25 rows
  // below the header.
  SetGridSize(FDataColsOffset + DayColCount, FDataRowsOffset + RowsPerResource * Blocks - 1);

  if (HandleAllocated()) {
    if (TopGridLineCount() > 0) SetRowHeights(TopGridLineCount() - 1, 1);
    if (FDayNameBarPos >= 0) SetRowHeights(FDayNameBarPos, DayNames->GetActualSize());
  }
  Integer FixedWidth = 0;
  if (FResourceAxisPos >= 0) {
    SetColWidths(FResourceAxisPos, ResourceColWidth);
    FixedWidth += ResourceColWidth;
  }
  if (FMonthColIndex >= 0) {
    const Integer Width = FMonthColArea->GetActualSize();
    SetColWidths(FMonthColIndex, Width);
    FixedWidth += Width;
    const Integer FixedHeight = VertAxis()->FixedBoundary() - VertAxis()->GridClientStart();
    FShowMonthNoCaption = CalcShowKeekNoCaption((GridClientHeight() - FixedHeight) / 6);
  }
  // Columns take the width the vertical scroll bar leaves and rows the
  // height the horizontal one leaves: once a bar came or went, size again.
  for (Integer Pass = 0; Pass < 2; ++Pass) {
    // The two sizing calls may change these modes, so they are noted first. Equal modes afterwards
    // mean the sizes already fit, and the loop stops after two passes at the latest, so the bars
    // cannot switch back and forth forever.
    const TScrollBarVisibleModeVx Horz = HorzScrollBar()->VisibleMode(), Vert = VertScrollBar()->VisibleMode();
    SizeDayColumns(FixedWidth);
    SizeMonthRows(Blocks);
    UpdateBoundaries();
    if (HorzScrollBar()->VisibleMode() == Horz && VertScrollBar()->VisibleMode() == Vert) break;
  }

  // The last two arguments count the cells added to the first one, so the top left corner becomes
  // a single cell.
  if (FDataColsOffset > 0 && FDataRowsOffset > 0) MergeCells(0, 0, FDataColsOffset - 1, FDataRowsOffset - 1);
  // Adds the eleven rows below January to a block's caption cell, which then spans the twelve
  // months and leaves the spacer out.
  if (FResourceAxisPos >= 0)
    for (Integer B = 0; B < Blocks; ++B)
      MergeCells(FResourceAxisPos, FDataRowsOffset + RowsPerResource * B, 0, MonthsInYear - 1);
}

// Shares the width among the day columns, or gives them the minimum width and a scroll bar when
// the share is too small. With a minimum of 40, 1560 pixels give 41 each and the 2 left over make
// the first two columns 42, while 1500 pixels give 39 and so scroll.
void TPlannerHorzYearViewVx::SizeDayColumns(Integer FixedWidth) {
  const Integer Available = GridClientWidth() - FixedWidth;
  const Integer Width = Available / DayColCount;
  const Integer Min = FDataBarArea->GetActualMinCellWidth();
  const bool Scrolls = Width < Min;
  HorzScrollBar()->SetVisibleMode(Scrolls ? sbAutoShowVx : sbNeverShowVx);
  // The remainder pixels go to the leftmost day columns.
  const Integer Wider = Scrolls ? 0 : Available % DayColCount;
  for (Integer C = 0; C < DayColCount; ++C)
    SetColWidths(FDataColsOffset + C, Scrolls ? Min : Width + (C < Wider ? 1 : 0));
}

// Does for the rows what SizeDayColumns does for the columns, after the header and the spacers are
// taken off. Two blocks in 1000 pixels leave 997 for 24 rows: 41 each, with 13 left over for the
// first 13 month rows.
void TPlannerHorzYearViewVx::SizeMonthRows(Integer Blocks) {
  // A horizontal scroll bar that the columns just made necessary takes its height first.
  UpdateBoundaries();
  const Integer FixedHeight = VertAxis()->FixedBoundary() - VertAxis()->GridClientStart();
  const Integer Available = GridClientHeight() - FixedHeight - SpacerHeight * (Blocks - 1);
  const Integer MonthRows = MonthsInYear * Blocks;
  const Integer Height = Available / MonthRows;
  const Integer Min = FDataBarArea->GetActualMinCellHeight();
  const bool Scrolls = Height < Min;
  VertScrollBar()->SetVisibleMode(Scrolls ? sbAutoShowVx : sbNeverShowVx);
  Integer Wider = Scrolls ? 0 : Available % MonthRows;
  for (Integer R = FDataRowsOffset; R < RowCount(); ++R) {
    // Spacers keep their fixed height and use up none of the left-over pixels.
    if (MonthOfRow(R) < 0) {
      SetRowHeights(R, SpacerHeight);
    } else {
      SetRowHeights(R, Scrolls ? Min : Height + (Wider > 0 ? 1 : 0));
      --Wider;
    }
  }
}

// Gives each resource block the height of the rows above it, counted from the first data row. Row
// and Offset carry on from one block to the next, so the heights are summed in one walk.
void TPlannerHorzYearViewVx::SetResOffsets() {
  Integer Offset = 0, Row = FDataRowsOffset;
  for (size_t I = 0; I < FResourcesView.size(); ++I) {
    const Integer FirstRow = FDataRowsOffset + static_cast<Integer>(I) * RowsPerResource;
    // The resource list can hold more blocks than the current grid has rows for; those keep their
    // old values.
    if (FirstRow >= RowCount()) break;
    for (; Row < FirstRow; ++Row) Offset += RowHeights(Row);
    FResourcesView[I].GridOffset = Offset;
    FResourcesView[I].GridStartAxisBar = static_cast<Integer>(I) * RowsPerResource;
  }
}

void TPlannerHorzYearViewVx::Resize() {
  TCustomPlannerViewVx::Resize();
  // The boxes are stored in pixels, so new cell sizes call for new boxes. Without a window handle
  // there is nothing to measure with.
  if (HandleAllocated() && ActiveMode()) {
    UpdateLineHeights();
    SetDisplayPosesSpanItems();
  }
  ResetDayNameFormat(2.0, 1.0);
}

// ---------------------------------------------------------------------------
// Period

TDateTime TPlannerHorzYearViewVx::AdjustDate(TDateTime ATime) { return EncodeDate(YearOf(ATime), 1, 1); }

void TPlannerHorzYearViewVx::GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) {
  AStartDate = FStartDate;
  // The end is the next 1 January, a midnight that no longer belongs to the shown year.
  AEndDate = IncMonth(FStartDate, MonthsInYear);
}

TDateTime TPlannerHorzYearViewVx::NextDate() { return EncodeDate(static_cast<Word>(YearOf(FStartDate) + 1), 1, 1); }
TDateTime TPlannerHorzYearViewVx::PriorDate() { return EncodeDate(static_cast<Word>(YearOf(FStartDate) - 1), 1, 1); }
// Moves by whole years from ATime itself, without going to 1 January; a negative count goes back.
TDateTime TPlannerHorzYearViewVx::AppendPeriod(TDateTime ATime, Integer Periods) {
  return IncMonth(ATime, MonthsInYear * Periods);
}

String TPlannerHorzYearViewVx::GetPeriodCaption() { return FormatDateTime("yyyy", FStartDate); }

bool TPlannerHorzYearViewVx::NewItemParams(TDateTime& StartTime, TDateTime& EndTime,
                                           TPlannerResourceVx*& Resource) {
  // The focused cell's day is offered as midnight to 00:30, together with whatever range is
  // selected.
  const TDateTime Day = CellToDateTime(Col(), Row());
  return NewItemParamsFromSelection(Day, NormalizeDateTime(Day + EncodeTime(0, 30, 0, 0)), StartTime, EndTime,
                                    Resource);
}

// ---------------------------------------------------------------------------
// Span items

void TPlannerHorzYearViewVx::ClearSpanItems() {
  TCustomPlannerViewVx::ClearSpanItems();
  FSortedSpans.clear();
}

void TPlannerHorzYearViewVx::ReadPlanItem(TPlannerDataItemVx* PlanItem) {
  const TDateTime Start = PlanItem->StartTime(), End = PlanItem->EndTime();
  const TMonthTable& Table = Months();
  // From the month the item starts in (or January) to the one it ends in.
  Integer M = static_cast<Integer>(std::upper_bound(Table.Start, Table.Start + MonthsInYear + 1, Start) - Table.Start) - 1;
  for (M = std::max<Integer>(M, 0); M < MonthsInYear; ++M) {
    const TDateTime From = Table.Start[M], To = Table.Start[M + 1];
    if (Start >= To) continue;
    // An item of no length meets the month it starts in, even at midnight.
    if (End <= From && Start < From) break;
    AddDayPieceVx(this, PlanItem, From, To);
  }
}

// The start date is always a midnight (1 January).
Integer TPlannerHorzYearViewVx::TimeToGridLineRolPos(TDateTime ATime) {
  // Day number within the year: 1 January is 0 and 1 February is 31, whatever the time of day.
  // Rounding guards against a fraction left by floating point.
  return static_cast<Integer>(std::lround(DateOf(ATime) - FStartDate));
}

// The stop position is the day after the last one touched. From 10 January 09:00 to 12 January
// 00:00 gives 9 and 11; an end at 08:00 on the 12th gives 12, because that day is then used too.
void TPlannerHorzYearViewVx::CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos,
                                             Integer& AStopPos) {
  AStartPos = TimeToGridLineRolPos(AStartTime);
  const TDateTime EndDay = DateOf(AEndTime);
  AStopPos = static_cast<Integer>(std::lround(EndDay - FStartDate)) + (AEndTime == EndDay ? 0 : 1);
}

void TPlannerHorzYearViewVx::InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) {
  Integer StartPos = 0, StopPos = 0;
  CalcPosByPeriod(SpanItem->StartTime(), SpanItem->EndTime(), StartPos, StopPos);
  SpanItem->SetStartGridRollPos(StartPos);
  SpanItem->SetStopGridRolPosl(StopPos);
  SpanItem->SetGridColNum(0);
  // Sizing is allowed per piece once the boxes are placed.
  SpanItem->SetAllowedInteractiveChanges(TSpanInteractiveChanges{sichSpanMovingVx});
  SpanItem->SetTimeOrientation(toHorizontalVx);
}

// Keeps the sorted order for the lane placing and the box layout, which both walk this list.
void TPlannerHorzYearViewVx::SortPlanItems() { FSortedSpans = SortDayPiecesVx(this); }

void TPlannerHorzYearViewVx::SetGroupPosesSpanItems(TPlannerResourceVx* Resource) {
  // The lanes under the day numbers are the overlap columns of the days.
  PlaceDayPiecesInLanesVx(FSortedSpans, Resource, ResourcesCount() == 0);
}

// The block offsets are renewed before the boxes, as row heights may have changed since the last
// call.
void TPlannerHorzYearViewVx::SetDisplayPosesSpanItems() {
  SetResOffsets();
  ForEachResourceBlockVx(this, [this](TPlannerResourceVx* Resource, Integer Index) {
    SetDisplayPosesSpanItemsForResource(Resource, Index);
  });
}

void TPlannerHorzYearViewVx::SetDisplayPosesSpanItemsForResource(TPlannerResourceVx* Resource,
                                                                 Integer ResourceIndex) {
  const Integer FirstRow = FDataRowsOffset + RowsPerResource * std::max<Integer>(ResourceIndex, 0);
  // False while the grid does not yet have the columns and rows of this block. Widths and heights
  // are then not read, and the boxes are emptied further down.
  const bool Laid = FDataColsOffset + DayColCount <= ColCount() && FirstRow + MonthsInYear <= RowCount();
  // The edges of the day columns and of the resource's month rows in the
  // scrolling area, the days of the month starts from StartDate and the
  // column of each month's first day.
  Integer ColEdge[DayColCount + 1] = {}, RowTop[MonthsInYear] = {}, RowBottom[MonthsInYear] = {};
  Integer MonthDay[MonthsInYear + 1] = {}, FirstCol[MonthsInYear] = {};
  if (Laid) {
    // Running sums, so column C reaches from ColEdge[C] to ColEdge[C + 1], with 0 at the first
    // data column.
    for (Integer C = 0; C < DayColCount; ++C) ColEdge[C + 1] = ColEdge[C] + ColWidths(FDataColsOffset + C);
    Integer Y = 0;
    // The rows above this block are added up, spacers included, so the tops count from the first
    // data row.
    for (Integer R = FDataRowsOffset; R < FirstRow; ++R) Y += RowHeights(R);
    for (Integer M = 0; M < MonthsInYear; ++M) {
      RowTop[M] = Y;
      Y += RowHeights(FirstRow + M);
      RowBottom[M] = Y;
    }
  }
  for (Integer M = 0; M <= MonthsInYear; ++M) MonthDay[M] = PlannerDaysFromVx(FStartDate, MonthStart(M));
  for (Integer M = 0; M < MonthsInYear; ++M) FirstCol[M] = MonthStartCol(M);
  const TDateTime YearEnd = MonthStart(MonthsInYear);
  const bool All = ResourcesCount() == 0;
  // Turns a day number into a month: day 31 is 1 February and gives 1. Days before the year give
  // -1 and days from its end on give 12, which the callers check.
  const auto MonthOfDay = [&MonthDay](Integer Day) {
    return static_cast<Integer>(std::upper_bound(MonthDay, MonthDay + MonthsInYear + 1, Day) - MonthDay) - 1;
  };

  // The highest lane of every month row decides the lane height there.
  Integer HighestLane[MonthsInYear];
  std::fill(std::begin(HighestLane), std::end(HighestLane), -1);
  for (TTimeSpanDisplayItemVx* Span : FSortedSpans) {
    if (!All && Span->PlanItem()->Resource() != Resource) continue;
    // Pieces are cut at month ends, so the first day is enough to name the row of the whole piece.
    const Integer M = MonthOfDay(Span->StartGridRollPos());
    if (M >= 0 && M < MonthsInYear) HighestLane[M] = std::max(HighestLane[M], Span->InCellFromCol());
  }
  Integer LaneHeight[MonthsInYear];
  const Integer MinHeight = FTimeSpanParams->MinHeight();
  for (Integer M = 0; M < MonthsInYear; ++M) {
    LaneHeight[M] = FDefaultLineHeight;
    // Lanes shrink only with a MinHeight set and at least two lanes in the row; otherwise the
    // normal line height stays.
    if (MinHeight > 0 && HighestLane[M] > 0) {
      // A row of 60 pixels with 16 for the day numbers and three lanes gives 44 / 3 = 14. With a
      // line height of 16 the lanes become 14 high, or 15 if MinHeight is 15.
      const Integer Fit = (RowBottom[M] - RowTop[M] - FDataDayNumAreaHeight) / (HighestLane[M] + 1);
      if (Fit <= FDefaultLineHeight) LaneHeight[M] = std::max(Fit, MinHeight);
    }
  }

  for (TTimeSpanDisplayItemVx* Span : FSortedSpans) {
    TPlannerDataItemVx* Item = Span->PlanItem();
    if (!All && Item->Resource() != Resource) continue;
    const Integer Day = Span->StartGridRollPos();
    const Integer M = MonthOfDay(Day);
    if (!Laid || M < 0 || M >= MonthsInYear) {
      // An empty rectangle replaces the old box, which would otherwise stay at a place that no
      // longer fits the grid.
      Span->SetBoundRect(TRect());
      continue;
    }
    // For 10 February 2024 with weeks from Monday: first column 3, day number 40, month start 31,
    // so column 3 + 40 - 31 = 12.
    const Integer C = FirstCol[M] + Day - MonthDay[M];
    TSpanInteractiveChanges Changes{sichSpanMovingVx};
    // True when the item really starts in this piece. Of an item from 20 January to 10 March, the
    // January piece can be sized at the left, the March piece at the right, and the February piece
    // at neither end.
    const bool HoldsStart = Item->StartTime() >= Span->StartTime();
    // The mark for an earlier start is kept for the piece on 1 January, so items that merely cross
    // a month within the year do not get it.
    Span->SetDrawBackOutInfo(!HoldsStart && Item->StartTime() < FStartDate && Day == 0);
    if (HoldsStart) Changes.Include(sichSpanLeftSizingVx);
    const bool HoldsEnd = Item->EndTime() <= MonthStart(M + 1);
    Span->SetDrawForwardOutInfo(!HoldsEnd && Item->EndTime() > YearEnd && Span->EndTime() >= YearEnd);
    if (HoldsEnd) Changes.Include(sichSpanRightSizingVx);
    Span->SetAllowedInteractiveChanges(Changes);
    // An item without length has equal start and stop positions and still gets one day's width.
    // The upper limit keeps C + Days within ColEdge.
    const Integer Days = std::clamp<Integer>(Span->StopGridRolPosl() - Day, 1, DayColCount - C);
    // A real start or end is drawn in from the cell edge, while a cut end runs up to it and so
    // looks continued in the next row.
    TRect Rect(ColEdge[C] + (HoldsStart ? BoxEndIndent : 0), 0, ColEdge[C + Days] - (HoldsEnd ? BoxEndIndent : 0), 0);
    // Lane 0 starts right below the day number strip, and the lanes follow without a gap.
    Rect.Top = RowTop[M] + FDataDayNumAreaHeight + Span->InCellFromCol() * LaneHeight[M];
    Rect.Bottom = Rect.Top + LaneHeight[M];
    // A lane that does not fit into its month row is not shown at all.
    Span->SetBoundRect(Rect.Bottom > RowBottom[M] ? TRect() : Rect);
  }
}

// ---------------------------------------------------------------------------
// Dragging

void TPlannerHorzYearViewVx::InitSpanItemMoving(TTimeSpanDisplayItemVx* SpanItem, const TPoint& MousePos) {
  // Keeps how many days into the item the mouse took hold of it. UpdateDummySpanItemSize passes
  // this on with later mouse positions, so the item does not jump to start under the mouse.
  FMovingDaysShift = DaysShiftUnderMouse(SpanItem, MousePos);
}

void TPlannerHorzYearViewVx::UpdateDummySpanItemSize(const TPoint& MousePos) {
  // Only a day of its month names a day: the grey fillers show none.
  UpdateDummySpanItemByDays(MousePos, FMovingDaysShift,
                            [this](const TGridCoord& Cell) { return CellIsDateRelevant(Cell.X, Cell.Y); });
}

// ---------------------------------------------------------------------------
// Mouse

void TPlannerHorzYearViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                            const TRect& ACellRect, const TPoint& GridMousePos,
                                            const TPoint& CellMousePos) {
  TCustomPlannerViewVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // Covers the fixed columns beside the data rows, the resource captions as well as the month
  // names. Clicks in the header are left out.
  if (Cell.X >= 0 && Cell.X < FDataColsOffset && Cell.Y >= FDataRowsOffset)
    WeekNoCellClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}

bool TPlannerHorzYearViewVx::SelectCell(Integer ACol, Integer ARow) {
  // A spacer row stands for no day, so the selection cannot land on it.
  return !IsInterResourceCell(ACol, ARow) && TCustomPlannerViewVx::SelectCell(ACol, ARow);
}

void TPlannerHorzYearViewVx::WeekNoCellClick(const TGridCoord&, TMouseButton, TShiftState, const TRect&,
                                             const TPoint&, const TPoint&) {}

// ---------------------------------------------------------------------------
// Painting

void TPlannerHorzYearViewVx::GetDataCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                                   TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetArgsFont(DrawArgs, FDataBarArea->Font());
  DrawArgs->Resource = GetResourceAtCell(ACol, ARow);
  // Either flag marks the cell that holds the focus. It takes the selection colours on a filler
  // too, so the focus stays visible there.
  const bool Current = State.Contains(gdFocused) || State.Contains(gdCurrent);
  if (!CellIsDateRelevant(ACol, ARow)) {
    // A grey filler: no day of its row's month.
    DrawArgs->BackColor = clBtnFace;
    if (Current) {
      SetCellCanvasParams(ACol, ARow, TRect(), State);
      DrawArgs->BackColor = Canvas()->Brush()->Color();
      DrawArgs->FontColor = Canvas()->Font()->Color();
    }
    DrawArgs->TodayDate = sbFalseVx;
    DrawArgs->Text.clear();
    // The empty value tells DrawDataCell that there is no day here, so it draws no week-end line.
    DrawArgs->Value = Variant();
    return;
  }
  const TDateTime Day = CellToDateTime(ACol, ARow);
  DrawArgs->Text = FormatDateTime("D", Day);
  const TPlannerViewSelectedRangeVx* Range = SelectedRange();
  // The range is compared by day and without its end: a selection from 5 March 10:00 to 6 March
  // 00:00 marks the 5th and not the 6th. An empty range marks nothing, and the resource has to
  // match so that other blocks stay unmarked.
  if (Range->ToDateTime() > Range->FromDateTime() && Day >= DateOf(Range->FromDateTime()) &&
      Day < Range->ToDateTime() && DrawArgs->Resource == Range->Resource())
    State.Include(gdSelected);
  if (State.Contains(gdSelected) || Current) {
    // Sets the canvas brush and font for this state, from which the colours are then read back.
    SetCellCanvasParams(ACol, ARow, TRect(), State);
    DrawArgs->BackColor = Canvas()->Brush()->Color();
    DrawArgs->FontColor = Canvas()->Font()->Color();
  } else if (IsWorkingDay(Day)) {
    DrawArgs->BackColor = Color();
  } else {
    DrawArgs->BackColor = GetResourceNonworkingTimeBackColor(DrawArgs->Resource, Color(), DrawArgs->FontColor);
  }
  DrawArgs->Value = VarFromDateTime(Day);
  DrawArgs->HorzMargin = 2;
  DrawArgs->VertMargin = 2;
  DrawArgs->Alignment = taRightJustify;
  DrawArgs->Layout = tlTop;
  DrawArgs->WordWrap = false;
}

void TPlannerHorzYearViewVx::DrawDataCell(const TRect& ARect, TGridDrawState State,
                                          TPlannerViewCellDrawArgsVx* DrawArgs) {
  TRect Rect = ARect;
  if (!VarIsNullOrEmpty(DrawArgs->Value)) {
    // The last day of a week closes it with a bright line.
    const TDateTime Next = VarToDateTime(DrawArgs->Value) + 1;
    if (PlannerStartOfTheWeek(Next) == Next) {
      TCanvas* C = Canvas();
      C->Brush()->SetColor(GridLineParams()->GetBrightColor());
      C->FillRect(TRect(Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom));
      // The cell loses the pixel column just painted, so its background does not cover the line.
      Rect.Right -= 1;
    }
  }
  DrawMonthViewDataCell(Rect, State, DrawArgs);
}

void TPlannerHorzYearViewVx::DrawMonthViewDataCell(const TRect& ARect, TGridDrawState State,
                                                   TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawMonthViewDataCell(this, Canvas(), ARect, State, DrawArgs);
}

void TPlannerHorzYearViewVx::GetDayNamesCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                                       TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  TCustomPlannerViewVx::GetDayNamesCellDrawParams(ACol, ARow, State, DrawArgs);
  // The January day below, when it is of its month and ends an ISO week.
  const TDateTime January = CellToDateTime(ACol, FDataRowsOffset);
  // DayOfWeek counts from Sunday as 1, so 2 is a Monday and the cell's day a Sunday, whatever day
  // the view's weeks start on. The flag stays set for DrawDayNamesCell, which has to follow for
  // the same cell.
  FDayNameEndsIsoWeek =
      ACol >= FDataColsOffset && January >= MonthStart(0) && January < MonthStart(1) && DayOfWeek(January + 1) == 2;
}

void TPlannerHorzYearViewVx::DrawDayNamesCell(const TRect& ARect, TGridDrawState State,
                                              TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) {
  TRect Rect = ARect;
  if (FDayNameEndsIsoWeek) {
    TCanvas* C = Canvas();
    C->Brush()->SetColor(GridLineParams()->GetBrightColor());
    C->FillRect(TRect(Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom));
    Rect.Right -= 1;
  }
  TCustomPlannerViewVx::DrawDayNamesCell(Rect, State, DrawArgs);
}

void TPlannerHorzYearViewVx::GetMonthNameCellDrawParams(Integer, Integer ARow, TGridDrawState&,
                                                        TPlannerViewCellDrawArgsVx* DrawArgs) {
  const Integer Month = MonthOfRow(ARow);
  // Header and spacer rows have no month name, so their arguments are left as they came.
  if (ARow < FDataRowsOffset || Month < 0) return;
  SetArgsFont(DrawArgs, FMonthColArea->Font());
  DrawArgs->BackColor = FMonthColArea->GetActualColor();
  DrawArgs->Alignment = taCenter;
  DrawArgs->Layout = tlCenter;
  // The name is formatted from the month's first day and follows the locale, like the names
  // measured in GetDefaultMonthBarWidth.
  DrawArgs->Text = FormatDateTime("mmmm", MonthStart(Month));
  // The month's first day.
  DrawArgs->Value = VarFromDateTime(MonthStart(Month));
}

void TPlannerHorzYearViewVx::DrawMonthNameCell(const TRect& ARect, TGridDrawState State,
                                               TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawYearViewMonthNameCell(this, Canvas(), ARect, State, DrawArgs);
}

void TPlannerHorzYearViewVx::DrawWeekNoCell(const TRect& ARect, TGridDrawState State,
                                            TPlannerViewCellDrawArgsVx* DrawArgs) {
  ActualDrawStyle()->DrawMonthViewWeekNoCell(this, Canvas(), ARect, State, DrawArgs);
}

void TPlannerHorzYearViewVx::GetResourceCaptionCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                                              TPlannerViewCellDrawArgsVx* DrawArgs) {
  TCustomPlannerViewVx::GetResourceCaptionCellDrawParams(ACol, ARow, State, DrawArgs);
  DrawArgs->WordWrap = true;
}

bool TPlannerHorzYearViewVx::IsTodayDataCell(Integer ACol, Integer ARow) {
  // Positions outside the data area answer false, so the today frame test can ask about a cell
  // beyond the grid's edge.
  if (ACol < FDataColsOffset || ACol >= ColCount() || ARow < FDataRowsOffset || ARow >= RowCount()) return false;
  // Fillers carry dates of neighbouring months, so without the first test today could show up in
  // two rows.
  return CellIsDateRelevant(ACol, ARow) && CellToDateTime(ACol, ARow) == Date();
}

// Later rules win over earlier ones: the base's colour, then the resource's line colour, then the
// filler colour, and last the today frame.
void TPlannerHorzYearViewVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                                 bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  TCustomPlannerViewVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  const bool Spacer = IsInterResourceCell(ACol, ARow);
  if (ARow >= FDataRowsOffset && ResourcesCount() > 0) {
    // A spacer row belongs to the resource below it.
    const Integer Index = (ARow - FDataRowsOffset) / RowsPerResource + (Spacer ? 1 : 0);
    TPlannerResourceVx* Resource = Index < ResourcesCount() ? PlannerDataSource()->Resources()->Items(Index) : nullptr;
    // A spacer runs across the grid as one band, without lines between its columns.
    if (Spacer && (BorderType == cbtLeftVx || BorderType == cbtRightVx)) IsDraw = false;
    if (Resource && Resource->DarkLineColor() != clDefault) LineColor = Resource->DarkLineColor();
  }
  // The right line between two fillers takes the fillers' background colour, so they look like one
  // grey area. At the edge to a real day the line keeps its colour.
  if (BorderType == cbtRightVx && !Spacer && ARow >= FDataRowsOffset && ACol >= FDataColsOffset &&
      ACol + 1 < ColCount() && !CellIsDateRelevant(ACol, ARow) && !CellIsDateRelevant(ACol + 1, ARow))
    LineColor = clBtnFace;
  if (HighlightsToday() &&
      IsTodayFrameLineVx(ACol, ARow, BorderType, [this](Integer C, Integer R) { return IsTodayDataCell(C, R); }))
    LineColor = ActualDrawStyle()->GetActlTodayFrameColor();
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(vx::TMonthBarAreaVx) {
  using T = vx::TMonthBarAreaVx;
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  // The font is written to the form only when it was set explicitly; otherwise the area goes on
  // following the view's default font.
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::FontStored);
  Prop("FontStored", &T::FontStored, &T::SetFontStored).Default(false);
  // Visibility has no fixed default to compare with, so VisibleStored alone decides whether it is
  // written.
  Prop("Visible", &T::Visible, &T::SetVisible).NoDefault().Stored(&T::VisibleStored);
  // The flag itself is not written, unlike FontStored.
  Prop("VisibleStored", &T::VisibleStored, &T::SetVisibleStored).Stored(false);
  Prop("Width", &T::Width, &T::SetWidth).Default(0);
}

VX_PUBLISHED(vx::TYearViewDataBarAreaVx) {
  using T = vx::TYearViewDataBarAreaVx;
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::FontStored);
  Prop("FontStored", &T::FontStored, &T::SetFontStored).Default(false);
  Prop("MinCellHeight", &T::MinCellHeight, &T::SetMinCellHeight).Default(0);
  Prop("MinCellWidth", &T::MinCellWidth, &T::SetMinCellWidth).Default(0);
}

VX_PUBLISHED(vx::PlannerYearViewVx::TPlannerControlTimeSpanParamsVx) {
  using T = vx::PlannerYearViewVx::TPlannerControlTimeSpanParamsVx;
  Prop("MinHeight", &T::MinHeight, &T::SetMinHeight).Default(0);
}

VX_PUBLISHED(vx::TPlannerHorzYearViewVx) {
  using namespace vx;
  using C = TPlannerHorzYearViewVx;
  Prop("DataBarsArea", &C::DataBarsArea, &C::SetDataBarsArea);
  Prop("DayNameArea", &C::DayNameArea, &C::SetDayNameArea);
  Prop("TimeSpanParams", &C::TimeSpanParams, &C::SetTimeSpanParams);
  Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
  Prop("ResourceCaptionArea", &C::ResourceCaptionArea, &C::SetResourceCaptionArea);
  Prop("MonthColArea", &C::MonthColArea, &C::SetMonthColArea);
  VX_PUBLISH_PLANNER_VIEW_EVENTS(C)
}
