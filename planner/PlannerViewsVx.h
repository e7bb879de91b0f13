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

// (the month view class)

}  // namespace vx
