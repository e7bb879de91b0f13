#pragma once
// Message queues: one per thread, made on the thread's first call. Sending
// to a window of the same thread calls its window procedure at once; sending
// to another thread's window waits until that thread takes the message (in
// GetMessage, PeekMessage, WaitMessage or its own cross-thread send).
//
// What GetMessage and PeekMessage return, in this order:
//   1. (messages sent from other threads are handled first and not returned)
//   2. posted messages, first in first out;
//   3. input (keyboard and mouse), first in first out;
//   4. WM_QUIT, once PostQuitMessage was called and nothing above matches;
//      it comes whatever the message-number filter says, as in Windows;
//   5. WM_PAINT, made up for a window of the thread whose update region is
//      not empty (parents before children), until it is validated;
//   6. WM_TIMER, made up for the earliest due timer of the thread.
// A window filter takes the window's own messages and its children's;
// the filter (HWND)-1 takes only messages posted to no window.
//
// On the main thread the loop also runs the calls that other threads have
// synchronised into it (CheckSynchronize) and lets WakeMainThread wake it.
//
// Waiting: a thread other than the main one blocks on its queue. The main
// thread waits on the backend; the headless backend does not wait (or only
// for its idle-wait limit of real time, for cross-thread wake-ups), so
// GetMessage on an empty queue of the main thread returns -1 with
// ERROR_TIMEOUT instead of hanging a test. Loops written the Windows way
// ("while (GetMessage(...) > 0)") end there.

#include "platform/win/WinTypes.h"

namespace vx {

// PeekMessage flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;
// Queue status flags.
constexpr UINT QS_KEY = 0x0001;
constexpr UINT QS_MOUSEMOVE = 0x0002;
constexpr UINT QS_MOUSEBUTTON = 0x0004;
constexpr UINT QS_POSTMESSAGE = 0x0008;
constexpr UINT QS_TIMER = 0x0010;
constexpr UINT QS_PAINT = 0x0020;
constexpr UINT QS_SENDMESSAGE = 0x0040;
constexpr UINT QS_HOTKEY = 0x0080;
constexpr UINT QS_ALLPOSTMESSAGE = 0x0100;
constexpr UINT QS_RAWINPUT = 0x0400;
constexpr UINT QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
constexpr UINT QS_INPUT = QS_MOUSE | QS_KEY | QS_RAWINPUT;
constexpr UINT QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY;
constexpr UINT QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE;
// PeekMessage kinds of message (PM_QS_*).
constexpr UINT PM_QS_INPUT = QS_INPUT << 16;
constexpr UINT PM_QS_POSTMESSAGE = (QS_POSTMESSAGE | QS_HOTKEY | QS_TIMER) << 16;
constexpr UINT PM_QS_PAINT = QS_PAINT << 16;
constexpr UINT PM_QS_SENDMESSAGE = QS_SENDMESSAGE << 16;

constexpr DWORD INFINITE_TIMEOUT = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MWMO_WAITALL = 0x0001;
constexpr DWORD MWMO_ALERTABLE = 0x0002;
constexpr DWORD MWMO_INPUTAVAILABLE = 0x0004;

// SendMessageTimeout flags.
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
constexpr UINT SMTO_NOTIMEOUTIFNOTHUNG = 0x0008;

// 0 (with ERROR_INVALID_WINDOW_HANDLE) for a bad window. HWND_BROADCAST
// sends to every top-level window and returns 0.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// As SendMessage, but gives up waiting for another thread after Timeout ms
// of real time (FALSE with ERROR_TIMEOUT).
LRESULT SendMessageTimeout(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, UINT Flags, UINT Timeout,
                           DWORD_PTR* Result);
// Sends to a window of this thread; queues for another thread without waiting.
BOOL SendNotifyMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Whether the thread is handling a message sent from another thread.
BOOL InSendMessage();

// Window nullptr posts to the calling thread. A queue holds at most 10000
// posted messages (then FALSE with ERROR_NOT_ENOUGH_QUOTA).
BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
BOOL PostThreadMessage(DWORD ThreadId, UINT Msg, WPARAM WParam, LPARAM LParam);
void PostQuitMessage(Integer ExitCode);

// FALSE when nothing matches (or Msg is nullptr).
BOOL PeekMessage(MSG* Msg, HWND Wnd, UINT MsgFilterMin, UINT MsgFilterMax, UINT RemoveMsg);
// TRUE for a message, 0 for WM_QUIT, -1 on error (bad window, null Msg, or
// nothing to wait for on the headless backend: see above).
BOOL GetMessage(MSG* Msg, HWND Wnd, UINT MsgFilterMin, UINT MsgFilterMax);
// Posts WM_CHAR (WM_SYSCHAR for system keys) for a key press that types a
// character; the character is a whole Unicode code point (one WM_CHAR per
// character, never UTF-16 halves). TRUE for every key message.
BOOL TranslateMessage(const MSG* Msg);
// Calls the window procedure of Msg->hwnd (or the timer procedure of a
// WM_TIMER carrying one) and returns its result; 0 for a bad window.
LRESULT DispatchMessage(const MSG* Msg);
// Waits until the queue gets something new (see above for the main thread).
BOOL WaitMessage();
// Without kernel objects here, Count must be 0 (else WAIT_FAILED with
// ERROR_INVALID_HANDLE). WAIT_OBJECT_0 when input of WakeMask is there.
DWORD MsgWaitForMultipleObjects(DWORD Count, const HANDLE* Handles, BOOL WaitAll, DWORD Milliseconds,
                                DWORD WakeMask);
DWORD MsgWaitForMultipleObjectsEx(DWORD Count, const HANDLE* Handles, DWORD Milliseconds, DWORD WakeMask,
                                  DWORD Flags);
// High word: the kinds of message in the queue; low word: those added
// since the last call (or peek).
DWORD GetQueueStatus(UINT Flags);
// Whether mouse-button or keyboard input waits in the queue.
BOOL GetInputState();
// The time (tick count) and cursor position of the last message retrieved.
LONG GetMessageTime();
DWORD GetMessagePos();

// Window hooks of the calling thread.
constexpr Integer WH_MSGFILTER = -1;
constexpr Integer WH_KEYBOARD = 2;
constexpr Integer WH_GETMESSAGE = 3;
constexpr Integer WH_CALLWNDPROC = 4;
constexpr Integer WH_CBT = 5;
constexpr Integer WH_MOUSE = 7;
constexpr Integer WH_CALLWNDPROCRET = 12;
// Codes of the computer-based-training hook.
constexpr Integer HCBT_MOVESIZE = 0;
constexpr Integer HCBT_MINMAX = 1;
constexpr Integer HCBT_QS = 2;
constexpr Integer HCBT_CREATEWND = 3;
constexpr Integer HCBT_DESTROYWND = 4;
constexpr Integer HCBT_ACTIVATE = 5;
constexpr Integer HCBT_CLICKSKIPPED = 6;
constexpr Integer HCBT_KEYSKIPPED = 7;
constexpr Integer HCBT_SYSCOMMAND = 8;
constexpr Integer HCBT_SETFOCUS = 9;
constexpr Integer HC_ACTION = 0;
constexpr Integer HC_NOREMOVE = 3;
constexpr Integer MSGF_DIALOGBOX = 0;
constexpr Integer MSGF_MENU = 2;

struct CBT_CREATEWND {
  CREATESTRUCT* lpcs = nullptr;
  HWND hwndInsertAfter = nullptr;
};
struct CBTACTIVATESTRUCT {
  BOOL fMouse = FALSE;
  HWND hWndActive = nullptr;
};
struct CWPSTRUCT {
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = nullptr;
};
struct CWPRETSTRUCT {
  LRESULT lResult = 0;
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = nullptr;
};
struct MOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd = nullptr;
  UINT wHitTestCode = 0;
  ULONG_PTR dwExtraInfo = 0;
};

// Hooks are per thread: ThreadId must be 0 or the calling thread's id
// (there are no system-wide hooks). The newest hook is called first; a
// hook passes the call on with CallNextHookEx. For WH_CBT a non-zero answer
// prevents the window creation, activation or focus change it announces.
HHOOK SetWindowsHookEx(Integer HookType, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId);
BOOL UnhookWindowsHookEx(HHOOK Hook);
LRESULT CallNextHookEx(HHOOK Hook, Integer Code, WPARAM WParam, LPARAM LParam);
// Runs the thread's WH_MSGFILTER hooks for a message of a modal loop;
// TRUE when one of them handled it.
BOOL CallMsgFilter(MSG* Msg, Integer Code);

}  // namespace vx
