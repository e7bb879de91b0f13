#pragma once
// The planner's calendar picker: a navigation companion of a planner
// control that shows as many one-month calendars as fit, side by side and
// in rows, with month buttons and a "Today:" link. The days of the
// planner's current period are highlighted, days that hold plan items are
// bold, non-working days use a holidays font, today has a frame and days
// outside the data source's loaded window are grey. Clicks, keys and the
// mouse wheel move the planner's current date; the planner's changes move
// the calendars. The unit also holds the picker's replaceable draw style.
//
// Everything here is for the UI thread.

#include <memory>

#include "grids/SpreadGridsVx.h"
#include "planner/PlannersVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TPlannerCalendarPickerVx;
class TCustomCalendarMonthViewVx;

// Which month a month view's button moves to. The names run opposite to the
// movement, as they always have: cmpkNextMonthVx is the left button with the
// left-pointing triangle that goes to the previous month, cmpkPriorMonthVx
// the right button that goes to the next month.
enum TCalendarMonthPickerButtonKindVx { cmpkPriorMonthVx, cmpkNextMonthVx };
VX_ENUM_NAMES(TCalendarMonthPickerButtonKindVx, cmpkPriorMonthVx, cmpkNextMonthVx)

enum TCalendarMonthViewOptionVx {
  clvFillTopDatesRowVx,
  clvFillBottomDatesRowVx,
  cmvShowPriorMonthButtonVx,
  cmvShowNextMonthButtonVx
};
VX_ENUM_NAMES(TCalendarMonthViewOptionVx, clvFillTopDatesRowVx, clvFillBottomDatesRowVx, cmvShowPriorMonthButtonVx,
              cmvShowNextMonthButtonVx)
using TCalendarMonthViewOptionsVx = TSet<TCalendarMonthViewOptionVx, 8>;
VX_SET_NAME(TCalendarMonthViewOptionsVx)

enum TPlannerCalendarPickerOptionVx { pcpoHighlightHolidaysVx, pcpoHighlightTodayVx, pcpoShowRefToTodayVx };
VX_ENUM_NAMES(TPlannerCalendarPickerOptionVx, pcpoHighlightHolidaysVx, pcpoHighlightTodayVx, pcpoShowRefToTodayVx)
using TPlannerCalendarPickerOptionsVx = TSet<TPlannerCalendarPickerOptionVx, 8>;
VX_SET_NAME(TPlannerCalendarPickerOptionsVx)

// ---------------------------------------------------------------------------
// Draw style

// The colours and the button glyph of every calendar picker. One object
// serves the whole program (PlannerCalendarPickerDrawStyleVx); a descendant
// installed with SetPlannerCalendarPickerDrawStyleVx restyles all pickers.
// Every system colour is resolved through the active visual style.
class TPlannerCalendarPickerDrawStyleVx : public TObject {
  VX_CLASS(TPlannerCalendarPickerDrawStyleVx, TObject)
 public:
  TPlannerCalendarPickerDrawStyleVx() = default;

  // clDefault: red. A change posts one WM_THEMECHANGED to the application.
  TColor HolidayBaseFontColor() const { return FHolidayBaseFontColor; }
  void SetHolidayBaseFontColor(TColor Value);

  // The window colour moved 3 % towards the window text, recomputed only
  // when either changes.
  virtual TColor GetControlBackColor();
  // The window text colour: text drawn with it stands out on the back colour.
  virtual TColor GetNormalCellFontColor();
  virtual TColor GetSelectedCellBrushColor();
  virtual TColor GetSelectedCellFontColor();
  // The grey of the selected brush, for the selection while no calendar has the focus.
  virtual TColor GetSelectedInactiveCellBrushColor();
  virtual TColor GetSelectedInactiveCellFontColor();
  virtual TColor GetNavigateButtonBackColor();
  // FontColor at luminance 160 on a dark back colour (below 129), else 100;
  // cached by the two colours.
  virtual TColor AdjustHolidayFontColor(TColor BackColor, TColor FontColor);
  // FontColor at luminance 240 under a bright selected font (above 99),
  // else 60; cached by the selected font colour and FontColor.
  virtual TColor AdjustSelectedHolidayFontColor(TColor BackColor, TColor FontColor, TColor SelectedFontColor);
  virtual TColor GetActlHolidayBaseFontColor();
  virtual TColor GetNotLoadedDateFontColor(TColor BackColor);
  // The triangle of a month button: Trunc(ScaleFactor * 7) high (made odd),
  // half as wide plus one, centred; pointing left for cmpkNextMonthVx.
  virtual void DrawNavigateButtonGlyph(TPlannerCalendarPickerVx* Picker, TCanvas* Canvas, const TRect& ARect,
                                       TCalendarMonthPickerButtonKindVx ButtonKind, bool IsHot, TColor BaseColor,
                                       Double ScaleFactor);
  // Both hand over to the date-time calendar picker's draw style.
  virtual void SetCalendarFontData(TPlannerCalendarPickerVx* Picker, TFont* MasterFont, TFont* CalendarFont);
  virtual void SetCalendarWeekNoFontData(TPlannerCalendarPickerVx* Picker, TFont* CalendarFont, TFont* WeekNoFont);

  // The button face colour.
  TColor GetBrightLineColor();
  // Mid grey.
  TColor GetDarkLineColor() { return TColor(8421504); }

 private:
  // A key no colour has: the first call always computes.
  static constexpr TColor NoColor = TColor(0x1FFFFFFF);
  TColor FCachedAdjustHolidayFontColor = NoColor;
  TColor FCachedAdjustHolidayFontColorBackColor = NoColor;
  TColor FCachedAdjustHolidayFontColorFontColor = NoColor;
  TColor FCachedAdjustSelectedHolidayFontColor = NoColor;
  TColor FCachedAdjustSelectedHolidayFontColorFontColor = NoColor;
  TColor FCachedAdjustSelectedHolidayFontColorSelectedFontColor = NoColor;
  TColor FCachedControlBackColor = NoColor;
  TColor FCachedControlBackColor1 = NoColor;
  TColor FCachedControlBackColor2 = NoColor;
  TColor FHolidayBaseFontColor = clDefault;
};

// The installed draw style, made at unit start-up.
TPlannerCalendarPickerDrawStyleVx* PlannerCalendarPickerDrawStyleVx();
// Installs NewStyle and returns the previous one, which the caller then owns.
TPlannerCalendarPickerDrawStyleVx* SetPlannerCalendarPickerDrawStyleVx(TPlannerCalendarPickerDrawStyleVx* NewStyle);

// ---------------------------------------------------------------------------
// Month view

// A date cell: whether a plan item touches its day.
class TCalPickCellVx : public TSpreadGridCellVx {
  VX_CLASS(TCalPickCellVx, TSpreadGridCellVx)
 public:
  TCalPickCellVx() = default;
  bool HasPlanEvents() const { return FHasPlanEvents; }
  void SetHasPlanEvents(bool Value) { FHasPlanEvents = Value; }
  void Clear() override;

 private:
  bool FHasPlanEvents = false;
};

// The month button of a month view, owned by the view. Holding it down
// repeats its step, first after 400 ms, then every 100 ms.
class TCalendarMonthPickerButtonVx : public TSpeedButtonVx {
  VX_CLASS(TCalendarMonthPickerButtonVx, TSpeedButtonVx)
 public:
  explicit TCalendarMonthPickerButtonVx(TComponent* AOwner);

  TCalendarMonthPickerButtonKindVx Kind() const { return FKind; }
  // Sets the kind and repaints.
  void SeKind(TCalendarMonthPickerButtonKindVx Value);
  TCustomCalendarMonthViewVx* MonthView() const;

 protected:
  void Paint() override;
  // cmpkNextMonthVx goes back a month, cmpkPriorMonthVx forward.
  void EditButtonDown(Integer AButtonNum, bool& AutoRepeat) override;

 private:
  TCalendarMonthPickerButtonKindVx FKind = cmpkPriorMonthVx;
};

// One month as a grid: column 0 the ISO week numbers, seven day columns
// from the locale's first day of the week; row 0 the month name, row 1 the
// day names, six date rows. The view belongs to a picker (its owner), which
// it asks for colours, fonts and the planner control; alone it only pages
// through months.
class TCustomCalendarMonthViewVx : public TCustomSpreadGridVx, public ISimpleChangeNotificationVx {
  VX_CLASS(TCustomCalendarMonthViewVx, TCustomSpreadGridVx)
 public:
  static constexpr Integer FixedCols = 1;
  static constexpr Integer FixedRows = 2;

  explicit TCustomCalendarMonthViewVx(TComponent* AOwner);
  ~TCustomCalendarMonthViewVx() override;

  // The owner, when it is a picker.
  TPlannerCalendarPickerVx* Picker() const;
  TPlannerControlVx* PlannerControl() const;
  TCalendarMonthPickerButtonVx* BackButton() const { return FBackButton; }
  TCalendarMonthPickerButtonVx* ForwardButton() const { return FForwardButton; }

  TDateTime Date() const { return FDate; }
  // A new date: the grid starts for its month, the current cell follows,
  // the plan marks are recomputed when the month changed.
  void SetDate(TDateTime ADate);
  // First day of the shown month.
  TDateTime GetMonth() const;
  Word GetCurrentMonth() const;
  // Another month; the date keeps its day, clamped to the month's length.
  void SetMonth(TDateTime AMonth);
  TDateTime StartDate() const { return FStartDate; }
  // The day after the last date cell.
  TDateTime GetEndDate() const { return FStartDate + 42; }
  Integer FirstWeekDayNum() const { return FFirstWeekDayNum; }
  TCalendarMonthViewOptionsVx CalendarOptions() const { return FOptions; }
  void SetCalendarOptions(TCalendarMonthViewOptionsVx Value);
  TDateTime MinDate() const { return FMinDate; }
  TDateTime MaxDate() const { return FMaxDate; }

  // The first date cell: the locale's first weekday on or before the first
  // of ADate's month, a whole week earlier when the month starts on that
  // weekday and the weekday is not Monday.
  TDateTime AdjustDateToStartForGrid(TDateTime ADate) const;
  TDateTime CellToDate(Integer ACol, Integer ARow) const;
  // (-1, -1) before the first date cell.
  TGridCoord DateToCell(TDateTime ADate) const;
  virtual void GetColRowByDate(TDateTime ADate, Integer& ACol, Integer& ARow);
  // In the planner's current period [start, end).
  bool IsDateSelected(TDateTime ADate);
  // By the planner's coverage type: day the current cell, week its row,
  // month every cell; false without a planner.
  bool IsCellSelected(Integer ACol, Integer ARow);
  bool CellHasPlanEvents(Integer ACol, Integer ARow);

  virtual void PlannerDataSourceChange(TObject* Sender);
  void ChangeNotification(TObject* Sender) override { PlannerDataSourceChange(Sender); }
  // Recomputes the plan marks from the planner's data source and repaints.
  virtual void PlannerDataSourceChanged();
  virtual void DateChanged() {}
  virtual void LayoutChanged();
  virtual void MonthChanged() { PlannerDataSourceChanged(); }
  // Moves the current cell to the date.
  virtual void UpdateCellPos();
  virtual TDateTime GetDateAtCell() { return 0; }
  // Only with a window (100 without one).
  virtual Integer SuggestedWidth();
  virtual Integer SuggestedHeight();
  // Through the picker's Scroll when there is one.
  virtual void NextMonth();
  virtual void PriorMonth();
  // Row heights, column widths, indents and the button places from the font.
  void BuildGrid();
  // Re-reads the locale's first weekday; true when it changed.
  bool UpdateLocaleInfo();

  bool SelectCell(Integer ACol, Integer ARow) override;
  void CurrentCellMoved(TGridCoord OldCur) override;
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

 protected:
  virtual void DrawDayCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State);
  virtual void DrawEmptyCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State);
  virtual void DrawMonthNameRow(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State);
  virtual void DrawWeekDayNamesCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State);
  virtual void DrawWeekNum(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State);
  void DrawBottomOutBoundaryData(const TRect& ARect) override;
  void DrawLeftOutBoundaryData(const TRect& ARect) override;
  void DrawRightOutBoundaryData(const TRect& ARect) override;
  void DrawTopOutBoundaryData(const TRect& ARect) override;
  TSpreadGridCellVx* CreateSpreadGridCell(Integer ACol, Integer ARow) override;
  void Resize() override;
  void CMStyleChanged(TMessage& Message) override;
  void DoEnter() override;
  void DoExit() override;
  void Dispatch(TMessage& Message) override;

 private:
  TColor BackColor() const;
  void FillBack(const TRect& ARect);
  void MonthViewFocusChanged(bool Focused);
  TCalPickCellVx* DateCell(Integer ACol, Integer ARow);

  TCalendarMonthPickerButtonVx* FBackButton = nullptr;
  TDateTime FDate = 0;
  Integer FFirstWeekDayNum = 0;
  TCalendarMonthPickerButtonVx* FForwardButton = nullptr;
  TDateTime FMaxDate = 0;
  TDateTime FMinDate = 0;
  TCalendarMonthViewOptionsVx FOptions{cmvShowPriorMonthButtonVx, cmvShowNextMonthButtonVx};
  TDateTime FStartDate = 0;
  bool FCellPosUpdating = false;
};

class TCalendarMonthViewVx : public TCustomCalendarMonthViewVx {
  VX_CLASS(TCalendarMonthViewVx, TCustomCalendarMonthViewVx)
 public:
  using TCustomCalendarMonthViewVx::TCustomCalendarMonthViewVx;
};

// ---------------------------------------------------------------------------
// Picker parts

// The line colours of a picker; clDefault takes the draw style's.
class TCalendarPickerLineParamsVx : public TPersistent {
  VX_CLASS(TCalendarPickerLineParamsVx, TPersistent)
 public:
  explicit TCalendarPickerLineParamsVx(TPlannerCalendarPickerVx* ACalendarPicker)
      : FCalendarPicker(ACalendarPicker) {}
  void Assign(TPersistent* Source) override;

  TColor BrightColor() const { return FBrightColor; }
  // Both setters repaint the calendars.
  void SetBrightColor(TColor Value);
  TColor DarkColor() const { return FDarkColor; }
  void SetDarkColor(TColor Value);
  virtual TColor GetActualBrightColor();
  virtual TColor GetActualDarkColor();

 private:
  TColor FBrightColor = clDefault;
  TPlannerCalendarPickerVx* FCalendarPicker;
  TColor FDarkColor = clDefault;
};

// The "Today: <date>" link at the bottom of a picker, owned by it; a press
// moves the planner to today.
class TPlannerCalendarPickerTodayInfoLabelVx : public TSpeedButtonVx {
  VX_CLASS(TPlannerCalendarPickerTodayInfoLabelVx, TSpeedButtonVx)
 public:
  explicit TPlannerCalendarPickerTodayInfoLabelVx(TPlannerCalendarPickerVx* APicker);
  // The text of "Wg" + 4 high, "000000000Today: XX_XX_XXXX0" wide.
  virtual void GetAutoSize(Integer& NewWidth, Integer& NewHeight);
  TPlannerCalendarPickerVx* Picker() const { return FPicker; }
  String TodayText() const;

 protected:
  void Paint() override;

 private:
  TPlannerCalendarPickerVx* FPicker;
};

// ---------------------------------------------------------------------------
// Picker

// The calendars of a planner control's navigation. The picker owns its
// month views, the today label, the holidays font and the line colours; the
// planner control is only referred to (cleared by its free notification),
// and the picker registers with it as a change receiver.
class TPlannerCalendarPickerVx : public TCustomControlVx, public IPlannerControlChangeReceiverVx {
  VX_CLASS(TPlannerCalendarPickerVx, TCustomControlVx)
 public:
  explicit TPlannerCalendarPickerVx(TComponent* AOwner);
  ~TPlannerCalendarPickerVx() override;

  // ---- published
  TPlannerControlVx* PlannerControl() const { return FPlannerControl; }
  void SetPlannerControl(TPlannerControlVx* Value);
  TPlannerCalendarPickerOptionsVx Options() const { return FOptions; }
  void SetOptions(TPlannerCalendarPickerOptionsVx Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  // Re-creates the window.
  void SetBorderStyle(TBorderStyle Value);
  TFont* HolidaysFont() const { return FHolidaysFont.get(); }
  void SetHolidaysFont(TFont* Value) { FHolidaysFont->Assign(Value); }
  // Off: the holidays font follows Font in the draw style's holiday colour.
  bool HolidaysFontStored() const { return FHolidaysFontStored; }
  void SetHolidaysFontStored(bool Value);
  TCalendarPickerLineParamsVx* LineParams() const { return FLineParams.get(); }
  void SetLineParams(TCalendarPickerLineParamsVx* Value) { FLineParams->Assign(Value); }

  // ---- public
  TDateTime Date() const { return FDate; }
  void SetDate(TDateTime Value);
  // First day of the first shown month.
  TDateTime StartMonth() const { return FStartMonth; }
  void SetStartMonth(TDateTime AMonth);
  Integer CalendarViewCount() const { return FCalViews.Count(); }
  TCustomCalendarMonthViewVx* CalendarView(Integer Index) const;
  Integer CalsInRow() const { return FCalsInRow; }
  Integer CalsInCol() const { return FCalsInCol; }
  TPlannerCalendarPickerTodayInfoLabelVx* TodayInfoLabel() const { return FTodayInfoLabel; }
  TDateTime ViewPeriodStart() const { return FViewPeriodStart; }
  TDateTime ViewPeriodFinish() const { return FViewPeriodFinish; }

  // IPlannerControlChangeReceiverVx
  void PlannerDataSourceChange(TObject* Sender) override;
  // From the first day of the first month to the first day of the month
  // after the last one.
  void GetViewPeriod(TDateTime& AStart, TDateTime& AEnd) override;

  virtual TColor GetNavigateButtonBackColor();
  virtual TFont* GetMasterFont();
  virtual void DrawNavigateButtonGlyph(TCanvas* Canvas, const TRect& ARect,
                                       TCalendarMonthPickerButtonKindVx ButtonKind, bool IsHot, TColor BaseColor);
  virtual void EnsureDataForViewPeriod();
  virtual void InvalidateControls();
  virtual void MonthViewFocusChanged(TCustomCalendarMonthViewVx* MonthView, bool Focused);
  // Follows the planner's current time and recomputes the calendars.
  virtual void PlannerDataSourceChanged();
  virtual void RefreshDefaultHolidaysFont();
  // Drags the planner's date into the shown months.
  virtual void SetDateInView();
  virtual void UpdateControls();
  // Moves the months so that the date shows.
  virtual void UpdateStartMonth();
  virtual TColor DefaultBrightLineColor();
  virtual TColor DefaultDarkLineColor();
  virtual TColor GetBackColor();
  virtual bool HasFocusControl();
  virtual Integer SuggestedHeight(Integer CalendarViewCount);
  virtual Integer SuggestedWidth(Integer CalendarViewCount);
  // Sets the planner's current time; nothing without a planner.
  virtual void InteractiveSetDate(TDateTime Value);
  virtual void NextDay();
  virtual void NextMonth();
  virtual void NextWeek();
  virtual void PriorDay();
  virtual void PriorMonth();
  virtual void PriorWeek();
  virtual void RefreshFont();
  // Moves the shown months by MonthCount.
  virtual void Scroll(Integer MonthCount);
  // Lays the calendars and the today label out (only with a window).
  void ResetCalendarViews();

 protected:
  virtual void CalViewMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  virtual void CalViewMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  virtual void HolidaysFontChanged(TObject* Sender);
  virtual void TodayInfoLabelMouseDown();
  virtual TCustomCalendarMonthViewVx* CreateCalendarView();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  void CMCtl3DChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMParentFontChanged(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

 private:
  void SetCalViewsCount(Integer Count);
  void UpdateDates();
  void InternalRefreshFont();
  // The month after the last shown one.
  TDateTime GetStopMonth() const;
  bool Destroying() const { return ComponentState().Contains(csDestroying); }

  TBorderStyle FBorderStyle = bsSingle;
  Integer FCalsInCol = 1;
  Integer FCalsInRow = 1;
  TObjectListVx FCalViews;
  TDateTime FDate = 0;
  std::unique_ptr<TFont> FHolidaysFont;
  bool FHolidaysFontStored = false;
  bool FInternalFontSet = true;
  bool FFontRefreshing = false;
  std::unique_ptr<TCalendarPickerLineParamsVx> FLineParams;
  TPlannerCalendarPickerOptionsVx FOptions{pcpoHighlightHolidaysVx, pcpoHighlightTodayVx, pcpoShowRefToTodayVx};
  TPlannerControlVx* FPlannerControl = nullptr;
  TDateTime FStartMonth = 0;
  TPlannerCalendarPickerTodayInfoLabelVx* FTodayInfoLabel = nullptr;
  TDateTime FViewPeriodFinish = 0;
  TDateTime FViewPeriodStart = 0;
  // The master font when the picker has no parent.
  std::unique_ptr<TFont> FDefaultMasterFont;
};

}  // namespace vx
