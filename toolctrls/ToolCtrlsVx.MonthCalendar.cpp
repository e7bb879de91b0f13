// The popup month calendar: the platform's month calendar as a top-level
// popup window under a date edit.

#include <cmath>

#include "platform/vcl/Themes.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Shows a month calendar as a topmost popup and reports to its owner, through IComboEditVx,
// whether the user accepted or cancelled. ShowPicker sets the date and shows the window without
// activating it; keys, clicks and loss of focus then lead to CloseUp, and the owner decides what
// follows. The time of day is held apart from the calendar, which selects whole days, and is
// merged back when the date is read. A border width shared by sizing, client-area calculation and
// painting keeps the raised frame outside the calendar's own drawing.
VX_IMPLEMENT_CLASS(TPopupMonthCalendarVx)

namespace {
// The hit codes of a calendar date, and the parts of it that never close.
constexpr UINT HitCalendarDate = 0x20001;
constexpr UINT HitDayHeader = 0x20002;
constexpr UINT HitTitleNext = 0x1010003;
constexpr UINT HitTitlePrev = 0x2010003;
// The hit-test structure up to its date fields, without the cell fields.
constexpr UINT HitTestInfoClassicSize = 32;
}  // namespace

// The desktop serves as parent window, so a handle can be created without a parent control. Ctl3D
// is set before UpdateBorderWidth reads it.
TPopupMonthCalendarVx::TPopupMonthCalendarVx(TComponent* AOwner) : TMonthCalendar(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetAutoSize(true);
  SetCtl3D(true);
  SetParentCtl3D(false);
  SetVisible(false);
  SetParentWindow(GetDesktopWindow());
  UpdateBorderWidth();
  FTime = TMonthCalendar::Date();
}

void TPopupMonthCalendarVx::UpdateBorderWidth() { FBorderWidth = Ctl3D() ? 2 : 0; }

TCalendarDateTimeUnitsVx TPopupMonthCalendarVx::GetTimeUnits() {
  return TCalendarDateTimeUnitsVx{cdtuYearVx, cdtuMonthVx, cdtuDayVx};
}

// Takes the day from the live selection when there is a window, and the time from FTime. With
// 14:30 stored and 5 March selected, the result is 5 March 14:30.
TDateTime TPopupMonthCalendarVx::Date() {
  TDateTime Result = TMonthCalendar::Date();
  if (HandleAllocated()) {
    SYSTEMTIME ST;
    if (Perform(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)) != 0) {
      ST.wHour = ST.wMinute = ST.wSecond = ST.wMilliseconds = 0;
      Result = SystemTimeToDateTime(ST);
    }
  }
  ReplaceTime(Result, FTime);
  return Result;
}

void TPopupMonthCalendarVx::SetDate(TDateTime Value) {
  // The calendar raises on a refused date before the time of day is taken.
  TMonthCalendar::SetDate(Value);
  FTime = Value;
}

bool TPopupMonthCalendarVx::MsgSetDateTime(const SYSTEMTIME& Value) {
  // The calendar's answer goes on: a refused date must not count as set.
  return TMonthCalendar::MsgSetDateTime(Value);
}

void TPopupMonthCalendarVx::CreateParams(TCreateParams& Params) {
  TMonthCalendar::CreateParams(Params);
  Params.Style |= WS_POPUP;
  if (!Ctl3D()) Params.Style |= WS_BORDER;
  Params.ExStyle |= WS_EX_TOOLWINDOW;
  Params.WindowClass.style |= CS_SAVEBITS;
  if (CheckWin32VersionVx(5, 1)) Params.WindowClass.style |= CS_DROPSHADOW;
}

void TPopupMonthCalendarVx::CreateWnd() {
  TMonthCalendar::CreateWnd();
  // The minimum rectangle covers the calendar's content only, so the frame is added on both sides:
  // 220 wide becomes 224 with a border of 2.
  RECT R;
  if (Perform(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&R)) != 0)
    SetBounds(Left(), Top(), R.Width() + 2 * FBorderWidth, R.Height() + 2 * FBorderWidth);
}

bool TPopupMonthCalendarVx::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  const bool Result = TMonthCalendar::CanAutoSize(NewWidth, NewHeight);
  if (Result) {
    NewWidth += 2 * FBorderWidth;
    NewHeight += 2 * FBorderWidth;
  }
  return Result;
}

// A nonzero WParam means LParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one to
// adjust; otherwise it points to a plain rectangle. The max calls stop a tiny window from getting
// an inverted one: edges 0 and 3 with a border of 2 give 2 and 2, not 2 and 1.
void ShrinkPopupClientRect(TMessage& Message, Integer BorderWidth) {
  if (!Message.LParam) return;
  TRect& R = Message.WParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                            : *reinterpret_cast<TRect*>(Message.LParam);
  R.Left += BorderWidth;
  R.Top += BorderWidth;
  R.Right = std::max(R.Left, R.Right - BorderWidth);
  R.Bottom = std::max(R.Top, R.Bottom - BorderWidth);
}

void TPopupMonthCalendarVx::WMNCCalcSize(TMessage& Message) {
  TMonthCalendar::WMNCCalcSize(Message);
  ShrinkPopupClientRect(Message, FBorderWidth);
}

void TPopupMonthCalendarVx::WMNCPaint(TMessage& Message) {
  TMonthCalendar::WMNCPaint(Message);
  DrawBorder();
}

void TPopupMonthCalendarVx::DrawBorder() {
  if (!Ctl3D() || !HandleAllocated()) return;
  HDC DC = GetWindowDC(Handle());
  if (!DC) return;
  TRect R;
  GetWindowRect(Handle(), &R);
  // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0, 0.
  // The two edges drawn below are one pixel each and fill the border width of 2.
  R = TRect(0, 0, R.Width(), R.Height());
  DrawEdge(DC, &R, BDR_RAISEDOUTER, BF_RECT);
  R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  DrawEdge(DC, &R, BDR_RAISEDINNER, BF_RECT);
  ReleaseDC(Handle(), DC);
}

void TPopupMonthCalendarVx::CMCtl3DChanged(TMessage& Message) {
  TMonthCalendar::CMCtl3DChanged(Message);
  // The width must be current before the window is recreated, because CreateWnd and WMNCCalcSize
  // both use it.
  UpdateBorderWidth();
  if (HandleAllocated()) RecreateWnd();
}

void TPopupMonthCalendarVx::CloseUp(bool Accept) {
  if (auto* C = Supports<IComboEditVx>(static_cast<TObject*>(Owner()))) C->CloseUp(Accept);
}

// Posts the request instead of closing at once, so the message being handled can finish first.
// Dispatch turns it into a cancel.
void TPopupMonthCalendarVx::PostCloseUp() {
  if (HandleAllocated()) PostMessage(Handle(), CM_CLOSEUPVX, 0, 0);
}

void TPopupMonthCalendarVx::KeyDown(Word& Key, TShiftState Shift) {
  TMonthCalendar::KeyDown(Key, Shift);
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    // The key path asks the special-key query first; that closed already.
    if (Key != FKeyClosedByQuery) CloseUp(Key == VK_RETURN);
    FKeyClosedByQuery = 0;
    Key = 0;
  }
}

void TPopupMonthCalendarVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TMonthCalendar::MouseDown(Button, Shift, X, Y);
  if (!PointInRect(ClientRect(), TPoint(X, Y))) CloseUp(false);
  // Remembered for MouseUp, which accepts a date only if the press was made in month view. In the
  // zoomed-out views a click picks a month or a year, not a day.
  if (HandleAllocated()) FMouseDownView = Perform(MCM_GETCURRENTVIEW, 0, 0);
}

void TPopupMonthCalendarVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TMonthCalendar::MouseUp(Button, Shift, X, Y);
  if (!HandleAllocated() || !PointInRect(ClientRect(), TPoint(X, Y))) return;
  MCHITTESTINFO HT;
  // The control tells from cbSize which fields it may fill. The classic 32 bytes are 4 for the
  // size, 8 for the point, 4 for the hit code and 16 for the date.
  HT.cbSize = ThemesEnabled() ? sizeof(MCHITTESTINFO) : HitTestInfoClassicSize;
  HT.pt.X = X;
  HT.pt.Y = Y;
  Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&HT));
  const UINT Hit = HT.uHit;
  // The mask test passes on a single shared bit, hence the exclusions: the title buttons share bit
  // 0x1 with it, and the day header shares 0x20000. A hit on the title text, 0x10000, matches
  // neither branch and leaves the popup open.
  if ((Hit & HitCalendarDate) != 0 && Hit != HitDayHeader && Hit != HitTitleNext && Hit != HitTitlePrev) {
    if (FMouseDownView == MCMV_MONTH) CloseUp(true);
  } else if (Hit == MCHT_NOWHERE) {
    CloseUp(false);
  }
}

bool TPopupMonthCalendarVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (TMonthCalendar::DoMouseWheelDown(Shift, MousePos)) return true;
  // The whole part of a TDateTime counts days, so adding 1 moves to the next day and keeps the
  // time.
  SetDate(Date() + 1);
  return true;
}

bool TPopupMonthCalendarVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (TMonthCalendar::DoMouseWheelUp(Shift, MousePos)) return true;
  SetDate(Date() - 1);
  return true;
}

void TPopupMonthCalendarVx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // A click must not activate the popup, or the window holding the edit would lose its active
    // state.
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    case WM_GETDLGCODE:
      TMonthCalendar::Dispatch(Message);
      Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
      return;
    case CM_WANTSPECIALKEY:
      if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
        // Set before closing, so that a KeyDown for the same key does not call CloseUp a second
        // time. WM_KEYUP clears the mark.
        FKeyClosedByQuery = static_cast<Word>(Message.WParam);
        CloseUp(Message.WParam == VK_RETURN);
        Message.Result = 1;
        return;
      }
      break;
    case WM_KEYUP: FKeyClosedByQuery = 0; break;
    case WM_KILLFOCUS: {
      TMonthCalendar::Dispatch(Message);
      const HWND To = reinterpret_cast<HWND>(Message.WParam);
      // The close runs after the focus change has completed.
      if (!IsChild(Handle(), To)) PostCloseUp();
      return;
    }
    case CM_CLOSEUPVX: CloseUp(false); return;
    default: break;
  }
  TMonthCalendar::Dispatch(Message);
}

void TPopupMonthCalendarVx::SetFontOptions(TFont* AFont, bool Flag) {
  if (!Flag && AFont) Font()->Assign(AFont);
}

void TPopupMonthCalendarVx::ShowPicker(TDateTime DateTime, const TPoint& Pos, TCloseWinCallbackProcVx) {
  // A mark left from the previous showing would make KeyDown swallow the first Enter or Escape
  // without closing.
  FKeyClosedByQuery = 0;
  SetDate(DateTime);
  SetBounds(Pos.X, Pos.Y, Width(), Height());
  SetWindowPos(Handle(), HWND_TOPMOST, Pos.X, Pos.Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  SetVisible(true);
}

void TPopupMonthCalendarVx::HidePicker() {
  // The flags make the call ignore the zero position and size, so only visibility changes.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  SetVisible(false);
}

}  // namespace vx
