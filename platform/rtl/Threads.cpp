/*
 * Worker threads, the queue of calls they hand to the main thread, and the locks and events are
 * implemented here on the standard library's primitives. Start runs ThreadProc on a new thread,
 * which calls Execute, then DoTerminate, and last marks the shared state as ended. Synchronize and
 * Queue append entries to one process-wide queue that CheckSynchronize empties on the main thread;
 * a synchronised caller sleeps until its entry is marked done. Thread ends and queue changes are
 * announced through the same lock and condition, which lets WaitFor watch for both. Events and
 * recursive locks stand apart, each with a mutex and condition of its own.
 */
#include "platform/rtl/Threads.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TThread)
VX_IMPLEMENT_CLASS(TSynchroObject)
VX_IMPLEMENT_CLASS(TEvent)
VX_IMPLEMENT_CLASS(TSimpleEvent)
VX_IMPLEMENT_CLASS(TCriticalSection)
VX_IMPLEMENT_CLASS(TMutex)

namespace {

String ErrorText(int Err) {
  char buf[256];
  // The GNU strerror_r may return a pointer to a constant text and leave buf untouched, so the
  // returned pointer is used, not buf.
  return String(strerror_r(Err, buf, sizeof buf));
}

std::atomic<TThreadID>& MainThreadIDStore() {
  // The first thread to ask is the main thread; the object below makes that
  // the thread that loads the library.
  static std::atomic<TThreadID> Id{static_cast<TThreadID>(::pthread_self())};
  return Id;
}

// Constructing this object during static initialisation forces the id to be recorded then, before
// a worker could be the first to ask.
const struct TMainThreadRecorder {
  TMainThreadRecorder() { MainThreadIDStore(); }
} MainThreadRecorder;

bool IsMainThread() { return GetCurrentThreadID() == MainThreadIDStore().load(); }

// One call handed to the main thread.
struct TSyncEntry {
  // Only a tag for RemoveQueuedEvents; entries where it is null are never dropped.
  TThread* Thread = nullptr;
  TThreadMethod Method;
  bool Synchronous = false;
  bool Done = false;
  // Written before Done is set under the lock, so the waiting thread may read it once it has seen
  // Done.
  std::exception_ptr Error;
};

// Process-wide thread state, never destroyed: worker threads may still be
// about when static destruction runs. One lock and one condition serve the
// call queue and the ends of threads, so a waiter never misses either.
struct TThreadGlobals {
  std::mutex Lock;
  std::condition_variable Changed;
  std::deque<std::shared_ptr<TSyncEntry>> Queue;
  std::mutex WakeLock;
  TWakeMainThreadProc Wake;
};

TThreadGlobals& Globals() {
  static TThreadGlobals* G = new TThreadGlobals;
  return *G;
}

void CallWakeMainThread() {
  TThreadGlobals& g = Globals();
  TWakeMainThreadProc wake;
  {
    std::lock_guard<std::mutex> l(g.WakeLock);
    // The procedure is copied and then called without the lock, so it may itself call
    // SetWakeMainThread without blocking on WakeLock.
    wake = g.Wake;
  }
  if (wake) wake();
}

thread_local TThread* CurrentTThread = nullptr;

}  // namespace

TThreadID GetCurrentThreadID() { return static_cast<TThreadID>(::pthread_self()); }
TThreadID MainThreadID() { return MainThreadIDStore().load(); }
void SetMainThreadID(TThreadID Value) { MainThreadIDStore().store(Value); }

const TWakeMainThreadProc& WakeMainThread() {
  // Read by the main thread that installs it; workers call CallWakeMainThread.
  return Globals().Wake;
}

void SetWakeMainThread(TWakeMainThreadProc Value) {
  TThreadGlobals& g = Globals();
  std::lock_guard<std::mutex> l(g.WakeLock);
  g.Wake = std::move(Value);
}

bool CheckSynchronize(Cardinal Timeout) {
  if (!IsMainThread()) throw EThread(SCheckSynchronizeError, {GetCurrentThreadID()});
  TThreadGlobals& g = Globals();
  std::deque<std::shared_ptr<TSyncEntry>> work;
  {
    std::unique_lock<std::mutex> l(g.Lock);
    auto pending = [&] { return !g.Queue.empty(); };
    if (Timeout == INFINITE)
      g.Changed.wait(l, pending);
    else if (Timeout > 0)
      g.Changed.wait_for(l, std::chrono::milliseconds(Timeout), pending);
    // With Timeout 0 nothing waits above. After a timed wait the queue itself tells whether a call
    // arrived, so the wait's own result is not needed.
    if (g.Queue.empty()) return false;
    // The whole batch is taken and the lock released, so the calls can queue further ones; those
    // wait for the next CheckSynchronize.
    work.swap(g.Queue);
  }
  while (!work.empty()) {
    std::shared_ptr<TSyncEntry> e = std::move(work.front());
    work.pop_front();
    if (e->Synchronous) {
      try {
        e->Method();
      } catch (...) {
        e->Error = std::current_exception();
      }
      std::lock_guard<std::mutex> l(g.Lock);
      // Done changes under the lock that the waiter holds while testing it, so the notification
      // cannot fall between its test and its sleep. All are woken because threads waiting for
      // different things share the condition.
      e->Done = true;
      g.Changed.notify_all();
    } else {
      try {
        e->Method();
      } catch (...) {
        // The calls after it run next time, still before anything newer.
        std::lock_guard<std::mutex> l(g.Lock);
        // With A, B and C taken and B raising, A has run, B is gone, and C goes back ahead of a D
        // queued meanwhile.
        g.Queue.insert(g.Queue.begin(), work.begin(), work.end());
        throw;
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// TThread

struct TThread::TState {
  // Guarded by Globals().Lock.
  std::thread Thread;
  bool Started = false;
  bool Ended = false;  // ThreadProc is done with the object
  TThreadID ID = 0;
  // Finished and Terminated are atomic because their accessors read them without taking the lock.
  std::atomic<bool> Finished{false};
  std::atomic<bool> Terminated{false};
};

// Stands for a thread that TThread did not make (the main thread, say).
class TExternalThread : public TThread {
  VX_CLASS(TExternalThread, TThread)
 public:
  TExternalThread() : TThread(false, true) {}

 protected:
  void Execute() override {}
};

VX_IMPLEMENT_CLASS(TExternalThread)

TThread::TThread(bool CreateSuspended) : FState(std::make_shared<TState>()), FCreateSuspended(CreateSuspended) {}

TThread::TThread(bool CreateSuspended, bool External)
    : FState(std::make_shared<TState>()), FCreateSuspended(CreateSuspended), FExternalThread(External) {
  // An external thread counts as started from the beginning, and its id is that of the
  // constructing thread, so the object has to be made on the thread it stands for.
  if (External) {
    FState->Started = true;
    FState->ID = GetCurrentThreadID();
  }
}

void* TThread::operator new(std::size_t Size) { return ::operator new(Size); }

void TThread::operator delete(void* P) { ::operator delete(P); }

// A destroying delete runs before any destructor, so the derived object is still complete while
// its Execute winds down.
void TThread::operator delete(TThread* P, std::destroying_delete_t) {
  P->StopBeforeDestruction();
  // The cast finds the start of the most derived object, the address the allocation returned. It
  // needs the live object's type information and so comes before the destructor.
  void* mem = dynamic_cast<void*>(P);
  P->~TThread();
  ::operator delete(mem);
}

// Runs twice when an object is deleted, from operator delete and again from ~TThread. The second
// run finds the thread ended and joined, or already detached, and has nothing left to wait for.
void TThread::StopBeforeDestruction() {
  if (FExternalThread) return;
  TThreadGlobals& g = Globals();
  bool running;
  {
    std::lock_guard<std::mutex> l(g.Lock);
    if (!FState->Started) return;
    if (FState->ID == GetCurrentThreadID()) {
      // The thread frees itself (FreeOnTerminate): nobody joins it.
      if (FState->Thread.joinable()) FState->Thread.detach();
      return;
    }
    running = !FState->Ended;
    if (running) FState->Terminated = true;
  }
  // Called without the lock, since an override may use methods that take it, such as ThreadID.
  if (running) TerminatedSet();
  // WaitFor serves the main thread's queue. An error of a queued call cannot
  // leave a destructor: it waits at the head of the queue for the next
  // CheckSynchronize instead.
  std::vector<std::exception_ptr> errors;
  // Each exception out of WaitFor comes from one queued call that has been used up, so waiting
  // again makes progress until the thread has ended.
  for (;;) {
    try {
      WaitFor();
      break;
    } catch (...) {
      errors.push_back(std::current_exception());
    }
  }
  if (errors.empty()) return;
  std::lock_guard<std::mutex> l(g.Lock);
  // Pushing to the front in reverse keeps the order: for errors 1 and 2, 2 goes in first and 1
  // lands before it.
  for (auto it = errors.rbegin(); it != errors.rend(); ++it) {
    auto entry = std::make_shared<TSyncEntry>();
    // The entry has no Thread, so the RemoveQueuedEvents call in the destructor leaves it in the
    // queue. It is not synchronous either, so CheckSynchronize lets its exception through to the
    // caller.
    entry->Method = [e = *it] { std::rethrow_exception(e); };
    g.Queue.push_front(std::move(entry));
  }
}

TThread::~TThread() {
  // Deleting went through StopBeforeDestruction already; a thread object
  // that was not deleted (one on the stack) gets here while its thread may
  // still run, and it must not outlive the object.
  StopBeforeDestruction();
  RemoveQueuedEvents(this);
}

void TThread::AfterConstruction() {
  if (FExternalThread || FCreateSuspended) return;
  {
    // The lock is given up before Start, which takes the same non-recursive mutex.
    std::lock_guard<std::mutex> l(Globals().Lock);
    if (FState->Started) return;
  }
  Start();
}

void TThread::Start() {
  if (FExternalThread) throw EThread(SThreadStartError);
  TThreadGlobals& g = Globals();
  std::lock_guard<std::mutex> l(g.Lock);
  if (FState->Started) throw EThread(SThreadStartError);
  try {
    // ThreadProc takes the lock first, so it sees Thread and ID set.
    FState->Thread = std::thread(&TThread::ThreadProc, this);
  } catch (const std::system_error& e) {
    throw EThread(SThreadCreateError, {String(e.what())});
  }
  // On this platform the native handle is the pthread_t, the same value GetCurrentThreadID returns
  // inside the new thread, so the two can be compared.
  FState->ID = static_cast<TThreadID>(FState->Thread.native_handle());
  FState->Started = true;
}

void TThread::ThreadProc(TThread* Self) {
  // This share keeps the state alive after Self is deleted, so Ended can still be set at the
  // bottom.
  std::shared_ptr<TState> state = Self->FState;
  TThreadGlobals& g = Globals();
  {
    // Start holds the lock until Thread and ID are stored; taking it once here waits for that.
    std::lock_guard<std::mutex> l(g.Lock);
  }
  CurrentTThread = Self;
  try {
    Self->Execute();
  } catch (...) {
    Self->FFatalException = std::current_exception();
  }
  // Read before OnTerminate runs, so a handler that changes FreeOnTerminate has no effect on this
  // run.
  const bool freeThread = Self->FFreeOnTerminate;
  state->Finished = true;
  try {
    Self->DoTerminate();
  } catch (...) {
    // An exception from Execute takes precedence; one from OnTerminate is kept only when there was
    // none.
    if (!Self->FFatalException) Self->FFatalException = std::current_exception();
  }
  if (freeThread) delete Self;
  CurrentTThread = nullptr;
  std::lock_guard<std::mutex> l(g.Lock);
  // Set last, because a waiter that sees it may destroy the object. From here on only the shared
  // state is touched.
  state->Ended = true;
  g.Changed.notify_all();
}

void TThread::DoTerminate() {
  // Synchronize returns only after the handler has run, and Ended is set later still, so WaitFor
  // cannot return before OnTerminate is through.
  if (FOnTerminate) Synchronize([this] { FOnTerminate(this); });
}

void TThread::Terminate() {
  if (FExternalThread) throw EThread(SThreadExternalTerminate);
  FState->Terminated = true;
  TerminatedSet();
}

Integer TThread::WaitFor() {
  if (FExternalThread) throw EThread(SThreadExternalWait);
  TThreadGlobals& g = Globals();
  std::unique_lock<std::mutex> l(g.Lock);
  if (!FState->Started) throw EThread(SThreadNotStarted);
  // A thread waiting for itself would never see Ended, so it gets the deadlock error at once.
  if (FState->ID == GetCurrentThreadID())
    throw EThread(SThreadError, {ErrorText(EDEADLK), EDEADLK});
  const bool main = IsMainThread();
  while (!FState->Ended) {
    if (main && !g.Queue.empty()) {
      // CheckSynchronize takes the lock itself and runs foreign code, so it must be free here. The
      // loop then looks at Ended afresh.
      l.unlock();
      CheckSynchronize(0);
      l.lock();
      continue;
    }
    g.Changed.wait(l);
  }
  // Moved out under the lock so that, of several waiters, one joins; the others find an empty
  // std::thread and skip the join.
  std::thread t = std::move(FState->Thread);
  l.unlock();
  if (t.joinable()) t.join();
  return FReturnValue;
}

bool TThread::Finished() const { return FState->Finished; }

bool TThread::Suspended() const {
  std::lock_guard<std::mutex> l(Globals().Lock);
  return !FState->Started;
}

bool TThread::Started() const {
  std::lock_guard<std::mutex> l(Globals().Lock);
  return FState->Started;
}

TThreadID TThread::ThreadID() const {
  std::lock_guard<std::mutex> l(Globals().Lock);
  return FState->ID;
}

bool TThread::Terminated() const { return FState->Terminated; }

const Exception* TThread::FatalException() const {
  if (!FFatalException) return nullptr;
  try {
    std::rethrow_exception(FFatalException);
  } catch (const Exception& e) {
    // The exception object lives in FFatalException.
    return &e;
  } catch (...) {
  }
  return nullptr;
}

void TThread::Synchronize(TThread* AThread, TThreadMethod Method) {
  if (!Method) throw EArgumentNilException(SParamIsNil, {"Method"});
  if (IsMainThread()) {
    Method();
    return;
  }
  auto entry = std::make_shared<TSyncEntry>();
  entry->Thread = AThread;
  entry->Method = std::move(Method);
  entry->Synchronous = true;
  TThreadGlobals& g = Globals();
  {
    std::lock_guard<std::mutex> l(g.Lock);
    g.Queue.push_back(entry);
    g.Changed.notify_all();
  }
  CallWakeMainThread();
  {
    std::unique_lock<std::mutex> l(g.Lock);
    // The condition also wakes for other entries and for ending threads, so the test is on this
    // entry's own Done. If the main thread has already finished the call, there is no wait.
    g.Changed.wait(l, [&] { return entry->Done; });
  }
  if (entry->Error) std::rethrow_exception(entry->Error);
}

void TThread::Queue(TThread* AThread, TThreadMethod Method) {
  if (!Method) throw EArgumentNilException(SParamIsNil, {"Method"});
  if (IsMainThread()) {
    Method();
    return;
  }
  auto entry = std::make_shared<TSyncEntry>();
  entry->Thread = AThread;
  entry->Method = std::move(Method);
  TThreadGlobals& g = Globals();
  {
    std::lock_guard<std::mutex> l(g.Lock);
    g.Queue.push_back(std::move(entry));
    g.Changed.notify_all();
  }
  CallWakeMainThread();
}

void TThread::RemoveQueuedEvents(TThread* AThread) {
  TThreadGlobals& g = Globals();
  std::lock_guard<std::mutex> l(g.Lock);
  // Synchronised calls stay: their threads wait for them.
  std::erase_if(g.Queue, [&](const std::shared_ptr<TSyncEntry>& e) {
    // Passing null drops nothing, although entries may be queued with a null Thread.
    return !e->Synchronous && e->Thread == AThread && AThread;
  });
}

TThread* TThread::CurrentThread() {
  if (CurrentTThread) return CurrentTThread;
  // One object per foreign thread, made on first request and freed when that thread exits. The
  // destructor does not wait for it, as StopBeforeDestruction returns early for external threads.
  thread_local std::unique_ptr<TExternalThread> External;
  if (!External) External.reset(new TExternalThread);
  return External.get();
}

bool TThread::CheckTerminated() {
  TThread* t = CurrentThread();
  if (t->FExternalThread) throw EThread(SThreadExternalCheckTerminated);
  return t->Terminated();
}

void TThread::Sleep(Cardinal Timeout) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Timeout));
}

void TThread::Yield() { std::this_thread::yield(); }

Integer TThread::ProcessorCount() {
  unsigned n = std::thread::hardware_concurrency();
  // The standard library returns 0 when the count is unknown; callers then get 1.
  return n ? static_cast<Integer>(n) : 1;
}

// ---------------------------------------------------------------------------
// Synchronisation objects

TWaitResult TSynchroObject::WaitFor(Cardinal) { return wrError; }

struct TEvent::TImpl {
  std::mutex Lock;
  std::condition_variable Cond;
  bool Signaled = false;
};

TEvent::TEvent(bool ManualReset, bool InitialState)
    : FImpl(std::make_unique<TImpl>()), FManualReset(ManualReset) {
  FImpl->Signaled = InitialState;
}

TEvent::~TEvent() = default;

void TEvent::SetEvent() {
  std::lock_guard<std::mutex> l(FImpl->Lock);
  // The signal is a flag and not a count: two calls before anyone waits on an auto-reset event let
  // one waiter through, not two.
  FImpl->Signaled = true;
  if (FManualReset)
    FImpl->Cond.notify_all();
  else
    FImpl->Cond.notify_one();
}

void TEvent::ResetEvent() {
  std::lock_guard<std::mutex> l(FImpl->Lock);
  FImpl->Signaled = false;
}

TWaitResult TEvent::WaitFor(Cardinal Timeout) {
  std::unique_lock<std::mutex> l(FImpl->Lock);
  auto signaled = [&] { return FImpl->Signaled; };
  if (Timeout == INFINITE)
    FImpl->Cond.wait(l, signaled);
  else if (!FImpl->Cond.wait_for(l, std::chrono::milliseconds(Timeout), signaled))
    return wrTimeout;
  // The reset happens under the lock that the wait returned with, so no second waiter can see the
  // same signal. A Timeout of 0 makes this method a poll that still consumes the signal.
  if (!FManualReset) FImpl->Signaled = false;
  return wrSignaled;
}

namespace {

// A recursive lock that knows its owner, so that a release by another
// thread is refused instead of corrupting it.
class TRecursiveLock {
 public:
  bool Acquire(Cardinal Timeout) {
    const TThreadID self = GetCurrentThreadID();
    std::unique_lock<std::mutex> l(FLock);
    // The owner only raises the count and never waits, so entering twice gives a count of 2 and
    // needs two releases.
    if (FCount > 0 && FOwner == self) {
      ++FCount;
      return true;
    }
    auto free = [&] { return FCount == 0; };
    if (Timeout == INFINITE)
      FCond.wait(l, free);
    else if (!FCond.wait_for(l, std::chrono::milliseconds(Timeout), free))
      return false;
    FOwner = self;
    FCount = 1;
    return true;
  }
  void Release() {
    std::lock_guard<std::mutex> l(FLock);
    if (FCount == 0 || FOwner != GetCurrentThreadID())
      throw EOSError(SOSError, {EPERM, ErrorText(EPERM)});
    // A first release after two entries takes the count from 2 to 1 and wakes nobody. At 0 a
    // single waiter is woken, as only one can take the lock.
    if (--FCount == 0) FCond.notify_one();
  }

 private:
  std::mutex FLock;
  std::condition_variable FCond;
  TThreadID FOwner = 0;
  Integer FCount = 0;
};

}  // namespace

struct TCriticalSection::TImpl {
  TRecursiveLock Lock;
};

TCriticalSection::TCriticalSection() : FImpl(std::make_unique<TImpl>()) {}
TCriticalSection::~TCriticalSection() = default;
void TCriticalSection::Acquire() { FImpl->Lock.Acquire(INFINITE); }
void TCriticalSection::Release() { FImpl->Lock.Release(); }
// A timeout of 0 still tests the lock once, so a free lock, or one this thread holds already, is
// entered without waiting.
bool TCriticalSection::TryEnter() { return FImpl->Lock.Acquire(0); }
TWaitResult TCriticalSection::WaitFor(Cardinal Timeout) {
  return FImpl->Lock.Acquire(Timeout) ? wrSignaled : wrTimeout;
}

struct TMutex::TImpl {
  TRecursiveLock Lock;
};

TMutex::TMutex(bool InitialOwner) : FImpl(std::make_unique<TImpl>()) {
  // Nobody else can know the object yet, so this takes the lock without waiting.
  if (InitialOwner) FImpl->Lock.Acquire(INFINITE);
}
TMutex::~TMutex() = default;
void TMutex::Release() { FImpl->Lock.Release(); }
TWaitResult TMutex::WaitFor(Cardinal Timeout) {
  return FImpl->Lock.Acquire(Timeout) ? wrSignaled : wrTimeout;
}

}  // namespace vx
