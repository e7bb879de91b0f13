#pragma once
// The message of the exception a call raises, or "(no error)".

#include <string>

#include "platform/rtl/Exceptions.h"

namespace vx::test {

template <class F>
std::string ErrorOf(F&& Fn) {
  try {
    Fn();
  } catch (const Exception& E) {
    return E.Message();
  }
  return "(no error)";
}

}  // namespace vx::test
