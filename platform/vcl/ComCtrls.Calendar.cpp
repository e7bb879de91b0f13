// The month calendar.

#include <algorithm>
#include <cmath>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Locale.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

// Draws and drives a month calendar that can zoom out to the months of a year, the years of a
// decade and the decades of a century. FDate is the selected day, FViewYear and FViewMonth name
// the month on show, and FFocusMonth is the focused month of the zoomed-out views. User moves run
// through MoveTo, which clamps, then SetDate, which checks and throws, and SelectDay, which stores
// the day and brings the other fields into line. Painting and hit testing both derive their
// rectangles from Layout, so they agree. Dispatch answers the Win32 month calendar messages from
// the same state.
VX_IMPLEMENT_CLASS(ECommonCalendarError)
VX_IMPLEMENT_CLASS(TMonthCalendar)

namespace {
// The whole part of a TDateTime is the day and the fraction the time, so 45000.75 becomes 45000.
// Days can then be compared with == and counted by subtraction.
TDateTime DayOnly(TDateTime D) { return std::floor(D); }
constexpr Integer Margin = 4;
// The range of the user's moves, as the common control allows it.
constexpr Word FirstYear = 1601, LastYear = 9999;
// Months are numbered from year 0, so this is December 9999: 9999 * 12 + 11 = 119999.
constexpr Integer LastMonth = LastYear * 12 + 11;
// The months one cell of each zoomed-out view spans.
constexpr Integer YearViewUnit = 1, DecadeViewUnit = 12, CenturyViewUnit = 120;
constexpr Integer ViewCells = 12, ViewColumns = 4, ViewRows = 3;

TDateTime LastDay() { return EncodeDate(LastYear, 12, 31); }

// Turns a date into one running month number, so that moves across years are plain additions.
// March 2024 gives 2024 * 12 + 2 = 24290, and MonthStart turns it back: 24290 / 12 is 2024 and the
// remainder 2 is March.
Integer MonthIndexOf(TDateTime D) {
  Word Y, M, Dd;
  DecodeDate(D, Y, M, Dd);
  return Y * 12 + M - 1;
}

TDateTime MonthStart(Integer Month) {
  return EncodeDate(static_cast<Word>(Month / 12), static_cast<Word>(Month % 12 + 1), 1);
}

Integer ViewUnit(LRESULT View) {
  return View == MCMV_CENTURY ? CenturyViewUnit : View == MCMV_DECADE ? DecadeViewUnit : YearViewUnit;
}

// Relies on the four view constants being consecutive, from month to century; ZoomIn and ZoomOut
// rely on it too when they subtract or add 1.
bool ValidView(LRESULT View) { return View >= MCMV_MONTH && View <= MCMV_CENTURY; }

// D moved by Months, the day kept where the month has it; the month kept
// within the range of the user's moves.
TDateTime ShiftMonths(TDateTime D, Integer Months) {
  Word Y, M, Dd;
  DecodeDate(D, Y, M, Dd);
  // For 31 January 2023 and one month, the number 24276 becomes 24277, February 2023, and the day
  // drops from 31 to 28. The clamp keeps EncodeDate from getting a year outside the range.
  const Integer To = std::clamp(Y * 12 + M - 1 + Months, FirstYear * 12, LastMonth);
  const Word TY = static_cast<Word>(To / 12), TM = static_cast<Word>(To % 12 + 1);
  return EncodeDate(TY, TM, std::min(Dd, DaysInAMonth(TY, TM)));
}
}  // namespace

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner) {
  // Quick clicks on an arrow button are steps each, not a double click.
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque});
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  // The fields are set directly, as there is no window or limit to consult yet. FViewYear,
  // FViewMonth and FFocusMonth must all start out matching FDate, as SelectDay leaves them later.
  FDate = DayOnly(Today());
  Word D;
  DecodeDate(FDate, FViewYear, FViewMonth, D);
  FFocusMonth = FViewYear * 12 + FViewMonth - 1;
  // Measured from the font and the layout, so the first size has room for all six weeks.
  const TSize S = MinRequiredSize();
  SetBounds(0, 0, S.cx, S.cy);
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& S) {
  return EncodeDate(S.wYear, S.wMonth, S.wDay) + EncodeTime(S.wHour, S.wMinute, S.wSecond, S.wMilliseconds);
}

// DayOfWeek counts from 1 for Sunday and SYSTEMTIME from 0 for Sunday, hence the 1 taken off.
void DateTimeToSystemTime(TDateTime DateTime, SYSTEMTIME& S) {
  DecodeDateTime(DateTime, S.wYear, S.wMonth, S.wDay, S.wHour, S.wMinute, S.wSecond, S.wMilliseconds);
  S.wDayOfWeek = static_cast<WORD>(DayOfWeek(DateTime) - 1);
}

// The strict way in: a day outside the limits throws instead of being moved, while MoveTo clamps
// first. A limit of 0 means there is none.
void TMonthCalendar::SetDate(TDateTime Value) {
  Value = DayOnly(Value);
  if (FMinDate != 0 && Value < FMinDate) throw ECommonCalendarError(SDateTimeMin, {DateToStr(FMinDate)});
  if (FMaxDate != 0 && Value > FMaxDate) throw ECommonCalendarError(SDateTimeMax, {DateToStr(FMaxDate)});
  SYSTEMTIME ST;
  DateTimeToSystemTime(Value, ST);
  // With a window, the date goes through MCM_SETCURSEL, so code that handles the window's messages
  // can refuse it. Dispatch then selects the day itself, and the SelectDay below repeats that
  // harmlessly; without a window it does the whole work.
  if (!MsgSetDateTime(ST)) throw ECommonCalendarError(SFailSetCalDateTime);
  SelectDay(Value);
}

// Stores the day and shows its month, without checks; callers have to see to the limits first.
void TMonthCalendar::SelectDay(TDateTime Value) {
  FDate = DayOnly(Value);
  Word D;
  DecodeDate(FDate, FViewYear, FViewMonth, D);
  // The zoomed-out views follow the selection.
  FFocusMonth = FViewYear * 12 + FViewMonth - 1;
  Invalidate();
}

// Without a window there is nobody to ask, so the answer is yes, and the window is not created
// just for this.
bool TMonthCalendar::MsgSetDateTime(const SYSTEMTIME& Value) {
  if (!HandleAllocated()) return true;
  return Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&Value)) != 0;
}

void TMonthCalendar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case MCM_GETCURSEL:
    case MCM_GETTODAY: {
      auto* ST = reinterpret_cast<SYSTEMTIME*>(Message.LParam);
      // One branch serves both messages: the selection for one, the current day for the other. A
      // null pointer gives result 0.
      if (ST) DateTimeToSystemTime(Message.Msg == MCM_GETCURSEL ? FDate : DayOnly(Today()), *ST);
      Message.Result = ST ? 1 : 0;
      return;
    }
    case MCM_SETCURSEL: {
      const auto* ST = reinterpret_cast<const SYSTEMTIME*>(Message.LParam);
      TDateTime D = 0;
      Message.Result = 0;
      // Result is 0 until the end, so a null pointer, an impossible date or a day outside the
      // limits all report failure and leave the selection alone.
      if (!ST || !TryEncodeDate(ST->wYear, ST->wMonth, ST->wDay, D)) return;
      if ((FMinDate != 0 && D < FMinDate) || (FMaxDate != 0 && D > FMaxDate)) return;
      SelectDay(D);
      Message.Result = 1;
      return;
    }
    case MCM_GETMINREQRECT: {
      auto* R = reinterpret_cast<RECT*>(Message.LParam);
      if (R) {
        const TSize S = MinRequiredSize();
        *R = TRect(0, 0, S.cx, S.cy);
      }
      Message.Result = R ? 1 : 0;
      return;
    }
    case MCM_GETCURRENTVIEW: Message.Result = FView; return;
    case MCM_SETCURRENTVIEW:
      // Checked first, because SetCurrentView throws for an unknown view, while a message should
      // answer 0.
      Message.Result = ValidView(Message.LParam) ? 1 : 0;
      if (Message.Result) SetCurrentView(Message.LParam);
      return;
    case CM_WANTSPECIALKEY:
      // Enter zooms in from the zoomed-out views.
      if (Message.WParam == VK_RETURN && FView != MCMV_MONTH) {
        Message.Result = 1;
        return;
      }
      break;
    case MCM_HITTEST: {
      auto* H = reinterpret_cast<MCHITTESTINFO*>(Message.LParam);
      // The structure up to and including its st member takes 32 bytes; a smaller one could not
      // hold what is written below.
      if (!H || H->cbSize < 32) {
        Message.Result = -1;
        return;
      }
      TDateTime Day = 0;
      // Indexed by TMonthCalHitArea, so the entries must keep the order of that enumeration.
      static constexpr UINT Codes[] = {MCHT_NOWHERE, MCHT_TITLEBK, MCHT_TITLEBTNPREV, MCHT_TITLEBTNNEXT,
                                       MCHT_CALENDARDAY, MCHT_CALENDARDATE, MCHT_TODAYLINK,
                                       MCHT_TITLEMONTH, MCHT_TITLEYEAR, MCHT_CALENDARBK};
      const TMonthCalHitArea A = HitTest(H->pt.X, H->pt.Y, &Day);
      H->uHit = Codes[A];
      if (A == mchDate) {
        const Integer I = GridIndexAt(H->pt.X, H->pt.Y);
        const bool MonthView = FView == MCMV_MONTH;
        Word Y, M, D;
        // With March 2024 on show, 28 February becomes the previous code and 1 April the next one.
        // In the decade and century views the greyed first cell is previous and the greyed last
        // one next; the year view has no greyed cells.
        DecodeDate(Day, Y, M, D);
        // Days of the months before and after the one on show, and the
        // greyed years or decades beside the decade or century.
        if (MonthView ? Day < VisibleMonth() : ViewCell(I).Greyed && I == 0) H->uHit = MCHT_CALENDARDATEPREV;
        else if (MonthView ? M != FViewMonth : ViewCell(I).Greyed) H->uHit = MCHT_CALENDARDATENEXT;
        DateTimeToSystemTime(Day, H->st);
        // The rectangle, row and column come after st, so they are written only if the caller's
        // structure is large enough to have them. A short structure still gets the code and the
        // date.
        if (H->cbSize >= sizeof(MCHITTESTINFO)) {
          H->rc = GridIndexRect(I);
          const Integer Columns = MonthView ? 7 : ViewColumns;
          H->iRow = I / Columns;
          H->iCol = I % Columns;
        }
      }
      Message.Result = static_cast<LRESULT>(H->uHit);
      return;
    }
    default: break;
  }
  TCustomControl::Dispatch(Message);
}

void TMonthCalendar::SetMinDate(TDateTime Value) {
  Value = DayOnly(Value);
  // A minimum above the maximum is refused, so the two limits stay in order and MoveTo can apply
  // them one after the other. Setting 0 removes the limit.
  if (Value != 0 && FMaxDate != 0 && Value > FMaxDate) throw ECommonCalendarError(SDateTimeMax, {DateToStr(FMaxDate)});
  FMinDate = Value;
  // A selection that the new limit shuts out moves to the limit itself. The field is set first,
  // since SetDate compares with it.
  if (FMinDate != 0 && FDate < FMinDate) SetDate(FMinDate);
  Invalidate();
}

void TMonthCalendar::SetMaxDate(TDateTime Value) {
  Value = DayOnly(Value);
  if (Value != 0 && FMinDate != 0 && Value < FMinDate) throw ECommonCalendarError(SDateTimeMin, {DateToStr(FMinDate)});
  FMaxDate = Value;
  if (FMaxDate != 0 && FDate > FMaxDate) SetDate(FMaxDate);
  Invalidate();
}

// The forgiving way in for mouse and keys: the value is first kept within 1601 to 9999 and then
// within the limits, so the range checks in SetDate do not throw for a move past an end.
void TMonthCalendar::MoveTo(TDateTime Value) {
  Value = std::clamp(DayOnly(Value), EncodeDate(FirstYear, 1, 1), LastDay());
  if (FMinDate != 0 && Value < FMinDate) Value = FMinDate;
  if (FMaxDate != 0 && Value > FMaxDate) Value = FMaxDate;
  SetDate(Value);
}

void TMonthCalendar::SetFirstDayOfWeek(TCalDayOfWeek Value) {
  FFirstDayOfWeek = Value;
  Invalidate();
}

TCalDayOfWeek TMonthCalendar::EffectiveFirstDayOfWeek() const {
  if (FFirstDayOfWeek != dowLocaleDefault) return FFirstDayOfWeek;
  // The locale gives one digit, 0 for Monday to 6 for Sunday, the same count as TCalDayOfWeek. An
  // empty answer or some other character ends up as Sunday.
  const String S = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK);
  const Integer D = S.empty() ? 6 : S[0] - '0';
  return D >= 0 && D <= 6 ? static_cast<TCalDayOfWeek>(D) : dowSunday;
}

void TMonthCalendar::SetShowToday(bool Value) {
  FShowToday = Value;
  Invalidate();
}

void TMonthCalendar::SetShowTodayCircle(bool Value) {
  FShowTodayCircle = Value;
  Invalidate();
}

TDateTime TMonthCalendar::VisibleMonth() const { return EncodeDate(FViewYear, FViewMonth, 1); }

// Finds the day in the top left cell by going back from the 1st. 1 March 2024 is a Friday, so
// DayOfTheWeek is 5. With weeks from Sunday (6), (5 - 1 - 6 + 7) % 7 = 5 days back gives 25
// February; with weeks from Monday (0) it is 4 days, 26 February. The added 7 keeps the remainder
// from going negative.
TDateTime TMonthCalendar::FirstGridDay() const {
  const TDateTime First = VisibleMonth();
  // DayOfTheWeek: 1 = Monday, as TCalDayOfWeek counts from Monday.
  const Integer Back = (DayOfTheWeek(First) - 1 - EffectiveFirstDayOfWeek() + 7) % 7;
  return First - Back;
}

// Everything is measured anew from the font and client width at each call, so a new font or size
// needs no bookkeeping. With a font height of 13, a row is 15, the header starts at 25, the grid
// at 42 and the today line at 42 + 90 + 2 = 134.
TMonthCalendar::TLayout TMonthCalendar::Layout() {
  TLayout L;
  const Integer FH = FontHeight(Font());
  // A column has to fit both a day name and a two-digit number, so the wider of two samples
  // counts, plus 8 pixels of space.
  L.Cell = std::max(MeasureControlText(Font(), "Wed", DT_SINGLELINE, 0).cx, MeasureControlText(Font(), "30", DT_SINGLELINE, 0).cx) + 8;
  L.Row = FH + 2;
  // The grid is centred, but in a client area that is too narrow it starts at the margin and is
  // cut off on the right.
  L.Left = std::max<Integer>((ClientWidth() - 7 * L.Cell) / 2, Margin);
  L.Title = Margin;
  L.Header = L.Title + FH + 8;
  L.Grid = L.Header + L.Row + 2;
  L.Today = L.Grid + 6 * L.Row + 2;
  return L;
}

// With the row positions worked out at Layout for a font height of 13, this gives 134 + 15 + 4 =
// 153 pixels, or 138 without the today line.
TSize TMonthCalendar::MinRequiredSize() {
  const TLayout L = Layout();
  return TSize(7 * L.Cell + 2 * Margin, L.Today + (FShowToday ? L.Row : 0) + Margin);
}

// The proposed size is overwritten: the control has one natural size, set by the font and the
// today line.
bool TMonthCalendar::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  const TSize S = MinRequiredSize();
  NewWidth = S.cx;
  NewHeight = S.cy;
  return true;
}

TRect TMonthCalendar::PrevButtonRect() {
  const TLayout L = Layout();
  // Buttons are squares as high as the title band less 4 pixels, and NextButtonRect must use the
  // same figure to match.
  const Integer H = L.Header - L.Title - 4;
  return TRect(L.Left + 2, L.Title + 2, L.Left + 2 + H, L.Title + 2 + H);
}

TRect TMonthCalendar::NextButtonRect() {
  const TLayout L = Layout();
  const Integer H = L.Header - L.Title - 4, R = L.Left + 7 * L.Cell - 2;
  return TRect(R - H, L.Title + 2, R, L.Title + 2 + H);
}

// The day's distance from the top left cell gives column and row: day 17 of the grid is column 3
// of row 2. Days outside the 42 cells give an empty rectangle, which callers test with IsEmpty.
TRect TMonthCalendar::DayRect(TDateTime Day) {
  const Integer I = static_cast<Integer>(DayOnly(Day) - FirstGridDay());
  if (I < 0 || I >= 42) return TRect();
  const TLayout L = Layout();
  const Integer X = L.Left + (I % 7) * L.Cell, Y = L.Grid + (I / 7) * L.Row;
  return TRect(X, Y, X + L.Cell, Y + L.Row);
}

TMonthCalHitArea TMonthCalendar::HitTest(Integer X, Integer Y, TDateTime* Day) {
  const TLayout L = Layout();
  const TPoint P(X, Y);
  // Nothing outside the seven columns counts, not even beside the title or the today line.
  if (X < L.Left || X >= L.Left + 7 * L.Cell) return mchNowhere;
  // The buttons lie inside the title band, so they have to be tested before it.
  if (PrevButtonRect().Contains(P)) return mchPrevButton;
  if (NextButtonRect().Contains(P)) return mchNextButton;
  if (Y >= L.Title && Y < L.Header) {
    if (TitleMonthRect().Contains(P)) return mchTitleMonth;
    if (TitleYearRect().Contains(P)) return mchTitleYear;
    return mchTitle;
  }
  if (FView != MCMV_MONTH) {
    const Integer I = GridIndexAt(X, Y);
    if (I >= 0) {
      const TViewCell C = ViewCell(I);
      // Cells past December 9999 have no date, so they count as background and leave Day unset. In
      // the view of the 9900s the last cell would start in year 10000.
      if (C.First > LastMonth) return mchCalendarBk;
      if (Day) *Day = MonthStart(C.First);
      return mchDate;
    }
  } else {
    if (Y >= L.Header && Y < L.Grid) return mchDayHeader;
    const Integer I = GridIndexAt(X, Y);
    if (I >= 0) {
      if (FirstGridDay() + I > LastDay()) return mchCalendarBk;
      if (Day) *Day = FirstGridDay() + I;
      return mchDate;
    }
  }
  if (FShowToday && Y >= L.Today && Y < L.Today + L.Row) return mchToday;
  return mchNowhere;
}

// ---- views

void TMonthCalendar::SetCurrentView(LRESULT View) {
  // Callers of this method get an exception for an unknown view, while ChangeView, used from
  // inside, relies on a valid one.
  if (!ValidView(View)) throw ECommonCalendarError(SInvalidCalendarView);
  ChangeView(View);
}

void TMonthCalendar::ChangeView(LRESULT View) {
  if (View == FView) return;
  // On leaving the month view the focus starts at the month on show. Between zoomed-out views it
  // is kept, so the place is not lost.
  if (FView == MCMV_MONTH) FFocusMonth = FViewYear * 12 + FViewMonth - 1;
  FView = View;
  // Cell numbers mean something else in the new view, so the highlighted cell and the pending
  // press are dropped.
  FHotIndex = -1;
  FPressArea = mchNowhere;
  Invalidate();
  if (View != MCMV_MONTH) return;
  // Arriving in the month view selects the same day of the month chosen.
  Word Y, M, D;
  DecodeDate(FDate, Y, M, D);
  const Word FY = static_cast<Word>(FFocusMonth / 12), FM = static_cast<Word>(FFocusMonth % 12 + 1);
  // With the 31st selected and February 2024 chosen, the 29th is selected. MoveTo may shift the
  // day further to stay within the limits.
  MoveTo(EncodeDate(FY, FM, std::min(D, DaysInAMonth(FY, FM))));
}

void TMonthCalendar::ZoomOut() {
  if (FView != MCMV_CENTURY) ChangeView(FView + 1);
}

// Months is the first month of the chosen cell. FView must be a zoomed-out view, since the view
// below it is entered.
void TMonthCalendar::ZoomIn(Integer Months) {
  // The place within the cell carries over: the month of the year, the year
  // of the decade.
  const Integer Unit = ViewUnit(FView);
  // In the decade view the unit is 12: with March 2024 in focus, choosing 2021 gives 24252 + 2,
  // March 2021. In the century view it is 120: choosing the 1990s gives 23880 + 50, March 1994.
  // The clamp keeps the result within the limits.
  FFocusMonth = std::clamp(Months + FFocusMonth % Unit, LowMonth(), HighMonth());
  ChangeView(FView - 1);
}

// The first month the focus may reach: January 1601, or the month of the minimum date if that is
// later. A month counts even if the limit falls in its middle; the day is then sorted out by
// MoveTo.
Integer TMonthCalendar::LowMonth() const {
  const TDateTime Low = EncodeDate(FirstYear, 1, 1);
  return MonthIndexOf(FMinDate != 0 ? std::max(FMinDate, Low) : Low);
}

Integer TMonthCalendar::HighMonth() const {
  const TDateTime High = LastDay();
  return MonthIndexOf(FMaxDate != 0 ? std::min(FMaxDate, High) : High);
}

void TMonthCalendar::MoveFocus(Integer Months) {
  FFocusMonth = std::clamp(FFocusMonth + Months, LowMonth(), HighMonth());
  Invalidate();
}

// In the month view a page moves the selection by one month, elsewhere it moves only the focus.
// For the decade view that is 10 * 12 = 120 months, for the century view 10 * 120 = 1200.
void TMonthCalendar::Page(Integer Direction) {
  if (FView == MCMV_MONTH) MoveTo(ShiftMonths(FDate, Direction));
  // A page: the year's 12 months, the decade's 10 years, the century's 10 decades.
  else MoveFocus(Direction * (FView == MCMV_YEAR ? 12 : 10) * ViewUnit(FView));
}

// Gives the first and last month a cell covers, both included. The decade of 2024 shows 2019 to
// 2030 and its century the decades from 1990 to 2100, so the cells at either end belong to the
// neighbours and are greyed. The month view has no such cells, so callers test FView first.
TMonthCalendar::TViewCell TMonthCalendar::ViewCell(Integer Index) const {
  const Integer Year = FFocusMonth / 12;
  TViewCell C;
  C.Greyed = FView != MCMV_YEAR && (Index == 0 || Index == ViewCells - 1);
  switch (FView) {
    case MCMV_YEAR: C.First = C.Last = Year * 12 + Index; break;
    case MCMV_DECADE: C.First = (Year - Year % 10 - 1 + Index) * 12; C.Last = C.First + 11; break;
    case MCMV_CENTURY: C.First = (Year - Year % 100 - 10 + 10 * Index) * 12; C.Last = C.First + 119; break;
    default: break;
  }
  return C;
}

bool TMonthCalendar::CellEnabled(const TViewCell& Cell) const {
  // One month of overlap with the allowed range is enough, so a year that is cut by a limit can
  // still be opened.
  return Cell.Last >= LowMonth() && Cell.First <= HighMonth();
}

// The inverse of ViewCell for the focused month. The 1 added skips the greyed first cell: 2024 is
// cell 5 in the decade view, and its decade is cell 3 in the century view.
Integer TMonthCalendar::FocusCell() const {
  const Integer Year = FFocusMonth / 12;
  switch (FView) {
    case MCMV_YEAR: return FFocusMonth % 12;
    case MCMV_DECADE: return Year % 10 + 1;
    case MCMV_CENTURY: return Year % 100 / 10 + 1;
    default: return -1;
  }
}

TDateTime TMonthCalendar::FocusDate() const {
  return FView == MCMV_MONTH ? FDate : MonthStart(ViewCell(FocusCell()).First);
}

TRect TMonthCalendar::ViewCellRect(Integer Index) {
  if (FView == MCMV_MONTH || Index < 0 || Index >= ViewCells) return TRect();
  const TLayout L = Layout();
  // The cells take the room of the day names and the six weeks together. For columns of 30 pixels,
  // 210 / 4 gives cells of 52, and the last runs from 156 to 210.
  const Integer W = 7 * L.Cell / ViewColumns, H = (L.Today - 2 - L.Header) / ViewRows;
  const Integer Col = Index % ViewColumns, X = L.Left + Col * W, Y = L.Header + (Index / ViewColumns) * H;
  // The last column takes what the division leaves.
  return TRect(X, Y, Col == ViewColumns - 1 ? L.Left + 7 * L.Cell : X + W, Y + H);
}

// Gives the number of the cell under a point in the current view, or -1. It has to divide the area
// just as DayRect and ViewCellRect do, or clicks and highlights would land beside the cells drawn.
Integer TMonthCalendar::GridIndexAt(Integer X, Integer Y) {
  const TLayout L = Layout();
  if (X < L.Left || X >= L.Left + 7 * L.Cell) return -1;
  if (FView == MCMV_MONTH) {
    if (Y < L.Grid || Y >= L.Grid + 6 * L.Row) return -1;
    return ((Y - L.Grid) / L.Row) * 7 + (X - L.Left) / L.Cell;
  }
  const Integer W = 7 * L.Cell / ViewColumns, H = (L.Today - 2 - L.Header) / ViewRows;
  if (H <= 0 || Y < L.Header || Y >= L.Header + ViewRows * H) return -1;
  // In a grid 210 wide with cells of 52, the last two pixels would give column 4; the minimum
  // counts them to column 3, as ViewCellRect does.
  return ((Y - L.Header) / H) * ViewColumns + std::min((X - L.Left) / W, ViewColumns - 1);
}

TRect TMonthCalendar::GridIndexRect(Integer Index) {
  return FView == MCMV_MONTH ? DayRect(FirstGridDay() + Index) : ViewCellRect(Index);
}

String TMonthCalendar::TitleCaption() const {
  const Integer Year = FFocusMonth / 12, Decade = Year - Year % 10, Century = Year - Year % 100;
  switch (FView) {
    case MCMV_YEAR: return std::to_string(Year);
    case MCMV_DECADE: return std::to_string(Decade) + "-" + std::to_string(Decade + 9);
    case MCMV_CENTURY: return std::to_string(Century) + "-" + std::to_string(Century + 99);
    default: return FormatSettings().LongMonthNames[FViewMonth - 1] + " " + std::to_string(FViewYear);
  }
}

TRect TMonthCalendar::TitleMonthRect() {
  // The zoomed-out captions have no month name. The empty rectangle makes HitTest report the whole
  // caption as the year.
  if (FView != MCMV_MONTH) return TRect();
  const TRect Y = TitleYearRect();
  const Integer Whole = MeasureControlText(Font(), TitleCaption(), DT_SINGLELINE, 0).cx;
  const String& Name = FormatSettings().LongMonthNames[FViewMonth - 1];
  const Integer Month = MeasureControlText(Font(), Name, DT_SINGLELINE, 0).cx;
  // TitleYearRect ends at the caption's right edge in every view, so going back by the full width
  // finds where the centred text starts.
  const Integer Left = Y.Right - Whole;
  return TRect(Left, Y.Top, Left + Month, Y.Bottom);
}

TRect TMonthCalendar::TitleYearRect() {
  const TLayout L = Layout();
  const Integer Whole = MeasureControlText(Font(), TitleCaption(), DT_SINGLELINE, 0).cx;
  const Integer Left = L.Left + (7 * L.Cell - Whole) / 2;
  // In the month view the year is the caption's last word.
  const Integer Year =
      FView == MCMV_MONTH ? MeasureControlText(Font(), std::to_string(FViewYear), DT_SINGLELINE, 0).cx : Whole;
  return TRect(Left + Whole - Year, L.Title, Left + Whole, L.Header - 2);
}

// ---- drawing

void TMonthCalendar::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TLayout L = Layout();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  const Integer W = 7 * L.Cell;
  // Title: the month and year, the year or the range of years between the arrow buttons.
  TRect Title(L.Left, L.Title, L.Left + W, L.Header - 2);
  FillRect(DC, &Title, GetSysColorBrush(COLOR_ACTIVECAPTION));
  TRect TT = Title;
  DrawControlText(DC, Font(), TitleCaption(), TT, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, clCaptionText);
  TRect Prev = PrevButtonRect(), Next = NextButtonRect();
  DrawFrameControl(DC, &Prev, DFC_SCROLL, DFCS_SCROLLLEFT);
  DrawFrameControl(DC, &Next, DFC_SCROLL, DFCS_SCROLLRIGHT);
  if (FView == MCMV_MONTH) PaintMonth(DC, L);
  else PaintViewCells(DC);
  // Comes after the cells, so that the frame around the cell under the mouse is not painted over.
  PaintHot(DC);
  if (FShowToday) {
    TRect R(L.Left, L.Today, L.Left + W, L.Today + L.Row);
    DrawControlText(DC, Font(), "Today: " + DateToStr(DayOnly(Today())), R, DT_SINGLELINE | DT_LEFT | DT_VCENTER,
                    Font()->Color());
  }
}

void TMonthCalendar::PaintMonth(HDC DC, const TLayout& L) {
  // Day names from the first day of the week, a line under them.
  const Integer First = EffectiveFirstDayOfWeek();
  // For weeks from Sunday, First is 6 and the name index starts at 7 % 7 = 0; for weeks from
  // Monday it starts at 1.
  for (Integer I = 0; I < 7; ++I) {
    // ShortDayNames start on Sunday, TCalDayOfWeek on Monday.
    const String& Name = FormatSettings().ShortDayNames[(First + 1 + I) % 7];
    TRect R(L.Left + I * L.Cell, L.Header, L.Left + (I + 1) * L.Cell, L.Header + L.Row);
    DrawControlText(DC, Font(), Name, R, DT_SINGLELINE | DT_CENTER | DT_VCENTER, clActiveCaption);
  }
  TRect Line(L.Left, L.Grid - 2, L.Left + 7 * L.Cell, L.Grid - 1);
  FillRect(DC, &Line, GetSysColorBrush(COLOR_BTNSHADOW));
  const TDateTime Start = FirstGridDay();
  const TDateTime TodayDate = DayOnly(Today());
  for (Integer I = 0; I < 42; ++I) {
    const TDateTime D = Start + I;
    if (D > LastDay()) break;  // the grid of December 9999
    Word Y, M, Dd;
    DecodeDate(D, Y, M, Dd);
    TRect R = DayRect(D);
    const bool InMonth = M == FViewMonth;
    const bool OutOfRange = (FMinDate != 0 && D < FMinDate) || (FMaxDate != 0 && D > FMaxDate);
    TColor Ink = InMonth && !OutOfRange ? Font()->Color() : clGrayText;
    // The selection overrides the grey of days outside the month or the limits. Days are whole
    // numbers here, so == is exact.
    if (D == FDate) {
      TRect S = R;
      InflateRect(S, -1, 0);
      FillRect(DC, &S, GetSysColorBrush(COLOR_HIGHLIGHT));
      Ink = clHighlightText;
    }
    TRect T = R;
    DrawControlText(DC, Font(), std::to_string(Dd), T, DT_SINGLELINE | DT_CENTER | DT_VCENTER, Ink);
    if (FShowTodayCircle && D == TodayDate) {
      HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(clRed));
      HGDIOBJ OldPen = SelectObject(DC, Pen);
      HGDIOBJ OldBrush = SelectObject(DC, GetStockObject(NULL_BRUSH));
      Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
      // The old objects go back into the device context before the pen is deleted, as a selected
      // pen must not be. The stock brush belongs to the system and is not deleted.
      SelectObject(DC, OldBrush);
      SelectObject(DC, OldPen);
      DeleteObject(Pen);
    }
  }
  if (Focused()) {
    TRect F = DayRect(FDate);
    // The selected day can lie outside the grid, and then there is no rectangle to draw.
    if (!F.IsEmpty()) DrawFocusRect(DC, &F);
  }
}

void TMonthCalendar::PaintViewCells(HDC DC) {
  constexpr UINT Flags = DT_SINGLELINE | DT_CENTER | DT_NOPREFIX;
  const Integer Focus = FocusCell();
  for (Integer I = 0; I < ViewCells; ++I) {
    const TViewCell C = ViewCell(I);
    // Matches HitTest, which reports such a cell as background.
    if (C.First > LastMonth) continue;  // no date reaches it
    const TRect R = ViewCellRect(I);
    TColor Ink = C.Greyed || !CellEnabled(C) ? clGrayText : Font()->Color();
    if (I == Focus) {
      TRect S = R;
      InflateRect(S, -1, -1);
      FillRect(DC, &S, GetSysColorBrush(COLOR_HIGHLIGHT));
      Ink = clHighlightText;
    }
    const Integer Year = C.First / 12;
    if (FView == MCMV_CENTURY) {
      // A decade on two lines, as the cell is narrow for the whole range.
      const Integer Mid = (R.Top + R.Bottom) / 2;
      TRect Upper(R.Left, R.Top, R.Right, Mid), Lower(R.Left, Mid, R.Right, R.Bottom);
      DrawControlText(DC, Font(), std::to_string(Year) + "-", Upper, Flags | DT_BOTTOM, Ink);
      DrawControlText(DC, Font(), std::to_string(Year + 9), Lower, Flags | DT_TOP, Ink);
    } else {
      const String Text = FView == MCMV_YEAR ? FormatSettings().ShortMonthNames[C.First % 12] : std::to_string(Year);
      TRect T = R;
      DrawControlText(DC, Font(), Text, T, Flags | DT_VCENTER, Ink);
    }
  }
  if (Focused()) {
    TRect F = ViewCellRect(Focus);
    if (!F.IsEmpty()) DrawFocusRect(DC, &F);
  }
}

void TMonthCalendar::PaintHot(HDC DC) {
  if (FHotIndex < 0) return;
  TRect R = GridIndexRect(FHotIndex);
  if (!R.IsEmpty()) FrameRect(DC, &R, GetSysColorBrush(COLOR_HOTLIGHT));
}

// ---- mouse and keys

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    TDateTime Day = 0;
    FPressArea = HitTest(X, Y, &Day);
    FPressIndex = GridIndexAt(X, Y);
    // Arrows and days act on the press. In the zoomed-out views a press on a cell is only noted,
    // in FPressArea and FPressIndex, and MouseUp decides.
    switch (FPressArea) {
      case mchPrevButton: Page(-1); break;
      case mchNextButton: Page(1); break;
      case mchDate:
        if (FView == MCMV_MONTH) MoveTo(Day);
        break;
      default: break;
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    // Zooms and the today link act on a release over what was pressed.
    const TMonthCalHitArea Pressed = FPressArea;
    // Cleared before anything acts, so one press can lead to one action at most.
    FPressArea = mchNowhere;
    const TMonthCalHitArea Area = HitTest(X, Y);
    if (Area == Pressed) {
      switch (Area) {
        case mchTitleMonth:
        case mchTitleYear: ZoomOut(); break;
        case mchDate: {
          const Integer I = GridIndexAt(X, Y);
          // Besides the area, the cell must be the one pressed, so sliding to another cell before
          // the release cancels the zoom. Cells wholly outside the limits do nothing.
          if (FView != MCMV_MONTH && I == FPressIndex && CellEnabled(ViewCell(I))) ZoomIn(ViewCell(I).First);
          break;
        }
        case mchToday:
          // The day is selected first, which also sets the focus month. ChangeView then comes back
          // to the month view with that same month and day; in the month view it does nothing.
          MoveTo(Today());
          ChangeView(MCMV_MONTH);
          break;
        default: break;
      }
    }
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TMonthCalendar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  const Integer Hot = HitTest(X, Y) == mchDate ? GridIndexAt(X, Y) : -1;
  // Repaints only when the mouse enters another cell, not on every move.
  if (Hot != FHotIndex) {
    FHotIndex = Hot;
    Invalidate();
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TMonthCalendar::MouseLeave() {
  if (FHotIndex >= 0) {
    FHotIndex = -1;
    Invalidate();
  }
  TCustomControl::MouseLeave();
}

// DoKeyDown comes first, and a true result ends the handling. Keys the calendar has no use for go
// to DefaultHandler.
void TMonthCalendar::WMKeyDown(TMessage& Message) {
  if (DoKeyDown(Message)) return;
  const Word Key = static_cast<Word>(Message.WParam);
  if (!DoCalendarKey(Key, KeyDataToShiftState(static_cast<LongInt>(Message.LParam)))) DefaultHandler(Message);
}

// Returns whether the key was used. The month view moves the selected day, the other views move
// the focus month. No case checks the limits, as MoveTo and MoveFocus clamp.
bool TMonthCalendar::DoCalendarKey(Word Key, TShiftState Shift) {
  if (FView == MCMV_MONTH) {
    Word Y, M, D;
    DecodeDate(FDate, Y, M, D);
    switch (Key) {
      case VK_LEFT: MoveTo(FDate - 1); break;
      case VK_RIGHT: MoveTo(FDate + 1); break;
      case VK_UP: MoveTo(FDate - 7); break;
      case VK_DOWN: MoveTo(FDate + 7); break;
      // Goes through ShiftMonths rather than a number of days, so the day of the month is kept
      // where it exists. With Ctrl the step is a year.
      case VK_PRIOR: MoveTo(ShiftMonths(FDate, Shift.Contains(ssCtrl) ? -12 : -1)); break;
      case VK_NEXT: MoveTo(ShiftMonths(FDate, Shift.Contains(ssCtrl) ? 12 : 1)); break;
      case VK_HOME: MoveTo(EncodeDate(Y, M, 1)); break;
      case VK_END: MoveTo(EncodeDate(Y, M, DaysInAMonth(Y, M))); break;
      default: return false;
    }
    return true;
  }
  const Integer Unit = ViewUnit(FView);
  // The first and last cells of the page: the greyed ones lie outside it.
  const Integer FirstCell = FView == MCMV_YEAR ? 0 : 1, LastCell = FView == MCMV_YEAR ? 11 : 10;
  switch (Key) {
    case VK_LEFT: MoveFocus(-Unit); break;
    case VK_RIGHT: MoveFocus(Unit); break;
    case VK_UP: MoveFocus(-ViewColumns * Unit); break;
    case VK_DOWN: MoveFocus(ViewColumns * Unit); break;
    case VK_PRIOR: Page(-1); break;
    case VK_NEXT: Page(1); break;
    // For 2024 in the decade view the focus cell is 5, so Home moves (1 - 5) * 12 = -48 months to
    // 2020 and End moves 60 months to 2029, both keeping the month.
    case VK_HOME: MoveFocus((FirstCell - FocusCell()) * Unit); break;
    case VK_END: MoveFocus((LastCell - FocusCell()) * Unit); break;
    case VK_RETURN:
    // The cell's first month is passed on, and ZoomIn adds the place within the cell from the
    // focus.
    case VK_SPACE: ZoomIn(ViewCell(FocusCell()).First); break;
    default: return false;
  }
  return true;
}

// Asks for the arrow keys, which a dialog would otherwise use to move between controls.
void TMonthCalendar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// Cell and row sizes come from the font, so an automatically sized calendar has to be measured
// again after the inherited handler has run.
void TMonthCalendar::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  if (AutoSize()) AdjustSize();
  Invalidate();
}

}  // namespace vx
