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

VX_IMPLEMENT_CLASS(ECommonCalendarError)
VX_IMPLEMENT_CLASS(TMonthCalendar)

namespace {
TDateTime DayOnly(TDateTime D) { return std::floor(D); }
constexpr Integer Margin = 4;
}  // namespace

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner) {
  // Quick clicks on an arrow button are steps each, not a double click.
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque});
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  FDate = DayOnly(Today());
  Word D;
  DecodeDate(FDate, FViewYear, FViewMonth, D);
  const TSize S = MinRequiredSize();
  SetBounds(0, 0, S.cx, S.cy);
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& S) {
  return EncodeDate(S.wYear, S.wMonth, S.wDay) + EncodeTime(S.wHour, S.wMinute, S.wSecond, S.wMilliseconds);
}

void DateTimeToSystemTime(TDateTime DateTime, SYSTEMTIME& S) {
  DecodeDateTime(DateTime, S.wYear, S.wMonth, S.wDay, S.wHour, S.wMinute, S.wSecond, S.wMilliseconds);
  S.wDayOfWeek = static_cast<WORD>(DayOfWeek(DateTime) - 1);
}

void TMonthCalendar::SetDate(TDateTime Value) {
  Value = DayOnly(Value);
  if (FMinDate != 0 && Value < FMinDate) throw ECommonCalendarError(SDateTimeMin, {DateToStr(FMinDate)});
  if (FMaxDate != 0 && Value > FMaxDate) throw ECommonCalendarError(SDateTimeMax, {DateToStr(FMaxDate)});
  SYSTEMTIME ST;
  DateTimeToSystemTime(Value, ST);
  if (!MsgSetDateTime(ST)) throw ECommonCalendarError(SFailSetCalDateTime);
  SelectDay(Value);
}

void TMonthCalendar::SelectDay(TDateTime Value) {
  FDate = DayOnly(Value);
  Word D;
  DecodeDate(FDate, FViewYear, FViewMonth, D);
  Invalidate();
}

bool TMonthCalendar::MsgSetDateTime(const SYSTEMTIME& Value) {
  if (!HandleAllocated()) return true;
  return Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&Value)) != 0;
}

void TMonthCalendar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case MCM_GETCURSEL:
    case MCM_GETTODAY: {
      auto* ST = reinterpret_cast<SYSTEMTIME*>(Message.LParam);
      if (ST) DateTimeToSystemTime(Message.Msg == MCM_GETCURSEL ? FDate : DayOnly(Today()), *ST);
      Message.Result = ST ? 1 : 0;
      return;
    }
    case MCM_SETCURSEL: {
      const auto* ST = reinterpret_cast<const SYSTEMTIME*>(Message.LParam);
      TDateTime D = 0;
      Message.Result = 0;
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
    case MCM_GETCURRENTVIEW: Message.Result = MCMV_MONTH; return;
    case MCM_HITTEST: {
      auto* H = reinterpret_cast<MCHITTESTINFO*>(Message.LParam);
      if (!H || H->cbSize < 32) {
        Message.Result = -1;
        return;
      }
      TDateTime Day = 0;
      static constexpr UINT Codes[] = {MCHT_NOWHERE, MCHT_TITLEBK, MCHT_TITLEBTNPREV, MCHT_TITLEBTNNEXT,
                                       MCHT_CALENDARDAY, MCHT_CALENDARDATE, MCHT_TODAYLINK};
      const TMonthCalHitArea A = HitTest(H->pt.X, H->pt.Y, &Day);
      H->uHit = Codes[A];
      if (A == mchDate) {
        Word Y, M, D;
        DecodeDate(Day, Y, M, D);
        // Days of the months before and after the one on show.
        if (Day < VisibleMonth()) H->uHit = MCHT_CALENDARDATEPREV;
        else if (M != FViewMonth) H->uHit = MCHT_CALENDARDATENEXT;
        DateTimeToSystemTime(Day, H->st);
        if (H->cbSize >= sizeof(MCHITTESTINFO)) {
          H->rc = DayRect(Day);
          const Integer I = static_cast<Integer>(Day - FirstGridDay());
          H->iRow = I / 7;
          H->iCol = I % 7;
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
  if (Value != 0 && FMaxDate != 0 && Value > FMaxDate) throw ECommonCalendarError(SDateTimeMax, {DateToStr(FMaxDate)});
  FMinDate = Value;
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

void TMonthCalendar::MoveTo(TDateTime Value) {
  Value = DayOnly(Value);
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

TDateTime TMonthCalendar::FirstGridDay() const {
  const TDateTime First = VisibleMonth();
  // DayOfTheWeek: 1 = Monday, as TCalDayOfWeek counts from Monday.
  const Integer Back = (DayOfTheWeek(First) - 1 - EffectiveFirstDayOfWeek() + 7) % 7;
  return First - Back;
}

TMonthCalendar::TLayout TMonthCalendar::Layout() {
  TLayout L;
  const Integer FH = FontHeight(Font());
  L.Cell = std::max(MeasureControlText(Font(), "Wed", DT_SINGLELINE, 0).cx, MeasureControlText(Font(), "30", DT_SINGLELINE, 0).cx) + 8;
  L.Row = FH + 2;
  L.Left = std::max<Integer>((ClientWidth() - 7 * L.Cell) / 2, Margin);
  L.Title = Margin;
  L.Header = L.Title + FH + 8;
  L.Grid = L.Header + L.Row + 2;
  L.Today = L.Grid + 6 * L.Row + 2;
  return L;
}

TSize TMonthCalendar::MinRequiredSize() {
  const TLayout L = Layout();
  return TSize(7 * L.Cell + 2 * Margin, L.Today + (FShowToday ? L.Row : 0) + Margin);
}

bool TMonthCalendar::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  const TSize S = MinRequiredSize();
  NewWidth = S.cx;
  NewHeight = S.cy;
  return true;
}

TRect TMonthCalendar::PrevButtonRect() {
  const TLayout L = Layout();
  const Integer H = L.Header - L.Title - 4;
  return TRect(L.Left + 2, L.Title + 2, L.Left + 2 + H, L.Title + 2 + H);
}

TRect TMonthCalendar::NextButtonRect() {
  const TLayout L = Layout();
  const Integer H = L.Header - L.Title - 4, R = L.Left + 7 * L.Cell - 2;
  return TRect(R - H, L.Title + 2, R, L.Title + 2 + H);
}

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
  if (X < L.Left || X >= L.Left + 7 * L.Cell) return mchNowhere;
  if (PrevButtonRect().Contains(P)) return mchPrevButton;
  if (NextButtonRect().Contains(P)) return mchNextButton;
  if (Y >= L.Title && Y < L.Header) return mchTitle;
  if (Y >= L.Header && Y < L.Grid) return mchDayHeader;
  if (Y >= L.Grid && Y < L.Grid + 6 * L.Row) {
    if (Day) *Day = FirstGridDay() + ((Y - L.Grid) / L.Row) * 7 + (X - L.Left) / L.Cell;
    return mchDate;
  }
  if (FShowToday && Y >= L.Today && Y < L.Today + L.Row) return mchToday;
  return mchNowhere;
}

void TMonthCalendar::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TLayout L = Layout();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  const Integer W = 7 * L.Cell;
  // Title: month and year between the arrow buttons.
  TRect Title(L.Left, L.Title, L.Left + W, L.Header - 2);
  FillRect(DC, &Title, GetSysColorBrush(COLOR_ACTIVECAPTION));
  const String Caption = FormatSettings().LongMonthNames[FViewMonth - 1] + " " + std::to_string(FViewYear);
  TRect TT = Title;
  DrawControlText(DC, Font(), Caption, TT, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, clCaptionText);
  TRect Prev = PrevButtonRect(), Next = NextButtonRect();
  DrawFrameControl(DC, &Prev, DFC_SCROLL, DFCS_SCROLLLEFT);
  DrawFrameControl(DC, &Next, DFC_SCROLL, DFCS_SCROLLRIGHT);
  // Day names from the first day of the week, a line under them.
  const Integer First = EffectiveFirstDayOfWeek();
  for (Integer I = 0; I < 7; ++I) {
    // ShortDayNames start on Sunday, TCalDayOfWeek on Monday.
    const String& Name = FormatSettings().ShortDayNames[(First + 1 + I) % 7];
    TRect R(L.Left + I * L.Cell, L.Header, L.Left + (I + 1) * L.Cell, L.Header + L.Row);
    DrawControlText(DC, Font(), Name, R, DT_SINGLELINE | DT_CENTER | DT_VCENTER, clActiveCaption);
  }
  TRect Line(L.Left, L.Grid - 2, L.Left + W, L.Grid - 1);
  FillRect(DC, &Line, GetSysColorBrush(COLOR_BTNSHADOW));
  const TDateTime Start = FirstGridDay();
  const TDateTime TodayDate = DayOnly(Today());
  for (Integer I = 0; I < 42; ++I) {
    const TDateTime D = Start + I;
    Word Y, M, Dd;
    DecodeDate(D, Y, M, Dd);
    TRect R = DayRect(D);
    const bool InMonth = M == FViewMonth;
    const bool OutOfRange = (FMinDate != 0 && D < FMinDate) || (FMaxDate != 0 && D > FMaxDate);
    TColor Ink = InMonth && !OutOfRange ? Font()->Color() : clGrayText;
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
      SelectObject(DC, OldBrush);
      SelectObject(DC, OldPen);
      DeleteObject(Pen);
    }
  }
  if (FShowToday) {
    TRect R(L.Left, L.Today, L.Left + W, L.Today + L.Row);
    DrawControlText(DC, Font(), "Today: " + DateToStr(TodayDate), R, DT_SINGLELINE | DT_LEFT | DT_VCENTER,
                    Font()->Color());
  }
  if (Focused()) {
    TRect F = DayRect(FDate);
    if (!F.IsEmpty()) DrawFocusRect(DC, &F);
  }
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    TDateTime Day = 0;
    switch (HitTest(X, Y, &Day)) {
      case mchPrevButton: MoveTo(IncMonth(FDate, -1)); break;
      case mchNextButton: MoveTo(IncMonth(FDate, 1)); break;
      case mchDate: MoveTo(Day); break;
      case mchToday: MoveTo(Today()); break;
      default: break;
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TMonthCalendar::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  Word Y, M, D;
  DecodeDate(FDate, Y, M, D);
  switch (Key) {
    case VK_LEFT: MoveTo(FDate - 1); break;
    case VK_RIGHT: MoveTo(FDate + 1); break;
    case VK_UP: MoveTo(FDate - 7); break;
    case VK_DOWN: MoveTo(FDate + 7); break;
    case VK_PRIOR: MoveTo(IncMonth(FDate, Shift.Contains(ssCtrl) ? -12 : -1)); break;
    case VK_NEXT: MoveTo(IncMonth(FDate, Shift.Contains(ssCtrl) ? 12 : 1)); break;
    case VK_HOME: MoveTo(EncodeDate(Y, M, 1)); break;
    case VK_END: MoveTo(EncodeDate(Y, M, DaysInAMonth(Y, M))); break;
    default: return;
  }
  Key = 0;
}

void TMonthCalendar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TMonthCalendar::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  if (AutoSize()) AdjustSize();
  Invalidate();
}

}  // namespace vx
