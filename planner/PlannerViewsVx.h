#pragma once
// The planner's calendar views: the week view (days side by side, one row
// per bar interval of the day, an hours column and an all-day row), the day
// view (the week view with one day column) and the month view (six week
// rows of seven days, one line per item piece in a day cell).
//
// Each view lays its span items out itself: overlapping items share the
// width of their column (or the height of the all-day row, or the lines of
// a day cell) by the overlap columns below, and the views compute the new
// times of a dragged item from the mouse.

#include <functional>
#include <vector>

#include "planner/PlannersVx.h"

namespace vx {

// Overlap columns of one resource's spans, taken in the given order with
// the times StartOf and EndOf give: each span takes the first free column
// of its cluster (a column is free again once its span ended at or before
// the new start, so touching spans do not overlap), a new column is opened
// for the whole cluster only when none is free, and every span of a cluster
// ends with the cluster's largest column count (InCellCols); InCellFromCol
// and InCellToCol are its column.
void PlaceSpansInOverlapColumnsVx(const std::vector<TTimeSpanDisplayItemVx*>& Spans,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& StartOf,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& EndOf);

// For the views that cut items into pieces of whole days (the month view
// and the year view), whose span items count days in their grid positions.
//
// A piece of PlanItem for the stretch of days From to To (midnights): from
// the item's first day in it to the day after its last (an end at midnight
// belongs to the day before), at least its first day; located in the
// scrolling area and handed to the view's InitSpanItem.
TTimeSpanDisplayItemVx* AddDayPieceVx(TCustomPlannerViewVx* View, TPlannerDataItemVx* PlanItem, TDateTime From,
                                      TDateTime To);
// View's pieces in display order: by first day, longer pieces first, then
// by the item's start and end; equal keys keep their reading order.
std::vector<TTimeSpanDisplayItemVx*> SortDayPiecesVx(const TCustomPlannerViewVx* View);
// The lanes of Resource's pieces (of all of them when All) in Sorted: the
// overlap columns of their days.
void PlaceDayPiecesInLanesVx(const std::vector<TTimeSpanDisplayItemVx*>& Sorted, TPlannerResourceVx* Resource,
                             bool All);
// Whether "  WEEK 00  " in View's font made bold is narrower than ALimit;
// false without a window.
bool WeekCaptionFitsVx(TCustomPlannerViewVx* View, Integer ALimit);
// The height of the day-number strip of a day cell (the view font's text
// height plus 5) and of one item line (the control's span font, else the
// view font, plus 3); both left as they are without a window.
void DayCellLineHeightsVx(TCustomPlannerViewVx* View, Integer& DayNumAreaHeight, Integer& LineHeight);
// Whether the BorderType line of cell (ACol, ARow) frames today's day cell,
// which IsToday tells: today's cell draws its own bottom and right lines,
// its neighbours above and to the left draw the other two.
bool IsTodayFrameLineVx(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                        const std::function<bool(Integer ACol, Integer ARow)>& IsToday);
// Place for every resource block in order (its index, -1 alone without
// resources), the block of the items without resource last when shown.
void ForEachResourceBlockVx(TCustomPlannerViewVx* View,
                            const std::function<void(TPlannerResourceVx* Resource, Integer Index)>& Place);

// ---------------------------------------------------------------------------
// Week and day views

// The length of one time row of the week and day views.
enum TPlannerBarTimeIntervalVx { pbti5MinVx, pbti6MinVx, pbti10MinVx, pbti15MinVx, pbti30MinVx, pbti60MinVx };
VX_ENUM_NAMES(TPlannerBarTimeIntervalVx, pbti5MinVx, pbti6MinVx, pbti10MinVx, pbti15MinVx, pbti30MinVx,
              pbti60MinVx)

// Days side by side (per resource when the source has resources, a 3-pixel
// separator between the blocks), one time row per bar interval of the day
// under the day names, the resource captions and one all-day row; the hours
// sit in the fixed column 0, one merged cell per hour. An item inside the
// shown hours of one day is a vertical box in its day column; an item over
// several days, flagged all day or outside the shown hours is a horizontal
// box, one line per overlap column, in the all-day row. The two lists of
// boxes refer to the base's span items and are rebuilt with them.
class TPlannerWeekViewVx : public TCustomPlannerViewVx {
  VX_CLASS(TPlannerWeekViewVx, TCustomPlannerViewVx)
 public:
  explicit TPlannerWeekViewVx(TComponent* AOwner);
  ~TPlannerWeekViewVx() override;

  // ---- published

  // The length of one time row; a change rebuilds the view.
  TPlannerBarTimeIntervalVx BarTimeInterval() const { return FBarTimeInterval; }
  void SetBarTimeInterval(TPlannerBarTimeIntervalVx Value);
  TDataBarsVertAreaVx* GetDataBarsArea() { return static_cast<TDataBarsVertAreaVx*>(DataBarsArea()); }
  void SetDataBarsArea(TDataBarsVertAreaVx* Value) { TCustomPlannerViewVx::SetDataBarsArea(Value); }
  TDayNameVertAreaVx* GetDayNameArea() { return static_cast<TDayNameVertAreaVx*>(DayNameArea()); }
  void SetDayNameArea(TDayNameVertAreaVx* Value) { TCustomPlannerViewVx::SetDayNameArea(Value); }
  THoursVertBarAreaVx* GetHoursColArea() { return static_cast<THoursVertBarAreaVx*>(HoursBarArea()); }
  void SetHoursColArea(THoursVertBarAreaVx* Value) { SetHoursBarArea(Value); }
  TResourceVertCaptionAreaVx* GetResourceCaptionArea() {
    return static_cast<TResourceVertCaptionAreaVx*>(ResourceCaptionArea());
  }
  void SetResourceCaptionArea(TResourceVertCaptionAreaVx* Value) {
    TCustomPlannerViewVx::SetResourceCaptionArea(Value);
  }

  // ---- public

  // Below this width of a day column the columns keep it and the
  // horizontal scroll bar shows as needed.
  Integer MinDayColWidth() const { return FMinDayColWidth; }
  void SetMinDayColWidth(Integer Value);
  // Only the control's working hours (whole hours) in the time rows.
  bool ShowWorkingTimeOnly() const { return FShowWorkingTimeOnly; }
  void SetShowWorkingTimeOnly(bool Value);
  Integer AllDayListCount() const { return static_cast<Integer>(FAllDayList.size()); }
  TTimeSpanDisplayItemVx* AllDayList(Integer Index) const { return FAllDayList.at(static_cast<size_t>(Index)); }
  Integer InDayListCount() const { return static_cast<Integer>(FInDayList.size()); }
  TTimeSpanDisplayItemVx* InDayList(Integer Index) const { return FInDayList.at(static_cast<size_t>(Index)); }

  // The layout as the last build left it.
  Integer AllDayRowIndex() const { return FAllDayRowIndex; }
  Integer BarsPerHour() const { return FBarsPerHour; }
  Integer BarsPerRes() const { return FBarsPerRes; }
  Integer DataColsOffset() const { return FDataColsOffset; }
  Integer DataRowsOffset() const { return FDataRowsOffset; }
  Integer DayCols() const { return FDayCols; }
  Integer DayNameBarPos() const { return FDayNameBarPos; }
  Integer RolRowCount() const { return FRolRowCount; }
  TDateTime GridStartWorkingTime() const { return FGridStartWorkingTime; }
  TDateTime GridWorkingTimeLength() const { return FGridWorkingTimeLength; }

  // ---- the view's own operations

  // Where the block of Resource starts in the scrolling area (nullptr: the
  // block of items without resource, the last one); 0 without a source or
  // when no block shows it.
  virtual Integer GetGridOffsetForResource(TPlannerResourceVx* Resource);
  // The 3-pixel column after each resource block (two or more blocks only).
  virtual bool IsInterResourceCell(Integer ACol, Integer ARow);
  // Whether the item goes to the all-day row: it is not inside one day, or
  // it lies wholly before or after the shown hours of its day.
  virtual bool IsPlanItemHitAllGridArea(TPlannerDataItemVx* PlanItem);
  // Rows, columns, widths, heights and merged cells of the grid.
  virtual void BuildDaysGridMode();
  // Both vertical pixel positions of AStartTime and AEndTime in the time
  // rows of the day ADate.
  virtual void CalcPosByPeriod(TDateTime ADate, TDateTime AStartTime, TDateTime AEndTime, Integer& AStartGridPos,
                               Integer& AStopGridPos);
  virtual void CalcRolRows();
  // The clicked day becomes current and the control's ViewMode pdrmDayVx.
  virtual void DayNamesCellClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ARect,
                                 const TPoint& MousePos, const TPoint& CellMousePos);
  virtual void DrawAllDaySpanItems();
  virtual void DrawInDaySpanItems();
  // The span items into the in-day and the all-day list, each set up for its row.
  virtual void FillSpecDaysList();
  // The scrolling-area offset of every resource block shown.
  virtual void SetResOffsets();
  // The vertical position of ATime in the time rows of ADay: 0 before the
  // day, the whole rolling length a day or more after, the first shown
  // time at 0.
  Integer TimeToGridRolPos(TDateTime ADay, TDateTime ATime);
  // The first and the shown hours of the day from the options.
  void SetGridShowHours();
  TDateTime GetColsStartTime(Integer Index) const { return FStartDate + Index; }

  // ---- overrides

  bool SelectCell(Integer ACol, Integer ARow) override;
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  TDateTime AdjustDate(TDateTime Date) override;
  TDateTime CellToDateTime(Integer ACol, Integer ARow) override;
  TTimeSpanDisplayItemVx* CheckHitSpanItem(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // All-day boxes are kept relative to the all-day row and drawn in it.
  TRect GetSpanItemDrawRect(TTimeSpanDisplayItemVx* Span) override;
  TDayNameAreaVx* CreateDayNameArea() override;
  THoursBarAreaVx* CreateHoursBarArea() override;
  TResourceCaptionAreaVx* CreateResourceCaptionArea() override;
  Integer DefaultHoursBarSize() override;
  void GetWeekDayNamesParams(Integer ACol, Integer ARow, Integer& DayNum, String& DayName) override;
  bool DrawLongDayNames() override { return FDayCols == 1; }
  bool DrawMonthDayWithWeekDayName() override { return FDayCols > 1; }
  TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() override { return pcpWeekVx; }
  TDateTime GetDataCellTimeLength() override { return FBarTimeLength; }
  TPlannerResourceVx* GetResourceAtCell(Integer ACol, Integer ARow) override;
  Integer GetResourceViewAtCell(Integer ACol, Integer ARow) override;
  bool IsDayNameAreaNeedVisible() override { return true; }
  bool NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) override;
  void BuildGridData() override;
  void ClearSpanItems() override;
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override;
  TRect GetCurrentTimeLineRect() override;
  void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) override;
  void InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) override;
  void PaintSpanItems() override;
  void SetDisplayPosesSpanItems() override;
  void SetGroupPosesSpanItems(TPlannerResourceVx* Resource) override;
  void SortPlanItems() override;
  void StartDateChanged() override;
  void UpdateDummySpanItemSize(const TPoint& MousePos) override;
  TDateTime NextDate() override { return FStartDate + FDayCols; }
  TDateTime PriorDate() override { return FStartDate - FDayCols; }
  TDateTime AppendPeriod(TDateTime Time, Integer Periods) override { return Time + Periods * FDayCols; }
  String GetPeriodCaption() override;
  void DrawDayNamesCell(const TRect& ARect, TGridDrawState State,
                        TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) override;
  void DrawDayNamesCellBack(const TRect& ARect, TGridDrawState State,
                            TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) override;
  void GetDayNamesCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                 TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) override;

 protected:
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void Resize() override;
  void ChangeScale(Integer M, Integer D) override;

  Integer FColDaysLength = 1;
  Integer FDayCols = 7;

 private:
  // The widths of the day and separator columns from the client width.
  void SetDayColumnWidths(Integer Blocks);
  // The heights of the rows, once the window exists.
  void SetDayRowHeights();
  // The hour cells of column 0 and the caption cells of each block.
  void MergeFixedCells(Integer Blocks);
  // The span moved to the dragged start with its duration, in Resource.
  static void MoveKeepingDuration(TPlannerDataItemVx* Check, TDateTime Start, TDateTime Duration,
                                  TPlannerResourceVx* Resource);
  // The left edge of each day column of the first resource block and the
  // right edge of the last one, the first at Origin.
  std::vector<Integer> DayColumnLefts(Integer Origin);
  // R turned round for right-to-left layout when Mirror.
  TRect MirroredRect(TRect R, bool Mirror);
  void PlaceInDaySpans();
  void PlaceAllDaySpans();
  // The top of the all-day row in client coordinates.
  Integer AllDayRowTop();
  TRect AllDayDrawRect(TTimeSpanDisplayItemVx* Span);

  TPlannerBarTimeIntervalVx FBarTimeInterval = pbti30MinVx;
  TDateTime FGridStartWorkingTime = 0;
  TDateTime FGridWorkingTimeLength = 1;
  Integer FMinDayColWidth = 50;
  bool FShowWorkingTimeOnly = false;
  Integer FAllDayLinesCount = 0;
  std::vector<TTimeSpanDisplayItemVx*> FAllDayList;
  Integer FAllDayRowIndex = -1;
  Integer FBarsPerHour = 2;
  TDateTime FBarTimeLength = 1.0 / 48;
  std::vector<TTimeSpanDisplayItemVx*> FInDayList;
  Integer FInterResourceCols = 0;
  Integer FRolRowCount = 0;
  Integer FRowMinutesLength = 30;
};

// The week view with one day column; the day names give way to the
// resource captions when those show.
class TPlannerDayViewVx : public TPlannerWeekViewVx {
  VX_CLASS(TPlannerDayViewVx, TPlannerWeekViewVx)
 public:
  explicit TPlannerDayViewVx(TComponent* AOwner);
  TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() override { return pcpDayVx; }
  bool IsDayNameAreaNeedVisible() override { return !IsResourceCaptionNeedVisible(); }
  void StartDateChanged() override;
};

// ---------------------------------------------------------------------------
// The month view
//
// Six week rows from the locale's first day of the week on or before the
// first of the month; an item is cut into one piece per week row it meets.

// The view shows a resource block of seven day columns for every resource
// (and one for the items without resource when there are any), with a
// 3-pixel separator column between blocks, a week-number column at the left
// and, above the weeks, the resource captions and the day names. A day cell
// shows its day number at the top right and below it one line per item
// piece; pieces of overlapping items are stacked by the overlap columns,
// and a line that does not fit into its week row is not shown at all.
//
// Its span items are pieces: StartTime is the piece's first day,
// EndTime the midnight after its last; StartGridRollPos and StopGridRolPosl
// count days from the first shown day (StartDate), the stop one past the
// last day. A piece may be resized at its left end only where its item
// starts and at its right end only where its item ends.
class TPlannerMonthViewVx : public TCustomPlannerViewVx {
  VX_CLASS(TPlannerMonthViewVx, TCustomPlannerViewVx)
 public:
  explicit TPlannerMonthViewVx(TComponent* AOwner);
  ~TPlannerMonthViewVx() override;

  // Published: the areas typed for the vertical layout; setting one copies
  // the given area into the view's own.
  TDataBarsVertAreaVx* DataBarsArea() { return static_cast<TDataBarsVertAreaVx*>(TCustomPlannerViewVx::DataBarsArea()); }
  void SetDataBarsArea(TDataBarsVertAreaVx* Value) { TCustomPlannerViewVx::SetDataBarsArea(Value); }
  TDayNameVertAreaVx* DayNameArea() { return static_cast<TDayNameVertAreaVx*>(TCustomPlannerViewVx::DayNameArea()); }
  void SetDayNameArea(TDayNameVertAreaVx* Value) { TCustomPlannerViewVx::SetDayNameArea(Value); }
  // The week-number column; owned. The setter copies colour, size, a stored
  // font and a stored visibility from Value.
  TWeekBarAreaVx* WeekColArea() const { return FWeekColArea.get(); }
  void SetWeekColArea(TWeekBarAreaVx* Value);

  // Below this width of a day column the view scrolls horizontally instead.
  Integer MinDayColWidth() const { return FMinDayColWidth; }
  void SetMinDayColWidth(Integer Value);
  // Whether the week cells write the word for "week" before the number
  // (only when it fits the height of a week row).
  bool ShowWeekNoCaption() const { return FShowWeekNoCaption; }
  // The grid column of the week numbers, -1 while they are hidden.
  Integer WeekColIndex() const { return FWeekColIndex; }
  // The span items in display order: by the day a piece starts, longer
  // pieces first.
  Integer SortedSpanCount() const { return static_cast<Integer>(FSortedSpans.size()); }
  TTimeSpanDisplayItemVx* SortedSpans(Integer Index) const { return FSortedSpans.at(static_cast<size_t>(Index)); }

  // ---- own operations

  // Whether "  WEEK 00  " in the bold view font is narrower than ARowHeight
  // (the text stands turned in a week cell); false without a window.
  virtual bool CalcShowKeekNoCaption(Integer ARowHeight);
  // The separator column after every resource block.
  virtual bool IsInterResourceCell(Integer ACol, Integer ARow);
  // The day of ATime counted from StartDate.
  virtual Integer TimeToGridLineRolPos(TDateTime ATime);
  // The week area font's text height plus 10; 0 without a window.
  virtual Integer WeekNoColWidth();
  // Lays out the grid: rows, columns, sizes, merged cells; steps StartDate
  // back to the locale's first day of the week.
  virtual void BuildMonthGridMode();
  // The days of a piece: the first day and the day after the last.
  virtual void CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos, Integer& AStopPos);
  // A day cell through the draw style.
  virtual void DrawMonthViewDataCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  // The boxes of Resource's pieces (ResourceIndex its block, -1 without
  // resources), in the scrolling area: one line per overlap column.
  virtual void SetDisplayPosesSpanItemsForResource(TPlannerResourceVx* Resource, Integer ResourceIndex);
  // Where each resource block starts in the scrolling area.
  virtual void SetResOffsets();
  // A click on a week number; does nothing here.
  virtual void WeekNoCellClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ARect,
                               const TPoint& MousePos, const TPoint& CellMousePos);

  // ---- the view base

  TDateTime AdjustDate(TDateTime ATime) override;
  TDateTime CellToDateTime(Integer ACol, Integer ARow) override;
  THoursBarAreaVx* CreateHoursBarArea() override;
  TDayNameAreaVx* CreateDayNameArea() override;
  TResourceCaptionAreaVx* CreateResourceCaptionArea() override;
  Integer DefaultHoursBarSize() override { return WeekNoColWidth(); }
  bool DrawMonthDayWithWeekDayName() override { return false; }
  TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() override { return pcpMonthVx; }
  TDateTime GetDataCellTimeLength() override { return 1; }
  TPlannerResourceVx* GetResourceAtCell(Integer ACol, Integer ARow) override;
  Integer GetResourceViewAtCell(Integer ACol, Integer ARow) override;
  bool IsDayNameAreaNeedVisible() override { return true; }
  // The selected range, else the current cell's day from midnight for 30
  // minutes; the current cell's resource.
  bool NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) override;
  void BuildGridData() override;
  void ClearSpanItems() override;
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override;
  // Six weeks from StartDate.
  void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) override;
  void InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) override;
  void InitSpanItemMoving(TTimeSpanDisplayItemVx* SpanItem, const TPoint& MousePos) override;
  // One piece for every week row the item meets.
  void ReadPlanItem(TPlannerDataItemVx* PlanItem) override;
  void SetDisplayPosesSpanItems() override;
  void SetGroupPosesSpanItems(TPlannerResourceVx* Resource) override;
  void SortPlanItems() override;
  // Sizing moves the dragged item's end (start) to the day under the mouse;
  // moving moves its start by whole days and may change its resource.
  void UpdateDummySpanItemSize(const TPoint& MousePos) override;
  // The first day of the next (prior) month of the month shown.
  TDateTime NextDate() override;
  TDateTime PriorDate() override;
  // Time moved by calendar months, the day clamped to the month's length.
  TDateTime AppendPeriod(TDateTime ATime, Integer Periods) override;
  // The month shown and its year.
  String GetPeriodCaption() override;
  void DrawDataCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void DrawWeekNoCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void GetDataCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                             TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void GetWeekNoCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                               TPlannerViewCellDrawArgsVx* DrawArgs) override;

 protected:
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // A separator column is never the current cell: it has no day.
  bool SelectCell(Integer ACol, Integer ARow) override;
  // Resource lines, no top or bottom lines in separators, today framed.
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  void Resize() override;
  void ChangeScale(Integer M, Integer D) override;
  void CMFontChanged(TMessage& Message) override;

 private:
  // The day-number strip and the item line heights from the fonts.
  void UpdateLineHeights();
  // The first grid column of resource block Block.
  Integer BlockFirstCol(Integer Block) const { return FDataColsOffset + Block * FBarsPerRes; }
  // The summed width of Count columns from ACol.
  Integer CalcSpanWidth(Integer ACol, Integer Count) const;
  // A day cell (not a separator) whose day is today.
  bool IsTodayDataCell(Integer ACol, Integer ARow);
  void SizeDayColumns(Integer Blocks, Integer WeekColWidth);
  void SizeWeekRows();

  // Not owning: the base owns the span items.
  std::vector<TTimeSpanDisplayItemVx*> FSortedSpans;
  std::unique_ptr<TWeekBarAreaVx> FWeekColArea;
  Integer FDataColsFor1Res = 7;
  Integer FDataDayNumAreaHeight = 0;
  Integer FDefaultLineHeight = 0;
  Integer FMinDayColWidth = 50;
  Integer FMovingDaysShift = 0;
  bool FShowWeekNoCaption = false;
  Integer FWeekColIndex = -1;
};

}  // namespace vx
