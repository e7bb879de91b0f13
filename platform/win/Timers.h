#pragma once
// Timers and tick counts, all on the one clock (Clock() of the run-time
// library; the headless backend's virtual clock in tests).
//
// A timer does not queue messages: when it is due and its thread's queue
// has nothing of higher priority, GetMessage / PeekMessage make up one
// WM_TIMER (wParam the id, lParam the timer procedure or 0) for the
// earliest due timer (ties: the one set first). Removing that message
// schedules the timer's next turn on its own beat, so a timer left waiting
// for several intervals fires once, not once per interval.

#include "platform/win/WinTypes.h"

namespace vx {

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// With a window (of the calling thread): sets or resets the timer Id of the
// window and returns Id (1 for Id 0). Without one: a timer of the thread
// whose id the call chooses (or resets the thread's timer Id) and returns.
// 0 on failure. The interval is clamped to USER_TIMER_MINIMUM..MAXIMUM.
UINT_PTR SetTimer(HWND Wnd, UINT_PTR Id, UINT Elapse, TIMERPROC TimerFunc);
BOOL KillTimer(HWND Wnd, UINT_PTR Id);

// Milliseconds of the clock; the 32-bit count wraps after 49.7 days.
DWORD GetTickCount();
UInt64 GetTickCount64();
// Lets the clock move on for up to Milliseconds while a loop of the main
// thread (an animation) paces its frames: waits on the backend for events.
// The headless backend does not wait: it runs its idle hook, where a test
// may advance the virtual clock. Other threads sleep on their queue.
void WaitForClock(DWORD Milliseconds);
// A counter of microseconds on the same clock.
BOOL QueryPerformanceCounter(Int64* Count);
BOOL QueryPerformanceFrequency(Int64* Frequency);

}  // namespace vx
