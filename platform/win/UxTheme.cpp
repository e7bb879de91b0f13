/*
 * Answers every theme query as a system without visual styles would, so callers fall back to
 * classic drawing. Only DrawThemeParentBackground does real work, by having the parent window
 * paint into the caller's DC.
 */
#include "platform/win/UxTheme.h"

#include "platform/win/Gdi.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

BOOL IsThemeActive() { return FALSE; }
BOOL IsAppThemed() { return FALSE; }
HTHEME OpenThemeData(HWND, LPCSTR) { return nullptr; }
// OpenThemeData gives out only null, so closing null succeeds and any other handle is rejected.
HRESULT CloseThemeData(HTHEME Theme) { return Theme ? E_HANDLE : S_OK; }

HRESULT DrawThemeBackground(HTHEME, HDC, Integer, Integer, const TRect*, const TRect*) { return E_HANDLE; }

HRESULT DrawThemeText(HTHEME, HDC, Integer, Integer, const String&, DWORD, DWORD, const TRect*) { return E_HANDLE; }

// Color is left unwritten, so callers must check the result before using it.
HRESULT GetThemeColor(HTHEME, Integer, Integer, Integer, COLORREF*) { return E_HANDLE; }

HRESULT GetThemePartSize(HTHEME, HDC, Integer, Integer, const TRect*, THEMESIZE, TSize*) { return E_HANDLE; }

HRESULT GetThemeBackgroundContentRect(HTHEME, HDC, Integer, Integer, const TRect*, TRect*) { return E_HANDLE; }

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME, Integer, Integer) { return FALSE; }

COLORREF GetThemeSysColor(HTHEME, Integer ColorId) { return GetSysColor(ColorId); }

HRESULT SetWindowTheme(HWND, LPCSTR, LPCSTR) { return S_OK; }

HRESULT DrawThemeParentBackground(HWND Wnd, HDC DC, const TRect* R) {
  if (!DC) return E_HANDLE;
  HWND Parent = Wnd ? GetParent(Wnd) : nullptr;
  if (!Parent) return E_HANDLE;
  TPoint Origin{0, 0};
  // Gives Wnd's client corner in the parent's client coordinates, for example (10, 20) for a child
  // placed there.
  MapWindowPoints(Wnd, Parent, &Origin, 1);
  const Integer Saved = SaveDC(DC);
  // Clipping must come before the origin moves, because R is in Wnd's coordinates.
  if (R) IntersectClipRect(DC, R->Left, R->Top, R->Right, R->Bottom);
  // The parent paints in its own coordinates: its client corner moves to
  // where it lies relative to Wnd.
  OffsetWindowOrgEx(DC, Origin.X, Origin.Y, nullptr);
  constexpr LPARAM PrfClient = 0x0004;
  SendMessage(Parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
  SendMessage(Parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(DC), PrfClient);
  // Undoes both the clip and the origin shift, along with any DC state the parent changed while
  // painting.
  RestoreDC(DC, Saved);
  return S_OK;
}

}  // namespace vx
