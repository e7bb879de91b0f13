#pragma once
// Painting: update regions and the paint messages made from them, device
// contexts of windows, and scrolling of window contents.
//
// A window's update region (client coordinates) grows with InvalidateRect,
// InvalidateRgn and RedrawWindow and shrinks with ValidateRect, ValidateRgn
// and BeginPaint. While it is not empty the window's thread gets WM_PAINT
// (see MessageQueue.h for its place in the queue). Hidden windows and
// windows with redrawing turned off (WM_SETREDRAW FALSE) collect nothing.
//
// Device contexts: a DC of a window paints into its top-level window's
// backend surface at the window's offset, clipped to the window's visible
// region. The drawing layer makes the DCs: it installs a TWindowDCProvider
// and gets, for every DC a window asks for, the surface, the origin and the
// clip area. Until one is installed, GetDC and BeginPaint hand out
// placeholder handles that only WindowFromDC, ReleaseDC and the default
// erasing of WM_ERASEBKGND understand.

#include "platform/win/WinTypes.h"
#include "platform/win/Regions.h"

namespace vx {

class TBackendSurface;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// ScrollWindowEx flags.
constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;
constexpr UINT SW_SMOOTHSCROLL = 0x0010;

// GetDCEx flags.
constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_NORESETATTRS = 0x00000004;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
constexpr DWORD DCX_EXCLUDEUPDATE = 0x00000100;
constexpr DWORD DCX_INTERSECTUPDATE = 0x00000200;
constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400;
constexpr DWORD DCX_VALIDATE = 0x00200000;

// Invalidation. Window nullptr means every top-level window. A rectangle
// or region in client coordinates; nullptr means the whole client area.
// Unless RDW_NOCHILDREN or RDW_ALLCHILDREN says otherwise, children are
// included when the window does not clip them (WS_CLIPCHILDREN).
BOOL InvalidateRect(HWND Wnd, const TRect* R, BOOL Erase);
BOOL InvalidateRgn(HWND Wnd, HRGN Rgn, BOOL Erase);
BOOL ValidateRect(HWND Wnd, const TRect* R);
BOOL ValidateRgn(HWND Wnd, HRGN Rgn);
BOOL RedrawWindow(HWND Wnd, const TRect* Update, HRGN UpdateRgn, UINT Flags);
// Sends WM_PAINT at once (bypassing the queue) to the window and then to
// its children whose update regions are not empty.
BOOL UpdateWindow(HWND Wnd);
// The bounding box of the update region; with Erase, a pending background
// erase is done now. Returns whether the region is not empty.
BOOL GetUpdateRect(HWND Wnd, TRect* R, BOOL Erase);
Integer GetUpdateRgn(HWND Wnd, HRGN Rgn, BOOL Erase);
// Sends WM_NCPAINT when the frame needs painting and WM_ERASEBKGND when the
// background does, takes the update region (the paint rectangle is its
// bounding box) and validates it, and hides the caret of the window until
// EndPaint.
HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint);
BOOL EndPaint(HWND Wnd, const PAINTSTRUCT* Paint);
// Locks drawing into a window (nullptr unlocks); one window at a time.
BOOL LockWindowUpdate(HWND Wnd);

// Moves the client area's pixels by (DX, DY) within Scroll (nullptr: the
// whole client area), clipped to Clip, carrying the update region along,
// and returns the uncovered area as UpdateRgn / UpdateRect (client
// coordinates); SW_INVALIDATE adds it to the update region, SW_ERASE with
// erasing, SW_SCROLLCHILDREN moves the children too. The region's
// complexity, or RGN_ERROR for a bad window.
Integer ScrollWindowEx(HWND Wnd, Integer DX, Integer DY, const TRect* Scroll, const TRect* Clip, HRGN UpdateRgn,
                       TRect* UpdateRect, UINT Flags);
// ScrollWindowEx with SW_INVALIDATE and SW_ERASE, moving the children when
// Scroll is nullptr.
BOOL ScrollWindow(HWND Wnd, Integer DX, Integer DY, const TRect* Scroll, const TRect* Clip);

// Device contexts of windows.
HDC GetDC(HWND Wnd);
HDC GetWindowDC(HWND Wnd);
HDC GetDCEx(HWND Wnd, HRGN Clip, DWORD Flags);
Integer ReleaseDC(HWND Wnd, HDC DC);
HWND WindowFromDC(HDC DC);

// What a device context of a window draws into.
struct TWindowDCInfo {
  HWND Wnd = nullptr;
  // DC of the whole window (GetWindowDC) rather than its client area.
  bool WholeWindow = false;
  // The top-level window's surface; nullptr for the screen DC (GetDC(nullptr)).
  TBackendSurface* Surface = nullptr;
  // Where the DC's (0, 0) lies, in surface coordinates (screen coordinates
  // for the screen DC).
  TPoint Origin;
  // The area the DC may change, in surface coordinates.
  TRegionData Clip;
};

// Implemented by the drawing layer: makes and frees DCs of windows.
class TWindowDCProvider {
 public:
  virtual ~TWindowDCProvider() = default;
  virtual HDC CreateWindowDC(const TWindowDCInfo& Info) = 0;
  virtual void ReleaseWindowDC(HDC DC) = 0;
  // The window of a DC it made is being destroyed: the DC no longer draws.
  // Called with the window manager's lock held.
  virtual void WindowDCDropped(HDC DC) { (void)DC; }
};

// Installs the provider (not owned; nullptr: placeholder DCs again) and
// returns the previous one.
TWindowDCProvider* SetWindowDCProvider(TWindowDCProvider* Provider);
// What a DC handed out by GetDC, GetWindowDC, GetDCEx or BeginPaint draws
// into; false for any other handle.
bool GetWindowDCInfo(HDC DC, TWindowDCInfo& Info);
// The same information for a window, made afresh: its surface, origin and
// visible area (client area only unless WholeWindow).
bool GetWindowPaintTarget(HWND Wnd, bool WholeWindow, TWindowDCInfo& Info);

}  // namespace vx
