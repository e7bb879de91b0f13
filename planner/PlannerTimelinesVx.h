#pragma once
// The planner's timeline views: time runs along one grid axis and the
// resources lie side by side along the other. The axis timeline fixes the
// period (a day or a week in half-hour cells, a week or a month in day
// cells) and maps a time linearly to a pixel along the time axis; the
// vertical and horizontal timelines lay out the grid, paint the day
// boundaries and place the boxes, and the hourslines and dayslines choose
// their range. The year view shows a whole year, one row a month and one
// column a weekday position, with items cut per month.
//
// Overlapping items of one resource share lanes by the overlap columns of
// the calendar views (PlaceSpansInOverlapColumnsVx).

#include "planner/PlannerViewsVx.h"

namespace vx {

// What an axis timeline shows and in which unit: the first two kinds are
// the hour kinds (one cell a half hour), the last two the day kinds.
enum TTimePlanRangeKind { rkDayByHoursVx, rkWeekByHoursVx, rkWeekByDaysVx, rkMonthByDaysVx };
VX_ENUM_NAMES(TTimePlanRangeKind, rkDayByHoursVx, rkWeekByHoursVx, rkWeekByDaysVx, rkMonthByDaysVx)

// The direction of the time axis (the names are spelled so in stored forms).
enum TAxisTimeBandOreintationVx { atboVerticalVx, atboHorizonalVx };
VX_ENUM_NAMES(TAxisTimeBandOreintationVx, atboVerticalVx, atboHorizonalVx)

// The ranges a daysline and an hoursline offer.
enum TDayslineRangeVx { dlrWeekVx, dlrMonthVx };
VX_ENUM_NAMES(TDayslineRangeVx, dlrWeekVx, dlrMonthVx)
enum THourslineRangeVx { hlrDayVx, hlrWeekVx };
VX_ENUM_NAMES(THourslineRangeVx, hlrDayVx, hlrWeekVx)

// ---------------------------------------------------------------------------
// Axis timeline, vertical and horizontal timelines, dayslines and hourslines

// (the axis timeline, timeline, daysline and hoursline classes)

// ---------------------------------------------------------------------------
// Year view

class TPlannerHorzYearViewVx;

// The month-name column of the year view: the hours bar's colour and
// visibility, the view's font as it is, and as wide as the widest long
// month name.
class TMonthBarAreaVx : public THoursVertBarAreaVx {
  VX_CLASS(TMonthBarAreaVx, THoursVertBarAreaVx)
 public:
  explicit TMonthBarAreaVx(TCustomPlannerViewVx* APlannerView);
  Integer DefaultSize() override;
  void AssignFontDefaultProps() override;
};

// The day cells of the year view: their font (four fifths of the view's)
// and the size below which the cells keep it and the view scrolls.
class TYearViewDataBarAreaVx : public TPlannerViewDrawElementVx {
  VX_CLASS(TYearViewDataBarAreaVx, TPlannerViewDrawElementVx)
 public:
  explicit TYearViewDataBarAreaVx(TCustomPlannerViewVx* APlannerView);

  // The stored minimum; 0 takes the default (40 pixels scaled).
  Integer MinCellHeight() const { return FMinCellHeight; }
  void SetMinCellHeight(Integer Value);
  Integer MinCellWidth() const { return FMinCellWidth; }
  void SetMinCellWidth(Integer Value);
  Integer GetActualMinCellHeight() { return FMinCellHeight != 0 ? FMinCellHeight : DefaultMinCellHeight(); }
  Integer GetActualMinCellWidth() { return FMinCellWidth != 0 ? FMinCellWidth : DefaultMinCellWidth(); }

  virtual Integer DefaultMinCellHeight();
  virtual Integer DefaultMinCellWidth();
  Integer DefaultSize() override { return 0; }
  bool DefaultVisible() override { return true; }
  void AssignFontDefaultProps() override;

 private:
  Integer FMinCellHeight = 0;
  Integer FMinCellWidth = 0;
};

namespace PlannerYearViewVx {

// The year view's own span parameters (not the control's class of the same
// name, and not found by class name): the least height of an item lane.
class TPlannerControlTimeSpanParamsVx : public TPersistent {
  VX_CLASS(TPlannerControlTimeSpanParamsVx, TPersistent)
 public:
  explicit TPlannerControlTimeSpanParamsVx(TPlannerHorzYearViewVx* APlannerView) : FPlannerView(APlannerView) {}
  void Assign(TPersistent* Source) override;

  TPlannerHorzYearViewVx* PlannerView() const { return FPlannerView; }
  // 0: lanes keep their height and the lanes that do not fit a month row
  // are not shown; above 0 the lanes of a crowded row shrink down to it.
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value);

 private:
  TPlannerHorzYearViewVx* FPlannerView;
  Integer FMinHeight = 0;
};

}  // namespace PlannerYearViewVx

// A whole year: for every resource (and the items without resource when
// those show) twelve month rows, January to December, with a 3-pixel row
// between two resources; 38 day columns, so that every month starts in the
// column of its first day's weekday counted from the planner's week start
// and all months line up by weekday. The cells before a month's first day
// and after its last are grey fillers. An item is cut into one piece per
// month and drawn as a bar over its days, stacked in lanes under the day
// numbers (the overlap columns of the pieces' days).
//
// Its span items are pieces: StartTime is the piece's first day, EndTime
// the midnight after its last; StartGridRollPos and StopGridRolPosl count
// days from 1 January, the stop one past the last day.
class TPlannerHorzYearViewVx : public TCustomPlannerViewVx {
  VX_CLASS(TPlannerHorzYearViewVx, TCustomPlannerViewVx)
 public:
  using TTimeSpanParams = PlannerYearViewVx::TPlannerControlTimeSpanParamsVx;

  explicit TPlannerHorzYearViewVx(TComponent* AOwner);
  ~TPlannerHorzYearViewVx() override;

  // ---- published; the setters copy the given object into the view's own

  TYearViewDataBarAreaVx* DataBarsArea() const { return FDataBarArea.get(); }
  void SetDataBarsArea(TYearViewDataBarAreaVx* Value);
  TDayNameVertAreaVx* DayNameArea() { return static_cast<TDayNameVertAreaVx*>(TCustomPlannerViewVx::DayNameArea()); }
  void SetDayNameArea(TDayNameVertAreaVx* Value) { TCustomPlannerViewVx::SetDayNameArea(Value); }
  TMonthBarAreaVx* MonthColArea() const { return FMonthColArea.get(); }
  void SetMonthColArea(TMonthBarAreaVx* Value);
  TTimeSpanParams* TimeSpanParams() const { return FTimeSpanParams.get(); }
  void SetTimeSpanParams(TTimeSpanParams* Value);

  // ---- the layout as the last build left it

  Integer DataColsOffset() const { return FDataColsOffset; }
  Integer DataRowsOffset() const { return FDataRowsOffset; }
  Integer DataRowsFor1Res() const { return FDataRowsFor1Res; }
  Integer DataDayNumAreaHeight() const { return FDataDayNumAreaHeight; }
  Integer DefaultLineHeight() const { return FDefaultLineHeight; }
  // The grid column of the month names, -1 while they are hidden.
  Integer MonthColIndex() const { return FMonthColIndex; }
  bool ShowMonthNoCaption() const { return FShowMonthNoCaption; }
  // The span items in placement order.
  Integer SortedSpanCount() const { return static_cast<Integer>(FSortedSpans.size()); }
  TTimeSpanDisplayItemVx* SortedSpans(Integer Index) const { return FSortedSpans.at(static_cast<size_t>(Index)); }

  // ---- own operations

  // Whether "  WEEK 00  " in the bold view font is narrower than ALimit;
  // false without a window.
  virtual bool CalcShowKeekNoCaption(Integer ALimit);
  // The 3-pixel row between two resources.
  virtual bool IsInterResourceCell(Integer ACol, Integer ARow);
  // Whole days from StartDate to ATime.
  virtual Integer TimeToGridLineRolPos(TDateTime ATime);
  // The month area font's text height plus 10; 0 without a window.
  virtual Integer WeekNoColWidth();
  // Rows, columns, sizes and merged cells.
  virtual void BuildYearGridMode();
  // The days of a piece from StartDate: its first day and the day after its last.
  virtual void CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos, Integer& AStopPos);
  // A day cell through the draw style.
  virtual void DrawMonthViewDataCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  // The boxes of Resource's pieces (ResourceIndex its block of month rows,
  // -1 without resources), in the scrolling area.
  virtual void SetDisplayPosesSpanItemsForResource(TPlannerResourceVx* Resource, Integer ResourceIndex);
  // Where each resource's rows start in the scrolling area.
  virtual void SetResOffsets();
  // MinHeight changed: the grid is built anew.
  virtual void TimeSpanParamsChagned();
  // A click on a month name; does nothing here.
  virtual void WeekNoCellClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ARect,
                               const TPoint& MousePos, const TPoint& CellMousePos);
  // Whether the cell's date lies in the month of its row (false for the
  // rows between resources).
  virtual bool CellIsDateRelevant(Integer ACol, Integer ARow);
  // Two spaces and the widest long month name in the month area's font, at least 10.
  virtual Integer GetDefaultMonthBarWidth();
  // The day column of the first day of the month of ADataRow (counted from
  // the first data row) and the month's number of days.
  void GetRelevantColsForRow(Integer ADataRow, Integer& AStartDataCol, Integer& AColCount);

  // ---- the view base

  TDateTime AdjustDate(TDateTime ATime) override;
  TDateTime CellToDateTime(Integer ACol, Integer ARow) override;
  TDayNameAreaVx* CreateDayNameArea() override;
  THoursBarAreaVx* CreateHoursBarArea() override;
  TResourceCaptionAreaVx* CreateResourceCaptionArea() override;
  Integer DefaultHoursBarSize() override { return WeekNoColWidth(); }
  bool DrawMonthDayWithWeekDayName() override { return false; }
  TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() override { return pcpYearVx; }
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
  // From 1 January for one year.
  void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) override;
  void GetWeekDayNamesParams(Integer ACol, Integer ARow, Integer& DayNum, String& DayName) override;
  void GridLayoutChanged() override;
  void InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) override;
  void InitSpanItemMoving(TTimeSpanDisplayItemVx* SpanItem, const TPoint& MousePos) override;
  // One piece for every month the item meets.
  void ReadPlanItem(TPlannerDataItemVx* PlanItem) override;
  void SetDisplayPosesSpanItems() override;
  void SetGroupPosesSpanItems(TPlannerResourceVx* Resource) override;
  void SortPlanItems() override;
  // Sizing moves the dragged item's end (start) to the day under the mouse
  // within its resource; moving moves its start by whole days and may
  // change its resource.
  void UpdateDummySpanItemSize(const TPoint& MousePos) override;
  TDateTime NextDate() override;
  TDateTime PriorDate() override;
  TDateTime AppendPeriod(TDateTime ATime, Integer Periods) override;
  // The year, four digits.
  String GetPeriodCaption() override;
  void DrawDataCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void DrawDayNamesCell(const TRect& ARect, TGridDrawState State,
                        TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) override;
  void DrawMonthNameCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void DrawWeekNoCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void GetDayNamesCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                 TPlannerViewDayNamesCellDrawArgsVx* DrawArgs) override;
  void GetDataCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                             TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void GetResourceCaptionCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                        TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void GetMonthNameCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                                  TPlannerViewCellDrawArgsVx* DrawArgs) override;

 protected:
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // A row between resources is never the current cell: it has no day.
  bool SelectCell(Integer ACol, Integer ARow) override;
  // Resource lines, grey lines between fillers, today framed.
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  void Resize() override;
  void CMFontChanged(TMessage& Message) override;

 private:
  // One piece of PlanItem for the month from MonthStartDay to NextMonth.
  void ReadDivByMonthPlanItem(TDateTime MonthStartDay, TDateTime NextMonth, TPlannerDataItemVx* PlanItem);
  // The day-number strip and the lane heights from the fonts.
  void UpdateLineHeights();
  void SizeDayColumns(Integer FixedWidth);
  void SizeMonthRows(Integer Blocks);
  // The first day of month Month (0 = January, 12 = the next year's
  // January) of the year shown.
  TDateTime MonthStart(Integer Month) { return Months().Start[Month]; }
  // The day column of the first of month Month (0 = January).
  Integer MonthStartCol(Integer Month) { return Months().FirstCol[Month]; }
  // The month row index (0..11) of a data row, -1 for a row between resources.
  Integer MonthOfRow(Integer ARow) const;
  // A day cell of its month whose day is today.
  bool IsTodayDataCell(Integer ACol, Integer ARow);

  // Not owning: the base owns the span items.
  std::vector<TTimeSpanDisplayItemVx*> FSortedSpans;
  std::unique_ptr<TMonthBarAreaVx> FMonthColArea;
  std::unique_ptr<TYearViewDataBarAreaVx> FDataBarArea;
  std::unique_ptr<TTimeSpanParams> FTimeSpanParams;
  Integer FDataRowsFor1Res = 12;
  Integer FDataDayNumAreaHeight = 0;
  Integer FDefaultLineHeight = 0;
  Integer FMovingDaysShift = 0;
  bool FShowMonthNoCaption = false;
  Integer FMonthColIndex = -1;
  // Whether the day-name cell being drawn ends an ISO week in January.
  bool FDayNameEndsIsoWeek = false;

  // The month starts and the day columns of the months' first days for a
  // year and a week start, taken anew when either changes: the cells and
  // the pieces ask for them all the time.
  struct TMonthTable {
    TDateTime Year = -1;
    Integer WeekStart = 0;
    TDateTime Start[13] = {};
    Integer FirstCol[12] = {};
  };
  const TMonthTable& Months();
  TMonthTable FMonths;
};

}  // namespace vx
