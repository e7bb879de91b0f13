#pragma once
// Checks shared by the run-time library's tests.

#include <gtest/gtest.h>

#include <exception>

#include "platform/rtl/Exceptions.h"

namespace vx {

// Runs Fn and expects it to raise E with exactly Message.
template <typename E, typename F>
void ExpectRaises(F&& Fn, const String& Message) {
  try {
    Fn();
    ADD_FAILURE() << "no exception, expected: " << Message;
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), Message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "other exception: " << e.what();
  }
}

}  // namespace vx
