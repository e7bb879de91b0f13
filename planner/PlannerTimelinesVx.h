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
// the hour kinds (one cell a half hour), the last two the day kinds. Any
// Integer is a value of the type, so a kind outside the list can be told.
enum TTimePlanRangeKind : Integer { rkDayByHoursVx, rkWeekByHoursVx, rkWeekByDaysVx, rkMonthByDaysVx };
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

// The common base of the timeline views: the period (its range kind), the
// layout of the time axis, the linear mapping of a time to a pixel along
// it, the lanes of overlapping items of one resource, the boxes, the day
// boundaries and the dragging. The time axis is the grid's vertical axis
// in the vertical orientation and the horizontal one in the horizontal
// orientation; the resources lie along the other, one lane each (and one
// for the items without resource when there are any) with a 3-pixel lane
// between them. The dates bar is made through CreateDatesBarArea the first
// time it is needed (a constructor never reaches a derived factory).
class TPlannerAxisTimelineViewVx : public TCustomPlannerViewVx, public IDatesBarAreaOwnerVx {
  VX_CLASS(TPlannerAxisTimelineViewVx, TCustomPlannerViewVx)
 public:
  explicit TPlannerAxisTimelineViewVx(TComponent* AOwner);
  ~TPlannerAxisTimelineViewVx() override;

  // A change moves the start date to the period of the current time,
  // lays the grid out again and reads the items of the new period.
  TTimePlanRangeKind RandeKind() const { return FRandeKind; }
  void SetRandeKind(TTimePlanRangeKind Value);
  TAxisTimeBandOreintationVx BandOreintation() const { return FBandOreintation; }
  void SetBandOreintation(TAxisTimeBandOreintationVx Value);
  // Owned; made on first need. The setter copies Value into it.
  TDatesBarAreaVx* DatesBarArea();
  void SetDatesBarArea(TDatesBarAreaVx* Value);
  bool IsHourKind() const { return FRandeKind == rkDayByHoursVx || FRandeKind == rkWeekByHoursVx; }
  bool IsDayKind() const { return FRandeKind == rkWeekByDaysVx || FRandeKind == rkMonthByDaysVx; }

  // The layout as the last build left it: time units (hours or days) of
  // the period (-1 for an unknown kind), grid cells along the time axis,
  // the period's length in seconds, the grid bars per resource lane (2
  // with a separator after it) and the first data column and row.
  Integer BarsInBand() const { return FBarsInBand; }
  Integer CellsInBand() const { return FCellsInBand; }
  Integer RolLenInSecs() const { return FRolLenInSecs; }
  Integer BarsPerRes() const { return FBarsPerRes; }
  Integer DataColsOffset() const { return FDataColsOffset; }
  Integer DataRowsOffset() const { return FDataRowsOffset; }
  Integer DayNameBarPos() const { return FDayNameBarPos; }
  Integer HoursBarIndex() const { return FHoursBarIndex; }
  Integer ResourceAxisPos() const { return FResourceAxisPos; }
  // The colour of the day boundaries, set at each paint.
  TColor MasterGroupLineColor() const { return FMasterGroupLineColor; }
  TGridAxisDataVx* TimeAxis() const { return FTimeAxis; }
  TGridAxisDataVx* ResourceAxis() const { return FResourceAxis; }
  // The span items in placement order (plan-item start, then end).
  Integer SortedSpanCount() const { return static_cast<Integer>(FSortedSpans.size()); }
  TTimeSpanDisplayItemVx* SortedSpans(Integer Index) const { return FSortedSpans.at(static_cast<size_t>(Index)); }

  // ---- own operations

  // None here: the concrete views make theirs.
  virtual TDatesBarAreaVx* CreateDatesBarArea() { return nullptr; }
  // The pixel of ATime along the scrolling part of the time axis, linear
  // over the period; 0 for an unknown kind.
  virtual Integer DateTimeToGridRolPos(TDateTime ATime);
  // 1.5 times the text height of the dates-bar font (10 without a window).
  Integer GetDefaultDatesBarSize() override;
  bool GetDefaultDatesBarVisible() override { return true; }
  // Where the lane of Resource starts in the scrolling area (nullptr: the
  // lane of the items without resource, when shown); 0 without a source.
  virtual Integer GetGridOffsetForResource(TPlannerResourceVx* Resource);
  // The separator after every lane but the last (two lanes or more only).
  virtual bool IsInterResourceCell(Integer ACol, Integer ARow);
  virtual void BuildDaysGridData() {}
  virtual void BuildHoursGridData() {}
  // The period's units, cells, offsets and length by the range kind.
  virtual void CalcLayouts();
  // An item's start and stop pixel, the times first clamped to the period.
  // The day kinds cover whole days: the day of the start up to the day
  // after the last day, an end at midnight belonging to the day before (a
  // zero-length item still covers its day).
  virtual void CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos, Integer& AStopPos);
  // Each resource lane's resource, scrolling-area offset and first bar.
  virtual void SetResOffsets();

  // The midnight after the last day an item from Start to End touches (an
  // end is exclusive; an item without length covers its start day).
  static TDateTime DayAfterLastDay(TDateTime Start, TDateTime End);

  // ---- the view base

  TDateTime AdjustDate(TDateTime ATime) override;
  // A day (or half an hour) of the period by the cell's place on the time axis.
  TDateTime CellToDateTime(Integer ACol, Integer ARow) override;
  TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() override;
  Integer GetDataBarsAreaDefaultBarSize() override;
  TDateTime GetDataCellTimeLength() override;
  TPlannerResourceVx* GetResourceAtCell(Integer ACol, Integer ARow) override;
  // The lane of a cell, -1 before the data or on a separator.
  Integer GetResourceViewAtCell(Integer ACol, Integer ARow) override;
  bool IsDayNameAreaNeedVisible() override { return false; }
  // The selected range, else the current cell's time for 30 minutes.
  bool NewItemParams(TDateTime& StartTime, TDateTime& EndTime, TPlannerResourceVx*& Resource) override;
  void BuildGridData() override;
  void ClearSpanItems() override;
  void GetViewPeriod(TDateTime& AStartDate, TDateTime& AEndDate) override;
  void InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) override;
  void InitSpanItemMoving(TTimeSpanDisplayItemVx* SpanItem, const TPoint& MousePos) override;
  void PlannerStateChanged(TPlannerStateVx OldState) override;
  void RangeModeChanged() override;
  // Boxes 10 pixels inside their lane, from the start to the stop pixel,
  // shared among the item's lanes.
  void SetDisplayPosesSpanItems() override;
  // The first free lane of each item, one lane count per cluster.
  void SetGroupPosesSpanItems(TPlannerResourceVx* Resource) override;
  void SortPlanItems() override;
  void StartDateChanged() override;
  // Sizing moves the end (start) to the cell boundary nearest the mouse;
  // moving keeps the grab point and the duration and may change the lane.
  void UpdateDummySpanItemSize(const TPoint& MousePos) override;
  TDateTime NextDate() override { return AppendPeriod(FStartDate, 1); }
  TDateTime PriorDate() override { return AppendPeriod(FStartDate, -1); }
  // Days, weeks or calendar months (the day clamped) by the range kind.
  TDateTime AppendPeriod(TDateTime ATime, Integer Periods) override;
  String GetPeriodCaption() override;
  void CoveragePeriod(TDateTime& AFromTime, TDateTime& AToTime) override;
  bool FullRedrawOnScroll() override { return true; }
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) override;
  // A data (or hour) cell that ends a day draws the day's double line first.
  void DrawDataCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void DrawTimeCell(const TRect& ARect, TGridDrawState State, TPlannerViewTimeCellDrawArgsVx* DrawArgs) override;
  // The merged day cell: the long date, centred, in the dates-bar look.
  void GetDateBarDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                            TPlannerViewCellDrawArgsVx* DrawArgs) override;

 protected:
  void Paint() override;
  void Resize() override;
  bool Vertical() const { return FBandOreintation == atboVerticalVx; }
  Integer TimeIndexOf(Integer ACol, Integer ARow) const { return Vertical() ? ARow : ACol; }
  Integer ResourceIndexOf(Integer ACol, Integer ARow) const { return Vertical() ? ACol : ARow; }
  Integer TimeDataOffset() const { return Vertical() ? FDataRowsOffset : FDataColsOffset; }
  Integer ResourceDataOffset() const { return Vertical() ? FDataColsOffset : FDataRowsOffset; }
  // The time of the grid bar Index of the time axis.
  TDateTime TimeAtIndex(Integer Index);
  // Whether the bar Step bars on along the time axis lies on another day.
  bool DateChangesAfter(Integer TimeIndex, Integer Step);
  bool IsInterResourceIndex(Integer Index);
  // Resource lanes: the source's resources, plus the lane of the items
  // without resource when shown; at least one.
  Integer ResourceLaneCount();
  // The two lines of a day boundary along the end of ARect (its bottom, or
  // its right side in the horizontal orientation), the outer one in the
  // today colour after the day before today, the inner one after today;
  // answers the rest of ARect.
  TRect DrawDayBoundary(const TRect& ARect, TDateTime CellDay);
  // The kind of a cell, first match winning: on the data part of the time
  // axis the dates bar (DayGroupIndex on the resource axis), the hours bar
  // and the date cells (DaySplitIndex); then the day names, the top-left
  // block, the resource captions and separators; else a data cell.
  TPlannerViewCellTypeVx TimelineCellType(Integer ACol, Integer ARow, Integer DayGroupIndex, Integer DaySplitIndex);
  // The borders of a timeline cell after the grid's decision; DayGroupIndex
  // is the dates bar's place on the resource axis.
  void CheckTimelineBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, Integer DayGroupIndex);
  // The widths (heights) of the lanes from the free client extent:
  // divided among them with the remainder to the first ones, or MinExtent
  // each and the scroll bar as needed when the share is smaller.
  void SizeResourceLanes(Integer FixedExtent, Integer MinExtent);
  // The band of the current time across the fixed area of the resource
  // axis, empty when the period does not hold today.
  TRect CurrentTimeBand();
  // The font and colour of the dates bar into the draw arguments.
  void SetDatesBarArgs(TPlannerViewCellDrawArgsVx* DrawArgs);
  // A daysline's date cell: "Fri, 13", the short day name of the locale, a
  // comma and the day of the month, left and top in the dates-bar look.
  void SetDateCellArgs(Integer ACol, Integer ARow, TPlannerViewCellDrawArgsVx* DrawArgs);
  // The span items of Resource in placement order.
  const std::vector<TTimeSpanDisplayItemVx*>& SortedSpansOf(TPlannerResourceVx* Resource);
  // The lanes of Spans (in placement order) by their grid positions, in
  // the column fields or, in the horizontal orientation, the row fields.
  void PlaceInLanes(const std::vector<TTimeSpanDisplayItemVx*>& Spans);

  // The cell being painted.
  TGridCoord FDrawingCell{0, 0};
  TColor FMasterGroupLineColor = clNone;
  Integer FMovingDaysShift = 0;
  TDateTime FMovingTimeShift = 0;
  Integer FBarsInBand = -1;
  Integer FCellsInBand = 0;
  Integer FRolLenInSecs = 1;
  TGridAxisDataVx* FResourceAxis = nullptr;
  TGridAxisDataVx* FTimeAxis = nullptr;

 private:
  void LayoutForNewRange();

  TAxisTimeBandOreintationVx FBandOreintation = atboVerticalVx;
  std::unique_ptr<TDatesBarAreaVx> FDatesBarArea;
  bool FMakingDatesBar = false;
  TTimePlanRangeKind FRandeKind = rkDayByHoursVx;
  // Not owning: the base owns the span items.
  std::vector<TTimeSpanDisplayItemVx*> FSortedSpans;
  // The same per resource of the source by its index, the items without
  // resource (or of another source) last.
  std::vector<std::vector<TTimeSpanDisplayItemVx*>> FSpansByResource;
};

// Time runs downwards, one column per resource lane. The hour kinds show a
// dates column with one merged cell per day and an hours column with one
// merged cell per hour; the day kinds one date cell per day row.
class TPlannerVertTimelineViewVx : public TPlannerAxisTimelineViewVx {
  VX_CLASS(TPlannerVertTimelineViewVx, TPlannerAxisTimelineViewVx)
 public:
  explicit TPlannerVertTimelineViewVx(TComponent* AOwner);

  // Below this width of a resource column the columns keep it and the
  // horizontal scroll bar shows as needed (-1: never); read at the next layout.
  Integer MinDataColWidth() const { return FMinDataColWidth; }
  void SetMinDataColWidth(Integer Value) { FMinDataColWidth = Value; }
  Integer DayGroupCol() const { return FDayGroupCol; }
  Integer DayGroupRows() const { return FDayGroupRows; }
  Integer DaySplitModeCol() const { return FDaySplitModeCol; }

  TDataBarsVertAreaVx* GetDataBarsArea() { return static_cast<TDataBarsVertAreaVx*>(DataBarsArea()); }
  void SetDataBarsArea(TDataBarsVertAreaVx* Value) { TCustomPlannerViewVx::SetDataBarsArea(Value); }
  TDatesColAreaVx* GetDatesColArea() { return static_cast<TDatesColAreaVx*>(DatesBarArea()); }
  void SetDatesColArea(TDatesColAreaVx* Value) { SetDatesBarArea(Value); }
  TDayNameVertAreaVx* GetDayNameArea() { return static_cast<TDayNameVertAreaVx*>(DayNameArea()); }
  void SetDayNameArea(TDayNameVertAreaVx* Value) { TCustomPlannerViewVx::SetDayNameArea(Value); }
  TResourceVertCaptionAreaVx* GetResourceCaptionArea() {
    return static_cast<TResourceVertCaptionAreaVx*>(ResourceCaptionArea());
  }
  void SetResourceCaptionArea(TResourceVertCaptionAreaVx* Value) {
    TCustomPlannerViewVx::SetResourceCaptionArea(Value);
  }
  THoursVertBarAreaVx* GetHoursColArea() { return static_cast<THoursVertBarAreaVx*>(HoursBarArea()); }
  void SetHoursColArea(THoursVertBarAreaVx* Value) { SetHoursBarArea(Value); }

  // ---- own operations

  // A date cell of the day kinds (ALocalRow: the day from the start date);
  // nothing here.
  virtual void DrawDaySplitModeDateCell(const TRect&, TGridDrawState, TPlannerViewCellDrawArgsVx*, Integer) {}
  // A merged date cell of the hour kinds, above its day's double line.
  virtual void DrawTimeGroupCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);
  // The lanes of the day kinds: the items inside one day of a cluster
  // share one lane and stand in rows within it, one row each.
  virtual void SetGroupPosesSpanItemsForDayStep(TPlannerResourceVx* Resource);

  // ---- overrides

  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  TDayNameAreaVx* CreateDayNameArea() override;
  THoursBarAreaVx* CreateHoursBarArea() override;
  TResourceCaptionAreaVx* CreateResourceCaptionArea() override;
  TDatesBarAreaVx* CreateDatesBarArea() override;
  Integer DefaultHoursBarSize() override;
  Integer GetDayNameAreaDefaultSize() override;
  Integer GetResourceCaptionAreaDefaultSize() override;
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override;
  void InitSpanItem(TTimeSpanDisplayItemVx* SpanItem) override;
  void SetGroupPosesSpanItems(TPlannerResourceVx* Resource) override;
  void DrawDateBar(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void DrawDateCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void BuildHoursGridData() override;
  void CalcLayouts() override;
  // Clamped to the period, both times linear for every kind (the day
  // kinds round to days beforehand).
  void CalcPosByPeriod(TDateTime AStartTime, TDateTime AEndTime, Integer& AStartPos, Integer& AStopPos) override;

 protected:
  // The fixed rows (top grid line, captions, day names) above FixedCols
  // fixed columns, the lane columns and the row heights.
  void BuildGridFrame();

  Integer FDayGroupCol = -1;
  Integer FDayGroupRows = 48;
  Integer FDaySplitModeCol = -1;

 private:
  Integer FMinDataColWidth = -1;
};

// Time runs to the right, one row per resource lane: the mirror of the
// vertical timeline, the resource captions and day names in fixed columns
// at the left, the dates and hours in fixed rows at the top.
class TPlannerHorzTimelineViewVx : public TPlannerAxisTimelineViewVx {
  VX_CLASS(TPlannerHorzTimelineViewVx, TPlannerAxisTimelineViewVx)
 public:
  explicit TPlannerHorzTimelineViewVx(TComponent* AOwner);

  // Below this height of a resource row the rows keep it and the vertical
  // scroll bar shows as needed; a change lays the grid out again.
  Integer MinDataRowHeight() const { return FMinDataRowHeight; }
  void SetMinDataRowHeight(Integer Value);
  // Kept for stored forms; no layout reads them.
  Integer ResourceColWidth() const { return FResourceColWidth; }
  void SetResourceColWidth(Integer Value);
  bool ShowDateRow() const { return FShowDateRow; }
  void SetShowDateRow(bool Value);
  Integer DayGroupCols() const { return FDayGroupCols; }
  Integer DayGroupRow() const { return FDayGroupRow; }
  Integer DaySplitModeRow() const { return FDaySplitModeRow; }

  TDataBarsHorzAreaVx* GetDataBarsArea() { return static_cast<TDataBarsHorzAreaVx*>(DataBarsArea()); }
  void SetDataBarsArea(TDataBarsHorzAreaVx* Value) { TCustomPlannerViewVx::SetDataBarsArea(Value); }
  TDatesRowAreaVx* GetDatesRowArea() { return static_cast<TDatesRowAreaVx*>(DatesBarArea()); }
  void SetDatesRowArea(TDatesRowAreaVx* Value) { SetDatesBarArea(Value); }
  TDayNameHorzAreaVx* GetDayNameArea() { return static_cast<TDayNameHorzAreaVx*>(DayNameArea()); }
  void SetDayNameArea(TDayNameHorzAreaVx* Value) { TCustomPlannerViewVx::SetDayNameArea(Value); }
  TResourceHorzCaptionAreaVx* GetResourceCaptionArea() {
    return static_cast<TResourceHorzCaptionAreaVx*>(ResourceCaptionArea());
  }
  void SetResourceCaptionArea(TResourceHorzCaptionAreaVx* Value) {
    TCustomPlannerViewVx::SetResourceCaptionArea(Value);
  }
  THoursHorzBarAreaVx* GetHoursRowArea() { return static_cast<THoursHorzBarAreaVx*>(HoursBarArea()); }
  void SetHoursRowArea(THoursHorzBarAreaVx* Value) { SetHoursBarArea(Value); }

  // ---- own operations

  // The height of an hours row from the width of "00" in the view's font
  // (12 without a window).
  virtual Integer CalTimeRowHeight();
  // A date cell of the day kinds (ALocalCol: the day from the start date);
  // nothing here.
  virtual void DrawDaySplitModeDateCell(const TRect&, TGridDrawState, TPlannerViewCellDrawArgsVx*, Integer) {}
  // A merged date cell of the hour kinds, left of its day's double line.
  virtual void DrawTimeGroupCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs);

  // ---- overrides

  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  TDayNameAreaVx* CreateDayNameArea() override;
  THoursBarAreaVx* CreateHoursBarArea() override;
  TResourceCaptionAreaVx* CreateResourceCaptionArea() override;
  TDataBarsAreaVx* CreateDataBarsArea() override;
  TDatesBarAreaVx* CreateDatesBarArea() override;
  Integer DefaultHoursBarSize() override;
  Integer GetResourceCaptionAreaDefaultSize() override;
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override;
  // The lanes split the box's height without overlap.
  void CalcRectForInCellRows(TTimeSpanDisplayItemVx* Span, TRect& Rect) override;
  void DrawDateBar(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void DrawDateCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void BuildHoursGridData() override;
  void CalcLayouts() override;

 protected:
  // The fixed columns (captions, day names) beside the fixed rows, the
  // lane rows and the column widths.
  void BuildGridFrame();

  Integer FDayGroupCols = 48;
  Integer FDayGroupRow = -1;
  Integer FDaySplitModeRow = -1;

 private:
  Integer FMinDataRowHeight = 0;
  Integer FResourceColWidth = 100;
  bool FShowDateRow = true;
};

// One week or one month in day rows, a date cell before each day.
class TPlannerVertDayslineViewVx : public TPlannerVertTimelineViewVx {
  VX_CLASS(TPlannerVertDayslineViewVx, TPlannerVertTimelineViewVx)
 public:
  explicit TPlannerVertDayslineViewVx(TComponent* AOwner);
  TDayslineRangeVx TimeRange() const;
  void SetTimeRange(TDayslineRangeVx Value);

  bool IsWorkingTime(TDateTime) override { return true; }
  // "Fri, 13": the short day name, a comma and the day of the month.
  void GetDateCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                             TPlannerViewCellDrawArgsVx* DrawArgs) override;
  Integer GetDefaultDatesBarSize() override { return 45; }
  bool GetDefaultDatesBarVisible() override { return true; }
  void BuildDaysGridData() override;
  void DrawDaySplitModeDateCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs,
                                Integer ALocalRow) override;
};

// One day or one week in half-hour rows, with the current-time mark.
class TPlannerVertHourslineViewVx : public TPlannerVertTimelineViewVx {
  VX_CLASS(TPlannerVertHourslineViewVx, TPlannerVertTimelineViewVx)
 public:
  explicit TPlannerVertHourslineViewVx(TComponent* AOwner);
  THourslineRangeVx TimeRange() const;
  void SetTimeRange(THourslineRangeVx Value);
  // A band 3 pixels high across the fixed columns at the current time;
  // empty when the period does not hold today.
  TRect GetCurrentTimeLineRect() override;
};

// One week or one month in day columns, a date cell above each day.
class TPlannerHorzDayslineViewVx : public TPlannerHorzTimelineViewVx {
  VX_CLASS(TPlannerHorzDayslineViewVx, TPlannerHorzTimelineViewVx)
 public:
  explicit TPlannerHorzDayslineViewVx(TComponent* AOwner);
  TDayslineRangeVx TimeRange() const;
  void SetTimeRange(TDayslineRangeVx Value);

  bool IsWorkingTime(TDateTime) override { return true; }
  void GetDateCellDrawParams(Integer ACol, Integer ARow, TGridDrawState& State,
                             TPlannerViewCellDrawArgsVx* DrawArgs) override;
  void BuildDaysGridData() override;
  void DrawDaySplitModeDateCell(const TRect& ARect, TGridDrawState State, TPlannerViewCellDrawArgsVx* DrawArgs,
                                Integer ALocalCol) override;
};

// One day or one week in half-hour columns, with the current-time mark.
class TPlannerHorzHourslineViewVx : public TPlannerHorzTimelineViewVx {
  VX_CLASS(TPlannerHorzHourslineViewVx, TPlannerHorzTimelineViewVx)
 public:
  explicit TPlannerHorzHourslineViewVx(TComponent* AOwner);
  THourslineRangeVx TimeRange() const;
  void SetTimeRange(THourslineRangeVx Value);
  TRect GetCurrentTimeLineRect() override;
};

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
