// The default window procedure.

#include <algorithm>
#include <cstring>

#include "platform/win/Input.h"
#include "platform/win/Imm.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/NonClient.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

// Size counts the terminator, so at most Size - 1 bytes of text are copied. When the text is cut,
// N moves back off continuation bytes so that no character is split: "aé" is the bytes 61 C3 A9,
// and with Size 3 the cut at N = 2 falls on A9, so N drops to 1 and just "a" is copied.
Integer CopyUtf8(const String& Text, LPSTR Buffer, Integer Size) {
  if (!Buffer || Size <= 0) return 0;
  std::size_t N = std::min<std::size_t>(Text.size(), static_cast<std::size_t>(Size - 1));
  while (N > 0 && N < Text.size() && (static_cast<unsigned char>(Text[N]) & 0xC0) == 0x80) --N;
  std::memcpy(Buffer, Text.data(), N);
  Buffer[N] = 0;
  return static_cast<Integer>(N);
}

// A snapshot of one window, taken under the lock so that the handlers below can send messages
// without holding it. It keeps handles and copies rather than a TWnd pointer, since a message may
// destroy the window. When Valid is false the other fields hold their defaults.
struct TWindowFacts {
  bool Valid = false;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  // Judged by the parent, not by WS_CHILD: true when the parent is neither the desktop nor the
  // message root.
  bool Child = false;
  HWND Parent = nullptr;
  HWND Top = nullptr;
  DWORD TopExStyle = 0;
  TRect Window;  // screen
  TRect Client;  // screen
  HCURSOR ClassCursor = nullptr;
};

TWindowFacts FactsOf(HWND Wnd) {
  TLock L(WinState().Lock);
  TWindowFacts F;
  TWnd* W = FindWndLocked(Wnd);
  if (!W) return F;
  F.Valid = true;
  F.Style = W->Style;
  F.ExStyle = W->ExStyle;
  F.Child = !IsTopLevelLocked(W);
  F.Parent = W->Parent;
  // Null when a parent handle on the way up no longer resolves, so users of Top test it first.
  TWnd* T = TopLevelOfLocked(W);
  F.Top = T ? T->Handle : nullptr;
  F.TopExStyle = T ? T->ExStyle : 0;
  F.Window = ScreenWindowRectLocked(W);
  F.Client = ScreenClientRectLocked(W);
  F.ClassCursor = W->Class ? W->Class->Cursor : nullptr;
  return F;
}

// Works inwards by elimination: outside the window, client area, outer frame, caption, scroll
// bars, and whatever is left counts as border. The client test comes early, so a window whose
// client area covers its whole rectangle gets HTCLIENT everywhere.
LRESULT HitTest(HWND Wnd, const TPoint& P) {
  const TWindowFacts F = FactsOf(Wnd);
  if (!F.Valid || !F.Window.Contains(P)) return HTNOWHERE;
  if (F.Client.Contains(P)) return HTCLIENT;
  const DWORD S = F.Style;
  const Integer Frame = OuterFrameWidth(S, F.ExStyle);
  const TRect Inner(F.Window.Left + Frame, F.Window.Top + Frame, F.Window.Right - Frame, F.Window.Bottom - Frame);
  if (!Inner.Contains(P)) {
    if (!(S & WS_THICKFRAME)) return HTBORDER;
    // The diagonal grips reach further along the edges than the frame is thick. With a corner of
    // 18 and a frame of 4, a point 10 right of the left edge and 2 below the top gives HTTOPLEFT,
    // not HTTOP.
    const Integer Corner = GetSystemMetrics(SM_CXSIZE);
    const bool Left = P.X < F.Window.Left + Corner, Right = P.X >= F.Window.Right - Corner;
    const bool TopE = P.Y < F.Window.Top + Corner, Bottom = P.Y >= F.Window.Bottom - Corner;
    if (P.Y < Inner.Top) return Left ? HTTOPLEFT : Right ? HTTOPRIGHT : HTTOP;
    if (P.Y >= Inner.Bottom) return Left ? HTBOTTOMLEFT : Right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (P.X < Inner.Left) return TopE ? HTTOPLEFT : Bottom ? HTBOTTOMLEFT : HTLEFT;
    return TopE ? HTTOPRIGHT : Bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  // The caption layout is in window coordinates, so the screen point is moved by the window's
  // corner first. HTNOWHERE means that the point missed the caption and the search goes on.
  const LRESULT Caption =
      CaptionHitTest(CaptionLayoutOf(S, F.ExStyle, F.Window.Width()), {P.X - F.Window.Left, P.Y - F.Window.Top});
  if (Caption != HTNOWHERE) return Caption;
  const bool V = (S & WS_VSCROLL) != 0, H = (S & WS_HSCROLL) != 0;
  const bool LeftBar = (F.ExStyle & WS_EX_LEFTSCROLLBAR) != 0;
  const Integer VW = GetSystemMetrics(SM_CXVSCROLL), HH = GetSystemMetrics(SM_CYHSCROLL);
  // The bars lie directly outside the client area, so their bands are measured from the client
  // edges and not from the window's.
  const bool InVBand = V && (LeftBar ? (P.X >= F.Client.Left - VW && P.X < F.Client.Left)
                                     : (P.X >= F.Client.Right && P.X < F.Client.Right + VW));
  const bool InHBand = H && P.Y >= F.Client.Bottom && P.Y < F.Client.Bottom + HH;
  // The square where the two bars meet belongs to neither; it is a size grip only when the window
  // can be resized.
  if (InVBand && InHBand) return (S & WS_THICKFRAME) ? HTSIZE : HTNOWHERE;
  if (InVBand && P.Y >= F.Client.Top && P.Y < F.Client.Bottom) return HTVSCROLL;
  if (InHBand && P.X >= F.Client.Left && P.X < F.Client.Right) return HTHSCROLL;
  return HTBORDER;
}

// Turns a window rectangle into the client rectangle in place. With a frame of 4 at the sides and
// bottom and 23 at the top, (100, 100, 300, 200) becomes (104, 123, 296, 196).
void CalcClient(HWND Wnd, TRect& R) {
  DWORD Style = 0, ExStyle = 0;
  {
    TLock L(WinState().Lock);
    TWnd* W = FindWndLocked(Wnd);
    if (!W) return;
    Style = W->Style;
    ExStyle = W->ExStyle;
  }
  // A minimized window has an empty client area at its top left corner.
  if (Style & WS_MINIMIZE) {
    R.Right = R.Left;
    R.Bottom = R.Top;
    return;
  }
  const TRect F = NonClientFrame(Style, ExStyle);
  R.Left += F.Left;
  R.Top += F.Top;
  // A window smaller than its frame gets an empty client area, never one with a negative size.
  R.Right = std::max(R.Left, R.Right - F.Right);
  R.Bottom = std::max(R.Top, R.Bottom - F.Bottom);
}

// The parent is asked before anything is done here. As its default handling asks its own parent in
// turn, the outermost window decides first and a nonzero answer ends the matter.
LRESULT DefSetCursor(HWND Wnd, WPARAM WParam, LPARAM LParam) {
  const TWindowFacts F = FactsOf(Wnd);
  if (!F.Valid) return FALSE;
  if (F.Child && F.Parent && SendMessage(F.Parent, WM_SETCURSOR, WParam, LParam)) return TRUE;
  // Some hit codes are negative, so the word is read as signed: HTERROR (-2) arrives as 0xFFFE and
  // would otherwise be 65534 and match no case.
  const SHORT Hit = static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(LParam)));
  const UINT Mouse = HIWORD(static_cast<UINT_PTR>(LParam));
  LPCSTR Shape = IDC_ARROW;
  switch (Hit) {
    case HTCLIENT:
      // FALSE says that no cursor was set, so a child that asked this window goes on to its own
      // choice.
      if (!F.ClassCursor) return FALSE;
      SetCursor(F.ClassCursor);
      return TRUE;
    case HTLEFT:
    case HTRIGHT: Shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: Shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: Shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: Shape = IDC_SIZENESW; break;
    case HTERROR:
      if (Mouse == WM_LBUTTONDOWN || Mouse == WM_RBUTTONDOWN || Mouse == WM_MBUTTONDOWN) MessageBeep(0);
      break;
    default: break;
  }
  SetCursor(LoadCursor(nullptr, Shape));
  return TRUE;
}

// Edits the proposed size in place; SetWindowPos reads it back after WM_WINDOWPOSCHANGING.
// Minimized and maximized windows are left alone, as the limits are for normal sizes.
void ClampToMinMax(HWND Wnd, WINDOWPOS* P) {
  if (!P || (P->flags & SWP_NOSIZE)) return;
  DWORD Style = 0;
  {
    TLock L(WinState().Lock);
    TWnd* W = FindWndLocked(Wnd);
    if (!W) return;
    Style = W->Style;
  }
  if (!HasTrackingSize(Style) || (Style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  MINMAXINFO MM;
  // The defaults go in before the message, so a window that ignores it leaves usable limits
  // behind.
  MM.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  MM.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  MM.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  SendMessage(Wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&MM));
  // std::clamp needs its low bound to be no greater than its high one. A window that reports a
  // minimum of 500 and a maximum of 300 gets min(500, 300) = 300 as the low bound, and so a width
  // of 300.
  P->cx = std::clamp(P->cx, std::min(MM.ptMinTrackSize.X, MM.ptMaxTrackSize.X), MM.ptMaxTrackSize.X);
  P->cy = std::clamp(P->cy, std::min(MM.ptMinTrackSize.Y, MM.ptMaxTrackSize.Y), MM.ptMaxTrackSize.Y);
}

}  // namespace

// The last stop for messages a window procedure does not handle; unknown ones return 0. A case
// that sends messages or paints lets go of the lock first and works from handles and copied values
// afterwards.
LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // A caption button held down takes the mouse until it is released.
  if (NonClientTrack(Wnd, Msg, LParam)) return 0;
  // So does a scroll bar.
  if (ScrollBarTrack(Wnd, Msg, LParam)) return 0;
  switch (Msg) {
    // The title is stored here, so a procedure that keeps WM_NCCREATE to itself starts with no
    // text. A name that is an atom in a pointer cannot be read as a string and is skipped. FALSE
    // makes CreateWindowEx give up.
    case WM_NCCREATE: {
      auto* CS = reinterpret_cast<const CREATESTRUCT*>(LParam);
      TLock L(WinState().Lock);
      TWnd* W = FindWndLocked(Wnd);
      if (!W) return FALSE;
      if (CS && CS->lpszName && !IS_INTRESOURCE(CS->lpszName)) W->Text = CS->lpszName;
      return TRUE;
    }
    // WParam tells what LParam points to: parameters with three rectangles when SetWindowPos asks,
    // a single rectangle when CreateWindowEx does. Either way the window rectangle goes in and the
    // client rectangle comes out at the same place.
    case WM_NCCALCSIZE:
      if (!LParam) return 0;
      if (WParam)
        CalcClient(Wnd, reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam)->rgrc[0]);
      else
        CalcClient(Wnd, *reinterpret_cast<TRect*>(LParam));
      return 0;
    case WM_NCHITTEST:
      return HitTest(Wnd, LParamToPoint(LParam));
    case WM_NCPAINT:
      PaintDefaultFrame(Wnd);
      return 0;
    // The state is stored before painting because the frame is drawn from it.
    case WM_NCACTIVATE: {
      {
        TLock L(WinState().Lock);
        if (TWnd* W = FindWndLocked(Wnd)) W->ActiveFrame = WParam != 0;
      }
      PaintDefaultFrame(Wnd);
      return TRUE;
    }
    case WM_SETTEXT: {
      bool Repaint = false;
      {
        TLock L(WinState().Lock);
        TWnd* W = FindWndLocked(Wnd);
        if (!W) return FALSE;
        W->Text = LParam ? reinterpret_cast<LPCSTR>(LParam) : "";
        // WS_CAPTION is two bits, so the whole mask is compared: a window with WS_BORDER alone has
        // no title to repaint.
        Repaint = (W->Style & WS_CAPTION) == WS_CAPTION && IsVisibleLocked(W);
      }
      // The new title shows at once.
      if (Repaint) PaintDefaultFrame(Wnd);
      return TRUE;
    }
    // The scroll bars get the click first; the rest of the frame sees it only when they do not
    // take it.
    case WM_NCLBUTTONDOWN:
      if (!ScrollBarButtonDown(Wnd, WParam, LParam)) NonClientButtonDown(Wnd, WParam);
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A double click on the window's icon closes it.
      if (WParam == HTSYSMENU) SendMessage(Wnd, WM_SYSCOMMAND, SC_CLOSE, LParam);
      // On a scroll bar it is one more click.
      ScrollBarButtonDown(Wnd, WParam, LParam);
      return 0;
    case WM_GETTEXT: {
      TLock L(WinState().Lock);
      TWnd* W = FindWndLocked(Wnd);
      if (!W) return 0;
      // WParam is wider than Integer; the cap keeps a huge count from turning negative and being
      // taken for an empty buffer.
      return CopyUtf8(W->Text, reinterpret_cast<LPSTR>(LParam), static_cast<Integer>(std::min<WPARAM>(WParam, 0x7FFFFFFF)));
    }
    // The length is in UTF-8 bytes, not characters, and leaves out the terminator.
    case WM_GETTEXTLENGTH: {
      TLock L(WinState().Lock);
      TWnd* W = FindWndLocked(Wnd);
      return W ? static_cast<LRESULT>(W->Text.size()) : 0;
    }
    // BeginPaint and EndPaint validate the window even though nothing is drawn; otherwise WM_PAINT
    // would keep coming.
    case WM_PAINT: {
      PAINTSTRUCT PS;
      if (BeginPaint(Wnd, &PS)) EndPaint(Wnd, &PS);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(Wnd, reinterpret_cast<HDC>(WParam)) ? 1 : 0;
    case WM_SETCURSOR:
      return DefSetCursor(Wnd, WParam, LParam);
    case WM_MOUSEACTIVATE: {
      const TWindowFacts F = FactsOf(Wnd);
      if (!F.Valid) return MA_ACTIVATE;
      // The parent decides first.
      if (F.Child && F.Parent) {
        const LRESULT R = SendMessage(F.Parent, WM_MOUSEACTIVATE, WParam, LParam);
        // Zero means that the parent has no opinion. The answer then depends on the top-level
        // window, as that is the one to be activated.
        if (R) return R;
      }
      return (F.TopExStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    }
    case WM_ACTIVATE:
      // A nonzero high word means that the window is minimized, and it then does not take the
      // focus.
      if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam)) SetFocus(Wnd);
      return 0;
    case WM_WINDOWPOSCHANGING:
      ClampToMinMax(Wnd, reinterpret_cast<WINDOWPOS*>(LParam));
      return 0;
    // After SetWindowPos, WM_MOVE and WM_SIZE come from here, so a procedure that does not pass
    // this message on receives neither. The values are read from the window itself and describe
    // the client area, not the outer rectangle.
    case WM_WINDOWPOSCHANGED: {
      auto* P = reinterpret_cast<const WINDOWPOS*>(LParam);
      if (!P) return 0;
      WPARAM Kind = SIZE_RESTORED;
      LPARAM Size = 0, Pos = 0;
      {
        TLock L(WinState().Lock);
        TWnd* W = FindWndLocked(Wnd);
        if (!W) return 0;
        if (W->Style & WS_MINIMIZE) Kind = SIZE_MINIMIZED;
        else if (W->Style & WS_MAXIMIZE) Kind = SIZE_MAXIMIZED;
        Size = MAKELPARAM(static_cast<WORD>(W->ClientRect.Width()), static_cast<WORD>(W->ClientRect.Height()));
        Pos = PointToLParam({W->WindowRect.Left + W->ClientRect.Left, W->WindowRect.Top + W->ClientRect.Top});
      }
      if (!(P->flags & SWP_NOCLIENTMOVE)) SendMessage(Wnd, WM_MOVE, 0, Pos);
      // SetWindowPos sets SWP_NOCLIENTSIZE when the client size stayed the same. A frame change on
      // a minimized or maximized window still sends WM_SIZE, so that the program learns of the
      // state.
      if (!(P->flags & SWP_NOCLIENTSIZE) || (P->flags & SWP_FRAMECHANGED && Kind != SIZE_RESTORED))
        SendMessage(Wnd, WM_SIZE, Kind, Size);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(Wnd);
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == Wnd) ReleaseCapture();
      return 0;
    case WM_RBUTTONUP: {
      // A right click asks for the window's context menu, at the screen point.
      TPoint P = LParamToPoint(LParam);
      ClientToScreen(Wnd, &P);
      SendMessage(Wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Wnd), PointToLParam(P));
      return 0;
    }
    case WM_KEYUP:
      // The menu key asks for it without a point.
      if (WParam == VK_APPS) SendMessage(Wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Wnd), -1);
      return 0;
    // Unhandled wheel turns and menu requests climb one parent at a time and stop with 0 at the
    // top-level window.
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU: {
      const TWindowFacts F = FactsOf(Wnd);
      if (F.Valid && F.Child && F.Parent) return SendMessage(F.Parent, Msg, WParam, LParam);
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Bit 29 is set while Alt is down. The close is posted rather than sent, so this key message
      // is finished before the window can go away.
      if (WParam == VK_F4 && (LParam & (1 << 29))) {
        const TWindowFacts F = FactsOf(Wnd);
        if (F.Top) PostMessage(F.Top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      // F10 alone enters the top-level window's menu.
      if (WParam == VK_F10 && !(LParam & (1 << 29))) {
        const TWindowFacts F = FactsOf(Wnd);
        if (F.Top) SendMessage(F.Top, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // Alt+letter: the top-level window's menu looks for the letter.
      if ((LParam & (1 << 29)) && WParam != VK_SPACE) {
        const TWindowFacts F = FactsOf(Wnd);
        if (F.Top) SendMessage(F.Top, WM_SYSCOMMAND, SC_KEYMENU, WParam);
      }
      return 0;
    case WM_IME_COMPOSITION:
    case WM_IME_CHAR:
      return ImeDefWindowProc(Wnd, Msg, WParam, LParam);
    case WM_SYSCOMMAND:
      // The low four bits are reserved by the system and are masked off: 0xF012 is handled as
      // 0xF010.
      switch (WParam & 0xFFF0) {
        // Closing goes through WM_CLOSE, which gives the window procedure the chance to ask or
        // refuse.
        case SC_CLOSE: SendMessage(Wnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(Wnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(Wnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(Wnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    // Only the flag changes; switching drawing back on repaints nothing here.
    case WM_SETREDRAW: {
      TLock L(WinState().Lock);
      if (TWnd* W = FindWndLocked(Wnd)) W->RedrawOff = WParam == 0;
      return 0;
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    // The answer is a brush for the control's background. System colour brushes belong to the
    // system, so the receiver does not delete them.
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORSCROLLBAR:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    case WM_NOTIFYFORMAT:
      return 2;  // NFR_UNICODE
    default:
      return 0;
  }
}

}  // namespace vx
