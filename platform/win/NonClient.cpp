// The classic (themes off) non-client area: raised and sunken frame edges,
// the gradient caption with icon, title and buttons, and the tracking of a
// caption button held down with the left mouse button.

#include "platform/win/NonClient.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Gdi.h"
#include "platform/win/Icons.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx::winstate {

namespace {

// The caption button held down; one mouse, so one at a time.
struct TCaptionTracking {
  HWND Wnd = nullptr;
  LRESULT Hit = HTNOWHERE;
  bool Pushed = false;
};
// A null Wnd means that no button is held. NonClientButtonDown fills this in, NonClientTrack
// updates and clears it, and PaintCaption reads it to choose the pushed look.
TCaptionTracking GTrack;

// A copy of what painting and hit testing need from a window, taken under the lock, so that
// messages can be sent and drawing done after the lock is released. The other fields count only
// when Valid is set.
struct TFrameFacts {
  bool Valid = false;
  DWORD Style = 0, ExStyle = 0;
  TRect Window;  // window coordinates
  TRect Client;  // window coordinates
  bool Active = false;
  String Text;
  HICON ClassIcon = nullptr, ClassIconSm = nullptr;
};

TFrameFacts FrameFactsOf(HWND Wnd, bool ForPainting) {
  TFrameFacts F;
  TLock L(WinState().Lock);
  TWnd* W = FindWndLocked(Wnd);
  const TWinState& S = WinState();
  if (!W || W->Handle == S.Desktop || W->Handle == S.MessageRoot) return F;
  if (ForPainting) {
    // Cleared before the visibility checks, so a hidden window or one without a surface also loses
    // its pending frame request, although nothing is painted for it.
    W->FrameNeeded = false;
    if (!IsVisibleLocked(W)) return F;
    TWnd* T = TopLevelOfLocked(W);
    if (!T || !T->Surface) return F;
  }
  const TRect WR = ScreenWindowRectLocked(W), CR = ScreenClientRectLocked(W);
  F.Valid = true;
  F.Style = W->Style;
  F.ExStyle = W->ExStyle;
  F.Window = TRect(0, 0, WR.Width(), WR.Height());
  // Moves the client area from screen to window coordinates: a window at 100, 50 with its client
  // area at 104, 73 gets a client corner of 4, 23.
  F.Client = TRect(CR.Left - WR.Left, CR.Top - WR.Top, CR.Right - WR.Left, CR.Bottom - WR.Top);
  F.Active = W->ActiveFrame;
  F.Text = W->Text;
  if (W->Class) {
    F.ClassIcon = W->Class->Icon;
    F.ClassIconSm = W->Class->IconSm;
  }
  return F;
}

COLORREF Blend(COLORREF A, COLORREF B, Integer I, Integer N) {
  if (N <= 0) return A;
  auto Ch = [&](Integer Shift) {
    const Integer X = (A >> Shift) & 0xFF, Y = (B >> Shift) & 0xFF;
    return static_cast<COLORREF>(X + (Y - X) * I / N) << Shift;
  };
  return Ch(0) | Ch(8) | Ch(16);
}

void FillColor(HDC DC, const TRect& R, COLORREF C) {
  HBRUSH B = CreateSolidBrush(C);
  FillRect(DC, &R, B);
  DeleteObject(B);
}

// Left to right from the caption colour to its gradient partner, one brush
// per run of equal colour.
void FillGradient(HDC DC, const TRect& R, COLORREF From, COLORREF To) {
  // One less than the width, so that the last column gets exactly the end colour; the minimum of 1
  // keeps a bar one pixel wide from dividing by zero.
  const Integer N = std::max<Integer>(1, R.Width() - 1);
  Integer Start = R.Left;
  COLORREF Run = Blend(From, To, 0, N);
  // Runs one step past the last column to flush the final run; a bar of a single colour is filled
  // there in one call.
  for (Integer X = R.Left + 1; X <= R.Right; ++X) {
    const COLORREF C = X < R.Right ? Blend(From, To, X - R.Left, N) : Run + 1;
    if (C == Run && X < R.Right) continue;
    FillColor(DC, TRect(Start, R.Top, X, R.Bottom), Run);
    Start = X;
    Run = C;
  }
}

// The window's own icons come before those of its class, and the small ones before the big ones.
// SendMessage runs the window procedure, so the state lock must not be held here.
HICON CaptionIcon(HWND Wnd, const TFrameFacts& F) {
  if (auto H = reinterpret_cast<HICON>(SendMessage(Wnd, WM_GETICON, ICON_SMALL, 0))) return H;
  if (auto H = reinterpret_cast<HICON>(SendMessage(Wnd, WM_GETICON, ICON_BIG, 0))) return H;
  return F.ClassIconSm ? F.ClassIconSm : F.ClassIcon;
}

// The caller owns the font and has to delete it.
HFONT CaptionFont(bool Tool) {
  LOGFONT LF;
  NONCLIENTMETRICS M;
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(M), &M, 0)) {
    LF = Tool ? M.lfSmCaptionFont : M.lfCaptionFont;
  } else {
    // A negative height asks for the character height in pixels: 8 points at 96 dpi are 8 * 96 /
    // 72, rounded to 11.
    LF.lfHeight = -11;  // 8 points
    std::strcpy(LF.lfFaceName, "Sans");
  }
  LF.lfWeight = FW_BOLD;
  return CreateFontIndirect(&LF);
}

void PaintCaption(HDC DC, HWND Wnd, const TFrameFacts& F, const TCaptionLayout& L) {
  const bool Tool = (F.ExStyle & WS_EX_TOOLWINDOW) != 0;
  FillGradient(DC, L.Bar, GetSysColor(F.Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
               GetSysColor(F.Active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION));
  if (!L.Icon.IsEmpty())
    if (HICON Icon = CaptionIcon(Wnd, F))
      DrawIconEx(DC, L.Icon.Left, L.Icon.Top, Icon, L.Icon.Width(), L.Icon.Height(), 0, nullptr, DI_NORMAL);
  if (!F.Text.empty() && !L.Text.IsEmpty()) {
    HFONT Font = CaptionFont(Tool);
    HGDIOBJ Old = SelectObject(DC, Font);
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, GetSysColor(F.Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    TRect T = L.Text;
    DrawText(DC, F.Text, &T, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The old font goes back first, since a font should not be deleted while it is selected into a
    // device context.
    SelectObject(DC, Old);
    DeleteObject(Font);
  }
  auto Button = [&](const TRect& R, LRESULT Hit, UINT Kind, bool Enabled) {
    if (R.IsEmpty()) return;
    TRect B = R;
    UINT State = Kind;
    if (!Enabled) State |= DFCS_INACTIVE;
    // All three must match: the same window, this very button, and the mouse still over it.
    // Another window painted meanwhile keeps its buttons raised.
    if (GTrack.Wnd == Wnd && GTrack.Hit == Hit && GTrack.Pushed) State |= DFCS_PUSHED;
    DrawFrameControl(DC, &B, DFC_CAPTION, State);
  };
  Button(L.Close, HTCLOSE, DFCS_CAPTIONCLOSE, true);
  Button(L.Max, HTMAXBUTTON, (F.Style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, L.MaxEnabled);
  Button(L.Min, HTMINBUTTON, (F.Style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN, L.MinEnabled);
  Button(L.Help, HTHELP, DFCS_CAPTIONHELP, true);
}

// A minimised or maximised window gets SC_RESTORE from the matching button, in step with the
// restore glyph PaintCaption shows. The default stands for HTHELP, the one other code
// NonClientButtonDown lets through.
WPARAM CommandOf(LRESULT Hit, DWORD Style) {
  switch (Hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMINBUTTON: return (Style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
    case HTMAXBUTTON: return (Style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    default: return SC_CONTEXTHELP;
  }
}

}  // namespace

// The first matching style wins, so the order matters: WS_CAPTION contains both WS_BORDER and
// WS_DLGFRAME, and a captioned window without a sizing frame must get the dialog width.
// PaintDefaultFrame tests the styles in the same order and has to stay in step.
Integer OuterFrameWidth(DWORD Style, DWORD ExStyle) {
  if (Style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
  if ((Style & WS_DLGFRAME) || (ExStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (Style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

TCaptionLayout CaptionLayoutOf(DWORD Style, DWORD ExStyle, Integer WindowWidth) {
  TCaptionLayout L;
  // WS_CAPTION is two bits, so the whole mask is compared; WS_BORDER alone makes no caption.
  if ((Style & WS_CAPTION) != WS_CAPTION) return L;
  const bool Tool = (ExStyle & WS_EX_TOOLWINDOW) != 0;
  const Integer B = OuterFrameWidth(Style, ExStyle);
  const Integer CapH = GetSystemMetrics(Tool ? SM_CYSMCAPTION : SM_CYCAPTION);
  L.HasCaption = true;
  // The caption's last line stays in the face colour, as a separator.
  L.Bar = TRect(B, B, std::max(B, WindowWidth - B), B + CapH - 1);
  const Integer BH = std::max<Integer>(0, L.Bar.Height() - 4);
  const Integer BW = std::max<Integer>(0, GetSystemMetrics(Tool ? SM_CXSMSIZE : SM_CXSIZE) - 2);
  const Integer Top = L.Bar.Top + 2;
  Integer X = L.Bar.Right - 2;
  // Hands out button rectangles from right to left and leaves X where the next one ends. With BW
  // 16 and a bar ending at 200, Close takes 182 to 198, Max 164 to 180 and Min 148 to 164, which
  // leaves X at 146 for the end of the text.
  auto Take = [&](Integer Gap) {
    const TRect R(X - BW, Top, X, Top + BH);
    X -= BW + Gap;
    return R;
  };
  if (Style & WS_SYSMENU) {
    L.Close = Take(2);
    if (!Tool && (Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
      // Both show as soon as one is wanted; the other is greyed.
      L.Max = Take(0);
      L.Min = Take(2);
      L.MaxEnabled = (Style & WS_MAXIMIZEBOX) != 0;
      L.MinEnabled = (Style & WS_MINIMIZEBOX) != 0;
    } else if (ExStyle & WS_EX_CONTEXTHELP) {
      // The help button appears only where the Min and Max pair does not.
      L.Help = Take(2);
    }
    if (!Tool && !(ExStyle & WS_EX_DLGMODALFRAME)) {
      const Integer S = GetSystemMetrics(SM_CXSMICON);
      const Integer IT = L.Bar.Top + (L.Bar.Height() - S) / 2;
      L.Icon = TRect(L.Bar.Left + 2, IT, L.Bar.Left + 2 + S, IT + S);
    }
  }
  const Integer TL = L.Icon.IsEmpty() ? L.Bar.Left + 2 : L.Icon.Right + 2;
  // When the buttons leave no room, the right edge is held at the left one; the rectangle is then
  // empty and PaintCaption skips the title.
  L.Text = TRect(TL, L.Bar.Top, std::max(TL, X), L.Bar.Bottom);
  return L;
}

LRESULT CaptionHitTest(const TCaptionLayout& L, const TPoint& P) {
  // The bottom edge is included on purpose of the layout: the row at Bar.Bottom is the separator
  // line, which still belongs to the caption.
  if (!L.HasCaption || P.X < L.Bar.Left || P.X >= L.Bar.Right || P.Y < L.Bar.Top || P.Y > L.Bar.Bottom)
    return HTNOWHERE;
  // The buttons answer over the caption's whole height, as in Windows.
  auto Over = [&](const TRect& R) { return !R.IsEmpty() && P.X >= R.Left && P.X < R.Right; };
  // Buttons are tested before the icon, so they win where a narrow window makes them overlap.
  // Greyed buttons answer with their codes too; NonClientButtonDown deals with those.
  if (Over(L.Close)) return HTCLOSE;
  if (Over(L.Max)) return HTMAXBUTTON;
  if (Over(L.Min)) return HTMINBUTTON;
  if (Over(L.Help)) return HTHELP;
  if (!L.Icon.IsEmpty() && P.X < L.Icon.Right + 1) return HTSYSMENU;
  return HTCAPTION;
}

// Paints from the outside in and from back to front: face colour over everything, the outer edge,
// the caption, the scroll bar areas, then the sunken edges round the client area. Also called
// during button tracking to show a button going down or up.
void PaintDefaultFrame(HWND Wnd) {
  const TFrameFacts F = FrameFactsOf(Wnd, true);
  if (!F.Valid || F.Window == F.Client) return;
  HDC DC = GetWindowDC(Wnd);
  if (!DC) return;
  const DWORD St = F.Style, Ex = F.ExStyle;
  const TRect C = F.Client;
  // The window's device context covers the client area as well, which the fill below would
  // otherwise wipe out.
  ExcludeClipRect(DC, C.Left, C.Top, C.Right, C.Bottom);
  TRect E = F.Window;
  FillRect(DC, &E, GetSysColorBrush(COLOR_3DFACE));
  const Integer B = OuterFrameWidth(St, Ex);
  if (St & WS_THICKFRAME) {
    // BF_ADJUST shrinks E to the inside of the edge, so the bands below start there.
    DrawEdge(DC, &E, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // The sizing band between the raised edge and a last line of face colour.
    const Integer Band = std::max<Integer>(0, B - 3);
    const COLORREF Border = GetSysColor(F.Active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    FillColor(DC, TRect(E.Left, E.Top, E.Right, E.Top + Band), Border);
    FillColor(DC, TRect(E.Left, E.Bottom - Band, E.Right, E.Bottom), Border);
    FillColor(DC, TRect(E.Left, E.Top, E.Left + Band, E.Bottom), Border);
    FillColor(DC, TRect(E.Right - Band, E.Top, E.Right, E.Bottom), Border);
  } else if ((St & WS_DLGFRAME) || (Ex & WS_EX_DLGMODALFRAME)) {
    DrawEdge(DC, &E, EDGE_RAISED, BF_RECT);
  } else if (St & WS_BORDER) {
    FrameRect(DC, &E, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  const TCaptionLayout L = CaptionLayoutOf(St, Ex, F.Window.Width());
  if (L.HasCaption) PaintCaption(DC, Wnd, F, L);
  // The edges go round the client area and its scroll bars.
  TRect S = C;
  const Integer VW = GetSystemMetrics(SM_CXVSCROLL), HH = GetSystemMetrics(SM_CYHSCROLL);
  if (St & WS_VSCROLL) {
    const TRect Bar = (Ex & WS_EX_LEFTSCROLLBAR) ? TRect(C.Left - VW, C.Top, C.Left, C.Bottom)
                                                 : TRect(C.Right, C.Top, C.Right + VW, C.Bottom);
    FillRect(DC, &Bar, GetSysColorBrush(COLOR_SCROLLBAR));
    // S grows from the client area to take in the bars, so that the sunken edges below enclose
    // them too.
    S.Left = std::min(S.Left, Bar.Left);
    S.Right = std::max(S.Right, Bar.Right);
  }
  if (St & WS_HSCROLL) {
    const TRect Bar(C.Left, C.Bottom, C.Right, C.Bottom + HH);
    FillRect(DC, &Bar, GetSysColorBrush(COLOR_SCROLLBAR));
    S.Bottom += HH;
  }
  if (Ex & WS_EX_CLIENTEDGE) {
    TRect O(S.Left - 2, S.Top - 2, S.Right + 2, S.Bottom + 2);
    DrawEdge(DC, &O, EDGE_SUNKEN, BF_RECT);
    // Lets a static edge go round the client edge rather than over it: with S.Left at 10, the
    // client edge starts at 8 and the static edge at 7.
    S = O;
  }
  if (Ex & WS_EX_STATICEDGE) {
    TRect O(S.Left - 1, S.Top - 1, S.Right + 1, S.Bottom + 1);
    DrawEdge(DC, &O, BDR_SUNKENOUTER, BF_RECT);
  }
  ReleaseDC(Wnd, DC);
  // Comes last because the fills above would cover what it draws.
  PaintScrollBars(Wnd);
}

// True means that the press has been dealt with, which includes a press on a greyed button: that
// one is swallowed without starting any tracking.
bool NonClientButtonDown(HWND Wnd, WPARAM Hit) {
  if (Hit != HTCLOSE && Hit != HTMINBUTTON && Hit != HTMAXBUTTON && Hit != HTHELP) return false;
  const TFrameFacts F = FrameFactsOf(Wnd, false);
  if (!F.Valid) return false;
  const TCaptionLayout L = CaptionLayoutOf(F.Style, F.ExStyle, F.Window.Width());
  // A greyed button does not go down.
  if ((Hit == HTMINBUTTON && !L.MinEnabled) || (Hit == HTMAXBUTTON && !L.MaxEnabled)) return true;
  // Set before painting, because PaintCaption reads it to draw the button pushed.
  GTrack = {Wnd, static_cast<LRESULT>(Hit), true};
  // Capture keeps mouse messages coming to this window when the pointer leaves it, so the release
  // is noticed wherever it happens.
  SetCapture(Wnd);
  PaintDefaultFrame(Wnd);
  return true;
}

bool NonClientTrack(HWND Wnd, UINT Msg, LPARAM LParam) {
  if (!Wnd || GTrack.Wnd != Wnd) return false;
  switch (Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP: {
      // Input queued before the capture was taken still comes as
      // non-client messages, with screen coordinates.
      const bool Screen = Msg == WM_NCMOUSEMOVE || Msg == WM_NCLBUTTONUP;
      TPoint P = LParamToPoint(LParam);
      if (!Screen) ClientToScreen(Wnd, &P);
      // P is in screen coordinates by now, as WM_NCHITTEST expects. Asking the window, rather than
      // the layout, respects a window procedure that answers the hit test itself.
      const bool Over = SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(P)) == GTrack.Hit;
      if (Msg == WM_MOUSEMOVE || Msg == WM_NCMOUSEMOVE) {
        // Pushed while over the button, raised again when the mouse leaves it.
        if (Over != GTrack.Pushed) {
          // Repainted only when the state flips, not on each mouse move.
          GTrack.Pushed = Over;
          PaintDefaultFrame(Wnd);
        }
        return true;
      }
      const LRESULT Hit = GTrack.Hit;
      // Cleared before the capture is released, so that a WM_CAPTURECHANGED arriving from that
      // finds no tracking and does not repaint, and before painting, so that the button is drawn
      // raised. Hit was saved above for the command.
      GTrack = {};
      ReleaseCapture();
      PaintDefaultFrame(Wnd);
      if (Over) {
        // The style is read afresh, so the command fits the window's present state: the Max button
        // of a maximised window sends SC_RESTORE. Releasing the mouse away from the button sends
        // nothing.
        const TFrameFacts F = FrameFactsOf(Wnd, false);
        SendMessage(Wnd, WM_SYSCOMMAND, CommandOf(Hit, F.Style), PointToLParam(P));
      }
      return true;
    }
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      // Tracking was cut short, so the button rises without a command; false leaves the message to
      // the caller's further handling.
      GTrack = {};
      PaintDefaultFrame(Wnd);
      return false;
    case WM_NCDESTROY:
      // The window is going away, so its state is dropped without a repaint.
      GTrack = {};
      return false;
    default:
      return false;
  }
}

}  // namespace vx::winstate
