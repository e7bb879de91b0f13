#pragma once
// Windows: window classes, creation and destruction, the tree of parents,
// owners and children in z-order, styles, placement (SetWindowPos and
// friends), coordinates, hit testing, window data and the default window
// procedure. Handles are checked on every call: a destroyed or unknown HWND
// makes the call fail (0 / FALSE / nullptr) with ERROR_INVALID_WINDOW_HANDLE,
// and handle values are not reused soon.
//
// Top-level windows (children of the desktop) get a backend surface each;
// child windows are ours alone and paint into their top-level's surface.

#include "platform/win/WinTypes.h"

namespace vx {

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_TILED = WS_OVERLAPPED;
constexpr DWORD WS_ICONIC = WS_MINIMIZE;
constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_TILEDWINDOW = WS_OVERLAPPEDWINDOW;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD WS_CHILDWINDOW = WS_CHILD;

// Extended window styles.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_MDICHILD = 0x00000040;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
constexpr DWORD WS_EX_RIGHT = 0x00001000;
constexpr DWORD WS_EX_LEFT = 0x00000000;
constexpr DWORD WS_EX_RTLREADING = 0x00002000;
constexpr DWORD WS_EX_LTRREADING = 0x00000000;
constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
constexpr DWORD WS_EX_RIGHTSCROLLBAR = 0x00000000;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_OVERLAPPEDWINDOW = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
constexpr DWORD WS_EX_PALETTEWINDOW = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
constexpr DWORD WS_EX_NOINHERITLAYOUT = 0x00100000;
constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;
constexpr DWORD WS_EX_COMPOSITED = 0x02000000;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
constexpr UINT CS_GLOBALCLASS = 0x4000;
constexpr UINT CS_DROPSHADOW = 0x00020000;

constexpr Integer CW_USEDEFAULT = static_cast<Integer>(0x80000000);

// Special window handles.
inline const HWND HWND_DESKTOP = nullptr;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
inline const HWND HWND_MESSAGE = reinterpret_cast<HWND>(-3);
inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(0xFFFF);

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOREPOSITION = SWP_NOOWNERZORDER;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;
constexpr UINT SWP_DEFERERASE = 0x2000;
constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;

// ShowWindow commands.
constexpr Integer SW_HIDE = 0;
constexpr Integer SW_SHOWNORMAL = 1;
constexpr Integer SW_NORMAL = 1;
constexpr Integer SW_SHOWMINIMIZED = 2;
constexpr Integer SW_SHOWMAXIMIZED = 3;
constexpr Integer SW_MAXIMIZE = 3;
constexpr Integer SW_SHOWNOACTIVATE = 4;
constexpr Integer SW_SHOW = 5;
constexpr Integer SW_MINIMIZE = 6;
constexpr Integer SW_SHOWMINNOACTIVE = 7;
constexpr Integer SW_SHOWNA = 8;
constexpr Integer SW_RESTORE = 9;
constexpr Integer SW_SHOWDEFAULT = 10;
constexpr Integer SW_FORCEMINIMIZE = 11;

// WM_SHOWWINDOW lParam.
constexpr LPARAM SW_PARENTCLOSING = 1;
constexpr LPARAM SW_OTHERZOOM = 2;
constexpr LPARAM SW_PARENTOPENING = 3;
constexpr LPARAM SW_OTHERUNZOOM = 4;

// Window data indexes.
constexpr Integer GWL_WNDPROC = -4;
constexpr Integer GWLP_WNDPROC = -4;
constexpr Integer GWL_HINSTANCE = -6;
constexpr Integer GWLP_HINSTANCE = -6;
constexpr Integer GWL_HWNDPARENT = -8;
constexpr Integer GWLP_HWNDPARENT = -8;
constexpr Integer GWL_ID = -12;
constexpr Integer GWLP_ID = -12;
constexpr Integer GWL_STYLE = -16;
constexpr Integer GWL_EXSTYLE = -20;
constexpr Integer GWL_USERDATA = -21;
constexpr Integer GWLP_USERDATA = -21;

// Class data indexes.
constexpr Integer GCL_MENUNAME = -8;
constexpr Integer GCLP_HBRBACKGROUND = -10;
constexpr Integer GCL_HBRBACKGROUND = -10;
constexpr Integer GCLP_HCURSOR = -12;
constexpr Integer GCL_HCURSOR = -12;
constexpr Integer GCLP_HICON = -14;
constexpr Integer GCL_HICON = -14;
constexpr Integer GCLP_HMODULE = -16;
constexpr Integer GCL_CBWNDEXTRA = -18;
constexpr Integer GCL_CBCLSEXTRA = -20;
constexpr Integer GCLP_WNDPROC = -24;
constexpr Integer GCL_WNDPROC = -24;
constexpr Integer GCL_STYLE = -26;
constexpr Integer GCW_ATOM = -32;
constexpr Integer GCLP_HICONSM = -34;

// GetWindow relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GW_ENABLEDPOPUP = 6;

// GetAncestor relations.
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// ChildWindowFromPointEx flags.
constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

// GetWindowPlacement flags.
constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// Classes. A class name is case-insensitive; a class registered with an
// instance is found for that instance first, then among global classes.
ATOM RegisterClass(const WNDCLASS* WndClass);
ATOM RegisterClassEx(const WNDCLASSEX* WndClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE Instance);
BOOL GetClassInfo(HINSTANCE Instance, LPCSTR ClassName, WNDCLASS* WndClass);
BOOL GetClassInfoEx(HINSTANCE Instance, LPCSTR ClassName, WNDCLASSEX* WndClass);
// The class name, cut to fit MaxCount bytes with its terminator; the length written.
Integer GetClassName(HWND Wnd, LPSTR ClassName, Integer MaxCount);
ULONG_PTR GetClassLongPtr(HWND Wnd, Integer Index);
ULONG_PTR SetClassLongPtr(HWND Wnd, Integer Index, LONG_PTR NewLong);
DWORD GetClassLong(HWND Wnd, Integer Index);
DWORD SetClassLong(HWND Wnd, Integer Index, LONG NewLong);

// Creation sends, in this order: WM_GETMINMAXINFO (for overlapped and
// sizable windows), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_PARENTNOTIFY
// (to the ancestors of a child), WM_SIZE, WM_MOVE, and for WS_VISIBLE what
// ShowWindow sends. WM_NCCREATE answering FALSE or WM_CREATE answering -1
// makes it fail. A child goes to the bottom of its siblings, a top-level
// window to the top (below topmost windows unless it is topmost itself).
HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X, Integer Y,
                    Integer Width, Integer Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param);
HWND CreateWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X, Integer Y, Integer Width,
                  Integer Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param);
// Destroys owned windows first, hides the window (focus inside a child goes
// to its parent; an active top-level window passes activation on), ends its
// capture (WM_CAPTURECHANGED), then sends WM_DESTROY to it and its children
// (parent first) and WM_NCDESTROY (children first). Its timers, its posted
// messages and every reference to it (focus, capture, caret, activation)
// go with it. Only the window's own thread may destroy it.
BOOL DestroyWindow(HWND Wnd);

BOOL IsWindow(HWND Wnd);
BOOL IsChild(HWND Parent, HWND Wnd);
// The window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND Wnd);
BOOL IsWindowEnabled(HWND Wnd);
BOOL IsIconic(HWND Wnd);
BOOL IsZoomed(HWND Wnd);
BOOL IsWindowUnicode(HWND Wnd);
// Disabling sends WM_CANCELMODE first and takes the focus from the window
// and its children. Returns whether the window was disabled before.
BOOL EnableWindow(HWND Wnd, BOOL Enable);

HWND GetDesktopWindow();
// The parent of a child window, the owner of an owned top-level window, else nullptr.
HWND GetParent(HWND Wnd);
// Moves a window to another parent (nullptr: the desktop); its position
// stays the same numbers in the new parent's client coordinates.
HWND SetParent(HWND Wnd, HWND NewParent);
HWND GetAncestor(HWND Wnd, UINT Flags);
HWND GetWindow(HWND Wnd, UINT Cmd);
HWND GetTopWindow(HWND Wnd);
HWND GetNextWindow(HWND Wnd, UINT Cmd);
BOOL EnumWindows(WNDENUMPROC Proc, LPARAM Param);
BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Proc, LPARAM Param);
BOOL EnumThreadWindows(DWORD ThreadId, WNDENUMPROC Proc, LPARAM Param);
// By class and/or window text (nullptr: any); children of Parent after
// ChildAfter, or top-level windows when Parent is nullptr.
HWND FindWindowEx(HWND Parent, HWND ChildAfter, LPCSTR ClassName, LPCSTR WindowName);
HWND FindWindow(LPCSTR ClassName, LPCSTR WindowName);
DWORD GetWindowThreadProcessId(HWND Wnd, DWORD* ProcessId);
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

LONG_PTR GetWindowLongPtr(HWND Wnd, Integer Index);
// Changing GWL_STYLE or GWL_EXSTYLE sends WM_STYLECHANGING and
// WM_STYLECHANGED; GWLP_HWNDPARENT changes the owner of a top-level window.
LONG_PTR SetWindowLongPtr(HWND Wnd, Integer Index, LONG_PTR NewLong);
LONG GetWindowLong(HWND Wnd, Integer Index);
LONG SetWindowLong(HWND Wnd, Integer Index, LONG NewLong);

// Layered windows (WS_EX_LAYERED): constant opacity and a colour key, applied
// when the screen is composed. Other windows fail with ERROR_INVALID_PARAMETER.
// Removing WS_EX_LAYERED forgets the attributes.
constexpr DWORD LWA_COLORKEY = 0x00000001;
constexpr DWORD LWA_ALPHA = 0x00000002;
BOOL SetLayeredWindowAttributes(HWND Wnd, COLORREF Key, BYTE Alpha, DWORD Flags);
// Any output pointer may be null.
BOOL GetLayeredWindowAttributes(HWND Wnd, COLORREF* Key, BYTE* Alpha, DWORD* Flags);

// Window text through WM_GETTEXT / WM_SETTEXT. Text is UTF-8; lengths and
// buffer sizes count bytes, and a cut never splits a character.
Integer GetWindowText(HWND Wnd, LPSTR Buffer, Integer MaxCount);
Integer GetWindowTextLength(HWND Wnd);
BOOL SetWindowText(HWND Wnd, LPCSTR Text);
// The whole text as a String (our own convenience).
String GetWindowTextString(HWND Wnd);

// Window properties, by case-insensitive name.
BOOL SetProp(HWND Wnd, LPCSTR Name, HANDLE Data);
HANDLE GetProp(HWND Wnd, LPCSTR Name);
HANDLE RemoveProp(HWND Wnd, LPCSTR Name);

// Placement. See SetWindowPos for the messages.
BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, Integer X, Integer Y, Integer CX, Integer CY, UINT Flags);
BOOL MoveWindow(HWND Wnd, Integer X, Integer Y, Integer Width, Integer Height, BOOL Repaint);
// Sends WM_SHOWWINDOW when the visibility changes, then places the window
// with SetWindowPos. Returns whether it was visible before. Hiding a
// window that holds the focus (or whose child does) gives the focus to its
// parent.
BOOL ShowWindow(HWND Wnd, Integer CmdShow);
BOOL BringWindowToTop(HWND Wnd);
BOOL GetWindowPlacement(HWND Wnd, WINDOWPLACEMENT* Placement);
BOOL SetWindowPlacement(HWND Wnd, const WINDOWPLACEMENT* Placement);
HDWP BeginDeferWindowPos(Integer NumWindows);
HDWP DeferWindowPos(HDWP WinPosInfo, HWND Wnd, HWND InsertAfter, Integer X, Integer Y, Integer CX, Integer CY,
                    UINT Flags);
BOOL EndDeferWindowPos(HDWP WinPosInfo);

// Coordinates.
BOOL GetWindowRect(HWND Wnd, TRect* R);
BOOL GetClientRect(HWND Wnd, TRect* R);
BOOL ClientToScreen(HWND Wnd, TPoint* P);
BOOL ScreenToClient(HWND Wnd, TPoint* P);
// From and To of nullptr mean the screen. Returns the horizontal offset in
// the low word and the vertical one in the high word; 0 (with an error
// code) when a handle is bad.
Integer MapWindowPoints(HWND From, HWND To, TPoint* Points, UINT Count);
BOOL AdjustWindowRectEx(TRect* R, DWORD Style, BOOL Menu, DWORD ExStyle);
BOOL AdjustWindowRect(TRect* R, DWORD Style, BOOL Menu);

// Hit testing. WindowFromPoint finds the deepest visible window under the
// point in z-order, passing over disabled windows and windows that answer
// WM_NCHITTEST with HTTRANSPARENT.
HWND WindowFromPoint(POINT P);
HWND ChildWindowFromPoint(HWND Parent, POINT P);
HWND ChildWindowFromPointEx(HWND Parent, POINT P, UINT Flags);
HWND RealChildWindowFromPoint(HWND Parent, POINT P);

// Window regions: the window takes over the region (do not delete it);
// nullptr removes it. GetWindowRgn copies it into Rgn.
Integer SetWindowRgn(HWND Wnd, HRGN Rgn, BOOL Redraw);
Integer GetWindowRgn(HWND Wnd, HRGN Rgn);

// Window procedures.
LRESULT CallWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// The default processing of every message a window procedure leaves alone.
LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// The frame that a window of these styles puts around its client area
// (widths of the left, top, right and bottom parts), as WM_NCCALCSIZE's
// default processing computes it.
TRect NonClientFrame(DWORD Style, DWORD ExStyle);

}  // namespace vx
