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

}  // namespace vx
