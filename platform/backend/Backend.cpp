/*
 * Keeps one process-wide current backend behind a mutex and creates the headless default only when
 * it is first needed. Installing a backend also sets the clock under the same lock, so the two
 * change together.
 */
#include "platform/backend/Backend.h"

#include <mutex>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Clock.h"

namespace vx {

namespace {

struct TBackendState {
  std::mutex Lock;
  TBackend* Current = nullptr;
  std::function<void(TBackend&)> ChangedHook;
};

// Never destroyed: windows and their surfaces may still be around while
// static objects of other units are torn down.
TBackendState& State() {
  static TBackendState* S = new TBackendState;
  return *S;
}

THeadlessBackend& DefaultBackend() {
  static THeadlessBackend* B = new THeadlessBackend;
  return *B;
}

}  // namespace

TBackend& Backend() {
  TBackendState& S = State();
  std::unique_lock Guard(S.Lock);
  // First use without a prior SetBackend; the changed hook does not run on this path.
  if (!S.Current) {
    S.Current = &DefaultBackend();
    SetClock(S.Current->BackendClock());
  }
  return *S.Current;
}

TBackend* SetBackend(TBackend* ABackend) {
  TBackendState& S = State();
  std::function<void(TBackend&)> Hook;
  TBackend* Previous;
  TBackend* Next;
  {
    std::unique_lock Guard(S.Lock);
    // Never null, even before first use, so a caller can pass the result back to restore it.
    Previous = S.Current ? S.Current : &DefaultBackend();
    Next = ABackend ? ABackend : &DefaultBackend();
    S.Current = Next;
    SetClock(Next->BackendClock());
    Hook = S.ChangedHook;
  }
  // Called on a copy after unlocking, since a hook that calls Backend() would deadlock on the
  // non-recursive mutex.
  if (Hook) Hook(*Next);
  return Previous;
}

void SetBackendChangedHook(std::function<void(TBackend&)> Hook) {
  TBackendState& S = State();
  std::unique_lock Guard(S.Lock);
  S.ChangedHook = std::move(Hook);
}

// Null while the current backend is of another type.
THeadlessBackend* HeadlessBackend() { return dynamic_cast<THeadlessBackend*>(&Backend()); }

}  // namespace vx
