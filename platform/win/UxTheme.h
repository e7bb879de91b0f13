#pragma once
// The visual-styles interface (uxtheme). There is no theme engine here:
// IsThemeActive and IsAppThemed answer false and OpenThemeData gives no
// theme, so callers take their classic painting path; every call on a
// theme fails with E_HANDLE. DrawThemeParentBackground works as in Windows
// without themes too: the parent paints its background into the DC.

#include "platform/rtl/Interfaces.h"
#include "platform/win/WinTypes.h"

namespace vx {

VX_DECLARE_HANDLE(HTHEME)

inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);

enum THEMESIZE { TS_MIN, TS_TRUE, TS_DRAW };

// Colour properties of GetThemeColor.
constexpr Integer TMT_BORDERCOLOR = 3801;
constexpr Integer TMT_FILLCOLOR = 3802;
constexpr Integer TMT_TEXTCOLOR = 3803;
constexpr Integer TMT_EDGELIGHTCOLOR = 3804;
constexpr Integer TMT_EDGEHIGHLIGHTCOLOR = 3805;
constexpr Integer TMT_EDGESHADOWCOLOR = 3806;
constexpr Integer TMT_EDGEDKSHADOWCOLOR = 3807;
constexpr Integer TMT_EDGEFILLCOLOR = 3808;

BOOL IsThemeActive();
BOOL IsAppThemed();
// nullptr: no theme for the class list ("BUTTON", "Explorer::TreeView"...).
HTHEME OpenThemeData(HWND Wnd, LPCSTR ClassList);
HRESULT CloseThemeData(HTHEME Theme);
HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, Integer PartId, Integer StateId, const TRect* R,
                            const TRect* ClipRect);
HRESULT DrawThemeText(HTHEME Theme, HDC DC, Integer PartId, Integer StateId, const String& Text, DWORD TextFlags,
                      DWORD TextFlags2, const TRect* R);
HRESULT GetThemeColor(HTHEME Theme, Integer PartId, Integer StateId, Integer PropId, COLORREF* Color);
HRESULT GetThemePartSize(HTHEME Theme, HDC DC, Integer PartId, Integer StateId, const TRect* R, THEMESIZE Size,
                         TSize* Result);
HRESULT GetThemeBackgroundContentRect(HTHEME Theme, HDC DC, Integer PartId, Integer StateId, const TRect* Bounding,
                                      TRect* Content);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer PartId, Integer StateId);
// The system colour (GetSysColor), themed or not.
COLORREF GetThemeSysColor(HTHEME Theme, Integer ColorId);
HRESULT SetWindowTheme(HWND Wnd, LPCSTR SubAppName, LPCSTR SubIdList);
// Sends the parent of Wnd WM_ERASEBKGND and WM_PRINTCLIENT with DC moved to
// the parent's coordinates, clipped to R (Wnd's client coordinates) when given.
HRESULT DrawThemeParentBackground(HWND Wnd, HDC DC, const TRect* R);

}  // namespace vx
