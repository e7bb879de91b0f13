#pragma once
// The basic types of the Windows interface subset: integer names, handles,
// the message record and the plain structures that window functions take.
// Handles are opaque pointers, as in the Windows headers, so that different
// kinds do not mix by accident; their values come from our own tables.

#include <cstddef>
#include <cstdint>

#include "platform/rtl/Types.h"

namespace vx {

using BOOL = std::int32_t;
// glib defines these as macros; its values are the same.
#ifndef TRUE
constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
constexpr BOOL FALSE = 0;
#endif

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using LCID = DWORD;
using LANGID = WORD;
using LCTYPE = DWORD;
using HRESULT = LONG;
using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;

#define VX_DECLARE_HANDLE(Name) \
  struct Name##__;              \
  using Name = Name##__*;

using HANDLE = void*;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
VX_DECLARE_HANDLE(HWND)
VX_DECLARE_HANDLE(HDC)
VX_DECLARE_HANDLE(HRGN)
VX_DECLARE_HANDLE(HBRUSH)
VX_DECLARE_HANDLE(HPEN)
VX_DECLARE_HANDLE(HFONT)
VX_DECLARE_HANDLE(HBITMAP)
VX_DECLARE_HANDLE(HPALETTE)
VX_DECLARE_HANDLE(HICON)
using HCURSOR = HICON;  // as in Windows: cursors and icons share one handle type
VX_DECLARE_HANDLE(HMENU)
// A module is the run-time library's resource module (platform/rtl/Resources.h).
class TResourceModule;
using HMODULE = TResourceModule*;
using HINSTANCE = HMODULE;
VX_DECLARE_HANDLE(HMONITOR)
VX_DECLARE_HANDLE(HHOOK)
VX_DECLARE_HANDLE(HDWP)
VX_DECLARE_HANDLE(HKL)
VX_DECLARE_HANDLE(HACCEL)
VX_DECLARE_HANDLE(HENHMETAFILE)
VX_DECLARE_HANDLE(HMETAFILE)

// A handle from an integer and back (handles travel in WPARAM/LPARAM).
template <typename H>
constexpr H HandleFromInt(UINT_PTR Value) {
  return reinterpret_cast<H>(Value);
}
template <typename H>
inline UINT_PTR HandleToInt(H Handle) {
  return reinterpret_cast<UINT_PTR>(Handle);
}

using RECT = TRect;
using LPRECT = TRect*;
using LPCRECT = const TRect*;
using POINT = TPoint;
using LPPOINT = TPoint*;
using SIZE = TSize;

// Two 16-bit coordinates, as packed into a message's LPARAM.
struct TSmallPoint {
  SmallInt x = 0;
  SmallInt y = 0;
  friend constexpr bool operator==(const TSmallPoint&, const TSmallPoint&) = default;
};
using POINTS = TSmallPoint;

// A queued message.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  // For a VK_PACKET key message: the character it carries (see TranslateMessage).
  DWORD lPrivate = 0;
};
using TMsg = MSG;
using LPMSG = MSG*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);

// Word and byte packing, as the Windows macros.
constexpr WORD LOWORD(UINT_PTR L) { return static_cast<WORD>(L & 0xFFFF); }
constexpr WORD HIWORD(UINT_PTR L) { return static_cast<WORD>((L >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(UINT_PTR W) { return static_cast<BYTE>(W & 0xFF); }
constexpr BYTE HIBYTE(UINT_PTR W) { return static_cast<BYTE>((W >> 8) & 0xFF); }
constexpr WORD MAKEWORD(BYTE Lo, BYTE Hi) { return static_cast<WORD>(Lo | (WORD(Hi) << 8)); }
constexpr LONG MAKELONG(WORD Lo, WORD Hi) { return static_cast<LONG>(DWORD(Lo) | (DWORD(Hi) << 16)); }
constexpr WPARAM MAKEWPARAM(WORD Lo, WORD Hi) { return static_cast<WPARAM>(DWORD(MAKELONG(Lo, Hi))); }
constexpr LPARAM MAKELPARAM(WORD Lo, WORD Hi) { return static_cast<LPARAM>(MAKELONG(Lo, Hi)); }
constexpr LRESULT MAKELRESULT(WORD Lo, WORD Hi) { return static_cast<LRESULT>(MAKELONG(Lo, Hi)); }
// Signed coordinates of a mouse message's LPARAM.
constexpr Integer GET_X_LPARAM(LPARAM L) { return static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(L))); }
constexpr Integer GET_Y_LPARAM(LPARAM L) { return static_cast<SHORT>(HIWORD(static_cast<UINT_PTR>(L))); }
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM W) { return static_cast<SHORT>(HIWORD(W)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM W) { return LOWORD(W); }
constexpr WORD GET_XBUTTON_WPARAM(WPARAM W) { return HIWORD(W); }
constexpr TSmallPoint MAKEPOINTS(LPARAM L) {
  return {static_cast<SmallInt>(LOWORD(static_cast<UINT_PTR>(L))),
          static_cast<SmallInt>(HIWORD(static_cast<UINT_PTR>(L)))};
}
// A point packed into an LPARAM (x low word, y high word).
constexpr LPARAM PointToLParam(const TPoint& P) {
  return MAKELPARAM(static_cast<WORD>(P.X), static_cast<WORD>(P.Y));
}
constexpr TPoint LParamToPoint(LPARAM L) { return {GET_X_LPARAM(L), GET_Y_LPARAM(L)}; }

constexpr COLORREF RGB(BYTE R, BYTE G, BYTE B) {
  return static_cast<COLORREF>(R | (DWORD(G) << 8) | (DWORD(B) << 16));
}
constexpr BYTE GetRValue(COLORREF C) { return static_cast<BYTE>(C & 0xFF); }
constexpr BYTE GetGValue(COLORREF C) { return static_cast<BYTE>((C >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF C) { return static_cast<BYTE>((C >> 16) & 0xFF); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Resource and atom names that are small integers in a pointer.
inline LPCSTR MAKEINTRESOURCE(WORD Id) { return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(Id)); }
inline LPCSTR MAKEINTATOM(ATOM A) { return MAKEINTRESOURCE(A); }
inline bool IS_INTRESOURCE(LPCSTR P) { return (reinterpret_cast<UINT_PTR>(P) >> 16) == 0; }

// Window creation data handed to WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  Integer cy = 0;
  Integer cx = 0;
  Integer y = 0;
  Integer x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  Integer x = 0;
  Integer y = 0;
  Integer cx = 0;
  Integer cy = 0;
  UINT flags = 0;
};

// WM_NCCALCSIZE with wParam TRUE.
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  Integer cbClsExtra = 0;
  Integer cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

struct WNDCLASSEX {
  UINT cbSize = sizeof(WNDCLASSEX);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  Integer cbClsExtra = 0;
  Integer cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
  HICON hIconSm = nullptr;
};

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

constexpr Integer LF_FACESIZE = 32;

// A logical font (the face name is UTF-8).
struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};

// A date and time in fields (wDayOfWeek: 0 = Sunday).
struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

}  // namespace vx
