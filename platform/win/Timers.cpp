/*
 * Keeps the timers of all threads in one list, WinState().Timers, and works out from the clock
 * when each is due. SetTimer and KillTimer edit the list under WinState().Lock; the ...Locked
 * functions read or change it for a caller that already holds that lock, which is a plain mutex
 * and must not be taken twice. FindDueTimerLocked builds a WM_TIMER message on demand and, on
 * removal, moves the timer's due time forward. The tick and performance counters read the same
 * clock, so their values can be compared with timer times.
 */
#include "platform/win/Timers.h"

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/rtl/Clock.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"

namespace vx {

using namespace winstate;

namespace winstate {

UInt64 NowTicks() { return Clock().TickCount64(); }

namespace {

// A null Filter accepts every timer of the thread, and -1 accepts only those without a window. Any
// other value accepts timers of that window and its descendants.
bool TimerMatches(const TTimer& T, DWORD ThreadId, HWND Filter) {
  if (T.ThreadId != ThreadId) return false;
  if (!Filter) return true;
  if (Filter == reinterpret_cast<HWND>(-1)) return T.Wnd == nullptr;
  return T.Wnd == Filter || IsDescendantLocked(Filter, T.Wnd);
}

}  // namespace

bool FindDueTimerLocked(DWORD ThreadId, HWND Filter, bool Remove, MSG& Out) {
  TWinState& S = WinState();
  const UInt64 Now = NowTicks();
  TTimer* Best = nullptr;
  for (TTimer& T : S.Timers) {
    if (T.Due > Now || !TimerMatches(T, ThreadId, Filter)) continue;
    // Seq breaks ties, so of two timers due at the same tick the one set earlier wins.
    if (!Best || T.Due < Best->Due || (T.Due == Best->Due && T.Seq < Best->Seq)) Best = &T;
  }
  if (!Best) return false;
  Out = MSG{};
  Out.hwnd = Best->Wnd;
  Out.message = WM_TIMER;
  Out.wParam = Best->Id;
  Out.lParam = reinterpret_cast<LPARAM>(Best->Proc);
  Out.time = static_cast<DWORD>(Now);
  Out.pt = S.CursorPos;
  if (Remove) {
    // Skips the missed turns while keeping the beat. With Elapse 100, Due 1000 and Now 1350,
    // Missed is 3 and Due becomes 1400, so it always ends up later than Now. SetTimer's clamp
    // keeps Elapse above zero for this division.
    const UInt64 Missed = (Now - Best->Due) / Best->Elapse;
    Best->Due += (Missed + 1) * Best->Elapse;
  }
  return true;
}

bool AnyTimerDueLocked(DWORD ThreadId) {
  const UInt64 Now = NowTicks();
  for (const TTimer& T : WinState().Timers)
    if (T.ThreadId == ThreadId && T.Due <= Now) return true;
  return false;
}

// An overdue timer counts as 0 rather than letting the unsigned subtraction wrap; with no timer
// the result stays INFINITE_WAIT.
UInt32 NextTimerDelayLocked(DWORD ThreadId) {
  const UInt64 Now = NowTicks();
  UInt64 Best = INFINITE_WAIT;
  for (const TTimer& T : WinState().Timers)
    if (T.ThreadId == ThreadId) Best = std::min<UInt64>(Best, T.Due > Now ? T.Due - Now : 0);
  return static_cast<UInt32>(std::min<UInt64>(Best, INFINITE_WAIT));
}

void KillWindowTimersLocked(HWND Wnd) {
  auto& Ts = WinState().Timers;
  Ts.erase(std::remove_if(Ts.begin(), Ts.end(), [Wnd](const TTimer& T) { return T.Wnd == Wnd; }), Ts.end());
}

// Holds only while a timer with this window, id and procedure still belongs to the calling thread;
// a killed or changed timer no longer matches.
bool TimerProcValidLocked(HWND Wnd, UINT_PTR Id, TIMERPROC Proc) {
  for (const TTimer& T : WinState().Timers)
    if (T.Wnd == Wnd && T.Id == Id && T.Proc == Proc && T.ThreadId == CurrentThreadId()) return true;
  return false;
}

}  // namespace winstate

UINT_PTR SetTimer(HWND Wnd, UINT_PTR Id, UINT Elapse, TIMERPROC TimerFunc) {
  TLock L(WinState().Lock);
  TWinState& S = WinState();
  const DWORD Self = CurrentThreadId();
  CurrentQueueLocked();
  if (Wnd) {
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return 0;
    if (W->ThreadId != Self) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  Elapse = std::clamp(Elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  TTimer* Existing = nullptr;
  // Window timers are identified by window and id, thread timers by thread and id. The pointer is
  // good only until the vector changes, so it is used before any push_back.
  for (TTimer& T : S.Timers)
    if (T.Wnd == Wnd && T.Id == Id && (Wnd || T.ThreadId == Self)) Existing = &T;
  if (!Wnd && !Existing) {
    // A new thread timer: an id no other timer of the process uses.
    auto Used = [&S](UINT_PTR Candidate) {
      return std::any_of(S.Timers.begin(), S.Timers.end(),
                         [Candidate](const TTimer& T) { return !T.Wnd && T.Id == Candidate; });
    };
    // Hands out ids from 0x7FF1 to 0xFFFF, then starts again at 0x7FF1, skipping those still held
    // by thread timers of any thread.
    do {
      Id = ++S.NextThreadTimerId;
      if (S.NextThreadTimerId >= 0xFFFF) S.NextThreadTimerId = 0x7FF0;
    } while (Used(Id));
  }
  TTimer T;
  T.Wnd = Wnd;
  T.Id = Id;
  T.Elapse = Elapse;
  T.Proc = TimerFunc;
  T.Due = NowTicks() + Elapse;
  // Resetting a timer also takes a new number, so it falls behind others with the same due time.
  T.Seq = ++S.TimerSeq;
  T.ThreadId = Self;
  if (Existing)
    *Existing = T;
  else
    S.Timers.push_back(T);
  // Zero means failure, so a window timer stored under id 0 reports 1.
  return Id == 0 ? 1 : Id;
}

BOOL KillTimer(HWND Wnd, UINT_PTR Id) {
  TLock L(WinState().Lock);
  TWinState& S = WinState();
  if (Wnd && !CheckWndLocked(Wnd)) return FALSE;
  const DWORD Self = CurrentThreadId();
  for (auto It = S.Timers.begin(); It != S.Timers.end(); ++It) {
    if (It->Wnd == Wnd && It->Id == Id && (Wnd || It->ThreadId == Self)) {
      S.Timers.erase(It);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

DWORD GetTickCount() { return static_cast<DWORD>(Clock().TickCount64()); }

UInt64 GetTickCount64() { return Clock().TickCount64(); }

// Multiplies milliseconds by 1000 to fit the fixed frequency of 1000000, so the count moves in
// steps of 1000: tick 5 reads 5000.
BOOL QueryPerformanceCounter(Int64* Count) {
  if (!Count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *Count = static_cast<Int64>(Clock().TickCount64() * 1000);
  return TRUE;
}

BOOL QueryPerformanceFrequency(Int64* Frequency) {
  if (!Frequency) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *Frequency = 1000000;
  return TRUE;
}

}  // namespace vx

namespace vx {

void WaitForClock(DWORD Milliseconds) {
  if (winstate::IsMainThreadNow()) {
    Backend().WaitForEvents(Milliseconds);
    return;
  }
  MsgWaitForMultipleObjects(0, nullptr, FALSE, Milliseconds, 0);
}

}  // namespace vx
