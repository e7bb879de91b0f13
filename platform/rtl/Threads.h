#pragma once
// Threads and locks: TThread with calls synchronised into the main (UI)
// thread, and the class library's small synchronisation objects.
//
// The main thread is the thread that loaded the library (the one running
// static initialisation), unless SetMainThreadID names another. Calls that
// worker threads hand to it with Synchronize or Queue wait in one queue, in
// order, until the main thread runs CheckSynchronize: the message loop does
// so when WakeMainThread tells it that something is waiting, and WaitFor on
// the main thread does so while it waits.

#include <exception>
#include <functional>
#include <memory>
#include <new>

#include "platform/rtl/Events.h"
#include "platform/rtl/Object.h"

namespace vx {

class Exception;

// A thread's id: its pthread_t.
using TThreadID = NativeUInt;
using TThreadMethod = std::function<void()>;
// Called from a worker when it has queued a call for the main thread.
using TWakeMainThreadProc = std::function<void()>;

inline constexpr Cardinal INFINITE = 0xFFFFFFFF;

TThreadID GetCurrentThreadID();
TThreadID MainThreadID();
void SetMainThreadID(TThreadID Value);

const TWakeMainThreadProc& WakeMainThread();
void SetWakeMainThread(TWakeMainThreadProc Value);

// Runs the calls that other threads have synchronised or queued, waiting up
// to Timeout ms for the first one. True when it ran any. Only the main thread
// may call it; another raises EThread. An exception raised by a queued call
// propagates from here after the calls before it have run (the rest stay
// queued); one raised by a synchronised call goes to the thread that waits
// for it.
bool CheckSynchronize(Cardinal Timeout = 0);

// A thread running Execute. Derive from it and override Execute.
//
// C++ cannot run code after the most-derived constructor, where the class
// library starts a thread that was not created suspended. Here such a
// thread starts in AfterConstruction: call it at the end of the derived
// constructor (or create the thread with TThread::Create<T>(...), which
// does), or create the thread suspended and call Start.
//
// Deleting a TThread that is still running terminates it and waits for it
// before any part of it is destroyed; a thread object on the stack must be
// waited for before it goes out of scope. With FreeOnTerminate the thread
// deletes itself after OnTerminate; nobody may use it after Start then.
class TThread : public TObject {
  VX_CLASS(TThread, TObject)
 public:
  explicit TThread(bool CreateSuspended);
  ~TThread() override;

  // Waits for a running thread before destruction begins (see above).
  void operator delete(TThread* P, std::destroying_delete_t);
  // The allocation that pairs with it; the plain delete frees a thread whose
  // construction failed.
  static void* operator new(std::size_t Size);
  static void operator delete(void* P);

  // new T(Args...) followed by AfterConstruction.
  template <typename T, typename... TArgs>
  static T* Create(TArgs&&... Args) {
    T* t = new T(std::forward<TArgs>(Args)...);
    t->AfterConstruction();
    return t;
  }
  // Starts the thread unless it was created suspended or has started.
  void AfterConstruction();

  // Raises EThread "Cannot call Start on a running or suspended thread" when
  // the thread has started already, and SThreadCreateError when the OS
  // cannot make it.
  void Start();
  // Sets Terminated; Execute is expected to look at it and return.
  void Terminate();
  // Waits until the thread has ended (after OnTerminate) and returns
  // ReturnValue. On the main thread it keeps running synchronised calls, so
  // a worker in Synchronize cannot deadlock it (an exception of a queued
  // call it runs propagates from WaitFor, as from CheckSynchronize). Raises
  // EThread for a thread that was never started and for the thread waiting
  // for itself.
  Integer WaitFor();

  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
  // True once Execute has returned (before OnTerminate runs).
  bool Finished() const;
  // True until Start.
  bool Suspended() const;
  bool Started() const;
  // 0 until the thread starts.
  TThreadID ThreadID() const;
  bool ExternalThread() const { return FExternalThread; }

  // Runs on the main thread once Execute has returned (Sender = the thread).
  const TNotifyEvent& OnTerminate() const { return FOnTerminate; }
  void SetOnTerminate(TNotifyEvent Value) { FOnTerminate = std::move(Value); }

  // The exception that escaped Execute (or OnTerminate), or null. The
  // Exception accessor is null for a C++ exception of another kind.
  std::exception_ptr FatalExceptionPtr() const { return FFatalException; }
  const Exception* FatalException() const;

  // Runs Method on the main thread and waits for it; an exception it raises
  // is raised again here. On the main thread Method runs at once. AThread
  // may be null.
  static void Synchronize(TThread* AThread, TThreadMethod Method);
  // Hands Method to the main thread without waiting; on the main thread it
  // runs at once.
  static void Queue(TThread* AThread, TThreadMethod Method);
  // Drops the calls AThread queued that have not run yet.
  static void RemoveQueuedEvents(TThread* AThread);

  // The TThread of the calling thread; for a thread not made by TThread (the
  // main thread among them) an "external" TThread object that lives as long
  // as the thread and cannot be started, terminated or waited for.
  static TThread* CurrentThread();
  // Terminated of CurrentThread; raises EThread on an external thread.
  static bool CheckTerminated();
  static void Sleep(Cardinal Timeout);
  static void Yield();
  static Integer ProcessorCount();

 protected:
  virtual void Execute() = 0;
  // Raises OnTerminate on the main thread through Synchronize.
  virtual void DoTerminate();
  // Called by Terminate, on the terminating thread.
  virtual void TerminatedSet() {}

  bool Terminated() const;
  Integer ReturnValue() const { return FReturnValue; }
  void SetReturnValue(Integer Value) { FReturnValue = Value; }

  void Synchronize(TThreadMethod Method) { Synchronize(this, std::move(Method)); }
  void Queue(TThreadMethod Method) { Queue(this, std::move(Method)); }

 private:
  struct TState;
  friend class TExternalThread;
  TThread(bool CreateSuspended, bool External);
  static void ThreadProc(TThread* Self);
  // Terminate and wait, as the destructor must before the object goes.
  void StopBeforeDestruction();

  std::shared_ptr<TState> FState;
  bool FCreateSuspended;
  bool FExternalThread = false;
  bool FFreeOnTerminate = false;
  Integer FReturnValue = 0;
  TNotifyEvent FOnTerminate;
  std::exception_ptr FFatalException;
};

// ---------------------------------------------------------------------------
// Synchronisation objects

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError, wrIOCompletion };

// The base of the lockable objects.
class TSynchroObject : public TObject {
  VX_CLASS(TSynchroObject, TObject)
 public:
  TSynchroObject() = default;
  ~TSynchroObject() override = default;
  virtual void Acquire() {}
  virtual void Release() {}
  // Timeout in ms, or INFINITE.
  virtual TWaitResult WaitFor(Cardinal Timeout = INFINITE);
};

// An event that threads wait for. A manual-reset event stays signalled
// until ResetEvent and releases every waiter; an auto-reset event releases
// one waiter and resets itself.
class TEvent : public TSynchroObject {
  VX_CLASS(TEvent, TSynchroObject)
 public:
  explicit TEvent(bool ManualReset = true, bool InitialState = false);
  ~TEvent() override;

  void SetEvent();
  void ResetEvent();
  TWaitResult WaitFor(Cardinal Timeout = INFINITE) override;
  // Acquire waits; Release signals.
  void Acquire() override { WaitFor(INFINITE); }
  void Release() override { SetEvent(); }

  bool ManualReset() const { return FManualReset; }

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  bool FManualReset;
};

// A manual-reset event that starts unsignalled.
class TSimpleEvent : public TEvent {
  VX_CLASS(TSimpleEvent, TEvent)
 public:
  TSimpleEvent() : TEvent(true, false) {}
};

// A lock that its owner may enter again (recursively), as a Windows
// critical section; each Enter needs its Leave.
class TCriticalSection : public TSynchroObject {
  VX_CLASS(TCriticalSection, TSynchroObject)
 public:
  TCriticalSection();
  ~TCriticalSection() override;

  void Acquire() override;
  void Release() override;
  void Enter() { Acquire(); }
  void Leave() { Release(); }
  bool TryEnter();
  // Waits up to Timeout ms to enter.
  TWaitResult WaitFor(Cardinal Timeout = INFINITE) override;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// A recursive lock owned by one thread at a time, with timed waits (the
// class library's TMutex within one process).
class TMutex : public TSynchroObject {
  VX_CLASS(TMutex, TSynchroObject)
 public:
  explicit TMutex(bool InitialOwner = false);
  ~TMutex() override;

  void Acquire() override { WaitFor(INFINITE); }
  void Release() override;
  TWaitResult WaitFor(Cardinal Timeout = INFINITE) override;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace vx
