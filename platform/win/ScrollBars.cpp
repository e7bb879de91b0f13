// A window's own scroll bars: settings, drawing and mouse tracking.

#include "platform/win/ScrollBars.h"

#include <algorithm>

#include "platform/win/Gdi.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Timers.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

// Keeps each window's two scroll bars in its TWnd and turns them into pixels and scroll messages.
// The setters store and clamp values under the window lock, then let go of it to change visibility
// and paint. LayoutLocked is the one source of geometry: painting, hit testing and dragging all
// work from the TBarLayout it returns. A press goes to ScrollBarButtonDown, which fills Track and
// takes the capture; ScrollBarTrack and RepeatProc carry it on and EndTracking closes it.
// Functions ending in Locked expect the lock held; messages are sent without it.
constexpr Int64 kMaxLong = 0x7FFFFFFF;
constexpr UINT_PTR kRepeatTimer = 0xFFFE0001;  // out of the applications' way
// Milliseconds. A held arrow scrolls at once, then at about 400, 450, 500 and so on.
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 50;
constexpr Integer kMinThumb = 8;

TScrollBarState* StateLocked(TWnd* W, Integer Bar) {
  if (Bar == SB_HORZ) return &W->HScroll;
  if (Bar == SB_VERT) return &W->VScroll;
  return nullptr;
}

// Looks the window and its bar up, setting the error when either is missing.
TScrollBarState* CheckBarLocked(HWND Wnd, Integer Bar, TWnd** Out = nullptr) {
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return nullptr;
  TScrollBarState* S = StateLocked(W, Bar);
  if (!S) SetLastError(ERROR_NO_SCROLLBARS);
  if (Out) *Out = W;
  return S;
}

// Highest position the thumb may take.
Integer MaxPosOf(const TScrollBarState& S) {
  // With a page of 10 on 0..99 the last position is 99 - 9 = 90, where the page shows 90..99. A
  // page of 0 counts like a page of 1 and gives 99.
  const Int64 Top = static_cast<Int64>(S.Max) - std::max<Int64>(static_cast<Int64>(S.Page) - 1, 0);
  return static_cast<Integer>(std::max<Int64>(S.Min, Top));
}

bool CanScroll(const TScrollBarState& S) { return MaxPosOf(S) > S.Min; }

// Restores the rules the layout relies on: Page no larger than the range, Pos within
// Min..MaxPosOf. A page of 200 on 0..99 becomes 100 and leaves 0 as the only position. Needs Min
// <= Max, which SetScrollInfo sees to.
void ClampLocked(TScrollBarState& S) {
  const Int64 Size = static_cast<Int64>(S.Max) - S.Min + 1;
  if (static_cast<Int64>(S.Page) > Size) S.Page = static_cast<UINT>(Size);
  S.Pos = std::clamp(S.Pos, S.Min, MaxPosOf(S));
}

// Parts of one bar in window coordinates.
enum TBarPart { bpNone, bpArrow1, bpPage1, bpThumb, bpPage2, bpArrow2 };

// A copy of the bar's state and geometry, so it stays usable after the lock is released, though it
// may be out of date by then.
struct TBarLayout {
  bool Shown = false;
  bool Vertical = false;
  TRect Bar, Arrow1, Arrow2, Track, Thumb;  // Thumb empty when there is none
  bool Enabled = false;
  UINT DisabledArrows = 0;
  TScrollBarState State;
};

TBarLayout LayoutLocked(TWnd* W, Integer Bar) {
  TBarLayout L;
  const DWORD Flag = Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (!(W->Style & Flag)) return L;
  const TRect WR = ScreenWindowRectLocked(W);
  TRect C = ScreenClientRectLocked(W);
  C = TRect(C.Left - WR.Left, C.Top - WR.Top, C.Right - WR.Left, C.Bottom - WR.Top);
  L.Shown = true;
  L.Vertical = Bar == SB_VERT;
  L.State = *StateLocked(W, Bar);
  L.DisabledArrows = L.State.DisabledArrows;
  // A bar with only one arrow disabled still counts as enabled and keeps its thumb. Passing this
  // test also means MaxPosOf > Min, so the division by Span below is never by zero.
  L.Enabled = L.State.Enabled && L.DisabledArrows != ESB_DISABLE_BOTH && CanScroll(L.State);
  Integer Len, Arrow;
  if (L.Vertical) {
    const Integer VW = GetSystemMetrics(SM_CXVSCROLL);
    // The bar lies just outside the client rectangle, in the strip the frame calculation left for
    // it.
    L.Bar = (W->ExStyle & WS_EX_LEFTSCROLLBAR) ? TRect(C.Left - VW, C.Top, C.Left, C.Bottom)
                                               : TRect(C.Right, C.Top, C.Right + VW, C.Bottom);
    Len = L.Bar.Height();
    // A bar too short for two full arrows is split between them: 20 pixels with 16-pixel arrows
    // give two of 10 and an empty track.
    Arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), Len / 2);
    L.Arrow1 = TRect(L.Bar.Left, L.Bar.Top, L.Bar.Right, L.Bar.Top + Arrow);
    L.Arrow2 = TRect(L.Bar.Left, L.Bar.Bottom - Arrow, L.Bar.Right, L.Bar.Bottom);
    L.Track = TRect(L.Bar.Left, L.Arrow1.Bottom, L.Bar.Right, L.Arrow2.Top);
  } else {
    L.Bar = TRect(C.Left, C.Bottom, C.Right, C.Bottom + GetSystemMetrics(SM_CYHSCROLL));
    Len = L.Bar.Width();
    Arrow = std::min(GetSystemMetrics(SM_CXHSCROLL), Len / 2);
    L.Arrow1 = TRect(L.Bar.Left, L.Bar.Top, L.Bar.Left + Arrow, L.Bar.Bottom);
    L.Arrow2 = TRect(L.Bar.Right - Arrow, L.Bar.Top, L.Bar.Right, L.Bar.Bottom);
    L.Track = TRect(L.Arrow1.Right, L.Bar.Top, L.Arrow2.Left, L.Bar.Bottom);
  }
  if (!L.Enabled) return L;
  const Integer TrackLen = L.Vertical ? L.Track.Height() : L.Track.Width();
  const Int64 Range = static_cast<Int64>(L.State.Max) - L.State.Min + 1;
  // The thumb is to the track as the page is to the range: 200 pixels with a page of 10 on 0..99
  // give 200 * 10 / 100 = 20. The product needs 64 bits, as the page can be very large.
  Integer Thumb = L.State.Page == 0 ? GetSystemMetrics(L.Vertical ? SM_CYVTHUMB : SM_CXHTHUMB)
                                    : static_cast<Integer>(TrackLen * static_cast<Int64>(L.State.Page) / Range);
  Thumb = std::max(Thumb, kMinThumb);
  if (Thumb > TrackLen) return L;
  // During a drag the thumb follows the mouse through TrackPos, whatever the application does to
  // Pos meanwhile. With 180 free pixels and position 45 of 0..90, Off is 180 * 45 / 90 = 90.
  const Integer Pos = L.State.Tracking ? L.State.TrackPos : L.State.Pos;
  const Int64 Span = static_cast<Int64>(MaxPosOf(L.State)) - L.State.Min;
  const Integer Off = static_cast<Integer>((TrackLen - Thumb) * (static_cast<Int64>(Pos) - L.State.Min) / Span);
  if (L.Vertical)
    L.Thumb = TRect(L.Track.Left, L.Track.Top + Off, L.Track.Right, L.Track.Top + Off + Thumb);
  else
    L.Thumb = TRect(L.Track.Left + Off, L.Track.Top, L.Track.Left + Off + Thumb, L.Track.Bottom);
  return L;
}

TBarLayout Layout(HWND Wnd, Integer Bar) {
  TLock Lk(WinState().Lock);
  TWnd* W = FindWndLocked(Wnd);
  return W ? LayoutLocked(W, Bar) : TBarLayout();
}

TBarPart PartAt(const TBarLayout& L, const TPoint& P) {
  if (!L.Shown || !L.Bar.Contains(P)) return bpNone;
  if (L.Arrow1.Contains(P)) return bpArrow1;
  if (L.Arrow2.Contains(P)) return bpArrow2;
  // Without a thumb there are no page areas either, so a click on the bare track hits nothing.
  if (L.Thumb.IsEmpty()) return bpNone;
  if (L.Thumb.Contains(P)) return bpThumb;
  return (L.Vertical ? P.Y < L.Thumb.Top : P.X < L.Thumb.Left) ? bpPage1 : bpPage2;
}

// Screen point to window coordinates.
TPoint ToWindow(HWND Wnd, const TPoint& P) {
  TRect WR;
  GetWindowRect(Wnd, &WR);
  return {P.X - WR.Left, P.Y - WR.Top};
}

void PaintBar(HDC DC, const TBarLayout& L, TBarPart Pressed) {
  const UINT Off = L.Enabled ? 0 : DFCS_INACTIVE;
  TRect A1 = L.Arrow1, A2 = L.Arrow2;
  const UINT Up = L.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
  const UINT Down = L.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
  DrawFrameControl(DC, &A1, DFC_SCROLL,
                   Up | ((L.DisabledArrows & ESB_DISABLE_LTUP) ? DFCS_INACTIVE : Off) |
                       (Pressed == bpArrow1 ? DFCS_PUSHED : 0));
  DrawFrameControl(DC, &A2, DFC_SCROLL,
                   Down | ((L.DisabledArrows & ESB_DISABLE_RTDN) ? DFCS_INACTIVE : Off) |
                       (Pressed == bpArrow2 ? DFCS_PUSHED : 0));
  if (L.Track.IsEmpty()) return;
  // The classic track: every other pixel in the highlight colour.
  static const BYTE Rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  HBITMAP Bits = CreateBitmap(8, 8, 1, 1, Rows);
  // A one-bit pattern brush gets its two colours from the DC's text and background colours, so
  // both are set for the fill and put back after it.
  const COLORREF OldText = SetTextColor(DC, GetSysColor(COLOR_3DHILIGHT));
  const COLORREF OldBk = SetBkColor(DC, GetSysColor(COLOR_SCROLLBAR));
  HBRUSH Pattern = CreatePatternBrush(Bits);
  FillRect(DC, &L.Track, Pattern);
  SetTextColor(DC, OldText);
  SetBkColor(DC, OldBk);
  DeleteObject(Pattern);
  DeleteObject(Bits);
  if (!L.Thumb.IsEmpty()) {
    TRect T = L.Thumb;
    DrawEdge(DC, &T, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}

void PaintBars(HWND Wnd, TBarPart PressedV, TBarPart PressedH) {
  if (!IsWindowVisible(Wnd)) return;
  const TBarLayout V = Layout(Wnd, SB_VERT), H = Layout(Wnd, SB_HORZ);
  if (!V.Shown && !H.Shown) return;
  HDC DC = GetWindowDC(Wnd);
  if (!DC) return;
  if (V.Shown) PaintBar(DC, V, PressedV);
  if (H.Shown) PaintBar(DC, H, PressedH);
  if (V.Shown && H.Shown) {
    // The corner where the bars meet belongs to neither of them and has to be filled separately.
    const TRect Box(V.Bar.Left, H.Bar.Top, V.Bar.Right, H.Bar.Bottom);
    FillRect(DC, &Box, GetSysColorBrush(COLOR_BTNFACE));
  }
  ReleaseDC(Wnd, DC);
}

// Hides or disables a bar with nothing to scroll, shows or enables it again
// when there is. Lock not held.
void UpdateVisibility(HWND Wnd, Integer Bar, bool DisableNoScroll) {
  // The state is copied out under the lock because the calls below take the lock themselves. Only
  // a fully disabled bar is enabled again; one with a single disabled arrow is left as it is.
  bool Scrollable, Shown, Disabled;
  {
    TLock Lk(WinState().Lock);
    TWnd* W = FindWndLocked(Wnd);
    if (!W) return;
    const TScrollBarState& S = *StateLocked(W, Bar);
    Scrollable = CanScroll(S);
    Shown = (W->Style & (Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
    Disabled = S.DisabledArrows == ESB_DISABLE_BOTH;
  }
  if (Scrollable) {
    if (!Shown) ShowScrollBar(Wnd, Bar, TRUE);
    if (Disabled) EnableScrollBar(Wnd, static_cast<UINT>(Bar), ESB_ENABLE_BOTH);
  } else if (DisableNoScroll) {
    if (!Disabled) EnableScrollBar(Wnd, static_cast<UINT>(Bar), ESB_DISABLE_BOTH);
  } else if (Shown) {
    ShowScrollBar(Wnd, Bar, FALSE);
  }
}

// The one tracking in progress (the mouse has one left button).
struct TTracking {
  // Null when nothing is tracked; the other fields count only while it is set.
  HWND Wnd = nullptr;
  Integer Bar = SB_VERT;
  TBarPart Part = bpNone;
  TPoint Last;        // window coordinates of the mouse
  Integer Grab = 0;   // offset of the mouse in the thumb along the bar
  // Set while EndTracking runs: releasing the capture or a scroll handler can lead back into it,
  // and the closing messages must not go out twice.
  bool Ending = false;
};
TTracking Track;

UINT ScrollMsg(Integer Bar) { return Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL; }

void SendCode(HWND Wnd, Integer Bar, WORD Code, Integer Pos = 0) {
  // Only the low 16 bits of Pos fit: 70000 arrives as 4464. A handler of SB_THUMBTRACK can get the
  // full value from GetScrollInfo with SIF_TRACKPOS.
  SendMessage(Wnd, ScrollMsg(Bar), MAKEWPARAM(Code, static_cast<WORD>(Pos)), 0);
}

// Serves horizontal bars too, since the left and right codes have the same values as up and down.
// Callers sort out the thumb before calling.
WORD CodeOf(TBarPart Part) {
  switch (Part) {
    case bpArrow1: return SB_LINEUP;
    case bpArrow2: return SB_LINEDOWN;
    case bpPage1: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

// Whether a click held on Part still repeats: the mouse is on it, and a page
// area is not yet covered by the thumb.
bool StillOnPart() {
  const TBarLayout L = Layout(Track.Wnd, Track.Bar);
  return PartAt(L, Track.Last) == Track.Part;
}

void RepeatProc(HWND Wnd, UINT, UINT_PTR, DWORD) {
  if (Wnd != Track.Wnd || Track.Part == bpNone || Track.Part == bpThumb) {
    KillTimer(Wnd, kRepeatTimer);
    return;
  }
  // Setting the same timer id again replaces the first delay with the short one. It comes before
  // SendCode so that a handler that ends the tracking also kills this timer. With the mouse off
  // the part the timer runs on, and scrolling resumes when it returns.
  SetTimer(Wnd, kRepeatTimer, kRepeatDelay, RepeatProc);
  if (StillOnPart()) SendCode(Wnd, Track.Bar, CodeOf(Track.Part));
}

// The inverse of the thumb placement in LayoutLocked, rounded to the nearest position. With 180
// free pixels and positions 0..90, offset 91 gives (90 * 91 + 90) / 180 = 46. Subtracting Grab
// keeps the thumb from jumping to the mouse; a thumb with no room to move gives Min.
Integer TrackPosAt(const TBarLayout& L, const TPoint& P) {
  const Integer ThumbLen = L.Vertical ? L.Thumb.Height() : L.Thumb.Width();
  const Integer TrackLen = (L.Vertical ? L.Track.Height() : L.Track.Width()) - ThumbLen;
  const Integer Start = L.Vertical ? L.Track.Top : L.Track.Left;
  const Integer At = std::clamp((L.Vertical ? P.Y : P.X) - Track.Grab - Start, 0, std::max(TrackLen, 0));
  const Int64 Span = static_cast<Int64>(MaxPosOf(L.State)) - L.State.Min;
  if (TrackLen <= 0) return L.State.Min;
  return static_cast<Integer>(L.State.Min + (Span * At + TrackLen / 2) / TrackLen);
}

void EndTracking(bool ReleaseIt) {
  if (!Track.Wnd || Track.Ending) return;
  Track.Ending = true;
  // Local copies, because a handler called below may destroy the window and so reset Track.
  const HWND Wnd = Track.Wnd;
  const Integer Bar = Track.Bar;
  const TBarPart Part = Track.Part;
  KillTimer(Wnd, kRepeatTimer);
  Integer Final = 0;
  {
    TLock Lk(WinState().Lock);
    if (TWnd* W = FindWndLocked(Wnd)) {
      TScrollBarState& S = *StateLocked(W, Bar);
      Final = S.TrackPos;
      // Cleared before any message goes out, so that later painting uses Pos: if the application
      // ignores SB_THUMBPOSITION, the thumb goes back to its old place.
      S.Tracking = false;
    }
  }
  // After WM_CAPTURECHANGED the capture is already lost, and another window's capture must not be
  // released.
  if (ReleaseIt && GetCapture() == Wnd) ReleaseCapture();
  // Each message may destroy the window, hence the repeated checks.
  if (IsWindow(Wnd)) {
    if (Part == bpThumb) SendCode(Wnd, Bar, SB_THUMBPOSITION, Final);
    if (IsWindow(Wnd)) SendCode(Wnd, Bar, SB_ENDSCROLL);
    if (IsWindow(Wnd)) PaintBars(Wnd, bpNone, bpNone);
  }
  Track = TTracking();
}

}  // namespace

Integer SetScrollInfo(HWND Wnd, Integer Bar, const SCROLLINFO* Info, BOOL Redraw) {
  // The shorter size is the structure without its last field, nTrackPos.
  if (!Info || (Info->cbSize != sizeof(SCROLLINFO) && Info->cbSize != sizeof(SCROLLINFO) - sizeof(Integer)) ||
      (Info->fMask & ~(SIF_ALL | SIF_DISABLENOSCROLL))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Integer Pos;
  {
    TLock Lk(WinState().Lock);
    TScrollBarState* S = CheckBarLocked(Wnd, Bar);
    if (!S) return 0;
    // The parts are stored as given and clamped once at the end, so they are judged together: page
    // 10, range 0..99 and position 95 in one call give 90.
    if (Info->fMask & SIF_PAGE) S->Page = Info->nPage;
    if (Info->fMask & SIF_RANGE) {
      // An inverted or too wide range leaves nothing to scroll.
      if (Info->nMin > Info->nMax || static_cast<Int64>(Info->nMax) - Info->nMin > kMaxLong) {
        S->Min = 0;
        S->Max = 0;
      } else {
        S->Min = Info->nMin;
        S->Max = Info->nMax;
      }
    }
    if (Info->fMask & SIF_POS) S->Pos = Info->nPos;
    ClampLocked(*S);
    Pos = S->Pos;
  }
  // A new position alone cannot change whether there is anything to scroll.
  if (Info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
    UpdateVisibility(Wnd, Bar, (Info->fMask & SIF_DISABLENOSCROLL) != 0);
  if (Redraw) PaintBars(Wnd, bpNone, bpNone);
  return Pos;
}

BOOL GetScrollInfo(HWND Wnd, Integer Bar, SCROLLINFO* Info) {
  if (!Info || (Info->cbSize != sizeof(SCROLLINFO) && Info->cbSize != sizeof(SCROLLINFO) - sizeof(Integer)) ||
      (Info->fMask & ~(SIF_ALL | SIF_DISABLENOSCROLL))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock Lk(WinState().Lock);
  TScrollBarState* S = CheckBarLocked(Wnd, Bar);
  if (!S) return FALSE;
  if (Info->fMask & SIF_RANGE) {
    Info->nMin = S->Min;
    Info->nMax = S->Max;
  }
  if (Info->fMask & SIF_PAGE) Info->nPage = S->Page;
  if (Info->fMask & SIF_POS) Info->nPos = S->Pos;
  // A caller with the shorter structure has no room for this field, so it must not be written.
  if ((Info->fMask & SIF_TRACKPOS) && Info->cbSize == sizeof(SCROLLINFO))
    Info->nTrackPos = S->Tracking ? S->TrackPos : S->Pos;
  return TRUE;
}

Integer SetScrollPos(HWND Wnd, Integer Bar, Integer Pos, BOOL Redraw) {
  Integer Old;
  {
    TLock Lk(WinState().Lock);
    TScrollBarState* S = CheckBarLocked(Wnd, Bar);
    if (!S) return 0;
    // Read beforehand, since SetScrollInfo returns the new, clamped position.
    Old = S->Pos;
  }
  SCROLLINFO SI;
  SI.fMask = SIF_POS;
  SI.nPos = Pos;
  SetScrollInfo(Wnd, Bar, &SI, Redraw);
  return Old;
}

Integer GetScrollPos(HWND Wnd, Integer Bar) {
  SCROLLINFO SI;
  SI.fMask = SIF_POS;
  return GetScrollInfo(Wnd, Bar, &SI) ? SI.nPos : 0;
}

BOOL SetScrollRange(HWND Wnd, Integer Bar, Integer Min, Integer Max, BOOL Redraw) {
  // Catches only too wide a range. An inverted one, such as 10..0, passes and is stored by
  // SetScrollInfo as 0..0.
  if (static_cast<Int64>(Max) - Min > kMaxLong) {
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return FALSE;
  }
  {
    TLock Lk(WinState().Lock);
    // Checked here because the position SetScrollInfo returns cannot tell failure from a valid 0.
    if (!CheckBarLocked(Wnd, Bar)) return FALSE;
  }
  SCROLLINFO SI;
  SI.fMask = SIF_RANGE;
  SI.nMin = Min;
  SI.nMax = Max;
  SetScrollInfo(Wnd, Bar, &SI, Redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND Wnd, Integer Bar, Integer* Min, Integer* Max) {
  SCROLLINFO SI;
  SI.fMask = SIF_RANGE;
  if (!Min || !Max) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!GetScrollInfo(Wnd, Bar, &SI)) return FALSE;
  *Min = SI.nMin;
  *Max = SI.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND Wnd, Integer Bar, BOOL Show) {
  DWORD Bits;
  switch (Bar) {
    case SB_HORZ: Bits = WS_HSCROLL; break;
    case SB_VERT: Bits = WS_VSCROLL; break;
    case SB_BOTH: Bits = WS_HSCROLL | WS_VSCROLL; break;
    default: SetLastError(ERROR_NO_SCROLLBARS); return FALSE;
  }
  DWORD Style;
  {
    TLock Lk(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return FALSE;
    Style = W->Style;
  }
  const DWORD New = Show ? (Style | Bits) : (Style & ~Bits);
  if (New == Style) return TRUE;
  SetWindowLong(Wnd, GWL_STYLE, static_cast<LONG>(New));
  // The style bit alone does not move the client area; SWP_FRAMECHANGED has the frame
  // recalculated, which makes or takes back the room for the bar.
  SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL EnableScrollBar(HWND Wnd, UINT Bar, UINT Arrows) {
  if (Arrows > ESB_DISABLE_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool Changed = false;
  {
    TLock Lk(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return FALSE;
    if (Bar != SB_HORZ && Bar != SB_VERT && Bar != SB_BOTH) {
      SetLastError(ERROR_NO_SCROLLBARS);
      return FALSE;
    }
    // SB_BOTH sets both bars, and a change in either one is enough for a repaint and TRUE.
    for (Integer B : {SB_HORZ, SB_VERT}) {
      if (Bar != SB_BOTH && static_cast<Integer>(Bar) != B) continue;
      TScrollBarState& S = *StateLocked(W, B);
      if (S.DisabledArrows != Arrows) Changed = true;
      S.DisabledArrows = Arrows;
    }
  }
  if (Changed) PaintBars(Wnd, bpNone, bpNone);
  return Changed ? TRUE : FALSE;
}

namespace winstate {

void PaintScrollBars(HWND Wnd) {
  // An arrow looks pressed only while the mouse is on it, so painting on each mouse move lets it
  // pop up and go down again.
  const bool Mine = Track.Wnd == Wnd && Track.Part != bpThumb && StillOnPart();
  PaintBars(Wnd, Mine && Track.Bar == SB_VERT ? Track.Part : bpNone,
            Mine && Track.Bar == SB_HORZ ? Track.Part : bpNone);
}

bool ScrollBarButtonDown(HWND Wnd, WPARAM Hit, LPARAM ScreenPoint) {
  if (Hit != static_cast<WPARAM>(HTVSCROLL) && Hit != static_cast<WPARAM>(HTHSCROLL)) return false;
  // A tracking still open, for instance after a lost release, gets its closing messages before
  // Track is reused.
  if (Track.Wnd) EndTracking(true);
  const Integer Bar = Hit == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ;
  const TPoint P = ToWindow(Wnd, LParamToPoint(ScreenPoint));
  const TBarLayout L = Layout(Wnd, Bar);
  const TBarPart Part = PartAt(L, P);
  // A click on a disabled bar or bare track is still taken, but scrolls nothing.
  if (!L.Enabled || Part == bpNone) return true;
  if ((Part == bpArrow1 && (L.DisabledArrows & ESB_DISABLE_LTUP)) ||
      (Part == bpArrow2 && (L.DisabledArrows & ESB_DISABLE_RTDN)))
    return true;
  Track = TTracking();
  Track.Wnd = Wnd;
  Track.Bar = Bar;
  Track.Part = Part;
  Track.Last = P;
  SetCapture(Wnd);
  if (Part == bpThumb) {
    Track.Grab = L.Vertical ? P.Y - L.Thumb.Top : P.X - L.Thumb.Left;
    {
      TLock Lk(WinState().Lock);
      if (TWnd* W = FindWndLocked(Wnd)) {
        TScrollBarState& S = *StateLocked(W, Bar);
        // From here LayoutLocked draws the thumb from TrackPos, which starts at Pos so that the
        // press itself moves nothing.
        S.Tracking = true;
        S.TrackPos = S.Pos;
      }
    }
    return true;
  }
  PaintScrollBars(Wnd);
  SendCode(Wnd, Bar, CodeOf(Part));
  // The handler of the first code may have ended the tracking, and then no timer may start.
  if (Track.Wnd == Wnd) SetTimer(Wnd, kRepeatTimer, kFirstDelay, RepeatProc);
  return true;
}

bool ScrollBarTrack(HWND Wnd, UINT Msg, LPARAM LParam) {
  if (!Track.Wnd || Wnd != Track.Wnd) return false;
  if (Msg == WM_CAPTURECHANGED || Msg == WM_CANCELMODE) {
    // Only WM_CANCELMODE still has a capture to release. Either way a dragged thumb reports its
    // last place rather than returning to the start.
    EndTracking(Msg == WM_CANCELMODE);
    return false;
  }
  if (Msg == WM_NCDESTROY) {
    // The window is going away, so tracking is dropped without closing messages.
    KillTimer(Wnd, kRepeatTimer);
    Track = TTracking();
    return false;
  }
  // A release cooked before the capture was taken comes as a non-client one.
  const bool NonClient = Msg == WM_NCMOUSEMOVE || Msg == WM_NCLBUTTONUP;
  if (NonClient) Msg = Msg == WM_NCMOUSEMOVE ? WM_MOUSEMOVE : WM_LBUTTONUP;
  if (Msg != WM_MOUSEMOVE && Msg != WM_LBUTTONUP) return false;
  TPoint P = LParamToPoint(LParam);
  // Client messages carry client coordinates, non-client ones screen coordinates; both end up as
  // window coordinates in Track.Last.
  if (!NonClient) ClientToScreen(Wnd, &P);
  Track.Last = ToWindow(Wnd, P);
  if (Track.Part == bpThumb) {
    const TBarLayout L = Layout(Wnd, Track.Bar);
    const Integer Pos = TrackPosAt(L, Track.Last);
    bool Moved = false;
    {
      TLock Lk(WinState().Lock);
      if (TWnd* W = FindWndLocked(Wnd)) {
        TScrollBarState& S = *StateLocked(W, Track.Bar);
        // Several pixels can map to one position, so the application hears only of real changes.
        // TrackPos is stored before the message so that its handler can read it.
        Moved = S.TrackPos != Pos;
        S.TrackPos = Pos;
      }
    }
    if (Moved) {
      PaintScrollBars(Wnd);
      SendCode(Wnd, Track.Bar, SB_THUMBTRACK, Pos);
    }
  } else if (Msg == WM_MOUSEMOVE) {
    PaintScrollBars(Wnd);
  }
  // The release point has already been applied above, so it decides the final position. The
  // handler may have ended the tracking itself.
  if (Msg == WM_LBUTTONUP && Track.Wnd == Wnd) EndTracking(true);
  return true;
}

}  // namespace winstate

}  // namespace vx
