#pragma once
// Internal to platform/win: the window manager's state, shared by the units
// of this folder. Nothing outside platform/win includes it.
//
// Locking: one mutex (WinState().Lock) guards everything here. Public
// functions take it while they read or change state and release it before
// they call a window procedure, a hook or a timer procedure, so that those
// may call back into any function. Window records are reached through their
// handles again after every such call, since the call may have destroyed
// them. Functions named ...Locked expect the lock to be held.

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/win/Regions.h"
#include "platform/win/WindowManager.h"
#include "platform/win/WinTypes.h"

namespace vx::winstate {

struct TWndClass {
  String Name;  // as registered
  ATOM Atom = 0;
  UINT Style = 0;
  WNDPROC WndProc = nullptr;
  Integer ClsExtra = 0;
  Integer WndExtra = 0;
  HINSTANCE Instance = nullptr;
  HICON Icon = nullptr;
  HICON IconSm = nullptr;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
  String MenuName;
  std::vector<BYTE> Extra;
  Integer WindowCount = 0;
  bool System = false;
};

// Scroll-bar settings of a window's own scroll bars (WS_HSCROLL/WS_VSCROLL).
struct TScrollBarState {
  Integer Min = 0;
  Integer Max = 100;
  UINT Page = 0;
  Integer Pos = 0;
  Integer TrackPos = 0;
  bool Enabled = true;
  UINT DisabledArrows = 0;  // ESB_DISABLE_* bits
  bool Tracking = false;    // the thumb is being dragged
};

struct TWnd {
  HWND Handle = nullptr;
  TWndClass* Class = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  WNDPROC WndProc = nullptr;
  HWND Parent = nullptr;  // the desktop (or message root) for top-level windows
  HWND Owner = nullptr;
  std::vector<HWND> Children;  // z-order, topmost first
  // Window rectangle in the parent's client coordinates (screen coordinates
  // for top-level windows); client rectangle relative to the window's corner.
  TRect WindowRect;
  TRect ClientRect;
  TRect NormalRect;  // restored placement of a minimised or maximised window
  String Text;
  LONG_PTR UserData = 0;
  LONG_PTR Id = 0;
  HINSTANCE Instance = nullptr;
  std::vector<BYTE> Extra;
  std::vector<std::pair<String, HANDLE>> Props;
  DWORD ThreadId = 0;
  // Painting: the update region in client coordinates; whether the
  // background and the frame still need painting.
  TRegionData Update;
  bool EraseNeeded = false;
  bool FrameNeeded = false;
  bool InternalPaint = false;
  bool RedrawOff = false;  // WM_SETREDRAW FALSE
  bool InPaint = false;
  HRGN WindowRgn = nullptr;
  std::unique_ptr<TBackendSurface> Surface;  // top-level windows only
  TScrollBarState HScroll, VScroll;
  // SetLayeredWindowAttributes; LayerFlags 0 until set. The key is a COLORREF.
  BYTE LayerAlpha = 255;
  COLORREF LayerKey = 0;
  DWORD LayerFlags = 0;
  bool Destroying = false;
  bool DestroySent = false;
  bool ActiveFrame = false;  // last WM_NCACTIVATE state
  UINT Dpi = 0;              // top-level windows: the DPI last told (0: not yet known)
  // What the input method is told while the window has the focus.
  bool ImeOff = false;  // ImmAssociateContext with no context
  Integer InputScope = 0;
};

// A message sent from another thread, waiting for the receiving thread.
struct TSentMessage {
  MSG Msg;
  LRESULT Result = 0;
  bool Done = false;
  DWORD SenderThread = 0;
};

// Hardware input as it waits in a thread's queue. Mouse input is turned
// into a message (hit test, target window, double click) when the queue is
// first examined past it ("cooked"), as Windows does at retrieval time.
struct TInputEvent {
  TBackendEvent Raw;
  DWORD Time = 0;
  UInt64 Serial = 0;
  bool Cooking = false;
  bool Cooked = false;
  bool Eaten = false;  // discarded while cooking (no window, activation ate it)
  MSG Msg;
  // Key and button state when the event happened.
  bool AltDown = false;
  bool CtrlDown = false;
  bool ShiftDown = false;
  bool WasDown = false;
  WPARAM Buttons = 0;  // MK_* of the buttons down after the event
};

struct TCaretState {
  HWND Wnd = nullptr;
  HBITMAP Bitmap = nullptr;
  TSize Size;
  TPoint Pos;
  Integer HideCount = 1;  // a new caret is hidden
};

struct TMouseTrack {
  HWND Wnd = nullptr;
  DWORD Flags = 0;
  DWORD HoverTime = 0;
  UInt64 HoverStart = 0;
  TPoint HoverPoint;
};

// One thread's queue and its input state, made on the thread's first call.
struct TThreadQueue {
  DWORD ThreadId = 0;
  bool Alive = true;
  bool IsMain = false;
  UInt64 NextSerial = 1;
  std::deque<MSG> Posted;
  std::deque<TInputEvent> Input;
  std::deque<std::shared_ptr<TSentMessage>> Sent;
  bool QuitPosted = false;
  Integer QuitCode = 0;
  DWORD LastTime = 0;
  TPoint LastPos;
  UINT ChangeBits = 0;  // QS_* added since the last GetQueueStatus / peek
  Integer SendDepth = 0;  // >0 while handling a message sent from another thread
  std::condition_variable Wake;
  HWND Focus = nullptr;
  HWND Active = nullptr;
  HWND Capture = nullptr;
  TCaretState Caret;
  BYTE KeyState[256] = {};
  // Double-click detection.
  UINT LastClickMsg = 0;
  HWND LastClickWnd = nullptr;
  DWORD LastClickTime = 0;
  TPoint LastClickPos;
  bool LastClickWasDouble = false;
  HWND LastMouseWnd = nullptr;  // window under the mouse at the last cooked move
  TMouseTrack Track;
  std::vector<std::pair<Integer, std::pair<HHOOK, HOOKPROC>>> Hooks;
};

struct TTimer {
  HWND Wnd = nullptr;
  UINT_PTR Id = 0;
  UINT Elapse = 0;
  TIMERPROC Proc = nullptr;
  UInt64 Due = 0;
  UInt64 Seq = 0;
  DWORD ThreadId = 0;
};

struct TSysSettings {
  UINT DoubleClickTime = 500;
  Integer DoubleClickWidth = 4;
  Integer DoubleClickHeight = 4;
  UINT WheelLines = 3;
  UINT WheelChars = 3;
  UINT CaretBlinkTime = 530;
  bool WorkAreaSet = false;
  TRect WorkArea;
  bool ColorsSet = false;
  COLORREF Colors[31] = {};
  HBRUSH Brushes[31] = {};
};

struct TSlot {
  UInt32 Generation = 0;
  std::unique_ptr<TWnd> Wnd;
};

struct TWinState {
  std::mutex Lock;
  std::vector<TSlot> Slots;
  std::vector<UInt32> FreeSlots;
  std::size_t FreeHead = 0;
  std::vector<std::unique_ptr<TWndClass>> Classes;
  ATOM NextAtom = 0xC000;
  std::map<DWORD, std::shared_ptr<TThreadQueue>> Queues;
  std::vector<TTimer> Timers;
  UInt64 TimerSeq = 0;
  UINT_PTR NextThreadTimerId = 0x7FF0;
  HWND Desktop = nullptr;
  HWND MessageRoot = nullptr;
  DWORD GuiThread = 0;
  DWORD ForegroundThread = 0;
  BYTE AsyncKeys[256] = {};
  BYTE AsyncPressed[256] = {};
  TPoint CursorPos;
  HCURSOR Cursor = nullptr;
  Integer CursorShowCount = 0;
  // Settings have a lock of their own, so that metrics and colours can be
  // read while the window lock is held.
  std::mutex SettingsMutex;
  TSysSettings Settings;
  bool BackendAttached = false;
};

TWinState& WinState();
using TLock = std::unique_lock<std::mutex>;

DWORD CurrentThreadId();

// Windows (lock held).
TWnd* FindWndLocked(HWND Wnd);
// FindWndLocked, setting ERROR_INVALID_WINDOW_HANDLE when it fails.
TWnd* CheckWndLocked(HWND Wnd);
bool IsTopLevelLocked(const TWnd* W);
TWnd* TopLevelOfLocked(TWnd* W);
bool IsDescendantLocked(HWND Ancestor, HWND Wnd);
bool IsVisibleLocked(const TWnd* W);
bool IsEnabledTreeLocked(const TWnd* W);
TPoint ClientOriginLocked(const TWnd* W);      // screen coordinates
TRect ScreenWindowRectLocked(const TWnd* W);   // screen coordinates
TRect ScreenClientRectLocked(const TWnd* W);
// The window's area that can be seen on the screen (screen coordinates):
// inside every ancestor's client area, without what the window region
// removes; with Client, only the client area, without children when the
// window clips them, and without siblings above it that clip.
TRegionData VisibleRegionLocked(const TWnd* W, bool Client, bool ClipChildren, bool ClipSiblings);
// Top-level windows of the screen, topmost first.
std::vector<HWND> TopLevelWindowsLocked();
void RestackSurfacesLocked();

// Queues (lock held).
TThreadQueue& CurrentQueueLocked();
TThreadQueue* QueueOfLocked(DWORD ThreadId);
void WakeQueueLocked(TThreadQueue& Q, UINT Bits);
void PostLocked(TThreadQueue& Q, const MSG& M);

// Painting (lock held): the first window of the thread, in matching, that
// needs a WM_PAINT; nullptr when none does.
HWND FindPaintWindowLocked(DWORD ThreadId, HWND Filter);
bool AnyPaintPendingLocked(DWORD ThreadId);
// Forgets paint state of a window that is going away.
void DropPaintStateLocked(TWnd* W);
// Invalidates the part of the screen a window covered (before it is hidden,
// moved or destroyed) in the windows that lie under it.
void ExposeAreaLocked(const TRegionData& ScreenArea, HWND Except);
// Marks a window's whole area invalid (client and frame, with erase).
void InvalidateWholeLocked(TWnd* W, bool Children);

// Timers (lock held).
bool FindDueTimerLocked(DWORD ThreadId, HWND Filter, bool Remove, MSG& Out);
bool AnyTimerDueLocked(DWORD ThreadId);
// Milliseconds until the thread's next timer is due; INFINITE_WAIT when none.
UInt32 NextTimerDelayLocked(DWORD ThreadId);
void KillWindowTimersLocked(HWND Wnd);
bool TimerProcValidLocked(HWND Wnd, UINT_PTR Id, TIMERPROC Proc);

// Input (lock held). Cooking turns raw input into messages (sending
// WM_NCHITTEST, WM_MOUSEACTIVATE and WM_SETCURSOR with the lock released);
// retrieval applies an event's key state to the thread's.
void AttachBackendLocked();
void CookInputLocked(TThreadQueue& Q, TLock& L);
void ApplyInputStateLocked(TThreadQueue& Q, const TInputEvent& E);
void CheckMouseHoverLocked(TThreadQueue& Q);
// Forgets focus, capture, caret and mouse tracking that name a window.
void ForgetInputStateLocked(TWnd* W);

// Activation and focus (lock not held).
HWND ActivateWindowImpl(HWND Wnd, WORD How, bool Mouse);
// Passes activation on from Leaving (being hidden or destroyed) to another
// top-level window of its thread: its owner, else the topmost that can take it.
void ActivateOtherWindow(HWND Leaving);
HWND SetFocusImpl(HWND Wnd);
bool IsMainThreadNow();
// Sets up the desktop window and the backend on the first call (lock held).
void EnsureInitLocked();
// Frees what a window record holds and its handle (lock held).
void FreeWindowLocked(TWnd* W);
// Screen rectangle of the backend (lock held).
TRect ScreenRectLocked();

// Hooks: calls a thread's hooks of one type (lock not held).
LRESULT CallHooks(Integer HookType, Integer Code, WPARAM W, LPARAM L, bool& Handled);

// The deepest visible window under P (screen coordinates) by geometry
// alone (see WindowManager.cpp).
HWND GeometricHitLocked(const TPoint& P, const std::set<HWND>& Excluded, bool SkipDisabledTop);

// Default painting of DefWindowProc (lock not held): the frame, and the
// background with the class brush (true when erased).
void PaintDefaultFrame(HWND Wnd);
// Whether a window of this style is held to the minimum and maximum tracking
// sizes: sizing frames and title bars are; WS_CAPTION includes WS_BORDER, so a
// bordered popup (a hint, a drop-down list) is not.
inline bool HasTrackingSize(DWORD Style) {
  return (Style & WS_THICKFRAME) || (Style & WS_CAPTION) == WS_CAPTION;
}
bool EraseBackground(HWND Wnd, HDC DC);

// Resolution (SystemInfo.Dpi.cpp). The DPI of the monitor a window
// rectangle lies on (no lock needed); a top-level window's rectangle
// changed: WM_DPICHANGED when its monitor has another DPI (lock not held);
// the backend's monitors changed (lock not held).
UINT DpiForRect(const TRect& R);
void CheckWindowDpi(HWND Wnd);
void DisplayChanged();

// What the window system did to a top-level window on its own
// (WindowManager.WindowSystem.cpp; lock not held): moved or sized it,
// changed its state, gave it the keyboard or took it away. A window the
// layer activates is presented by the window system, unless the window
// system is what activated it (Always: in any case).
void WindowSystemMoved(HWND Wnd, const TRect& Bounds);
void WindowSystemStateChanged(HWND Wnd, TBackendWindowState State);
void WindowSystemFocus(HWND Wnd, bool In);
void PresentActivatedWindow(HWND Wnd, bool Always);
// The state a window of this style shows as.
TBackendWindowState StateOfStyle(DWORD Style);

// The clipboard hears of a window going away (lock not held).
void ClipboardWindowDestroying(HWND Wnd);

// Settings.
TSysSettings& SettingsLocked();
UInt64 NowTicks();

}  // namespace vx::winstate
