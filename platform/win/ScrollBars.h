#pragma once
// A window's own scroll bars (WS_HSCROLL / WS_VSCROLL): their settings, how
// they are shown and enabled, their classic drawing in the non-client area
// and the mouse tracking that turns clicks into WM_HSCROLL / WM_VSCROLL.

#include "platform/win/WinTypes.h"

namespace vx {

constexpr Integer SB_HORZ = 0;
constexpr Integer SB_VERT = 1;
constexpr Integer SB_CTL = 2;
constexpr Integer SB_BOTH = 3;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_LEFT = ESB_DISABLE_LTUP;
constexpr UINT ESB_DISABLE_UP = ESB_DISABLE_LTUP;
constexpr UINT ESB_DISABLE_RIGHT = ESB_DISABLE_RTDN;
constexpr UINT ESB_DISABLE_DOWN = ESB_DISABLE_RTDN;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  Integer nMin = 0;
  Integer nMax = 0;
  UINT nPage = 0;
  Integer nPos = 0;
  Integer nTrackPos = 0;
};

// Page is cut to the range's size and the position kept within
// nMin .. nMax - max(nPage - 1, 0). A bar left with nothing to scroll is
// hidden, or disabled under SIF_DISABLENOSCROLL. Returns the position.
// Bar is SB_HORZ or SB_VERT; the others fail with ERROR_NO_SCROLLBARS
// (there is no scroll-bar control class).
Integer SetScrollInfo(HWND Wnd, Integer Bar, const SCROLLINFO* Info, BOOL Redraw);
// Fills the parts fMask asks for; nTrackPos is the thumb's place while it
// is dragged, else the position.
BOOL GetScrollInfo(HWND Wnd, Integer Bar, SCROLLINFO* Info);
// Returns the previous position (0 on failure).
Integer SetScrollPos(HWND Wnd, Integer Bar, Integer Pos, BOOL Redraw);
Integer GetScrollPos(HWND Wnd, Integer Bar);
// Fails with ERROR_INVALID_SCROLLBAR_RANGE when Max - Min exceeds MAXLONG.
BOOL SetScrollRange(HWND Wnd, Integer Bar, Integer Min, Integer Max, BOOL Redraw);
BOOL GetScrollRange(HWND Wnd, Integer Bar, Integer* Min, Integer* Max);
// Bar may be SB_BOTH.
BOOL ShowScrollBar(HWND Wnd, Integer Bar, BOOL Show);
// Arrows is ESB_*; FALSE when the bar already is in that state.
BOOL EnableScrollBar(HWND Wnd, UINT Bar, UINT Arrows);

namespace winstate {

// Hooks of the default window procedure (lock not held). PaintScrollBars
// draws the window's visible bars and the size box between them.
// ScrollBarButtonDown starts tracking for WM_NCLBUTTONDOWN over HTVSCROLL /
// HTHSCROLL and tells whether it took the click; ScrollBarTrack gets the
// mouse messages while tracking and answers true when it used them.
void PaintScrollBars(HWND Wnd);
bool ScrollBarButtonDown(HWND Wnd, WPARAM Hit, LPARAM ScreenPoint);
bool ScrollBarTrack(HWND Wnd, UINT Msg, LPARAM LParam);

}  // namespace winstate

}  // namespace vx
