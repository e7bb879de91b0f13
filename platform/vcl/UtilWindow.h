#pragma once
// Hidden windows that hand their messages to a method: what timers, the
// application and other non-visual components use to receive posted
// messages and WM_TIMER without a control of their own. The windows are
// message-only windows of the calling thread.

#include <functional>

#include "platform/win/Messages.h"

namespace vx {

// A new hidden window whose messages go to Method (a TWndMethod): it gets
// every message, Message.Result is the answer, and a method that leaves a
// message alone passes it on with DefWindowProc.
HWND AllocateHWnd(std::function<void(TMessage& Message)> Method);
// Destroys a window made by AllocateHWnd (nullptr and other windows are left alone).
void DeallocateHWnd(HWND Wnd);

}  // namespace vx
