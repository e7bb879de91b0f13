// The time pages of the calendar picker: the hour, minute and second pages
// and the time page with its spin arrows.

#include <cmath>

#include "grids/DateTimeCalendarPickersVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Windows.h"

namespace vx {

// Lets the user set the time part of the picker's date, on a time page with spin arrows and on
// pages that list hours, minutes or seconds. The time page is a grid whose columns follow a layout
// chosen by the edited units and the clock format; its mouse, wheel and key handlers end in steps
// that write a new date to the picker. Its value cells open the unit pages, which lead back to it.
// Steps on the time page wrap within their unit, whereas arrow moves on the unit pages can run
// into the next hour or day.
VX_IMPLEMENT_CLASS(TTimeUnitCalendarViewVx)
VX_IMPLEMENT_CLASS(THours24CalendarViewVx)
VX_IMPLEMENT_CLASS(THours12CalendarViewVx)
VX_IMPLEMENT_CLASS(TMinutesCalendarViewVx)
VX_IMPLEMENT_CLASS(TSecondsCalendarViewVx)
VX_IMPLEMENT_CLASS(TTimeCalendarViewVx)

namespace {

bool OnSameDate(TDateTime A, TDateTime B) { return std::floor(A) == std::floor(B); }

}  // namespace

// ---------------------------------------------------------------------------
// Unit pages

TTimeUnitCalendarViewVx::TTimeUnitCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TCustomCalendarViewVx(ACalendar) {
  // The unit pages choose for themselves where a click leads, so the general step to a next page
  // is turned off.
  SetSelectNextViewOnClick(false);
}

bool TTimeUnitCalendarViewVx::SelectNextView(bool Forward, bool Animated) {
  // No finer page lies below a unit page, so a forward step is refused; a backward one leads to
  // the time page.
  if (Forward) return false;
  Calendar()->SelectView(Calendar()->TimeView(), false, Animated);
  return true;
}

void TTimeUnitCalendarViewVx::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_RETURN) {
    TTimeCalendarViewVx* T = Calendar()->TimeView();
    Calendar()->SelectView(T, false, true);
    // Moving the region on lets the user enter hours, minutes and seconds one after the other with
    // Return. With Ctrl the region stays where it was.
    if (!Shift.Contains(ssCtrl)) T->SelectNextRegion(true);
    Key = 0;
  }
  TCustomCalendarViewVx::KeyDown(Key, Shift);
}

THours24CalendarViewVx::THours24CalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TTimeUnitCalendarViewVx(ACalendar) {
  // 8 columns by 3 rows hold the 24 hours.
  SetGridCells(8, 3, 0, 0);
  SetDateTime(Now());
}

String THours24CalendarViewVx::CellText(Integer ACol, Integer ARow) const {
  return FormatFloat("0", CellHour(ACol, ARow));
}

bool THours24CalendarViewVx::TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) {
  // The page's own date is handed back even when the cell has no hour and the result is false.
  ADateTime = DateTime();
  const Integer H = CellHour(Cell.X, Cell.Y);
  if (H < 0 || H > 23) return false;
  ADateTime = RecodeHour(DateTime(), static_cast<Word>(H));
  return true;
}

void THours24CalendarViewVx::MoveToNextHorzDateTime(bool Forward) {
  // Starts from the picker's date and may cross midnight: 23:00 forward becomes 0:00 of the next
  // day.
  MoveAnimated(IncHour(Calendar()->DateTime(), Forward ? 1 : -1));
}

void THours24CalendarViewVx::MoveToNextVertDateTime(bool Forward) {
  MoveAnimated(IncHour(Calendar()->DateTime(), Forward ? VertStep() : -VertStep()));
}

TDateTime THours24CalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  // The page shows the hours of one day, so the neighbouring period is the same time a day later
  // or earlier.
  return IncDay(ADateTime, MoveForward ? 1 : -1);
}

bool THours24CalendarViewVx::DateInViewRange(TDateTime ADateTime) { return OnSameDate(ADateTime, DateTime()); }

String THours24CalendarViewVx::GetDateInfoText() { return DateToStr(DateTime()); }

void THours24CalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  // The comparison uses hours from 0 to 23, which keeps 9 AM and 9 PM apart on the 12-hour page as
  // well.
  DrawPageCell(ARect, AState, CellText(ACol, ARow), CellHour(ACol, ARow) == HourOf(DateTime()), false);
}

void THours24CalendarViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                            const TRect& ACellRect, const TPoint& GridMousePos,
                                            const TPoint& CellMousePos) {
  TTimeUnitCalendarViewVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  TDateTimeCalendarPickerVx* P = Calendar();
  if (Button == mbRight) {
    P->SelectView(P->TimeView(), false, true);
  } else if (Button == mbLeft) {
    const TCalendarDateTimeUnitsVx U = P->TimeUnits();
    if (U.Contains(cdtuMinuteVx) && !U.Contains(cdtuSecondVx))
      P->SelectView(P->MinutesView(), true, true);
    else
      P->SelectView(P->TimeView(), false, true);
  }
}

THours12CalendarViewVx::THours12CalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : THours24CalendarViewVx(ACalendar) {
  // 6 by 6 cells: two rows of hours below an AM line and two below a PM line.
  SetColCount(6);
  SetRowCount(6);
}

// Rows 0 and 3 are the AM and PM lines and give -1. Rows 1 and 2 hold the hours 0 to 11, rows 4
// and 5 the hours 12 to 23: column 3 of row 5 gives 6 * 1 + 3 + 12 = 21, which is 9 PM.
Integer THours12CalendarViewVx::CellHour(Integer ACol, Integer ARow) const {
  if (ARow == 1 || ARow == 2) return 6 * (ARow - 1) + ACol;
  if (ARow == 4 || ARow == 5) return 6 * (ARow - 4) + ACol + 12;
  return -1;
}

String THours12CalendarViewVx::CellText(Integer ACol, Integer ARow) const {
  const Integer H = CellHour(ACol, ARow);
  if (H < 0) return String();
  // Midnight and noon both read 12 on this clock, as 0 and 12 leave a remainder of 0; hour 21
  // reads 9.
  const Integer H12 = H % 12;
  return std::to_string(H12 == 0 ? 12 : H12);
}

void THours12CalendarViewVx::Paint() {
  // The flags hold for one paint pass. Left set, they would make a later pass that does not reach
  // column 0 skip the AM and PM captions.
  FRow0Drawn = false;
  FRow3Drawn = false;
  THours24CalendarViewVx::Paint();
}

// AM and PM are single captions that run across the whole row. The first column painted triggers
// the drawing from column 0, and the others then leave the finished caption alone.
void THours12CalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  if (ARow != 0 && ARow != 3) {
    THours24CalendarViewVx::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  bool& Drawn = ARow == 0 ? FRow0Drawn : FRow3Drawn;
  if (ACol != 0) {
    // The call passes column 0, which does not enter this branch, so the recursion is one level
    // deep.
    if (!Drawn) DrawCell(0, ARow, CellRect(0, ARow, false, false), AState);
    return;
  }
  TRect R = ARect;
  for (Integer C = 1; C <= 5 && C < ColCount(); ++C) R.Right += ColWidths(C);
  Canvas()->Font()->Assign(Font());
  SetCellCanvasColors(false, false);
  WriteTextVx(Canvas(), R, true, 0, 0, ARow == 0 ? "AM" : "PM", taCenter, tlCenter, false, false, 0, 0, false,
              true);
  Drawn = true;
}

void THours12CalendarViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                            const TRect& ACellRect, const TPoint& GridMousePos,
                                            const TPoint& CellMousePos) {
  THours24CalendarViewVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // The AM and PM lines have no hour, so the choice of a next page below does not apply to them.
  if (CellHour(Cell.X, Cell.Y) < 0) return;
  TDateTimeCalendarPickerVx* P = Calendar();
  const TCalendarDateTimeUnitsVx U = P->TimeUnits();
  if (Button == mbLeft) {
    if (U.Contains(cdtuMinuteVx))
      P->SelectView(P->MinutesView(), true, true);
    else if (U.Contains(cdtuSecondVx))
      P->SelectView(P->SecondsView(), true, true);
    else
      P->SelectView(P->TimeView(), false, true);
  } else if (Button == mbRight) {
    P->SelectView(P->TimeView(), false, true);
  }
}

TMinutesCalendarViewVx::TMinutesCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TTimeUnitCalendarViewVx(ACalendar) {
  // 4 by 3 cells suit steps of five: 12 times 5 makes 60.
  SetGridCells(4, 3, 0, 0);
  SetDateTime(Now());
}

// UnitOf and IncUnit tell the code shared by the minute and second pages which part of the time to
// read and to step.
Integer TMinutesCalendarViewVx::UnitOf(TDateTime T) const { return MinuteOf(T); }
TDateTime TMinutesCalendarViewVx::IncUnit(TDateTime T, Integer N) const { return IncMinute(T, N); }
Integer TSecondsCalendarViewVx::UnitOf(TDateTime T) const { return SecondOf(T); }
TDateTime TSecondsCalendarViewVx::IncUnit(TDateTime T, Integer N) const { return IncSecond(T, N); }

// Snaps to the nearest multiple of five: 32 gives 30 and 33 gives 35. A whole minute is never
// exactly halfway between two multiples, so the rule for rounding halves plays no part.
TDateTime TMinutesCalendarViewVx::RoundTo5(TDateTime T) const {
  const Integer M = static_cast<Integer>(5 * Round(MinuteOf(T) / 5.0));
  // 60 is no minute: it is minute 0 of the next hour.
  if (M >= 60) return IncHour(RecodeMinute(T, 0), 1);
  return RecodeMinute(T, static_cast<Word>(M));
}

TDateTime TSecondsCalendarViewVx::RoundTo5(TDateTime T) const {
  const Integer S = static_cast<Integer>(5 * Round(SecondOf(T) / 5.0));
  // From 58 seconds on the rounding gives 60, which is second 0 of the next minute: 10:20:58
  // becomes 10:21:00.
  if (S >= 60) return IncMinute(RecodeSecond(T, 0), 1);
  return RecodeSecond(T, static_cast<Word>(S));
}

bool TMinutesCalendarViewVx::TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) {
  ADateTime = RecodeMinute(DateTime(), static_cast<Word>(CellValue(Cell.X, Cell.Y)));
  return true;
}

bool TSecondsCalendarViewVx::TryDateFromCell(const TGridCoord& Cell, TDateTime& ADateTime) {
  ADateTime = RecodeSecond(DateTime(), static_cast<Word>(CellValue(Cell.X, Cell.Y)));
  return true;
}

void TMinutesCalendarViewVx::MoveToNextHorzDateTime(bool Forward) {
  // Steps first and rounds afterwards, so that an odd start joins the grid: 10:32 goes to 10:37
  // and then 10:35, and 10:58 goes to 11:03 and then 11:05.
  MoveAnimated(RoundTo5(IncUnit(Calendar()->DateTime(), Forward ? 5 : -5)));
}

void TMinutesCalendarViewVx::MoveToNextVertDateTime(bool Forward) {
  // A row is four cells of five minutes, hence 20.
  MoveAnimated(RoundTo5(IncUnit(Calendar()->DateTime(), Forward ? 20 : -20)));
}

TDateTime TMinutesCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  // This page covers one hour, so its neighbouring period is an hour away; for the seconds page it
  // is a minute.
  return IncHour(ADateTime, MoveForward ? 1 : -1);
}

TDateTime TSecondsCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  return IncMinute(ADateTime, MoveForward ? 1 : -1);
}

bool TMinutesCalendarViewVx::DateInViewRange(TDateTime ADateTime) {
  // The date is compared as well, because the same hour of another day belongs to another page.
  return OnSameDate(ADateTime, DateTime()) && HourOf(ADateTime) == HourOf(DateTime());
}

bool TSecondsCalendarViewVx::DateInViewRange(TDateTime ADateTime) {
  return TMinutesCalendarViewVx::DateInViewRange(ADateTime) && MinuteOf(ADateTime) == MinuteOf(DateTime());
}

String TMinutesCalendarViewVx::GetDateInfoText() {
  // The (M) marks the part still to be chosen: at 14:25 the text ends in 14:(M).
  return DateToStr(DateTime()) + " " + FormatDateTime("HH", DateTime()) + ":(M)";
}

String TSecondsCalendarViewVx::GetDateInfoText() {
  return DateToStr(DateTime()) + " " + FormatDateTime("HH:NN", DateTime()) + ":(S)";
}

void TMinutesCalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  const Integer V = CellValue(ACol, ARow);
  // The exact value is compared, so a time whose minute or second has no cell of its own marks
  // none.
  DrawPageCell(ARect, AState, FormatFloat("00", V), V == UnitOf(DateTime()), false);
}

void TMinutesCalendarViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                            const TRect& ACellRect, const TPoint& GridMousePos,
                                            const TPoint& CellMousePos) {
  TTimeUnitCalendarViewVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  if (Button == mbLeft || Button == mbRight) Calendar()->SelectView(Calendar()->TimeView(), false, true);
}

TSecondsCalendarViewVx::TSecondsCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar)
    : TMinutesCalendarViewVx(ACalendar) {}

void TSecondsCalendarViewVx::CellMouseClick(const TGridCoord&, TMouseButton, TShiftState, const TRect&,
                                            const TPoint&, const TPoint&) {
  Calendar()->SelectView(Calendar()->TimeView(), false, true);
}

// ---------------------------------------------------------------------------
// The time page

namespace {

// One layout of the time page: the column kinds ("_" blank, H, N, S, A
// AM/PM, ":" colon), the columns TextWidth("00") wide, the OK column and
// the keyboard regions in order.
struct TTimeLayoutVx {
  const char* Kinds;
  std::vector<Integer> FixedCols;
  Integer OkCol;
  std::vector<TTimeCalendarViewActiveRegionVx> Regions;
};

// Units: 1 hour, 2 minute, 4 second.
const TTimeLayoutVx& TimeLayout(Integer Units, bool AmPm12) {
  // The tables are built once and handed out by reference. Columns count from 0: in _H:N:S_ the
  // hours are column 1, the minutes column 3 and the seconds column 5.
  static const TTimeLayoutVx HMS24{"_H:N:S_", {0, 2, 4, 6}, 5, {tcarHoursVx, tcarMinutesVx, tcarSecondsVx, tcarOKButtonVx}};
  // This is the one layout with nine columns. ResizeCells recognises it by that count, so another
  // layout of nine columns would get the same width adjustment.
  static const TTimeLayoutVx HMS12{"_H:N:S_A_", {0, 2, 4, 6, 8}, 7,
                                   {tcarHoursVx, tcarMinutesVx, tcarSecondsVx, tcarOKButtonVx}};
  static const TTimeLayoutVx HM24{"__H:N__", {0, 3, 6}, 5, {tcarHoursVx, tcarMinutesVx, tcarOKButtonVx}};
  static const TTimeLayoutVx HM12{"_H:NA_", {0, 2, 5}, 4, {tcarHoursVx, tcarMinutesVx, tcarOKButtonVx}};
  static const TTimeLayoutVx H24{"___H___", {0, 2, 4, 6}, 5, {tcarHoursVx, tcarOKButtonVx}};
  static const TTimeLayoutVx H12{"__HA__", {0, 5}, 4, {tcarHoursVx, tcarOKButtonVx}};
  // The sets without a given layout follow the pattern of the given ones.
  static const TTimeLayoutVx N{"___N___", {0, 2, 4, 6}, 5, {tcarMinutesVx, tcarOKButtonVx}};
  static const TTimeLayoutVx S{"___S___", {0, 2, 4, 6}, 5, {tcarSecondsVx, tcarOKButtonVx}};
  static const TTimeLayoutVx NS{"__N:S__", {0, 3, 6}, 5, {tcarMinutesVx, tcarSecondsVx, tcarOKButtonVx}};
  static const TTimeLayoutVx HS24{"__H:S__", {0, 3, 6}, 5, {tcarHoursVx, tcarSecondsVx, tcarOKButtonVx}};
  static const TTimeLayoutVx HS12{"_H:SA__", {0, 2, 5, 6}, 5, {tcarHoursVx, tcarSecondsVx, tcarOKButtonVx}};
  // The units add up to the case number: hours and seconds give 1 + 4 = 5. Both 7 and 0 reach the
  // default, so a set without time units shows all three.
  switch (Units) {
    case 1: return AmPm12 ? H12 : H24;
    case 2: return N;
    case 3: return AmPm12 ? HM12 : HM24;
    case 4: return S;
    case 5: return AmPm12 ? HS12 : HS24;
    case 6: return NS;
    default: return AmPm12 ? HMS12 : HMS24;
  }
}

TTimeCalendarViewColTypeVx ColTypeOf(char C) {
  switch (C) {
    case 'H': return tcvctHourVx;
    case 'N': return tcvctMinuteVx;
    case 'S': return tcvctSecondVx;
    case 'A': return tcvctAmPmVx;
    case ':': return tcvctColonVx;
    default: return tcvctBlankVx;
  }
}

}  // namespace

TTimeCalendarViewVx::TTimeCalendarViewVx(TDateTimeCalendarPickerVx* ACalendar) : TCustomCalendarViewVx(ACalendar) {
  // Quick clicks on a spin arrow are single clicks each.
  TControlStyle St = ControlStyle();
  St.Exclude(csDoubleClicks);
  SetControlStyle(St);
  // The clock format is read first, because ResetGrid chooses the layout by it.
  GetHoursTimeFormat(FHoursFormat, FAmPmPos);
  ResetGrid();
  SetSelectNextViewOnClick(false);
  FTimer = std::make_unique<TTimer>(nullptr);
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer([this](TObject* Sender) { TimerEvent(Sender); });
  // The list is indexed by the active region, so its order must match the values of the region
  // constants: hours, minutes, seconds, OK.
  FRegionProcList = {[this](TTimeCalendarViewRegionAction A) { HoursRegionAction(A); },
                     [this](TTimeCalendarViewRegionAction A) { MinutesRegionAction(A); },
                     [this](TTimeCalendarViewRegionAction A) { SecondsRegionAction(A); },
                     [this](TTimeCalendarViewRegionAction A) { OKButtonRegionAction(A); }};
  FActiveRegion = tcarHoursVx;
}

TTimeCalendarViewVx::~TTimeCalendarViewVx() { FTimer.reset(); }

// Rebuilds the page from the edited units and the clock format, and has to run again when either
// changes. The column kinds, fixed columns, OK column and regions come from one layout and must be
// replaced together, since drawing and clicks use the same column numbers for all of them.
void TTimeCalendarViewVx::ResetGrid() {
  const TCalendarDateTimeUnitsVx U = Calendar()->TimeUnits();
  const Integer Units = (U.Contains(cdtuHourVx) ? 1 : 0) | (U.Contains(cdtuMinuteVx) ? 2 : 0) |
                        (U.Contains(cdtuSecondVx) ? 4 : 0);
  const TTimeLayoutVx& L = TimeLayout(Units, AmPm12());
  FColTypes.clear();
  for (const char* C = L.Kinds; *C; ++C) FColTypes.push_back(ColTypeOf(*C));
  FFixedWidthCols = L.FixedCols;
  FOkButtonCol = L.OkCol;
  FVisibleRegions = L.Regions;
  // A region the new layout does not show gives way to the first one that it does.
  if (std::find(FVisibleRegions.begin(), FVisibleRegions.end(), FActiveRegion) == FVisibleRegions.end())
    FActiveRegion = FVisibleRegions.front();
  // The grid gets as many columns as the list has entries, so that a grid column is also an index
  // into FColTypes. The widths can be set only after that.
  SetGridCells(static_cast<Integer>(FColTypes.size()), 6, 0, 0);
  ResizeCells();
  Invalidate();
}

void TTimeCalendarViewVx::UpdateLocaleInfo() {
  THoursTimeFormatVx F = FHoursFormat;
  TAmPmPosVx P = FAmPmPos;
  // The new format is read into copies, so that an unchanged one causes no rebuild.
  GetHoursTimeFormat(F, P);
  if (F != FHoursFormat || P != FAmPmPos) {
    FHoursFormat = F;
    FAmPmPos = P;
    ResetGrid();
  }
}

void TTimeCalendarViewVx::ResetRegion() {
  FActiveRegion = tcarHoursVx;
  Invalidate();
}

void TTimeCalendarViewVx::SetActiveRegion(TTimeCalendarViewActiveRegionVx Value) {
  FActiveRegion = Value;
  Invalidate();
}

// Gives the first column of the kind, or -1 when the layout has none.
Integer TTimeCalendarViewVx::ColOfType(TTimeCalendarViewColTypeVx Kind) const {
  for (size_t I = 0; I < FColTypes.size(); ++I)
    if (FColTypes[I] == Kind) return static_cast<Integer>(I);
  return -1;
}

bool TTimeCalendarViewVx::IsValueCol(Integer ACol) const {
  // Cells found from a mouse position can lie outside the grid, so the range is checked before the
  // list is read.
  if (ACol < 0 || ACol >= static_cast<Integer>(FColTypes.size())) return false;
  const TTimeCalendarViewColTypeVx K = FColTypes[ACol];
  return K == tcvctHourVx || K == tcvctMinuteVx || K == tcvctSecondVx;
}

// Needs a window, as it measures text on the canvas and divides the client area. Fixed columns are
// as wide as two digits, and the other columns share the rest.
void TTimeCalendarViewVx::ResizeCells() {
  if (!HandleAllocated()) return;
  const Integer Cols = ColCount();
  Canvas()->Font()->Assign(Font());
  const Integer V = Canvas()->TextWidth("00");
  std::vector<Integer> Shared;
  Integer FixedTotal = 0;
  for (Integer C = 0; C < Cols; ++C) {
    if (std::find(FFixedWidthCols.begin(), FFixedWidthCols.end(), C) != FFixedWidthCols.end()) {
      SetColWidths(C, V);
      FixedTotal += V;
    } else {
      Shared.push_back(C);
    }
  }
  if (!Shared.empty()) {
    const Integer N = static_cast<Integer>(Shared.size());
    const Integer Rest = std::max(0, ClientWidth() - FixedTotal);
    // The leftover pixels go one by one to the first columns, so that no gap remains: 101 pixels
    // over 3 columns give 34, 34 and 33.
    for (Integer I = 0; I < N; ++I) SetColWidths(Shared[I], Rest / N + (I < Rest % N ? 1 : 0));
  }
  if (Cols == 9) {
    // The 12-hour clock with seconds: the blank before AM/PM gives its width to the values.
    SetColWidths(6, 0);
    SetColWidths(1, ColWidths(1) + V / 3);
    // The three shares are cut so that they add up to V in spite of integer division: with V = 14
    // they are 4, 5 and 5.
    SetColWidths(3, ColWidths(3) + 2 * V / 3 - V / 3);
    SetColWidths(5, ColWidths(5) + V - 2 * V / 3);
  }
  const Integer H = ClientHeight() / 6, RestH = ClientHeight() % 6;
  for (Integer R = 0; R < 6 && R < RowCount(); ++R) SetRowHeights(R, H + (R < RestH ? 1 : 0));
  if (RowCount() >= 6) {
    // Half a row height moves from row 4 to the OK button's row 5, and the total stays the same:
    // with H = 33, two rows of 33 become 17 and 49.
    SetRowHeights(4, RowHeights(4) - H / 2);
    SetRowHeights(5, RowHeights(5) + H / 2);
  }
}

String TTimeCalendarViewVx::GetDateInfoText() { return DateToStr(DateTime()); }

TDateTime TTimeCalendarViewVx::GetNextPeriodDate(TDateTime ADateTime, bool MoveForward) {
  return IncDay(ADateTime, MoveForward ? 1 : -1);
}

// Wraps within the day so that the date does not change: from 23, a step of 1 becomes -23 and
// gives 0; from 0, a step of -1 becomes 23 and gives 23.
void TTimeCalendarViewVx::IncrementHour(Integer N) {
  const Integer H = HourOf(DateTime());
  if (N == 0) return;
  Integer By = N;
  if (H + N >= 24)
    By = -H;
  else if (H + N < 0)
    By = N + 24;
  Calendar()->SetDateTime(IncHour(DateTime(), By));
}

namespace {
// The minute and second spin: past the end it wraps within the hour (minute).
Integer SpinStep(Integer Value, Integer N) {
  // The result is the step to add, not the new value: 59 plus 1 gives -59 and so 0, and 0 minus 1
  // gives 59. The hour, or the minute for seconds, stays as it is.
  if (Value + N >= 60) return -Value;
  if (Value + N < 0) return 59;
  return N > 0 ? 1 : -1;
}
}  // namespace

void TTimeCalendarViewVx::IncrementMinute(Integer N) {
  if (N == 0) return;
  Calendar()->SetDateTime(IncMinute(DateTime(), SpinStep(MinuteOf(DateTime()), N)));
}

void TTimeCalendarViewVx::IncrementSecond(Integer N) {
  if (N == 0) return;
  Calendar()->SetDateTime(IncSecond(DateTime(), SpinStep(SecondOf(DateTime()), N)));
}

void TTimeCalendarViewVx::ResetTimer(Cardinal Interval) {
  // A timer that already runs at this interval is left alone, since a restart would begin its wait
  // anew.
  if (FTimer->Enabled() && FTimer->Interval() == Interval) return;
  FTimer->SetEnabled(false);
  FTimer->SetInterval(Interval);
  FTimer->SetEnabled(true);
}

void TTimeCalendarViewVx::StopTimer() { FTimer->SetEnabled(false); }

void TTimeCalendarViewVx::ResetButtonDownTimer(const TGridCoord& Cell, TTimeCalendarViewPressedButtonTypeVx ButtonType) {
  FPressedButtonType = ButtonType;
  FPressedCell = Cell;
  // The first repeat waits 400 milliseconds, so that a short click steps just once.
  ResetTimer(400);
}

void TTimeCalendarViewVx::TimerEvent(TObject*) {
  // The first tick ends the long delay and switches to a repeat every 100 milliseconds. The 400
  // must match the value in ResetButtonDownTimer, or the pace would not change.
  if (FTimer->Interval() == 400) ResetTimer(100);
  // Moving the pointer off the pressed arrow pauses the steps. The timer runs on, so they resume
  // when the pointer returns.
  if (!(HotTrackCell() == FPressedCell)) return;
  switch (FPressedButtonType) {
    case tcpbtHoursUpVx: IncrementHour(1); break;
    case tcpbtHoursDownVx: IncrementHour(-1); break;
    case tcpbtMinutesUpVx: IncrementMinute(1); break;
    case tcpbtMinutesDownVx: IncrementMinute(-1); break;
    case tcpbtSecondsUpVx: IncrementSecond(1); break;
    case tcpbtSecondsDownVx: IncrementSecond(-1); break;
  }
}

// Makes one step immediately, then starts the repeat timer. The unit also becomes the active
// region, so that the arrow keys carry on with it.
void TTimeCalendarViewVx::SpinPressed(TTimeCalendarViewColTypeVx Kind, bool Up, const TGridCoord& Cell) {
  const Integer N = Up ? 1 : -1;
  switch (Kind) {
    case tcvctHourVx:
      IncrementHour(N);
      ResetButtonDownTimer(Cell, Up ? tcpbtHoursUpVx : tcpbtHoursDownVx);
      FActiveRegion = tcarHoursVx;
      break;
    case tcvctMinuteVx:
      IncrementMinute(N);
      ResetButtonDownTimer(Cell, Up ? tcpbtMinutesUpVx : tcpbtMinutesDownVx);
      FActiveRegion = tcarMinutesVx;
      break;
    case tcvctSecondVx:
      IncrementSecond(N);
      ResetButtonDownTimer(Cell, Up ? tcpbtSecondsUpVx : tcpbtSecondsDownVx);
      FActiveRegion = tcarSecondsVx;
      break;
    default: break;
  }
}

void TTimeCalendarViewVx::CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                        const TRect& ACellRect, const TPoint& GridMousePos,
                                        const TPoint& CellMousePos) {
  TCustomCalendarViewVx::CellMouseDown(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // Row 1 holds the up arrows and row 3 the down arrows, with the values between them in row 2.
  if (Button != mbLeft || !IsValueCol(Cell.X) || (Cell.Y != 1 && Cell.Y != 3)) return;
  SpinPressed(FColTypes[Cell.X], Cell.Y == 1, Cell);
}

void TTimeCalendarViewVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomCalendarViewVx::MouseUp(Button, Shift, X, Y);
  // The position is not checked, so that a release away from the arrow ends the repeat too.
  StopTimer();
}

void TTimeCalendarViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                         const TRect& ACellRect, const TPoint& GridMousePos,
                                         const TPoint& CellMousePos) {
  TCustomCalendarViewVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  TDateTimeCalendarPickerVx* P = Calendar();
  if (Button == mbRight) {
    // A right click goes back one level, here from the time page to the days.
    P->SelectView(P->DaysView(), false, true);
    return;
  }
  if (Button != mbLeft) return;
  if (Cell.X == FOkButtonCol && Cell.Y == 5) {
    P->CalendarActionPerformed(dtpcaButtonOKClickedVx);
    return;
  }
  // The arrow rows were already handled when the button went down, so a click counts in the value
  // row alone.
  if (Cell.Y != 2 || !IsValueCol(Cell.X)) return;
  switch (FColTypes[Cell.X]) {
    case tcvctHourVx: OpenHoursPage(); break;
    case tcvctMinuteVx: P->SelectView(P->MinutesView(), true, true); break;
    case tcvctSecondVx: P->SelectView(P->SecondsView(), true, true); break;
    default: break;
  }
}

bool TTimeCalendarViewVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return DoMouseWheelEvent(Shift, MousePos, false);
}

bool TTimeCalendarViewVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return DoMouseWheelEvent(Shift, MousePos, true);
}

bool TTimeCalendarViewVx::DoMouseWheelEvent(TShiftState, TPoint MousePos, bool Up) {
  // The wheel position arrives in screen coordinates, while MouseCoord expects those of the grid.
  const TPoint P = ScreenToClient(MousePos);
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  // A turn over no value column changes nothing, and still counts as handled.
  if (!IsValueCol(Cell.X)) return true;
  const Integer N = Up ? 1 : -1;
  // The row is not tested, so the wheel works over the full height of a value column.
  switch (FColTypes[Cell.X]) {
    case tcvctHourVx: IncrementHour(N); break;
    case tcvctMinuteVx: IncrementMinute(N); break;
    case tcvctSecondVx: IncrementSecond(N); break;
    default: break;
  }
  return true;
}

void TTimeCalendarViewVx::KeyDown(Word& Key, TShiftState Shift) {
  // Left and right choose the region, up and down change its value, and Return opens its page or
  // presses OK. Handled keys are set to 0, so the inherited handler at the end does not act on
  // them again.
  switch (Key) {
    case VK_LEFT: SelectNextRegion(false); Key = 0; break;
    case VK_RIGHT: SelectNextRegion(true); Key = 0; break;
    case VK_UP: FRegionProcList[FActiveRegion](tcraSelectNextVx); Key = 0; break;
    case VK_DOWN: FRegionProcList[FActiveRegion](tcraSelectPriorVx); Key = 0; break;
    case VK_RETURN:
      if (Shift.Contains(ssCtrl))
        SelectNextView(false, true);
      else
        FRegionProcList[FActiveRegion](tcraClickVx);
      Key = 0;
      break;
    default: break;
  }
  TCustomCalendarViewVx::KeyDown(Key, Shift);
}

void TTimeCalendarViewVx::OpenHoursPage() {
  TDateTimeCalendarPickerVx* P = Calendar();
  // The cast gives both branches of the conditional a common type, which the two page classes need
  // here.
  P->SelectView(AmPm12() ? static_cast<TCustomCalendarViewVx*>(P->Hours12View()) : P->Hours24View(), true, true);
}

void TTimeCalendarViewVx::HoursRegionAction(TTimeCalendarViewRegionAction Action) {
  switch (Action) {
    case tcraSelectPriorVx: IncrementHour(-1); break;
    case tcraSelectNextVx: IncrementHour(1); break;
    case tcraClickVx: OpenHoursPage(); break;
  }
}

void TTimeCalendarViewVx::MinutesRegionAction(TTimeCalendarViewRegionAction Action) {
  switch (Action) {
    case tcraSelectPriorVx: IncrementMinute(-1); break;
    case tcraSelectNextVx: IncrementMinute(1); break;
    case tcraClickVx: Calendar()->SelectView(Calendar()->MinutesView(), true, true); break;
  }
}

void TTimeCalendarViewVx::SecondsRegionAction(TTimeCalendarViewRegionAction Action) {
  switch (Action) {
    case tcraSelectPriorVx: IncrementSecond(-1); break;
    case tcraSelectNextVx: IncrementSecond(1); break;
    case tcraClickVx: Calendar()->SelectView(Calendar()->SecondsView(), true, true); break;
  }
}

void TTimeCalendarViewVx::OKButtonRegionAction(TTimeCalendarViewRegionAction Action) {
  // The button has no value, so the up and down keys do nothing while it is the active region.
  if (Action == tcraClickVx) Calendar()->CalendarActionPerformed(dtpcaButtonOKClickedVx);
}

void TTimeCalendarViewVx::SelectNextRegion(bool Forward) {
  if (FVisibleRegions.empty()) return;
  const auto It = std::find(FVisibleRegions.begin(), FVisibleRegions.end(), FActiveRegion);
  const Integer N = static_cast<Integer>(FVisibleRegions.size());
  // A region that the layout does not show has no neighbours, so the move begins at the first or
  // the last visible one.
  if (It == FVisibleRegions.end()) {
    FActiveRegion = Forward ? FVisibleRegions.front() : FVisibleRegions.back();
  } else {
    const Integer I = static_cast<Integer>(It - FVisibleRegions.begin());
    // Wraps at both ends. N is added before the modulo because -1 % N is negative in C++: with N =
    // 4, going back from index 0 gives 3.
    FActiveRegion = FVisibleRegions[Forward ? (I + 1) % N : (I + N - 1) % N];
  }
  Invalidate();
}

// Draws a centred triangle, seven pixels wide and four high, from horizontal lines of 7, 5, 3 and
// 1 pixels.
void TTimeCalendarViewVx::PaintRow(const TRect& ARect, bool Up) {
  TCanvas* C = Canvas();
  const Integer L = ARect.Left + (ARect.Width() - 7) / 2;
  const Integer T = ARect.Top + (ARect.Height() - 4) / 2;
  C->Pen()->SetColor(StyleServices()->GetSystemColor(clWindowText));
  for (Integer I = 0; I < 4; ++I) {
    // The widest line is drawn first: at the bottom, T + 3, for an up arrow and at the top for a
    // down arrow.
    const Integer Y = Up ? T + 3 - I : T + I;
    C->MoveTo(L + I, Y);
    // LineTo does not draw its end point, so the end lies one past the last pixel wanted.
    C->LineTo(L + 7 - I, Y);
  }
}

void TTimeCalendarViewVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  const TTimeCalendarViewColTypeVx Kind =
      ACol >= 0 && ACol < static_cast<Integer>(FColTypes.size()) ? FColTypes[ACol] : tcvctBlankVx;
  const bool Value = IsValueCol(ACol);
  const bool OkCell = ACol == FOkButtonCol && ARow == 5;
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  // Hot marking is limited to cells that react to the mouse: arrows, values and the OK button.
  bool Hot = IsHotState(AState) && ((Value && ARow >= 1 && ARow <= 3) || OkCell);
  String Text;
  if (ARow == 2) {
    switch (Kind) {
      case tcvctHourVx:
        if (AmPm12()) {
          // AMPM in the format is what makes h count on the 12-hour clock. The digits are then cut
          // off the front: 9 AM gives 9 and 12 PM gives 12, told apart by whether the second
          // character is a blank.
          const String S = FormatDateTime("h AMPM", DateTime());
          Text = S.size() > 1 && S[1] != ' ' ? S.substr(0, 2) : S.substr(0, 1);
        } else {
          Text = FormatFloat("0", HourOf(DateTime()));
        }
        break;
      case tcvctMinuteVx: Text = FormatFloat("00", MinuteOf(DateTime())); break;
      case tcvctSecondVx: Text = FormatFloat("00", SecondOf(DateTime())); break;
      case tcvctAmPmVx: Text = FormatDateTime("AMPM", DateTime()); break;
      case tcvctColonVx: Text = ":"; break;
      default: break;
    }
  }
  if (OkCell) Text = "OK";
  // During keyboard input the active region is drawn as hot too, so that the user sees what the
  // arrow keys will change.
  if (Calendar()->InputMethod() == iimKeyboardVx) {
    if (FActiveRegion == tcarOKButtonVx) {
      Hot = Hot || OkCell;
    } else if (ARow == 2 && Value) {
      const TTimeCalendarViewColTypeVx Active = FActiveRegion == tcarHoursVx     ? tcvctHourVx
                                                : FActiveRegion == tcarMinutesVx ? tcvctMinuteVx
                                                                                 : tcvctSecondVx;
      Hot = Hot || Kind == Active;
    }
  }
  // The colours must be on the canvas before the draw style is called, because its background fill
  // uses the brush set here.
  SetCellCanvasColors(Hot, false);
  TCalendarViewDrawStateVx State;
  if (Hot) State.Include(cvdsHotTrackVx);
  DateTimeCalendarPickerDrawStyleVx()->DrawCalendarViewCellBackgraund(this, C, ARect, State);
  if (Value && (ARow == 1 || ARow == 3))
    PaintRow(ARect, ARow == 1);
  else
    WriteCellTextVx(ARect, Text);
}

}  // namespace vx
