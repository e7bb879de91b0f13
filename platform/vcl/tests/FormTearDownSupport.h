#pragma once
// The end of a test that showed a form on the headless screen: the capture
// released, the form freed, and whatever its windows posted run or dropped,
// so that nothing of one test reaches the next.

#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// Runs what is waiting in the queue, then drops what that left behind.
inline void DiscardPendingMessages() {
  ProcessPendingMessages();
  MSG M;
  while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
  }
}

inline void FreeTestForm(TForm*& Form) {
  ReleaseCapture();
  delete Form;
  Form = nullptr;
  DiscardPendingMessages();
}

}  // namespace vx::test
