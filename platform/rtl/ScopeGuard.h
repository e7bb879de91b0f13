#pragma once
// TScopeGuard: runs a clean-up when the scope that holds it ends, on every
// path, so that what a routine takes (update counts, disabled controls,
// saved device contexts, temporary flags) is always given back.
//
//   DataSet->DisableControls();
//   TScopeGuard Enable([DataSet] { DataSet->EnableControls(); });
//
// Dismiss() keeps the clean-up from running, for a routine that hands what
// it took to someone else once it has succeeded.
//
// The two commonest clean-ups have their own names: TScopedValue (and
// TScopedFlag) gives a variable a value for the scope and its old one back,
// TScopedCount counts one level in for the scope and one out at its end.
//
//   TScopedFlag Updating(FUpdating);
//   TScopedCount Nesting(FDepth);

#include <exception>
#include <utility>

namespace vx {

template <class F>
class TScopeGuard {
 public:
  explicit TScopeGuard(F Fn) : FFn(std::move(Fn)) {}
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;

  // On the normal path an error of the clean-up reaches the caller. When the
  // scope ends because an error passes, that error is the one the caller
  // sees: a second one from the clean-up is dropped.
  ~TScopeGuard() noexcept(false) {
    if (!FActive) return;
    if (std::uncaught_exceptions() > FUncaught) {
      try {
        FFn();
      } catch (...) {
      }
    } else {
      FFn();
    }
  }

  void Dismiss() noexcept { FActive = false; }

 private:
  F FFn;
  int FUncaught = std::uncaught_exceptions();
  bool FActive = true;
};

// Gives Var the value Value for the life of the scope; its old value comes
// back on every path.
template <class T>
class TScopedValue {
 public:
  TScopedValue(T& Var, T Value) : FVar(Var), FOld(std::move(Var)) { FVar = std::move(Value); }
  ~TScopedValue() { FVar = std::move(FOld); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

 private:
  T& FVar;
  T FOld;
};

// Raises a flag (or sets it to Value) for the life of the scope; its old
// value comes back on every path.
class TScopedFlag : public TScopedValue<bool> {
 public:
  explicit TScopedFlag(bool& Flag, bool Value = true) : TScopedValue<bool>(Flag, Value) {}
};

// One more on Count for the life of the scope, one less again on every path.
template <class T>
class TScopedCount {
 public:
  explicit TScopedCount(T& Count) : FCount(Count) { ++FCount; }
  ~TScopedCount() { --FCount; }
  TScopedCount(const TScopedCount&) = delete;
  TScopedCount& operator=(const TScopedCount&) = delete;

 private:
  T& FCount;
};

}  // namespace vx
