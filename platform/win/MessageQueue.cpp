/*
 * Keeps a message queue for each thread and moves messages from senders, posters and input events
 * to window procedures. Shared state sits behind the one lock in WinState; functions ending in
 * Locked expect it to be held, and procedures and hooks are called with it released. Posting adds
 * to the target's queue and wakes it, while sending to another thread queues a shared record and
 * waits until the target has served it. PeekMessage serves sent messages first, then looks for
 * posted ones, input, quit, paint and timers, and GetMessage repeats that with waits in between.
 */
#include "platform/win/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/backend/Backend.h"
#include "platform/backend/KeyboardLayout.h"
#include "platform/rtl/Threads.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

// Counted per queue: with 10000 messages waiting, the next post fails with ERROR_NOT_ENOUGH_QUOTA.
constexpr std::size_t kMaxPosted = 10000;
// As a filter, this value takes just the messages that have no window.
const HWND kThreadOnly = reinterpret_cast<HWND>(-1);

// Marks a thread's queue dead when the thread ends, so that nobody waits
// for it any more.
struct TQueueGuard {
  DWORD Id;
  ~TQueueGuard() {
    TLock L(WinState().Lock);
    TWinState& S = WinState();
    auto It = S.Queues.find(Id);
    if (It == S.Queues.end()) return;
    // Holds the queue past the erase below, so that it is still valid while this function works on
    // it.
    std::shared_ptr<TThreadQueue> Q = It->second;
    Q->Alive = false;
    // Messages nobody will serve now are marked done; otherwise their senders would wait in
    // SendMessage for good. A sender sleeps on its own queue's Wake, so that is the one to notify.
    for (auto& M : Q->Sent) {
      M->Done = true;
      if (TThreadQueue* SQ = QueueOfLocked(M->SenderThread)) SQ->Wake.notify_all();
    }
    Q->Sent.clear();
    auto& Ts = S.Timers;
    Ts.erase(std::remove_if(Ts.begin(), Ts.end(), [this](const TTimer& T) { return T.ThreadId == Id; }), Ts.end());
    S.Queues.erase(It);
  }
};

// A window filter takes in the window's descendants too, not just the window itself.
bool MatchWindowLocked(HWND MsgWnd, HWND Filter) {
  if (!Filter) return true;
  if (Filter == kThreadOnly) return MsgWnd == nullptr;
  return MsgWnd == Filter || IsDescendantLocked(Filter, MsgWnd);
}

// (0, 0) takes everything; so does a minimum above the maximum.
bool MatchRange(UINT Msg, UINT Min, UINT Max) {
  if (Min > Max) return true;
  return Msg >= Min && Msg <= Max;
}

UINT InputKind(const TInputEvent& E) {
  switch (E.Raw.Kind) {
    case bekKeyDown:
    case bekKeyUp: return QS_KEY;
    case bekMouseMove: return QS_MOUSEMOVE;
    default: return QS_MOUSEBUTTON;
  }
}

// Works out what is in the queue at this moment, whereas ChangeBits records what arrived since it
// was last cleared. Paint and timer bits come from the window and timer state, as no message is
// stored for them.
UINT CurrentBitsLocked(TThreadQueue& Q) {
  UINT B = 0;
  if (!Q.Posted.empty() || Q.QuitPosted) B |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  for (const TInputEvent& E : Q.Input)
    if (!E.Eaten) B |= InputKind(E);
  if (!Q.Sent.empty()) B |= QS_SENDMESSAGE;
  if (AnyPaintPendingLocked(Q.ThreadId)) B |= QS_PAINT;
  if (AnyTimerDueLocked(Q.ThreadId)) B |= QS_TIMER;
  return B;
}

// Reads the procedure and the hook state under the lock, then calls with the lock released,
// because a window procedure may send, post or peek and those take the lock again. Hooks of the
// two call types run before and after the procedure; the second also gets the result.
LRESULT CallProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  WNDPROC Proc;
  bool Hooked;
  {
    TLock L(WinState().Lock);
    TWnd* W = FindWndLocked(Wnd);
    if (!W) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    Proc = W->WndProc;
    Hooked = !CurrentQueueLocked().Hooks.empty();
  }
  if (!Hooked) return CallWindowProc(Proc, Wnd, Msg, WParam, LParam);
  bool Handled = false;
  // The fields run in the reverse order of the procedure's arguments: lParam, wParam, message,
  // window.
  CWPSTRUCT Before{LParam, WParam, Msg, Wnd};
  CallHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&Before), Handled);
  const LRESULT R = CallWindowProc(Proc, Wnd, Msg, WParam, LParam);
  CWPRETSTRUCT After{R, LParam, WParam, Msg, Wnd};
  CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 0, reinterpret_cast<LPARAM>(&After), Handled);
  return R;
}

// Handles the messages other threads sent to this one.
void ServeSentLocked(TThreadQueue& Q, TLock& L) {
  while (!Q.Sent.empty()) {
    // Taken off the list before it runs, so a procedure that peeks for messages does not serve it
    // a second time. The shared pointer keeps the record alive even if the sender has timed out
    // and gone.
    std::shared_ptr<TSentMessage> S = Q.Sent.front();
    Q.Sent.pop_front();
    // Counts nested serving, which is what InSendMessage reports.
    ++Q.SendDepth;
    L.unlock();
    LRESULT R = 0;
    // An exception is held back until the sender has been released, then goes on in this thread.
    // Thrown straight through, it would leave the sender waiting and SendDepth too high.
    std::exception_ptr Error;
    try {
      R = CallProc(S->Msg.hwnd, S->Msg.message, S->Msg.wParam, S->Msg.lParam);
    } catch (...) {
      Error = std::current_exception();
    }
    L.lock();
    --Q.SendDepth;
    S->Result = R;
    S->Done = true;
    if (TThreadQueue* SQ = QueueOfLocked(S->SenderThread)) SQ->Wake.notify_all();
    if (Error) std::rethrow_exception(Error);
  }
}

// Waits for something new in the queue. The main thread waits on the
// backend, others on their queue. False when the wait ended with nothing.
bool WaitForWorkLocked(TThreadQueue& Q, TLock& L, UInt32 TimeoutMs) {
  // Anything that arrived since the bits were last cleared ends the wait before it starts, so a
  // wake between a peek and this call is not lost.
  if (Q.ChangeBits || !Q.Sent.empty()) return true;
  if (Q.IsMain) {
    L.unlock();
    // The lock is off while the backend blocks, so other threads can post; WakeQueueLocked then
    // ends the wait through WakeUp.
    const bool Got = Backend().WaitForEvents(TimeoutMs);
    L.lock();
    return Got || Q.ChangeBits != 0 || !Q.Sent.empty();
  }
  auto Ready = [&Q] { return Q.ChangeBits != 0 || !Q.Sent.empty(); };
  if (TimeoutMs == INFINITE_WAIT)
    Q.Wake.wait(L, Ready);
  else
    Q.Wake.wait_for(L, std::chrono::milliseconds(TimeoutMs), Ready);
  // A timeout also gives true here: GetMessage then peeks again, which is how a timer that came
  // due meanwhile is found.
  return true;
}

// Looks through the sources in a fixed order and returns the first match in Out. The lock is
// released for a while when sent messages are served or backend events are taken, so the queue may
// have changed by the time those steps return.
bool PeekLocked(TThreadQueue& Q, TLock& L, MSG& Out, HWND Filter, UINT Min, UINT Max, bool Remove, UINT Kinds) {
  ServeSentLocked(Q, L);
  if (Q.IsMain) {
    L.unlock();
    // A display backend's input arrives only while its events are taken.
    Backend().ProcessEvents();
    CheckSynchronize(0);
    L.lock();
    // More messages may have been sent while the lock was off.
    ServeSentLocked(Q, L);
  }
  CheckMouseHoverLocked(Q);
  // Out is copied before the erase, which ends the iterator. LastTime and LastPos change just when
  // the message is really removed, so a look with PM_NOREMOVE leaves GetMessageTime alone.
  auto TakePosted = [&](bool LeavesOnly) {
    for (auto It = Q.Posted.begin(); It != Q.Posted.end(); ++It) {
      if (!MatchWindowLocked(It->hwnd, Filter) || !MatchRange(It->message, Min, Max)) continue;
      if (LeavesOnly && It->message != WM_MOUSELEAVE && It->message != WM_NCMOUSELEAVE) continue;
      Out = *It;
      if (Remove) {
        Q.Posted.erase(It);
        Q.LastTime = Out.time;
        Q.LastPos = Out.pt;
      }
      return true;
    }
    return false;
  };
  if ((Kinds & QS_POSTMESSAGE) && TakePosted(false)) return true;
  if (Kinds & QS_INPUT) {
    // The mouse leave that cooking posts comes before the input. What window
    // procedures post while the input is cooked (a popup that closes when a
    // click takes the activation away) waits behind it, as the input was
    // already being taken: the click's handler still finds it queued.
    const std::size_t Before = Q.Posted.size();
    CookInputLocked(Q, L);
    if ((Kinds & QS_POSTMESSAGE) && Q.Posted.size() != Before && TakePosted(true)) return true;
    while (!Q.Input.empty() && Q.Input.front().Cooked && Q.Input.front().Eaten) Q.Input.pop_front();
    for (auto It = Q.Input.begin(); It != Q.Input.end(); ++It) {
      if (!It->Cooked || It->Eaten || It->Cooking) continue;
      if (!MatchWindowLocked(It->Msg.hwnd, Filter) || !MatchRange(It->Msg.message, Min, Max)) continue;
      Out = It->Msg;
      if (Remove) {
        // Copied because the erase destroys the event that ApplyInputStateLocked still needs.
        // Input that is merely looked at does not change the input state.
        const TInputEvent E = *It;
        Q.Input.erase(It);
        ApplyInputStateLocked(Q, E);
        Q.LastTime = Out.time;
        Q.LastPos = Out.pt;
      }
      return true;
    }
  }
  // Reached when no posted message or input was returned, so those are handled before the loop
  // ends. The window, range and kind filters do not hold WM_QUIT back.
  if (Q.QuitPosted) {
    Out = MSG{};
    Out.message = WM_QUIT;
    // Going through LONG_PTR keeps the sign: exit code -1 becomes a WPARAM with all bits set.
    Out.wParam = static_cast<WPARAM>(static_cast<LONG_PTR>(Q.QuitCode));
    Out.time = static_cast<DWORD>(NowTicks());
    Out.pt = WinState().CursorPos;
    if (Remove) {
      Q.QuitPosted = false;
      Q.LastTime = Out.time;
    }
    return true;
  }
  if ((Kinds & QS_PAINT) && MatchRange(WM_PAINT, Min, Max)) {
    if (HWND H = FindPaintWindowLocked(Q.ThreadId, Filter == kThreadOnly ? nullptr : Filter);
        H && Filter != kThreadOnly) {
      Out = MSG{};
      Out.hwnd = H;
      Out.message = WM_PAINT;
      Out.time = static_cast<DWORD>(NowTicks());
      Out.pt = WinState().CursorPos;
      if (Remove) {
        // Taking WM_PAINT does not touch the Update region. What is used up here is an internal
        // paint request on a window whose region is empty.
        if (TWnd* W = FindWndLocked(H); W && W->Update.IsEmpty()) W->InternalPaint = false;
        Q.LastTime = Out.time;
      }
      return true;
    }
  }
  // Timers come last, so a busy queue holds WM_TIMER back.
  if ((Kinds & QS_TIMER) && MatchRange(WM_TIMER, Min, Max)) {
    if (FindDueTimerLocked(Q.ThreadId, Filter, Remove, Out)) {
      if (Remove) Q.LastTime = Out.time;
      return true;
    }
  }
  return false;
}

// Runs after PeekMessage has released the lock. The hook gets the caller's own MSG and can change
// it before the caller sees it.
void CallGetMessageHooks(MSG* Msg, bool Remove) {
  bool Handled = false;
  {
    TLock L(WinState().Lock);
    if (CurrentQueueLocked().Hooks.empty()) return;
  }
  CallHooks(WH_GETMESSAGE, HC_ACTION, Remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(Msg), Handled);
}

// Validates a filter window: it must exist and belong to the calling thread.
bool CheckFilterLocked(HWND Filter) {
  // Neither value names a window, so there is nothing to check.
  if (!Filter || Filter == kThreadOnly) return true;
  TWnd* W = CheckWndLocked(Filter);
  if (!W) return false;
  if (W->ThreadId != CurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

// Gives out hook handles 0x100, 0x104, 0x108 and so on. They are unique over all threads, which
// lets UnhookWindowsHookEx search every queue by handle alone.
std::atomic<UINT_PTR> GNextHook{0x100};

}  // namespace

namespace winstate {

bool IsMainThreadNow() { return GetCurrentThreadID() == MainThreadID(); }

// Returns the calling thread's queue and makes it on first use, so any call that needs a queue can
// be a thread's first. The thread_local guard is set up along with it and removes the queue when
// the thread ends.
TThreadQueue& CurrentQueueLocked() {
  TWinState& S = WinState();
  const DWORD Id = CurrentThreadId();
  auto It = S.Queues.find(Id);
  if (It != S.Queues.end()) return *It->second;
  auto Q = std::make_shared<TThreadQueue>();
  Q->ThreadId = Id;
  Q->IsMain = IsMainThreadNow();
  S.Queues[Id] = Q;
  static thread_local std::unique_ptr<TQueueGuard> Guard;
  if (!Guard) Guard.reset(new TQueueGuard{Id});
  // A wake function that is already installed is left in place.
  if (Q->IsMain && !WakeMainThread()) {
    // Worker threads that queue a call for the main thread wake its loop,
    // which runs the call in its next PeekMessage.
    SetWakeMainThread([] {
      TLock L2(WinState().Lock);
      for (auto& E : WinState().Queues)
        if (E.second->IsMain) WakeQueueLocked(*E.second, QS_POSTMESSAGE);
    });
  }
  // The main thread becomes the foreground thread if there is none yet.
  if (!S.ForegroundThread && Q->IsMain) S.ForegroundThread = Id;
  return *Q;
}

// Does not create a queue: null means that the thread has not used one yet or has ended. The
// pointer is good just while the lock is held, since a thread's end erases its queue.
TThreadQueue* QueueOfLocked(DWORD ThreadId) {
  TWinState& S = WinState();
  auto It = S.Queues.find(ThreadId);
  return It == S.Queues.end() ? nullptr : It->second.get();
}

// The bits are set before the notify, so a woken thread finds its condition true. The main thread
// may be asleep in the backend instead of on Wake, so a call from another thread must wake the
// backend too.
void WakeQueueLocked(TThreadQueue& Q, UINT Bits) {
  Q.ChangeBits |= Bits;
  Q.Wake.notify_all();
  if (Q.IsMain && Q.ThreadId != CurrentThreadId()) Backend().WakeUp();
}

// Does not check kMaxPosted; PostMessage and PostThreadMessage do so before they call it.
void PostLocked(TThreadQueue& Q, const MSG& M) {
  Q.Posted.push_back(M);
  WakeQueueLocked(Q, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

// Calls just the newest hook of the type, and older ones run if that hook calls CallNextHookEx.
// Handled becomes true when a hook was found and is otherwise left as it was, so a result of 0 can
// be told from no hook.
LRESULT CallHooks(Integer HookType, Integer Code, WPARAM W, LPARAM L, bool& Handled) {
  HOOKPROC First = nullptr;
  {
    TLock G(WinState().Lock);
    for (auto& H : CurrentQueueLocked().Hooks)
      if (H.first == HookType) {
        First = H.second.second;
        break;
      }
  }
  if (!First) return 0;
  Handled = true;
  return First(Code, W, L);
}

}  // namespace winstate

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Wnd == HWND_BROADCAST) {
    // The list is copied so that the lock is free for the sends. Answers are dropped and a
    // broadcast returns 0.
    std::vector<HWND> All;
    {
      TLock L(WinState().Lock);
      All = TopLevelWindowsLocked();
    }
    for (HWND H : All) SendMessage(H, Msg, WParam, LParam);
    return 0;
  }
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  const DWORD Self = CurrentThreadId();
  TThreadQueue* Target = QueueOfLocked(W->ThreadId);
  // A window of this thread gets a direct call, as waiting on its own queue would never end. A
  // window with thread 0 is also served by the caller.
  if (W->ThreadId == Self || W->ThreadId == 0) {
    L.unlock();
    return CallProc(Wnd, Msg, WParam, LParam);
  }
  if (!Target || !Target->Alive) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto S = std::make_shared<TSentMessage>();
  S->Msg.hwnd = Wnd;
  S->Msg.message = Msg;
  S->Msg.wParam = WParam;
  S->Msg.lParam = LParam;
  S->SenderThread = Self;
  Target->Sent.push_back(S);
  WakeQueueLocked(*Target, QS_SENDMESSAGE);
  // This also creates the sender's queue if it had none. The lock has been held since the push, so
  // the queue exists before the target can look it up to report the answer.
  TThreadQueue& Me = CurrentQueueLocked();
  // While it waits, the sender serves what others send to it. Without this, two threads sending to
  // each other would both wait forever.
  while (!S->Done) {
    if (!Me.Sent.empty()) {
      ServeSentLocked(Me, L);
      continue;
    }
    Me.Wake.wait(L, [&] { return S->Done || !Me.Sent.empty(); });
  }
  return S->Result;
}

LRESULT SendMessageTimeout(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, UINT Flags, UINT Timeout,
                           DWORD_PTR* Result) {
  (void)Flags;
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  const DWORD Self = CurrentThreadId();
  // A direct call runs to its end; Timeout does not apply to it.
  if (W->ThreadId == Self || W->ThreadId == 0) {
    L.unlock();
    const LRESULT R = CallProc(Wnd, Msg, WParam, LParam);
    if (Result) *Result = static_cast<DWORD_PTR>(R);
    return TRUE;
  }
  TThreadQueue* Target = QueueOfLocked(W->ThreadId);
  if (!Target || !Target->Alive) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto S = std::make_shared<TSentMessage>();
  S->Msg.hwnd = Wnd;
  S->Msg.message = Msg;
  S->Msg.wParam = WParam;
  S->Msg.lParam = LParam;
  S->SenderThread = Self;
  Target->Sent.push_back(S);
  WakeQueueLocked(*Target, QS_SENDMESSAGE);
  TThreadQueue& Me = CurrentQueueLocked();
  // Fixed once, so serving other messages does not restart the time: with a Timeout of 500, a
  // message served for 200 ms leaves 300.
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Timeout);
  while (!S->Done) {
    if (!Me.Sent.empty()) {
      ServeSentLocked(Me, L);
      continue;
    }
    // The condition is tested once more at the deadline, so an answer that is there by then still
    // counts.
    if (!Me.Wake.wait_until(L, Deadline, [&] { return S->Done || !Me.Sent.empty(); })) {
      // The message stays queued; its answer will not be read.
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  if (Result) *Result = static_cast<DWORD_PTR>(S->Result);
  return TRUE;
}

// Within the thread this is a plain call that is finished on return. For another thread the
// message is queued and the caller goes on at once, so SenderThread is not filled in.
BOOL SendNotifyMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (W->ThreadId == CurrentThreadId() || W->ThreadId == 0) {
    L.unlock();
    CallProc(Wnd, Msg, WParam, LParam);
    return TRUE;
  }
  TThreadQueue* Target = QueueOfLocked(W->ThreadId);
  if (!Target || !Target->Alive) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto S = std::make_shared<TSentMessage>();
  S->Msg.hwnd = Wnd;
  S->Msg.message = Msg;
  S->Msg.wParam = WParam;
  S->Msg.lParam = LParam;
  Target->Sent.push_back(S);
  WakeQueueLocked(*Target, QS_SENDMESSAGE);
  return TRUE;
}

BOOL InSendMessage() {
  TLock L(WinState().Lock);
  // Counts messages that came from another thread through ServeSentLocked; a direct call within
  // the thread does not raise SendDepth.
  return CurrentQueueLocked().SendDepth > 0 ? TRUE : FALSE;
}

BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Passed on before the lock is taken, as PostThreadMessage takes it itself.
  if (!Wnd) return PostThreadMessage(GetCurrentThreadId(), Msg, WParam, LParam);
  TLock L(WinState().Lock);
  EnsureInitLocked();
  std::vector<HWND> Targets;
  if (Wnd == HWND_BROADCAST)
    Targets = TopLevelWindowsLocked();
  else if (!CheckWndLocked(Wnd))
    return FALSE;
  else
    Targets.push_back(Wnd);
  BOOL Ok = TRUE;
  for (HWND H : Targets) {
    TWnd* W = FindWndLocked(H);
    TThreadQueue* Q = W ? QueueOfLocked(W->ThreadId) : nullptr;
    if (!Q || !Q->Alive) {
      // A broadcast passes over windows without a live queue and still succeeds. A full queue
      // makes the result FALSE in either case, but the remaining windows still get the message.
      if (Wnd != HWND_BROADCAST) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        Ok = FALSE;
      }
      continue;
    }
    if (Q->Posted.size() >= kMaxPosted) {
      SetLastError(ERROR_NOT_ENOUGH_QUOTA);
      Ok = FALSE;
      continue;
    }
    MSG M;
    M.hwnd = H;
    M.message = Msg;
    M.wParam = WParam;
    M.lParam = LParam;
    M.time = static_cast<DWORD>(NowTicks());
    M.pt = WinState().CursorPos;
    PostLocked(*Q, M);
  }
  return Ok;
}

BOOL PostThreadMessage(DWORD ThreadId, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TLock L(WinState().Lock);
  // The calling thread gets a queue if it has none. Another thread must have made its own already,
  // or the post fails with ERROR_INVALID_THREAD_ID.
  if (ThreadId == CurrentThreadId()) CurrentQueueLocked();
  TThreadQueue* Q = QueueOfLocked(ThreadId);
  if (!Q || !Q->Alive) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  if (Q->Posted.size() >= kMaxPosted) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  MSG M;
  M.message = Msg;
  M.wParam = WParam;
  M.lParam = LParam;
  M.time = static_cast<DWORD>(NowTicks());
  M.pt = WinState().CursorPos;
  PostLocked(*Q, M);
  return TRUE;
}

void PostQuitMessage(Integer ExitCode) {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  // Quit is a flag, not a queued message: it needs no room under kMaxPosted, and a second call
  // before WM_QUIT is taken just replaces the exit code.
  Q.QuitPosted = true;
  Q.QuitCode = ExitCode;
  WakeQueueLocked(Q, QS_POSTMESSAGE);
}

BOOL PeekMessage(MSG* Msg, HWND Wnd, UINT MsgFilterMin, UINT MsgFilterMax, UINT RemoveMsg) {
  if (!Msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool Found;
  const bool Remove = (RemoveMsg & PM_REMOVE) != 0;
  {
    TLock L(WinState().Lock);
    EnsureInitLocked();
    if (!CheckFilterLocked(Wnd)) return FALSE;
    // Both limits at 0 mean no filter, so the range is opened to every message number.
    if (MsgFilterMin == 0 && MsgFilterMax == 0) MsgFilterMax = 0xFFFFFFFF;
    // The high word picks the kinds to look for, and 0 there means all. With PM_REMOVE | (QS_PAINT
    // << 16), posted messages and input stay queued, while sent messages are still served and
    // WM_QUIT can still come.
    UINT Kinds = RemoveMsg >> 16;
    if (!Kinds) Kinds = QS_ALLINPUT;
    TThreadQueue& Q = CurrentQueueLocked();
    MSG Out;
    Found = PeekLocked(Q, L, Out, Wnd, MsgFilterMin, MsgFilterMax, Remove, Kinds);
    // What a filter left behind no longer counts as new. MsgWaitForMultipleObjectsEx then sees it
    // just with MWMO_INPUTAVAILABLE, or once new bits of that kind arrive.
    CurrentQueueLocked().ChangeBits = 0;
    if (Found) *Msg = Out;
  }
  if (Found) CallGetMessageHooks(Msg, Remove);
  return Found ? TRUE : FALSE;
}

// Has three answers: TRUE for a message, FALSE for WM_QUIT and -1 for an error. As -1 is not zero,
// a loop that tests for nonzero alone takes an error for a message.
BOOL GetMessage(MSG* Msg, HWND Wnd, UINT MsgFilterMin, UINT MsgFilterMax) {
  if (!Msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  {
    // Checked up front because PeekMessage returns FALSE for a bad filter as well as for an empty
    // queue, and the loop below could not tell them apart.
    TLock L(WinState().Lock);
    EnsureInitLocked();
    if (!CheckFilterLocked(Wnd)) return -1;
  }
  for (;;) {
    if (PeekMessage(Msg, Wnd, MsgFilterMin, MsgFilterMax, PM_REMOVE)) return Msg->message == WM_QUIT ? FALSE : TRUE;
    TLock L(WinState().Lock);
    TThreadQueue& Q = CurrentQueueLocked();
    if (!WaitForWorkLocked(Q, L, NextTimerDelayLocked(Q.ThreadId)) && Q.IsMain) {
      // The headless backend has nothing to wait for: see MessageQueue.h.
      *Msg = MSG{};
      SetLastError(ERROR_TIMEOUT);
      return -1;
    }
    // The filter window may have been destroyed during the wait; without this check the loop would
    // wait on for a window that is gone.
    if (Wnd && !CheckFilterLocked(Wnd)) return -1;
  }
}

BOOL TranslateMessage(const MSG* Msg) {
  if (!Msg) return FALSE;
  const UINT M = Msg->message;
  if (M != WM_KEYDOWN && M != WM_KEYUP && M != WM_SYSKEYDOWN && M != WM_SYSKEYUP) return FALSE;
  // Key releases count as translated but post no character.
  if (M == WM_KEYUP || M == WM_SYSKEYUP) return TRUE;
  const Word Key = static_cast<Word>(Msg->wParam);
  Char Ch = 0;
  {
    TLock L(WinState().Lock);
    const BYTE* KS = CurrentQueueLocked().KeyState;
    // In a key state byte, 0x80 means the key is down and the lowest bit that a lock key is
    // switched on.
    const bool Shift = KS[VK_SHIFT] & 0x80, Ctrl = KS[VK_CONTROL] & 0x80, Alt = KS[VK_MENU] & 0x80;
    const bool Caps = KS[VK_CAPITAL] & 1, Num = KS[VK_NUMLOCK] & 1;
    if (Key == VK_PACKET) {
      Ch = Msg->lPrivate;
    } else if (Ctrl && !Alt) {
      // Ctrl with a letter gives its place in the alphabet: Ctrl+C is 67 - 65 + 1 = 3. Ctrl
      // together with Alt reaches neither branch, so no character is posted.
      if (Key >= 'A' && Key <= 'Z') Ch = Key - 'A' + 1;
      else if (Key == VK_OEM_4) Ch = 0x1B;
      else if (Key == VK_OEM_5) Ch = 0x1C;
      else if (Key == VK_OEM_6) Ch = 0x1D;
      else if (Key == '6' && Shift) Ch = 0x1E;
      else if (Key == VK_OEM_MINUS && Shift) Ch = 0x1F;
      else if (Key == VK_BACK) Ch = 0x7F;
      else if (Key == VK_RETURN) Ch = 0x0A;
      else if (Key == VK_SPACE) Ch = ' ';
      else if (Key == VK_ESCAPE) Ch = 0x1B;
    } else if (!Ctrl) {
      Ch = UsLayoutKeyToChar(Key, Shift, Caps, Num);
    }
  }
  if (Ch == 0) return TRUE;
  // The character message is posted, and PeekLocked takes posted messages before input, so it
  // arrives ahead of the next key press.
  const UINT CharMsg = M == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  if (Msg->hwnd)
    PostMessage(Msg->hwnd, CharMsg, Ch, Msg->lParam);
  else
    PostThreadMessage(GetCurrentThreadId(), CharMsg, Ch, Msg->lParam);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* Msg) {
  if (!Msg) return 0;
  // With a timer procedure in lParam, that procedure is called in place of the window's own.
  if (Msg->message == WM_TIMER && Msg->lParam) {
    auto Proc = reinterpret_cast<TIMERPROC>(Msg->lParam);
    bool Valid;
    {
      TLock L(WinState().Lock);
      // A timer procedure is called only for a timer that still exists.
      Valid = TimerProcValidLocked(Msg->hwnd, Msg->wParam, Proc);
    }
    if (Valid) Proc(Msg->hwnd, WM_TIMER, Msg->wParam, static_cast<DWORD>(NowTicks()));
    return 0;
  }
  if (!Msg->hwnd) return 0;
  WNDPROC Proc;
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Msg->hwnd);
    if (!W) return 0;
    // A window is served by its own thread alone, so a message for another thread's window is
    // refused.
    if (W->ThreadId != CurrentThreadId()) {
      SetLastError(ERROR_MESSAGE_SYNC_ONLY);
      return 0;
    }
    Proc = W->WndProc;
  }
  // Calls the procedure directly and not through CallProc, so the WH_CALLWNDPROC hooks see sent
  // messages but not dispatched ones.
  return CallWindowProc(Proc, Msg->hwnd, Msg->message, Msg->wParam, Msg->lParam);
}

BOOL WaitMessage() {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  if (Q.ChangeBits) return TRUE;
  // The wait is limited by the next timer, so this can return with no message stored in the queue.
  WaitForWorkLocked(Q, L, NextTimerDelayLocked(Q.ThreadId));
  return TRUE;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD Count, const HANDLE* Handles, DWORD Milliseconds, DWORD WakeMask,
                                  DWORD Flags) {
  (void)Handles;
  // Waiting on handles is not supported: any Count but 0 fails.
  if (Count != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  auto Has = [&] {
    const UINT Cur = CurrentBitsLocked(Q);
    // By default a kind must be both present and new. A key that was looked at with PM_NOREMOVE is
    // still present but no longer new, so it ends the wait just with MWMO_INPUTAVAILABLE.
    return (Flags & MWMO_INPUTAVAILABLE) ? (Cur & WakeMask) != 0 : (Q.ChangeBits & Cur & WakeMask) != 0;
  };
  if (Has()) return WAIT_OBJECT_0;
  if (Milliseconds == 0) return WAIT_TIMEOUT;
  if (Q.IsMain) {
    // One wait, no longer than until the next timer: with Milliseconds at 1000 and a timer due in
    // 50, it lasts at most 50.
    WaitForWorkLocked(Q, L, std::min<UInt32>(Milliseconds, NextTimerDelayLocked(Q.ThreadId)));
    return Has() ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  }
  if (Milliseconds == INFINITE_TIMEOUT)
    Q.Wake.wait(L, Has);
  else if (!Q.Wake.wait_for(L, std::chrono::milliseconds(Milliseconds), Has))
    return WAIT_TIMEOUT;
  return WAIT_OBJECT_0;
}

DWORD MsgWaitForMultipleObjects(DWORD Count, const HANDLE* Handles, BOOL WaitAll, DWORD Milliseconds,
                                DWORD WakeMask) {
  return MsgWaitForMultipleObjectsEx(Count, Handles, Milliseconds, WakeMask, WaitAll ? MWMO_WAITALL : 0);
}

DWORD GetQueueStatus(UINT Flags) {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  // The low word of the answer holds what is new, the high word what is present. For a fresh key
  // press asked for with QS_KEY (1) that is 0x00010001, and 0x00010000 on a second call, since
  // asking clears those change bits.
  const UINT Cur = CurrentBitsLocked(Q) & Flags;
  // Paint and timers are made up on demand: present counts as new.
  const UINT New = (Q.ChangeBits | (Cur & (QS_PAINT | QS_TIMER))) & Cur;
  Q.ChangeBits &= ~Flags;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(New), static_cast<WORD>(Cur)));
}

BOOL GetInputState() {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  // Mouse moves do not count, nor do events already eaten.
  for (const TInputEvent& E : Q.Input)
    if (!E.Eaten && (InputKind(E) & (QS_KEY | QS_MOUSEBUTTON))) return TRUE;
  return FALSE;
}

LONG GetMessageTime() {
  TLock L(WinState().Lock);
  return static_cast<LONG>(CurrentQueueLocked().LastTime);
}

DWORD GetMessagePos() {
  TLock L(WinState().Lock);
  const TPoint P = CurrentQueueLocked().LastPos;
  // Packs x into the low word and y into the high word, 16 bits each. An x of -5 is stored as
  // 0xFFFB, so readers must sign-extend it. WM_QUIT, WM_PAINT and WM_TIMER update LastTime but not
  // this position.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(P.X), static_cast<WORD>(P.Y)));
}

HHOOK SetWindowsHookEx(Integer HookType, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId) {
  (void)Module;
  if (!Proc) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  switch (HookType) {
    case WH_MSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CBT:
    case WH_MOUSE:
    case WH_CALLWNDPROCRET:
      break;
    default:
      SetLastError(ERROR_INVALID_HOOK_FILTER);
      return nullptr;
  }
  // Hooks work for the calling thread alone, and a ThreadId of 0 is taken to mean that thread too.
  if (ThreadId != 0 && ThreadId != CurrentThreadId()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  TLock L(WinState().Lock);
  const HHOOK H = reinterpret_cast<HHOOK>(GNextHook.fetch_add(4));
  auto& Hooks = CurrentQueueLocked().Hooks;
  // Put in front, so the newest hook is found first by CallHooks and older ones follow it in the
  // list.
  Hooks.insert(Hooks.begin(), {HookType, {H, Proc}});
  return H;
}

BOOL UnhookWindowsHookEx(HHOOK Hook) {
  TLock L(WinState().Lock);
  // Goes through the queues of all threads, so a hook can be removed from a thread other than the
  // one that set it.
  for (auto& E : WinState().Queues) {
    auto& Hooks = E.second->Hooks;
    for (auto It = Hooks.begin(); It != Hooks.end(); ++It)
      if (It->second.first == Hook) {
        Hooks.erase(It);
        return TRUE;
      }
  }
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK Hook, Integer Code, WPARAM WParam, LPARAM LParam) {
  HOOKPROC Next = nullptr;
  {
    TLock L(WinState().Lock);
    auto& Hooks = CurrentQueueLocked().Hooks;
    Integer Type = 0;
    bool Seen = false;
    // Finds the current hook, then the next one of the same type after it. In a list of keyboard
    // A, mouse B, keyboard C, a call from A reaches C. If Hook is not in the list, nothing is
    // called and the answer is 0.
    for (auto& H : Hooks) {
      if (!Seen) {
        if (H.second.first == Hook) {
          Seen = true;
          Type = H.first;
        }
        continue;
      }
      if (H.first == Type) {
        Next = H.second.second;
        break;
      }
    }
  }
  return Next ? Next(Code, WParam, LParam) : 0;
}

BOOL CallMsgFilter(MSG* Msg, Integer Code) {
  if (!Msg) return FALSE;
  bool Handled = false;
  // Without a WH_MSGFILTER hook CallHooks gives 0, so the answer is FALSE and the caller handles
  // the message itself.
  return CallHooks(WH_MSGFILTER, Code, 0, reinterpret_cast<LPARAM>(Msg), Handled) != 0 ? TRUE : FALSE;
}

}  // namespace vx
