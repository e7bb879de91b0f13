#pragma once
// Input: virtual-key codes, the keyboard state, mouse input and double
// clicks, focus, activation, capture, the cursor and the caret.
//
// Hardware input comes from the backend. Key input goes to the queue of the
// thread of the active window, mouse input to the capture window or the
// window under the pointer. Mouse input becomes a message when the queue
// reaches it: WM_NCHITTEST picks the window part, a press on an inactive
// window sends WM_MOUSEACTIVATE (whose answer decides activation and
// whether the press is eaten; a top-level window with WS_EX_NOACTIVATE is
// never activated by it), WM_SETCURSOR is sent unless the mouse is
// captured, and a second press of the same button on the same window
// within GetDoubleClickTime and the double-click rectangle becomes a
// double click when the window's class has CS_DBLCLKS.
//
// GetKeyState reports the state as of the last input message retrieved;
// GetAsyncKeyState the state at this moment.

#include <vector>

#include "platform/win/WinTypes.h"

namespace vx {

// Virtual-key codes.
constexpr Word VK_LBUTTON = 0x01;
constexpr Word VK_RBUTTON = 0x02;
constexpr Word VK_CANCEL = 0x03;
constexpr Word VK_MBUTTON = 0x04;
constexpr Word VK_XBUTTON1 = 0x05;
constexpr Word VK_XBUTTON2 = 0x06;
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_CLEAR = 0x0C;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_PAUSE = 0x13;
constexpr Word VK_CAPITAL = 0x14;
constexpr Word VK_KANA = 0x15;
constexpr Word VK_KANJI = 0x19;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_CONVERT = 0x1C;
constexpr Word VK_NONCONVERT = 0x1D;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_SELECT = 0x29;
constexpr Word VK_PRINT = 0x2A;
constexpr Word VK_EXECUTE = 0x2B;
constexpr Word VK_SNAPSHOT = 0x2C;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_HELP = 0x2F;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr Word VK_LWIN = 0x5B;
constexpr Word VK_RWIN = 0x5C;
constexpr Word VK_APPS = 0x5D;
constexpr Word VK_SLEEP = 0x5F;
constexpr Word VK_NUMPAD0 = 0x60;
constexpr Word VK_NUMPAD1 = 0x61;
constexpr Word VK_NUMPAD2 = 0x62;
constexpr Word VK_NUMPAD3 = 0x63;
constexpr Word VK_NUMPAD4 = 0x64;
constexpr Word VK_NUMPAD5 = 0x65;
constexpr Word VK_NUMPAD6 = 0x66;
constexpr Word VK_NUMPAD7 = 0x67;
constexpr Word VK_NUMPAD8 = 0x68;
constexpr Word VK_NUMPAD9 = 0x69;
constexpr Word VK_MULTIPLY = 0x6A;
constexpr Word VK_ADD = 0x6B;
constexpr Word VK_SEPARATOR = 0x6C;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E;
constexpr Word VK_DIVIDE = 0x6F;
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76;
constexpr Word VK_F8 = 0x77;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F10 = 0x79;
constexpr Word VK_F11 = 0x7A;
constexpr Word VK_F12 = 0x7B;
constexpr Word VK_F13 = 0x7C;
constexpr Word VK_F24 = 0x87;
constexpr Word VK_NUMLOCK = 0x90;
constexpr Word VK_SCROLL = 0x91;
constexpr Word VK_LSHIFT = 0xA0;
constexpr Word VK_RSHIFT = 0xA1;
constexpr Word VK_LCONTROL = 0xA2;
constexpr Word VK_RCONTROL = 0xA3;
constexpr Word VK_LMENU = 0xA4;
constexpr Word VK_RMENU = 0xA5;
constexpr Word VK_BROWSER_BACK = 0xA6;
constexpr Word VK_VOLUME_MUTE = 0xAD;
constexpr Word VK_OEM_1 = 0xBA;
constexpr Word VK_OEM_PLUS = 0xBB;
constexpr Word VK_OEM_COMMA = 0xBC;
constexpr Word VK_OEM_MINUS = 0xBD;
constexpr Word VK_OEM_PERIOD = 0xBE;
constexpr Word VK_OEM_2 = 0xBF;
constexpr Word VK_OEM_3 = 0xC0;
constexpr Word VK_OEM_4 = 0xDB;
constexpr Word VK_OEM_5 = 0xDC;
constexpr Word VK_OEM_6 = 0xDD;
constexpr Word VK_OEM_7 = 0xDE;
constexpr Word VK_OEM_8 = 0xDF;
constexpr Word VK_OEM_102 = 0xE2;
constexpr Word VK_PROCESSKEY = 0xE5;
constexpr Word VK_PACKET = 0xE7;
constexpr Word VK_ATTN = 0xF6;
constexpr Word VK_PLAY = 0xFA;
constexpr Word VK_ZOOM = 0xFB;
constexpr Word VK_NONAME = 0xFC;
constexpr Word VK_PA1 = 0xFD;
constexpr Word VK_OEM_CLEAR = 0xFE;

// Keyboard state. GetKeyState's high bit (the value is negative) means
// down, its low bit toggled (Caps Lock, Num Lock, Scroll Lock on).
SHORT GetKeyState(Integer VirtKey);
SHORT GetAsyncKeyState(Integer VirtKey);
BOOL GetKeyboardState(BYTE* KeyState);
BOOL SetKeyboardState(const BYTE* KeyState);

// Key translation with the US layout.
constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
constexpr UINT MAPVK_VK_TO_CHAR = 2;
constexpr UINT MAPVK_VSC_TO_VK_EX = 3;
UINT MapVirtualKey(UINT Code, UINT MapType);
// The key and shift state (Shift 1, Ctrl 2, Alt 4 in the high byte) that
// types Ch; -1 when no key does.
SHORT VkKeyScan(Char Ch);
// The character(s) that a key types with the given keyboard state, as
// UTF-8 in Buffer; the number of characters, 0 when none.
Integer ToUnicode(UINT VirtKey, UINT ScanCode, const BYTE* KeyState, char* Buffer, Integer BufferSize, UINT Flags);
HKL GetKeyboardLayout(DWORD ThreadId);
// Keyboard layouts: one layout is active for the process (US English,
// 0x04090409, at start). Activating a layout only records it: the keys
// still translate with the US layout above. Returns the layout that was
// active before.
constexpr UINT KLF_ACTIVATE = 0x00000001;
constexpr UINT KLF_REORDER = 0x00000008;
constexpr UINT KLF_SETFORPROCESS = 0x00000100;
HKL ActivateKeyboardLayout(HKL Layout, UINT Flags);

// Focus. WM_KILLFOCUS goes to the old window (wParam: the new one) before
// WM_SETFOCUS to the new one (wParam: the old one); while the first is
// handled, GetFocus already returns the new window. Focusing a window of
// an inactive top-level window activates that first. Returns the window
// that had the focus; nullptr (with an error code) for a bad window.
HWND SetFocus(HWND Wnd);
HWND GetFocus();

// Activation (top-level windows of the calling thread): the old active
// window gets WM_NCACTIVATE FALSE and WM_ACTIVATE WA_INACTIVE, the new one
// comes to the top and gets WM_NCACTIVATE TRUE and WM_ACTIVATE WA_ACTIVE
// (whose default processing focuses it). WM_ACTIVATEAPP goes to the
// thread's top-level windows when activation comes from or goes to none.
// Disabled windows are not activated.
HWND SetActiveWindow(HWND Wnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND Wnd);
HWND GetForegroundWindow();

// Capture. The window losing the capture gets WM_CAPTURECHANGED (lParam:
// the new capture window, or nullptr).
HWND SetCapture(HWND Wnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Mouse.
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT Interval);
BOOL SwapMouseButton(BOOL Swap);
BOOL GetCursorPos(POINT* P);
// Moves the pointer; the window under it gets a mouse move.
BOOL SetCursorPos(Integer X, Integer Y);
// Whether the mouse, pressed at P, moved past the drag distance before the
// button was released, judged from the input already queued.
BOOL DragDetect(HWND Wnd, POINT P);

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};
// WM_MOUSELEAVE when the mouse leaves the window (at once when it is not
// over it now), WM_MOUSEHOVER when it rests over it for the hover time.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* Track);

// Cursors. The standard cursors have fixed handles.
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline LPCSTR IDC_SIZE = MAKEINTRESOURCE(32640);
inline LPCSTR IDC_ICON = MAKEINTRESOURCE(32641);
inline LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);
inline LPCSTR IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline LPCSTR IDC_NO = MAKEINTRESOURCE(32648);
inline LPCSTR IDC_HAND = MAKEINTRESOURCE(32649);
inline LPCSTR IDC_APPSTARTING = MAKEINTRESOURCE(32650);
inline LPCSTR IDC_HELP = MAKEINTRESOURCE(32651);
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR IDI_ERROR = IDI_HAND;
inline LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline LPCSTR IDI_WARNING = IDI_EXCLAMATION;
inline LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);
inline LPCSTR IDI_INFORMATION = IDI_ASTERISK;
inline LPCSTR IDI_WINLOGO = MAKEINTRESOURCE(32517);

// With Instance nullptr: a standard cursor (IDC_*). With an instance: what
// the installed cursor resource loader finds. nullptr (with
// ERROR_RESOURCE_NAME_NOT_FOUND) when there is none.
HCURSOR LoadCursor(HINSTANCE Instance, LPCSTR CursorName);
HICON LoadIcon(HINSTANCE Instance, LPCSTR IconName);
// A monochrome cursor from AND and XOR masks (one bit per pixel, rows
// padded to 16 bits).
HCURSOR CreateCursor(HINSTANCE Instance, Integer HotX, Integer HotY, Integer Width, Integer Height,
                     const void* AndPlane, const void* XorPlane);
// Standard cursors are shared and stay; TRUE for them too.
BOOL DestroyCursor(HCURSOR Cursor);
BOOL DestroyIcon(HICON Icon);
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
Integer ShowCursor(BOOL Show);
// The IDC_* number of a standard cursor, 0 for another handle.
Integer StandardCursorId(HCURSOR Cursor);
// Where LoadCursor with an instance looks (the resources layer installs it).
using TCursorResourceLoader = HCURSOR (*)(HINSTANCE Instance, LPCSTR Name);
void SetCursorResourceLoader(TCursorResourceLoader Loader);
// Where LoadIcon with an instance looks (the drawing layer installs it).
void SetIconResourceLoader(TCursorResourceLoader Loader);

// Cursors and icons that the drawing layer makes from images
// (CreateIconIndirect): a new handle that SetCursor, DestroyCursor and
// DestroyIcon know, and the hook those call with a made handle once it is
// gone, so that its images can go too.
HCURSOR NewImageCursorHandle(bool Icon, POINT Hot, SIZE Size);
using TCursorDestroyHook = void (*)(HCURSOR Cursor);
void SetCursorDestroyHook(TCursorDestroyHook Hook);
// What the handle table knows of a cursor or icon handle; false for none.
struct TCursorHandleInfo {
  bool Icon = false;
  Integer StandardId = 0;  // IDC_* / IDI_* number of a standard one
  POINT Hot;
  SIZE Size;
};
bool GetCursorHandleInfo(HCURSOR Cursor, TCursorHandleInfo& Info);
// The AND and XOR planes of a cursor made by CreateCursor (rows padded to
// 16 bits); false for any other handle.
bool GetCursorPlanes(HCURSOR Cursor, std::vector<BYTE>& AndPlane, std::vector<BYTE>& XorPlane);

// The caret: one per thread, owned by a window; a new caret is hidden until
// ShowCaret. Painting hides it (BeginPaint) and shows it again (EndPaint).
BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, Integer Width, Integer Height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND Wnd);
BOOL HideCaret(HWND Wnd);
BOOL SetCaretPos(Integer X, Integer Y);
BOOL GetCaretPos(POINT* P);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT Milliseconds);

constexpr DWORD GUI_CARETBLINKING = 0x00000001;
constexpr DWORD GUI_INMOVESIZE = 0x00000002;
constexpr DWORD GUI_INMENUMODE = 0x00000004;
constexpr DWORD GUI_POPUPMENUMODE = 0x00000010;

struct GUITHREADINFO {
  DWORD cbSize = sizeof(GUITHREADINFO);
  DWORD flags = 0;
  HWND hwndActive = nullptr;
  HWND hwndFocus = nullptr;
  HWND hwndCapture = nullptr;
  HWND hwndMenuOwner = nullptr;
  HWND hwndMoveSize = nullptr;
  HWND hwndCaret = nullptr;
  RECT rcCaret;  // client coordinates of hwndCaret
};
// ThreadId 0: the thread of the foreground window.
BOOL GetGUIThreadInfo(DWORD ThreadId, GUITHREADINFO* Info);

BOOL MessageBeep(UINT Type);

}  // namespace vx
