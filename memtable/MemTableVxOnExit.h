#pragma once
// A small guard for the in-memory table's sources: runs a closure when the
// scope ends, also when an exception passes, so that brackets (controls
// disabled, update counts, temporary states) are always closed.

#include <exception>
#include <utility>

namespace vx::mtdetail {

template <class F>
class TOnExit {
 public:
  explicit TOnExit(F Fn) : FFn(std::move(Fn)) {}
  TOnExit(const TOnExit&) = delete;
  TOnExit& operator=(const TOnExit&) = delete;
  // An error of the closure itself is passed on unless another one is
  // already on its way.
  ~TOnExit() noexcept(false) {
    if (std::uncaught_exceptions() > FUncaught) {
      try {
        FFn();
      } catch (...) {
      }
    } else {
      FFn();
    }
  }

 private:
  F FFn;
  int FUncaught = std::uncaught_exceptions();
};

}  // namespace vx::mtdetail
