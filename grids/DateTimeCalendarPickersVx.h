#pragma once
// The date-time calendar picker: a control that picks a date, a time or
// both by drilling down through pages (decades, years, months, days, a
// time page with hour, minute and second pages), each page a small grid.
// Page changes zoom and period changes slide, drawn synchronously by an
// image transformer on the one clock. Two popups put the picker under an
// edit control (the picker as a top-level popup window, and a drop-down
// form that holds one); one replaceable draw style colours every picker.
//
// Everything here is for the UI thread.

#include <array>
#include <memory>
#include <vector>

#include "foundation/DynVarsVx.h"
#include "grids/GridsVx.h"
#include "platform/vcl/ExtCtrls.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TDateTimeCalendarPickerVx;
class TTimeCalendarViewVx;

// The kind of the user's last input: pages draw hot cells only after the mouse.
enum TInteractiveInputMethodVx { iimKeyboardVx, iimMouseVx };

// The state of a calendar cell for its background.
enum TCalendarViewDrawStateItemVx { cvdsSelectedVx, cvdsHotTrackVx, cvdsPressedVx, cvdsNowVx, cvdsHolidayVx };
using TCalendarViewDrawStateVx = TSet<TCalendarViewDrawStateItemVx, 5>;

// What CalendarActionPerformed is told; the library raises only the OK click.
enum TDateTimePickCalendarActionVx {
  dtpcaDecadesDrilledDownVx,
  dtpcaYearsDrilledDownVx,
  dtpcaMonthsDrilledDownVx,
  dtpcaDaysDrilledDownVx,
  dtpcaHourSelectedFromListVx,
  dtpcaMinuteSelectedFromListVx,
  dtpcaSecondSelectedFromListVx,
  dtpcaButtonOKClickedVx
};

// ADateTime moved by Months months (the day clamped to the target month's
// length, the time of day kept). False, with Result = ADateTime, when the
// moved date lies outside the years 1..9999.
bool TryIncMonthVx(TDateTime ADateTime, Integer Months, TDateTime& Result);
bool TryIncYearVx(TDateTime ADateTime, Integer Years, TDateTime& Result);

// ---------------------------------------------------------------------------
// Pages

// The colours a page paints with, copied from the picker before each paint.
class TCustomCalendarViewPaintBufferVx : public TPersistent {
  VX_CLASS(TCustomCalendarViewPaintBufferVx, TPersistent)
 public:
  TCustomCalendarViewPaintBufferVx() = default;
  TColor HolidayFontColor = clRed;
  TColor HolidayOutsidePeriodFontColor = clRed;
  TColor HolidaySelectedFontColor = clRed;
  TColor HotTrackCellBrushColor = clWindow;
  TColor HotTrackCellFontColor = clWindowText;
  TColor InsideHorzFrameColor = clBtnFace;
  TColor InsideVertFrameColor = clBtnFace;
  TColor NormalCellBrushColor = clWindow;
  TColor NormalCellFontColor = clWindowText;
  TColor OutsidePeriodCellFontColor = clGrayText;
  TColor SelectedCellBrushColor = clHighlight;
  TColor SelectedCellFontColor = clHighlightText;
  TColor TodayCellFrameColor = clHighlight;
};

// Per day cell of the days page: whether the day is a holiday.
class TDaysCalendarViewDayInfoItem : public TPersistent {
  VX_CLASS(TDaysCalendarViewDayInfoItem, TPersistent)
 public:
  TDaysCalendarViewDayInfoItem() = default;
  bool IsHoliday() const { return FIsHoliday; }
  void SetIsHoliday(bool Value) { FIsHoliday = Value; }

 private:
  bool FIsHoliday = false;
};

// The base of every page: a borderless grid without scroll bars that fills
// the picker's body, shows one period and hands every change of the value
// back to the picker. Owned by the picker; never takes the focus.
class TCustomCalendarViewVx : public TCustomGridVx {
  VX_CLASS(TCustomCalendarViewVx, TCustomGridVx)
 public:
  explicit TCustomCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  ~TCustomCalendarViewVx() override;

  TDateTimeCalendarPickerVx* Calendar() const { return FCalendar; }
  TDateTime DateTime() const { return FDate; }
  // Equal values do nothing; otherwise DateChanged.
  void SetDateTime(TDateTime Value);
  bool SelectNextViewOnClick() const { return FSelectNextViewOnClick; }
  void SetSelectNextViewOnClick(bool Value) { FSelectNextViewOnClick = Value; }
  TCustomCalendarViewPaintBufferVx* PaintBuffer() const { return FPaintBuffer.get(); }
  TPoint MousePos() const { return FMousePos; }
  void UpdateMousePos();

  // One page down (Forward) or up in the picker's list; false when there is none.
  virtual bool SelectNextView(bool Forward, bool Animated);
  virtual void ResizeCells();
  virtual void GetAutoSizeData(Integer& Width, Integer& Height);
  virtual void DateChanged();
  virtual void SetPaintBuffer();
  virtual void SetCellCanvasColors(bool Hot, bool Selected);
  virtual void MoveToNextHorzDateTime(bool Forward);
  virtual void MoveToNextVertDateTime(bool Forward);
  virtual void DateSelectedInLastView();
  virtual bool DateInViewRange(TDateTime ADateTime);
  virtual String GetDateInfoText();
  virtual TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward);
  virtual bool ShowTodayInfo();
  virtual bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime);

  bool CanHotTackCell(Integer, Integer) override { return true; }
  bool CanFocus() override { return false; }
  void CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                     const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  // The picker forwards its keys here.
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheelDown(TShiftState, TPoint) override { return false; }
  bool DoMouseWheelUp(TShiftState, TPoint) override { return false; }

 protected:
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void CMSysColorChange(TMessage& Message) override;
  void CMStyleChanged(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  // The platform's locale changed (WM_SETTINGCHANGE, CM_WININICHANGE).
  virtual void LocaleChanged() {}
  // Whether a cell counts as hot: hot-tracked and the last input was the mouse.
  bool IsHotState(TGridDrawState AState) const;
  // The cell text written centred both ways with word wrap, as every page does.
  void WriteCellTextVx(const TRect& ARect, const String& Text);
  // Moves the picker's value animated (the moves of the arrow keys).
  void MoveAnimated(TDateTime Value);
  // Sets the counts of the page's grid.
  void SetGridCells(Integer ACols, Integer ARows, Integer AFixedCols, Integer AFixedRows);
  // A cell of the value pages: background by the draw style, the outside
  // colour when asked, the text centred.
  void DrawPageCell(const TRect& ARect, TGridDrawState AState, const String& Text, bool Selected, bool Outside);

 private:
  TDateTimeCalendarPickerVx* FCalendar;
  TDateTime FDate = 0;
  bool FSelectNextViewOnClick = true;
  std::unique_ptr<TCustomCalendarViewPaintBufferVx> FPaintBuffer;
  TPoint FMousePos{-1, -1};
};

// 4 x 3 decades of the century around the value, with the neighbours' first
// and last decades in the outside colour.
class TDecadesCalendarViewVx : public TCustomCalendarViewVx {
  VX_CLASS(TDecadesCalendarViewVx, TCustomCalendarViewVx)
 public:
  explicit TDecadesCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  // The first year of the decade a cell shows.
  Integer CellDecadeStart(Integer ACol, Integer ARow) const;
  String CellText(Integer ACol, Integer ARow) const;
  bool CellSelected(Integer ACol, Integer ARow) const;
  bool CellOutsidePeriod(Integer ACol, Integer ARow) const;

  void MoveToNextHorzDateTime(bool Forward) override;
  void MoveToNextVertDateTime(bool Forward) override;
  bool DateInViewRange(TDateTime ADateTime) override;
  String GetDateInfoText() override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
};

// 4 x 3 years of the decade around the value.
class TYearsCalendarViewVx : public TCustomCalendarViewVx {
  VX_CLASS(TYearsCalendarViewVx, TCustomCalendarViewVx)
 public:
  explicit TYearsCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  Integer CellYear(Integer ACol, Integer ARow) const;
  bool CellSelected(Integer ACol, Integer ARow) const;
  bool CellOutsidePeriod(Integer ACol, Integer ARow) const;

  void MoveToNextHorzDateTime(bool Forward) override;
  void MoveToNextVertDateTime(bool Forward) override;
  bool DateInViewRange(TDateTime ADateTime) override;
  String GetDateInfoText() override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
};

// The twelve months of the value's year.
class TMonthsCalendarViewVx : public TCustomCalendarViewVx {
  VX_CLASS(TMonthsCalendarViewVx, TCustomCalendarViewVx)
 public:
  explicit TMonthsCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  Integer CellMonth(Integer ACol, Integer ARow) const { return 4 * ARow + ACol + 1; }
  bool CellSelected(Integer ACol, Integer ARow) const;

  void MoveToNextHorzDateTime(bool Forward) override;
  void MoveToNextVertDateTime(bool Forward) override;
  bool DateInViewRange(TDateTime ADateTime) override;
  String GetDateInfoText() override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
};

// Six weeks of days around the value's month under a row of weekday names,
// with the ISO week numbers in the first column.
class TDaysCalendarViewVx : public TCustomCalendarViewVx {
  VX_CLASS(TDaysCalendarViewVx, TCustomCalendarViewVx)
 public:
  explicit TDaysCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  ~TDaysCalendarViewVx() override;

  TDateTime StartDate() const { return FStartDate; }
  Integer FirstWeekDayNum() const { return FFirstWeekDayNum; }
  // The item of day cell Index (0..41).
  TDaysCalendarViewDayInfoItem* DateInfoItem(Integer Index) const;
  // The first date on the page for a value D: the start of the week that
  // holds the first of D's month, one week later when the month would not
  // fit the six rows.
  TDateTime AdjustDateToStartForGrid(TDateTime D) const;
  void UpdateDatesInfo();
  void UpdateLocaleInfo();
  // The locale's short name of a weekday, index 1 = Sunday .. 7 = Saturday.
  static String ShortDayName(Integer Index);
  // The short-name index (1 = Sunday) of a day column (1..7).
  Integer DayColumnNameIndex(Integer ACol) const;

  void DateChanged() override;
  void GetAutoSizeData(Integer& Width, Integer& Height) override;
  void ResizeCells() override;
  void MoveToNextHorzDateTime(bool Forward) override;
  void MoveToNextVertDateTime(bool Forward) override;
  bool DateInViewRange(TDateTime ADateTime) override;
  String GetDateInfoText() override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;

 protected:
  virtual TDaysCalendarViewDayInfoItem* CreateDateInfoItem();
  virtual void DrawDayNumCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  virtual void DrawWeekDayNameCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  virtual void DrawWeekDayNumCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  void LocaleChanged() override;
  void CMStyleChanged(TMessage& Message) override;

 private:
  TObjectListVx FDatesInfoList;
  Integer FFirstWeekDayNum = 0;
  TDateTime FStartDate = 0;
};

// ---------------------------------------------------------------------------
// Time pages

enum TTimeCalendarViewColTypeVx { tcvctHourVx, tcvctMinuteVx, tcvctSecondVx, tcvctAmPmVx, tcvctColonVx, tcvctBlankVx };
enum TTimeCalendarViewActiveRegionVx { tcarHoursVx, tcarMinutesVx, tcarSecondsVx, tcarOKButtonVx };
enum TTimeCalendarViewRegionAction { tcraSelectPriorVx, tcraSelectNextVx, tcraClickVx };
using TTimeCalendarViewActiveRegionProc = std::function<void(TTimeCalendarViewRegionAction Action)>;
enum TTimeCalendarViewPressedButtonTypeVx {
  tcpbtHoursUpVx,
  tcpbtHoursDownVx,
  tcpbtMinutesUpVx,
  tcpbtMinutesDownVx,
  tcpbtSecondsUpVx,
  tcpbtSecondsDownVx
};

// The base of the hour, minute and second pages: reached from the time page
// and leading back to it.
class TTimeUnitCalendarViewVx : public TCustomCalendarViewVx {
  VX_CLASS(TTimeUnitCalendarViewVx, TCustomCalendarViewVx)
 public:
  explicit TTimeUnitCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  bool SelectNextView(bool Forward, bool Animated) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool ShowTodayInfo() override { return false; }
};

// All 24 hours in 3 rows of 8.
class THours24CalendarViewVx : public TTimeUnitCalendarViewVx {
  VX_CLASS(THours24CalendarViewVx, TTimeUnitCalendarViewVx)
 public:
  explicit THours24CalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  // The hour a cell stands for; -1 for a label cell.
  virtual Integer CellHour(Integer ACol, Integer ARow) const { return 8 * ARow + ACol; }
  virtual String CellText(Integer ACol, Integer ARow) const;

  bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) override;
  void MoveToNextHorzDateTime(bool Forward) override;
  void MoveToNextVertDateTime(bool Forward) override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool DateInViewRange(TDateTime ADateTime) override;
  String GetDateInfoText() override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;

 protected:
  // The vertical step of the arrow keys in hours.
  virtual Integer VertStep() const { return 8; }
};

// The 12-hour clock: an AM and a PM label row, each over two rows of six hours.
class THours12CalendarViewVx : public THours24CalendarViewVx {
  VX_CLASS(THours12CalendarViewVx, THours24CalendarViewVx)
 public:
  explicit THours12CalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  Integer CellHour(Integer ACol, Integer ARow) const override;
  String CellText(Integer ACol, Integer ARow) const override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;

 protected:
  void Paint() override;
  Integer VertStep() const override { return 6; }

 private:
  bool FRow0Drawn = false;
  bool FRow3Drawn = false;
};

// The minutes in steps of five.
class TMinutesCalendarViewVx : public TTimeUnitCalendarViewVx {
  VX_CLASS(TMinutesCalendarViewVx, TTimeUnitCalendarViewVx)
 public:
  explicit TMinutesCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  Integer CellValue(Integer ACol, Integer ARow) const { return 5 * (4 * ARow + ACol); }
  // T with its unit rounded to a five-step; 60 carries into the next hour
  // (minute) instead of being refused.
  virtual TDateTime RoundTo5(TDateTime T) const;

  bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) override;
  void MoveToNextHorzDateTime(bool Forward) override;
  void MoveToNextVertDateTime(bool Forward) override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool DateInViewRange(TDateTime ADateTime) override;
  String GetDateInfoText() override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;

 protected:
  // The value of the page's unit in T, and T moved by N units.
  virtual Integer UnitOf(TDateTime T) const;
  virtual TDateTime IncUnit(TDateTime T, Integer N) const;
};

// The seconds in steps of five.
class TSecondsCalendarViewVx : public TMinutesCalendarViewVx {
  VX_CLASS(TSecondsCalendarViewVx, TMinutesCalendarViewVx)
 public:
  explicit TSecondsCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  TDateTime RoundTo5(TDateTime T) const override;
  bool TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool DateInViewRange(TDateTime ADateTime) override;
  String GetDateInfoText() override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;

 protected:
  Integer UnitOf(TDateTime T) const override;
  TDateTime IncUnit(TDateTime T, Integer N) const override;
};

// The time page: the hour, minute and second values between spin arrows,
// an AM/PM column for the 12-hour clock and an OK cell.
class TTimeCalendarViewVx : public TCustomCalendarViewVx {
  VX_CLASS(TTimeCalendarViewVx, TCustomCalendarViewVx)
 public:
  explicit TTimeCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar);
  ~TTimeCalendarViewVx() override;

  bool AmPm12() const { return FHoursFormat == htfAmPm12hVx; }
  THoursTimeFormatVx HoursFormat() const { return FHoursFormat; }
  TTimeCalendarViewActiveRegionVx ActiveRegion() const { return FActiveRegion; }
  void SetActiveRegion(TTimeCalendarViewActiveRegionVx Value);
  const std::vector<TTimeCalendarViewColTypeVx>& ColTypes() const { return FColTypes; }
  const std::vector<TTimeCalendarViewActiveRegionVx>& VisibleRegions() const { return FVisibleRegions; }
  Integer OkButtonCol() const { return FOkButtonCol; }
  TTimer* Timer() const { return FTimer.get(); }
  // The column of a column kind; -1 when the layout has none.
  Integer ColOfType(TTimeCalendarViewColTypeVx Kind) const;

  void ResetGrid();
  void UpdateLocaleInfo();
  void ResetRegion();
  void IncrementHour(Integer N);
  void IncrementMinute(Integer N);
  void IncrementSecond(Integer N);
  void ResetTimer(Cardinal Interval);
  void StopTimer();

  void ResizeCells() override;
  String GetDateInfoText() override;
  TDateTime GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) override;
  bool ShowTodayInfo() override { return false; }
  void KeyDown(Word& Key, TShiftState Shift) override;
  void CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                     const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

  virtual bool DoMouseWheelEvent(TShiftState Shift, TPoint MousePos, bool Up);
  virtual void HoursRegionAction(TTimeCalendarViewRegionAction Action);
  virtual void MinutesRegionAction(TTimeCalendarViewRegionAction Action);
  virtual void OKButtonRegionAction(TTimeCalendarViewRegionAction Action);
  // A value list the library never opens.
  virtual void PopupListMouseUp(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
  virtual void ResetButtonDownTimer(const TGridCoord& Cell, TTimeCalendarViewPressedButtonTypeVx ButtonType);
  virtual void SecondsRegionAction(TTimeCalendarViewRegionAction Action);
  virtual void SelectNextRegion(bool Forward);
  virtual void TimerEvent(TObject* Sender);

 protected:
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void LocaleChanged() override { UpdateLocaleInfo(); }
  // A spin arrow of 7 x 4 pixels centred in ARect.
  void PaintRow(const TRect& ARect, bool Up);

 private:
  bool IsValueCol(Integer ACol) const;
  // The hour page of the locale's clock, zooming in.
  void OpenHoursPage();
  void SpinPressed(TTimeCalendarViewColTypeVx Kind, bool Up, const TGridCoord& Cell);
  TTimeCalendarViewActiveRegionVx FActiveRegion = tcarHoursVx;
  TAmPmPosVx FAmPmPos = appAmPmSuffixVx;
  std::vector<TTimeCalendarViewColTypeVx> FColTypes;
  THoursTimeFormatVx FHoursFormat = htf24hVx;
  Integer FOkButtonCol = 0;
  TTimeCalendarViewPressedButtonTypeVx FPressedButtonType = tcpbtHoursUpVx;
  TGridCoord FPressedCell{-1, -1};
  std::array<TTimeCalendarViewActiveRegionProc, 4> FRegionProcList;
  std::unique_ptr<TTimer> FTimer;
  std::vector<TTimeCalendarViewActiveRegionVx> FVisibleRegions;
  // The columns of the layout that are TextWidth("00") wide.
  std::vector<Integer> FFixedWidthCols;
};

// ---------------------------------------------------------------------------
// The image transformer

enum TImageTransformStyleVx {
  itsTransparentTransformVx,
  itsLeftToRightTransformVx,
  itsRightToLeftTransformVx,
  itsZoomInTransformVx,
  itsZoomOutTransformVx
};

// Draws the frames of a page change (zoom) and a period change (slide)
// from the pictures of the old and the new page; hidden except while an
// animation runs.
class TImageTransformatorVx : public TCustomControlVx {
  VX_CLASS(TImageTransformatorVx, TCustomControlVx)
 public:
  explicit TImageTransformatorVx(TComponent* AOwner);
  ~TImageTransformatorVx() override;

  TBitmap* Bitmap1() const { return FBitmap1.get(); }
  TBitmap* Bitmap2() const { return FBitmap2.get(); }
  TBitmap* ResultBitmap() const { return FResultBitmap.get(); }
  Integer TransformTime() const { return FTransformTime; }
  void SetTransformTime(Integer Value) { FTransformTime = Value; }
  TImageTransformStyleVx TransformStyle() const { return FTransformStyle; }
  void SetTransformStyle(TImageTransformStyleVx Value) { FTransformStyle = Value; }
  TRect ZoomWinRect() const { return FZoomWinRect; }
  void SetZoomWinRect(const TRect& Value) { FZoomWinRect = Value; }
  // Frames drawn by the last AnimatedTransform.
  Integer FrameCount() const { return FFrameCount; }

  // The old picture from Control1, the new one from Control2 (each may be nil).
  void Reset(TWinControl* Control1, TWinControl* Control2);
  // Draws frames until TransformTime has passed on the clock; between frames
  // the clock is waited for through the backend, and a wait over which the
  // clock stood still ends the animation.
  void AnimatedTransform();
  // The frame at P of T milliseconds by TransformStyle into ResultBitmap.
  void DrawFrame(Integer P, Integer T);
  void DrawHorizontalTransform(Integer P, Integer T, bool LeftToRight);
  void DrawTransparentTransform(Integer P, Integer T);
  void DrawZoomTransform(Integer P, Integer T, bool ZoomIn);

 protected:
  void Paint() override;

 private:
  void Blend(TBitmap* Source, const TRect& Dest, Integer Alpha);
  std::unique_ptr<TBitmap> FBitmap1;
  std::unique_ptr<TBitmap> FBitmap2;
  std::unique_ptr<TBitmap> FResultBitmap;
  TImageTransformStyleVx FTransformStyle = itsTransparentTransformVx;
  Integer FTransformTime = 1000;
  TRect FZoomWinRect;
  Integer FFrameCount = 0;
};

// ---------------------------------------------------------------------------
// The picker

// The colours and the week-number font of one paint.
class TDateTimePickCalendarPaintBufferVx : public TPersistent {
  VX_CLASS(TDateTimePickCalendarPaintBufferVx, TPersistent)
 public:
  TDateTimePickCalendarPaintBufferVx();
  ~TDateTimePickCalendarPaintBufferVx() override;
  TFont* CalendarWeekNoFont() const { return FCalendarWeekNoFont.get(); }
  TColor HolidayFontColor = clRed;
  TColor HolidayOutsidePeriodFontColor = clRed;
  TColor HolidaySelectedFontColor = clRed;
  TColor HotTrackCellBrushColor = clWindow;
  TColor HotTrackCellFontColor = clWindowText;
  TColor InsideHorzFrameColor = clBtnFace;
  TColor InsideVertFrameColor = clBtnFace;
  TColor NormalCellBrushColor = clWindow;
  TColor NormalCellFontColor = clWindowText;
  TColor OutsidePeriod = clGrayText;
  TColor SelectedCellBrushColor = clHighlight;
  TColor SelectedCellFontColor = clHighlightText;
  TColor TodayCellFrameColor = clHighlight;

 private:
  std::unique_ptr<TFont> FCalendarWeekNoFont;
};

enum TDateTimePickCalendarButtonStyleVx { cmpsPriorPeriodVx, cmpsNextPeriodVx };

// The prior and next period buttons above the page.
class TDateTimePickCalendarButtonVx : public TSpeedButtonVx {
  VX_CLASS(TDateTimePickCalendarButtonVx, TSpeedButtonVx)
 public:
  explicit TDateTimePickCalendarButtonVx(TDateTimeCalendarPickerVx* AOwner);
  TDateTimeCalendarPickerVx* PickCalendar() const;
  TDateTimePickCalendarButtonStyleVx Style() const { return FStyle; }
  void SetStyle(TDateTimePickCalendarButtonStyleVx Value);

 protected:
  void Paint() override;

 private:
  TDateTimePickCalendarButtonStyleVx FStyle = cmpsPriorPeriodVx;
};

// The caption above the page: a click goes one page up.
class TDateTimePickCalendarDateInfoLabelVx : public TSpeedButtonVx {
  VX_CLASS(TDateTimePickCalendarDateInfoLabelVx, TSpeedButtonVx)
 public:
  explicit TDateTimePickCalendarDateInfoLabelVx(TDateTimeCalendarPickerVx* AOwner);
  TDateTimeCalendarPickerVx* PickCalendar() const;

 protected:
  void Paint() override;
};

// The "Today" label under the page.
class TDateTimePickCalendarTodayInfoLabelVx : public TSpeedButtonVx {
  VX_CLASS(TDateTimePickCalendarTodayInfoLabelVx, TSpeedButtonVx)
 public:
  explicit TDateTimePickCalendarTodayInfoLabelVx(TDateTimeCalendarPickerVx* AOwner);
  TDateTimeCalendarPickerVx* PickCalendar() const;
  // The text shown: "Today: <date> ".
  String TodayText() const;

 protected:
  void Paint() override;
};

// The picker control. Owns its nine pages, the two buttons, the two labels,
// the transformer and the paint buffer; keeps the value and hands it to
// the current page.
class TDateTimeCalendarPickerVx : public TCustomControlVx {
  VX_CLASS(TDateTimeCalendarPickerVx, TCustomControlVx)
 public:
  explicit TDateTimeCalendarPickerVx(TComponent* AOwner);
  ~TDateTimeCalendarPickerVx() override;

  TDateTime DateTime() const { return FDateTime; }
  void SetDateTime(TDateTime Value);
  void SetDateTimeAnimated(TDateTime Value);
  TCalendarDateTimeUnitsVx TimeUnits() const { return FTimeUnits; }
  TCalendarDateTimeUnitsVx GetTimeUnits() const { return FTimeUnits; }
  void SetTimeUnits(TCalendarDateTimeUnitsVx Value);
  TCustomCalendarViewVx* CurrentCalendarView() const { return FCurrentCalendarView; }
  const TNotifyEvent& OnDateTimeSelected() const { return FOnDateTimeSelected; }
  void SetOnDateTimeSelected(const TNotifyEvent& Value) { FOnDateTimeSelected = Value; }
  TInteractiveInputMethodVx InputMethod() const { return FInputMethod; }
  void SetInputMethod(TInteractiveInputMethodVx Value);
  TDateTimePickCalendarPaintBufferVx* PaintBuffer() const { return FPaintBuffer.get(); }

  // The pages, in the order the picker's list may hold them.
  TDecadesCalendarViewVx* DecadesView() const { return FDecadesView; }
  TYearsCalendarViewVx* YearsView() const { return FYearsView; }
  TMonthsCalendarViewVx* MonthsView() const { return FMonthsView; }
  TDaysCalendarViewVx* DaysView() const { return FDaysView; }
  TTimeCalendarViewVx* TimeView() const { return FTimeView; }
  THours24CalendarViewVx* Hours24View() const { return FHours24View; }
  THours12CalendarViewVx* Hours12View() const { return FHours12View; }
  TMinutesCalendarViewVx* MinutesView() const { return FMinutesView; }
  TSecondsCalendarViewVx* SecondsView() const { return FSecondsView; }
  const TObjectListVx& CalendarViewList() const { return FCalendarViewList; }
  TDateTimePickCalendarButtonVx* PriorPeriodButton() const { return FPriorPeriodButton; }
  TDateTimePickCalendarButtonVx* NextPeriodButton() const { return FNextPeriodButton; }
  TDateTimePickCalendarDateInfoLabelVx* DateInfoLabel() const { return FDateInfo; }
  TDateTimePickCalendarTodayInfoLabelVx* TodayInfoLabel() const { return FTodayInfo; }
  TImageTransformatorVx* ImageTransformator() const { return FImageTrans; }

  void ResetStartCalendarView();
  void ResetSize();
  void RefreshFont();
  void RecomndedSize(Integer&, Integer&) {}

  virtual TDaysCalendarViewDayInfoItem* CreateDaysViewDayInfoItem();
  virtual TFont* GetMasterFont();
  virtual void AnimatedSetHeight(Integer NewHeight);
  virtual void CalendarViewChanged();
  virtual void DateInfoMouseDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  virtual void GetAutoSizeData(Integer& AWidth, Integer& AHeight);
  virtual void NextPeriodMouseDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  virtual void CalendarActionPerformed(TDateTimePickCalendarActionVx Action);
  virtual void SetPaintBuffer();
  virtual void SelectView(TCustomCalendarViewVx* View, bool Forward, bool Animated);
  virtual void MoveToNextPeriod(bool Animated);
  virtual void MoveToPriorPeriod(bool Animated);
  virtual void ResetTimeUnits();
  virtual void DateSelectedInLastView();
  virtual void UpdateDaysViewDayInfoItem(TDaysCalendarViewDayInfoItem* Item, TDateTime ADate);

  // The keys the control's window gets go to the current page.
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

 protected:
  void Paint() override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void WMGetDlgCode(TMessage& Message) override;
  void CMParentFontChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

 private:
  void InternalRefreshFont();
  void CancelPageMode();
  void ShowPage(TCustomCalendarViewVx* View);
  TObjectListVx FCalendarViewList;
  TCustomCalendarViewVx* FCurrentCalendarView = nullptr;
  TDateTimePickCalendarDateInfoLabelVx* FDateInfo = nullptr;
  TDateTime FDateTime = 0;
  TDaysCalendarViewVx* FDaysView = nullptr;
  TDecadesCalendarViewVx* FDecadesView = nullptr;
  THours12CalendarViewVx* FHours12View = nullptr;
  THours24CalendarViewVx* FHours24View = nullptr;
  TImageTransformatorVx* FImageTrans = nullptr;
  TInteractiveInputMethodVx FInputMethod = iimKeyboardVx;
  bool FInternalFontSet = false;
  TMinutesCalendarViewVx* FMinutesView = nullptr;
  TMonthsCalendarViewVx* FMonthsView = nullptr;
  TDateTimePickCalendarButtonVx* FNextPeriodButton = nullptr;
  std::unique_ptr<TDateTimePickCalendarPaintBufferVx> FPaintBuffer;
  TDateTimePickCalendarButtonVx* FPriorPeriodButton = nullptr;
  TSecondsCalendarViewVx* FSecondsView = nullptr;
  TCalendarDateTimeUnitsVx FTimeUnits;
  TTimeCalendarViewVx* FTimeView = nullptr;
  TDateTimePickCalendarTodayInfoLabelVx* FTodayInfo = nullptr;
  TYearsCalendarViewVx* FYearsView = nullptr;
  TNotifyEvent FOnDateTimeSelected;
  TPoint FMousePos{-1, -1};
};

// ---------------------------------------------------------------------------
// Popups

// The picker as a top-level popup window under an edit control: it never
// takes the activation or the focus; the edit control sends it its keys.
// The close callback is called on confirmation and on Enter or Escape;
// hiding is the caller's (HidePicker).
class TPopupDateTimeCalendarPickerVx : public TDateTimeCalendarPickerVx, public IPopupDateTimePickerVx {
  VX_CLASS(TPopupDateTimeCalendarPickerVx, TDateTimeCalendarPickerVx)
 public:
  explicit TPopupDateTimeCalendarPickerVx(TComponent* AOwner);

  TDateTime GetDateTime() override { return DateTime(); }
  TCalendarDateTimeUnitsVx GetTimeUnits() override { return TimeUnits(); }
  bool WantKeyDown(Word, TShiftState) override { return true; }
  bool WantFocus() override { return false; }
  void HidePicker() override;
  void SetTimeUnits(TCalendarDateTimeUnitsVx Value) override { TDateTimeCalendarPickerVx::SetTimeUnits(Value); }
  void SetFontOptions(TFont* Font, bool Flag) override;
  void ShowPicker(TDateTime ADateTime, const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) override;
  void UpdateSize() override {}

  TFont* GetMasterFont() override;
  void CalendarActionPerformed(TDateTimePickCalendarActionVx Action) override;
  void DateSelectedInLastView() override;
  bool CanFocus() override { return false; }
  void KeyDown(Word& Key, TShiftState Shift) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void Dispatch(TMessage& Message) override;

 private:
  TCloseWinCallbackProcVx FCloseCallback;
  TFont* FOwnerFont = nullptr;
};

// The drop-down form that holds a picker with date and time pages; the
// library settings name it as the default popup date-time picker.
class TPopupDateTimeCalendarFormVx : public TCustomDropDownFormVx, public IPopupDateTimePickerVx {
  VX_CLASS(TPopupDateTimeCalendarFormVx, TCustomDropDownFormVx)
 public:
  explicit TPopupDateTimeCalendarFormVx(TComponent* AOwner);

  TDateTimeCalendarPickerVx* Calendar() const { return FCalendar; }
  TDateTime DateTime() const { return FCalendar->DateTime(); }
  void SetDateTime(TDateTime Value) { FCalendar->SetDateTime(Value); }
  TCalendarDateTimeUnitsVx TimeUnits() const { return FCalendar->TimeUnits(); }

  TDateTime GetDateTime() override { return FCalendar->DateTime(); }
  TCalendarDateTimeUnitsVx GetTimeUnits() override { return FCalendar->TimeUnits(); }
  bool WantKeyDown(Word, TShiftState) override { return true; }
  bool WantFocus() override { return true; }
  void HidePicker() override;
  void SetTimeUnits(TCalendarDateTimeUnitsVx Value) override { FCalendar->SetTimeUnits(Value); }
  void SetFontOptions(TFont* Font, bool Flag) override;
  void ShowPicker(TDateTime ADateTime, const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) override;
  void UpdateSize() override;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;

 private:
  void InitializeNewForm();
  void DateTimeSelected(TObject* Sender);
  void DropDownFormCallbackProc(TCustomForm* DropDownForm, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams);
  TCloseWinCallbackProcVx FCloseCallback;
  TDateTimeCalendarPickerVx* FCalendar = nullptr;
};

// ---------------------------------------------------------------------------
// Draw style

// The single, replaceable object that decides the colours, the fonts and
// the cell background of every calendar picker. It keeps no list of the
// pickers: a new style takes effect at their next paint.
class TDateTimeCalendarPickerDrawStyleVx : public TObject {
  VX_CLASS(TDateTimeCalendarPickerDrawStyleVx, TObject)
 public:
  TDateTimeCalendarPickerDrawStyleVx() = default;

  TColor HolidayBaseFontColor() { return GetHolidayBaseFontColor(); }
  // A change posts one WM_THEMECHANGED to the application, so every picker repaints.
  void SetHolidayBaseFontColor(TColor Value);
  TColor HolidayFontColor() { return GetHolidayFontColor(); }
  TColor HolidayOutsidePeriodFontColor() { return GetHolidayOutsidePeriodFontColor(); }
  TColor HolidaySelectedFontColor() { return GetHolidaySelectedFontColor(); }
  TColor HotTrackCellBrushColor() { return GetHotTrackCellBrushColor(); }
  TColor HotTrackCellFontColor() { return GetHotTrackCellFontColor(); }
  TColor InsideHorzFrameColor() { return GetInsideHorzFrameColor(); }
  TColor InsideVertFrameColor() { return GetInsideVertFrameColor(); }
  TColor NormalCellBrushColor() { return GetNormalCellBrushColor(); }
  TColor NormalCellFontColor() { return GetNormalCellFontColor(); }
  TColor OutsidePeriodCellFontColor() { return GetOutsidePeriodCellFontColor(); }
  TColor SelectedCellBrushColor() { return GetSelectedCellBrushColor(); }
  TColor SelectedCellFontColor() { return GetSelectedCellFontColor(); }
  TColor TodayCellFrameColor() { return GetTodayCellFrameColor(); }

  virtual TColor GetHolidayBaseFontColor() { return FHolidayBaseFontColor; }
  virtual TColor GetHolidayFontColor();
  virtual TColor GetHolidayOutsidePeriodFontColor();
  virtual TColor GetHolidaySelectedFontColor();
  virtual TColor GetHotTrackCellBrushColor();
  virtual TColor GetHotTrackCellFontColor();
  virtual TColor GetInsideHorzFrameColor();
  virtual TColor GetInsideVertFrameColor();
  virtual TColor GetNormalCellBrushColor();
  virtual TColor GetNormalCellFontColor();
  virtual TColor GetOutsidePeriodCellFontColor();
  virtual TColor GetSelectedCellBrushColor();
  virtual TColor GetSelectedCellFontColor();
  virtual TColor GetTodayCellFrameColor();
  virtual bool CanDrawSelectionByStyle();
  // Fills ARect with the canvas's brush and marks the state; CalendarView may be nil.
  virtual void DrawCalendarViewCellBackgraund(TCustomCalendarViewVx* CalendarView, TCanvas* Canvas,
                                              const TRect& ARect, TCalendarViewDrawStateVx State);
  virtual void SetCalendarFontData(TDateTimeCalendarPickerVx* Calendar, TFont* MasterFont, TFont* CalendarFont);
  virtual void SetCalendarWeekNoFontData(TDateTimeCalendarPickerVx* Calendar, TFont* CalendarFont,
                                         TFont* CalendarWeekNoFont);

 private:
  TColor FHolidayBaseFontColor = clDefault;
  TColor FHotTrackCellBrushColor = clNone;
  TColor FHotTrackCellBrushColor1 = clNone;
  TColor FHotTrackCellBrushColor2 = clNone;
};

// The installed draw style.
TDateTimeCalendarPickerDrawStyleVx* DateTimeCalendarPickerDrawStyleVx();
// Installs NewStyle and returns the previous one, which the caller then owns.
TDateTimeCalendarPickerDrawStyleVx* SetDateTimeCalendarPickerDrawStyleVx(TDateTimeCalendarPickerDrawStyleVx* NewStyle);

}  // namespace vx
