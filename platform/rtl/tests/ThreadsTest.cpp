/*
 * Runs worker threads against the main thread's call queue, and checks events, critical sections
 * and mutexes from several threads at once. The test body is itself the main thread, so a worker's
 * Synchronize call completes only when the body serves the queue, through WaitFor,
 * CheckSynchronize or deletion of the thread. Workers get their code as lambdas that capture test
 * locals by reference, so a test must wait for its worker before it reads those locals or returns.
 * Plain variables shared this way rely on that wait; values polled while a worker still runs are
 * atomic.
 */
#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Threads.h"

namespace vx {
namespace {

// A thread whose Execute is a function, with the protected members open.
class TLambdaThread : public TThread {
 public:
  using TBody = std::function<void(TLambdaThread&)>;
  // Body is initialised after the TThread base, so a thread running from inside the base
  // constructor would find no Body yet. The tests keep the suspended default and call Start, or go
  // through TThread::Create.
  explicit TLambdaThread(TBody ABody, bool CreateSuspended = true)
      : TThread(CreateSuspended), Body(std::move(ABody)) {}
  // The flag is set before Body and the TThread part are torn down, so a worker that reads it as
  // false has read it before destruction began.
  ~TLambdaThread() override {
    if (Destroyed) *Destroyed = true;
  }

  using TThread::Queue;
  using TThread::SetReturnValue;
  using TThread::Synchronize;
  using TThread::Terminated;

  TBody Body;
  // Not owned and may be null, which records nothing. The target has to outlive the thread object,
  // and it must be set before Start.
  std::atomic<bool>* Destroyed = nullptr;

 protected:
  void Execute() override { Body(*this); }
};

// Runs the main thread's queue until Done holds; fails rather than hangs.
template <typename F>
void ServeUntil(F&& Done) {
  // Done is asked before each round, so a condition that already holds serves no calls. After 2000
  // rounds the loop gives up.
  for (int i = 0; i < 2000 && !Done(); ++i) CheckSynchronize(5);
  // Done is called once more here, so it must be repeatable. A failed ASSERT leaves this helper
  // only; the calling test goes on with its next line.
  ASSERT_TRUE(Done());
}

TEST(Threads, TheTestRunsOnTheMainThread) {
  EXPECT_EQ(MainThreadID(), GetCurrentThreadID());
  // The test never built a TThread for the main thread, yet CurrentThread returns an object for
  // it, marked as external.
  EXPECT_TRUE(TThread::CurrentThread()->ExternalThread());
  EXPECT_EQ(TThread::CurrentThread()->ThreadID(), MainThreadID());
  EXPECT_GE(TThread::ProcessorCount(), 1);
}

TEST(Threads, SynchronizeRunsOnTheMainThreadWhileItWaits) {
  // The worker does every step through the main thread, as a search counter
  // does, while the main thread sits in WaitFor.
  int total = 0;
  // Needs no lock: only the synchronised calls write it and total, and they run one at a time on
  // the main thread while the worker is blocked.
  bool allOnMain = true;
  TLambdaThread t([&](TLambdaThread& Self) {
    for (int row = 0; row < 50; ++row)
      Self.Synchronize([&, row] {
        allOnMain = allOnMain && GetCurrentThreadID() == MainThreadID();
        total += row;
      });
    Self.SetReturnValue(7);
  });
  t.Start();
  EXPECT_NE(t.ThreadID(), 0u);
  EXPECT_NE(t.ThreadID(), MainThreadID());
  // WaitFor has to serve the queue while it waits. If it only blocked, the worker would stay in
  // Synchronize and neither thread could go on.
  EXPECT_EQ(t.WaitFor(), 7);
  EXPECT_EQ(total, 49 * 50 / 2);
  EXPECT_TRUE(allOnMain);
  EXPECT_TRUE(t.Finished());
}

TEST(Threads, SynchronizeAndQueueOnTheMainThreadRunAtOnce) {
  std::vector<int> order;
  TThread::Synchronize(nullptr, [&] { order.push_back(1); });
  TThread::Queue(nullptr, [&] { order.push_back(2); });
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // Both calls ran inside Synchronize and Queue themselves, so nothing was left in the queue and
  // the result is false.
  EXPECT_FALSE(CheckSynchronize());
  ExpectRaises<EArgumentNilException>([] { TThread::Synchronize(nullptr, TThreadMethod()); },
                                     "Parameter Method cannot be nil");
}

TEST(Threads, QueuedAndSynchronisedCallsKeepTheirOrder) {
  std::vector<String> order;
  // Atomic because the hook runs on the thread that hands a call over, here the worker.
  std::atomic<int> wakes{0};
  // The hook set next captures a local by reference, so the previous one has to be put back before
  // the test returns.
  TWakeMainThreadProc previous = WakeMainThread();
  SetWakeMainThread([&] { ++wakes; });
  TLambdaThread t([&](TLambdaThread& Self) {
    Self.Queue([&] { order.push_back("A"); });
    Self.Queue([&] { order.push_back("B"); });
    // Blocks the worker until C has run, and A and B were queued earlier, so they must run first.
    // D and E are queued later and may still be waiting when WaitFor returns.
    Self.Synchronize([&] { order.push_back("C"); });
    TThread::Queue(nullptr, [&] { order.push_back("D"); });
    Self.Queue([&] { order.push_back("E"); });
  });
  t.Start();
  t.WaitFor();
  CheckSynchronize();  // what came after the last synchronised call
  SetWakeMainThread(previous);
  EXPECT_EQ(order, (std::vector<String>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(wakes, 5) << "every hand-over wakes the main thread";
}

TEST(Threads, ExceptionInSynchronisedCallIsRaisedInTheWorker) {
  String caught;
  bool continued = false;
  TLambdaThread t([&](TLambdaThread& Self) {
    try {
      // The worker is the one waiting for this call, so the exception travels back to it with its
      // type kept, and the EConvertError handler matches.
      Self.Synchronize([] { throw EConvertError("bad value"); });
    } catch (const EConvertError& e) {
      caught = e.Message();
    }
    continued = true;
  });
  t.Start();
  t.WaitFor();
  EXPECT_EQ(caught, "bad value");
  EXPECT_TRUE(continued);
  // An exception the body catches itself does not count as fatal; only one that leaves Execute
  // does.
  EXPECT_EQ(t.FatalException(), nullptr);
}

TEST(Threads, ExceptionInQueuedCallReachesCheckSynchronize) {
  std::vector<int> ran;
  TLambdaThread t([&](TLambdaThread& Self) {
    Self.Queue([&] { ran.push_back(1); });
    Self.Queue([] { throw EInvalidOperation("queued failure"); });
    Self.Queue([&] { ran.push_back(3); });
  });
  t.Start();
  // Wait without serving, so that CheckSynchronize below meets the error.
  while (!t.Finished()) TThread::Sleep(1);
  // The first call runs, the second raises and is used up, and the third is left for the next
  // CheckSynchronize. No worker waits on a queued call, so the error goes to whoever serves the
  // queue.
  ExpectRaises<EInvalidOperation>([] { CheckSynchronize(); }, "queued failure");
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(CheckSynchronize()) << "the rest stays queued";
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  t.WaitFor();
}

TEST(Threads, ExceptionEscapingExecuteIsKept) {
  struct Case {
    const char* Name;
    std::function<void()> Throw;
    const char* Message;  // null: not an Exception
  };
  const Case cases[] = {
      {"Exception", [] { throw EConvertError("'x' is not a valid integer value"); },
       "'x' is not a valid integer value"},
      {"derived", [] { throw EAbort("Operation aborted"); }, "Operation aborted"},
      {"std", [] { throw std::runtime_error("plain"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TLambdaThread t([&](TLambdaThread& Self) {
      // Set before the throw, to show that the return value survives an escaping exception and
      // WaitFor still gives 3.
      Self.SetReturnValue(3);
      c.Throw();
    });
    t.Start();
    EXPECT_EQ(t.WaitFor(), 3);
    // The exception pointer is kept for every thrown type, while FatalException is non-null only
    // when the object is an Exception. The std::runtime_error case therefore has the first without
    // the second.
    ASSERT_TRUE(t.FatalExceptionPtr());
    if (c.Message) {
      ASSERT_NE(t.FatalException(), nullptr);
      EXPECT_EQ(t.FatalException()->Message(), c.Message);
    } else {
      EXPECT_EQ(t.FatalException(), nullptr);
      EXPECT_THROW(std::rethrow_exception(t.FatalExceptionPtr()), std::runtime_error);
    }
  }
}

TEST(Threads, OnTerminateRunsOnTheMainThreadAfterExecute) {
  TObject* sender = nullptr;
  bool onMain = false, finished = false;
  TLambdaThread t([](TLambdaThread&) {});
  t.SetOnTerminate([&](TObject* Sender) {
    sender = Sender;
    onMain = GetCurrentThreadID() == MainThreadID();
    // The handler runs when Execute is over, so Finished already reads true inside it, and WaitFor
    // returns only after the handler has run.
    finished = t.Finished();
  });
  t.Start();
  t.WaitFor();
  EXPECT_EQ(sender, &t);
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(finished);
}

TEST(Threads, FreeOnTerminateFreesTheThread) {
  std::atomic<bool> destroyed{false};
  bool terminated = false;
  // Allocated with new because the thread deletes itself. Everything is set up before Start, and
  // the pointer is not used afterwards.
  auto* t = new TLambdaThread([](TLambdaThread&) {});
  t->Destroyed = &destroyed;
  t->SetFreeOnTerminate(true);
  t->SetOnTerminate([&](TObject*) { terminated = true; });
  t->Start();
  // Polls a flag outside the object instead of calling WaitFor, since the object may vanish at any
  // moment. Serving the queue lets the OnTerminate handler run on the way.
  ServeUntil([&] { return destroyed.load(); });
  EXPECT_TRUE(terminated);
}

TEST(Threads, TerminateEndsALoopingThread) {
  std::atomic<bool> running{false};
  bool checked = false;
  TLambdaThread t([&](TLambdaThread& Self) {
    running = true;
    while (!Self.Terminated()) TThread::Yield();
    // CheckTerminated is static and answers for the calling thread, so it has to be called inside
    // the worker.
    checked = TThread::CheckTerminated();
    Self.SetReturnValue(1);
  });
  t.Start();
  while (!running) TThread::Yield();
  EXPECT_FALSE(t.Finished());
  // Terminate only raises the flag. The thread ends because its loop polls Terminated.
  t.Terminate();
  EXPECT_EQ(t.WaitFor(), 1);
  EXPECT_TRUE(checked);
}

TEST(Threads, DeletingARunningThreadStopsItFirst) {
  std::atomic<bool> running{false}, destroyed{false};
  std::atomic<bool> executeSawDestroyed{false};
  int syncCalls = 0;
  auto* t = new TLambdaThread([&](TLambdaThread& Self) {
    running = true;
    while (!Self.Terminated()) TThread::Yield();
    // Still synchronising while the main thread is deleting it.
    Self.Synchronize([&] { ++syncCalls; });
    // Read as the last act of Execute, after the synchronised call that the deleting thread had to
    // serve.
    executeSawDestroyed = destroyed.load();
  });
  t->Destroyed = &destroyed;
  t->Start();
  while (!running) TThread::Yield();
  TObject* asObject = t;
  delete asObject;  // through the base, as an owning list would
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(executeSawDestroyed) << "Execute ended before destruction began";
  EXPECT_EQ(syncCalls, 1);
}

TEST(Threads, LifecycleErrors) {
  TLambdaThread never([](TLambdaThread&) {});
  EXPECT_TRUE(never.Suspended());
  EXPECT_EQ(never.ThreadID(), 0u);
  ExpectRaises<EThread>([&] { never.WaitFor(); }, "Cannot wait for a thread that has not been started");

  TLambdaThread once([](TLambdaThread&) {});
  once.Start();
  EXPECT_FALSE(once.Suspended());
  ExpectRaises<EThread>([&] { once.Start(); }, "Cannot call Start on a running or suspended thread");
  once.WaitFor();
  ExpectRaises<EThread>([&] { once.Start(); }, "Cannot call Start on a running or suspended thread");
  // The body set no return value, so the result is 0.
  EXPECT_EQ(once.WaitFor(), 0) << "waiting again returns at once";

  String selfWait;
  TLambdaThread self([&](TLambdaThread& Self) {
    try {
      Self.WaitFor();
    } catch (const EThread& e) {
      selfWait = e.Message();
    }
  });
  self.Start();
  self.WaitFor();
  // Text and number are those of EDEADLK on Linux, so the expectation is tied to that platform.
  EXPECT_EQ(selfWait, "Thread Error: Resource deadlock avoided (35)");
}

TEST(Threads, CreateStartsAThreadThatIsNotSuspended) {
  std::atomic<int> ran{0};
  std::unique_ptr<TLambdaThread> t(
      TThread::Create<TLambdaThread>([&](TLambdaThread&) { ++ran; }, false));
  t->WaitFor();
  EXPECT_EQ(ran, 1);
  std::unique_ptr<TLambdaThread> s(TThread::Create<TLambdaThread>([&](TLambdaThread&) { ++ran; }, true));
  EXPECT_TRUE(s->Suspended()) << "a suspended thread waits for Start";
  s->Start();
  s->WaitFor();
  EXPECT_EQ(ran, 2);
}

TEST(Threads, ExternalThreadsCannotBeControlled) {
  TThread* main = TThread::CurrentThread();
  EXPECT_EQ(TThread::CurrentThread(), main);
  ExpectRaises<EThread>([&] { main->Terminate(); }, "Cannot terminate an externally created thread");
  ExpectRaises<EThread>([&] { main->WaitFor(); }, "Cannot wait for an externally created thread");
  ExpectRaises<EThread>([&] { main->Start(); }, "Cannot call Start on a running or suspended thread");
  ExpectRaises<EThread>([] { TThread::CheckTerminated(); },
                       "Cannot call CheckTerminated on an externally created thread");

  TThread* inside = nullptr;
  TLambdaThread t([&](TLambdaThread&) { inside = TThread::CurrentThread(); });
  t.Start();
  t.WaitFor();
  EXPECT_EQ(inside, &t);
}

TEST(Threads, CheckSynchronizeOnlyOnTheMainThread) {
  String message;
  TThreadID id = 0;
  // A plain std::thread, and the handler sits inside it because an exception leaving its function
  // would end the process.
  std::thread other([&] {
    id = GetCurrentThreadID();
    try {
      CheckSynchronize();
    } catch (const EThread& e) {
      message = e.Message();
    }
  });
  other.join();
  const String prefix = "CheckSynchronize called from thread $";
  const String suffix = ", which is NOT the main thread";
  // Guards the unsigned subtraction below and leaves at least one hex digit between prefix and
  // suffix.
  ASSERT_GT(message.size(), prefix.size() + suffix.size());
  EXPECT_EQ(message.substr(0, prefix.size()), prefix);
  EXPECT_EQ(message.substr(message.size() - suffix.size()), suffix);
  String hex = message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
  EXPECT_EQ(std::stoull(hex, nullptr, 16), id);
}

TEST(Threads, RemoveQueuedEventsDropsOnlyThatThreadsCalls) {
  std::vector<String> ran;
  TEvent queued;
  TLambdaThread t([&](TLambdaThread& Self) {
    Self.Queue([&] { ran.push_back("mine 1"); });
    TThread::Queue(nullptr, [&] { ran.push_back("anonymous"); });
    Self.Queue([&] { ran.push_back("mine 2"); });
    queued.SetEvent();
  });
  t.Start();
  // Waits on the event and not on the thread, because t.WaitFor would serve the three calls before
  // they could be removed.
  ASSERT_EQ(queued.WaitFor(INFINITE), wrSignaled);
  TThread::RemoveQueuedEvents(&t);
  t.WaitFor();
  CheckSynchronize();
  EXPECT_EQ(ran, std::vector<String>{"anonymous"});
}

// ---------------------------------------------------------------------------
// Synchronisation objects

TEST(Event, StatesAndTimeouts) {
  struct Case {
    const char* Name;
    bool ManualReset;
    bool Initial;
    std::vector<TWaitResult> Waits;  // successive WaitFor(0) results
  };
  const Case cases[] = {
      {"manual, set", true, true, {wrSignaled, wrSignaled, wrSignaled}},
      {"manual, clear", true, false, {wrTimeout, wrTimeout}},
      {"auto, set", false, true, {wrSignaled, wrTimeout}},
      {"auto, clear", false, false, {wrTimeout}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TEvent e(c.ManualReset, c.Initial);
    EXPECT_EQ(e.ManualReset(), c.ManualReset);
    for (TWaitResult expected : c.Waits) EXPECT_EQ(e.WaitFor(0), expected);
    e.SetEvent();
    EXPECT_EQ(e.WaitFor(2), wrSignaled);
    // For an auto-reset event the wait above has already consumed the signal; for a manual one
    // this line clears it. Both then time out.
    e.ResetEvent();
    EXPECT_EQ(e.WaitFor(2), wrTimeout);
  }
  TSimpleEvent simple;
  EXPECT_TRUE(simple.ManualReset());
  EXPECT_EQ(simple.WaitFor(1), wrTimeout);
  TSynchroObject base;
  // The base class has nothing to wait on and answers with an error at once.
  EXPECT_EQ(base.WaitFor(0), wrError);
}

TEST(Event, ReleasesWaitingThreads) {
  struct Case {
    bool ManualReset;
    int Waiters;
    int Sets;
    int Released;
  };
  // One set of a manual event frees all 3 waiters. An auto-reset event needs 3 sets for 3 waiters,
  // and 1 set frees 1 of 2.
  const Case cases[] = {{true, 3, 1, 3}, {false, 3, 3, 3}, {false, 2, 1, 1}};
  for (const Case& c : cases) {
    TEvent e(c.ManualReset, false);
    TEvent done(true, false);
    std::atomic<int> released{0}, started{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < c.Waiters; ++i)
      waiters.emplace_back([&] {
        // Counted before the wait, so a set may come before the thread blocks. The event stays set
        // until a waiter takes it, so no release is lost.
        ++started;
        if (e.WaitFor(INFINITE) == wrSignaled) ++released;
      });
    while (started < c.Waiters) TThread::Yield();
    for (int i = 0; i < c.Sets; ++i) {
      // The next set must wait until this one is consumed: setting an auto-reset event that is
      // already set releases no second thread.
      const int before = released;
      e.SetEvent();
      // An auto-reset event lets one through per set.
      while (released == before && (c.ManualReset || before < c.Waiters)) TThread::Yield();
    }
    while (released < c.Released) TThread::Yield();
    EXPECT_EQ(released, c.Released);
    // Let the rest go so the threads can be joined.
    for (int i = released; i < c.Waiters; ++i) e.SetEvent();
    for (auto& w : waiters) w.join();
  }
}

template <typename TLock>
void CheckRecursiveLock(TLock& L) {
  L.Acquire();
  L.Acquire();  // the owner may enter again
  // Tries from a second thread, since the owner would get in again. A lock obtained there is
  // released there, which leaves the state as it was.
  auto tryFromOther = [&] {
    TWaitResult r = wrError;
    std::thread other([&] {
      r = L.WaitFor(1);
      if (r == wrSignaled) L.Release();
    });
    other.join();
    return r;
  };
  EXPECT_EQ(tryFromOther(), wrTimeout);
  L.Release();
  EXPECT_EQ(tryFromOther(), wrTimeout) << "still held once";
  L.Release();
  EXPECT_EQ(tryFromOther(), wrSignaled);

  String refused;
  L.Acquire();
  // Release by a thread that does not own the lock is refused, and the owner's hold stays intact
  // for the final Release.
  std::thread other([&] {
    try {
      L.Release();
    } catch (const EOSError& e) {
      refused = e.Message();
    }
  });
  other.join();
  EXPECT_EQ(refused, "System Error.  Code: 1.\nOperation not permitted");
  L.Release();
}

TEST(CriticalSection, IsRecursiveAndOwned) {
  TCriticalSection cs;
  CheckRecursiveLock(cs);
  cs.Enter();
  // A successful TryEnter by the owner adds a level, so two Leave calls are needed.
  EXPECT_TRUE(cs.TryEnter());
  cs.Leave();
  cs.Leave();
  // Starts true, so a false result proves that the other thread really asked.
  bool otherGot = true;
  cs.Enter();
  std::thread other([&] { otherGot = cs.TryEnter(); });
  other.join();
  EXPECT_FALSE(otherGot);
  cs.Leave();
}

TEST(CriticalSection, ProtectsACounter) {
  TCriticalSection cs;
  // A plain long: 4 workers times 10000 steps gives 40000 only if no increment is lost.
  long counter = 0;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([&] {
      for (int j = 0; j < 10000; ++j) {
        cs.Enter();
        ++counter;
        cs.Leave();
      }
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(counter, 40000);
}

TEST(Mutex, IsRecursiveAndOwned) {
  TMutex m;
  CheckRecursiveLock(m);
  // Passing true makes the creating thread the owner from the start, which is why it can release
  // without an Acquire.
  TMutex owned(true);
  TWaitResult r = wrError;
  std::thread other([&] { r = owned.WaitFor(1); });
  other.join();
  EXPECT_EQ(r, wrTimeout);
  owned.Release();
}

}  // namespace
}  // namespace vx
