#pragma once
// A top-level popup window of the headless screen that benchmarks parent
// their controls to; one per window class name for the whole run.

#include "platform/win/Headless.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Windows.h"

namespace vx::bench {

inline HWND HostWindow(const char* ClassName, Integer Width, Integer Height) {
  WNDCLASS C;
  C.lpfnWndProc = DefWindowProc;
  C.lpszClassName = ClassName;
  RegisterClass(&C);
  HWND H = CreateWindowEx(0, ClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height, nullptr, nullptr, nullptr,
                          nullptr);
  ProcessPendingMessages();
  return H;
}

}  // namespace vx::bench
