#pragma once
// Running the message loop in tests and tools on the headless backend,
// where nothing happens unless someone makes it: these helpers dispatch
// what the queue holds, let virtual time pass with the timers firing on
// the way, and save what a window shows.

#include "platform/win/WinTypes.h"

namespace vx {

// Retrieves, translates and dispatches every message the calling thread's
// queue yields now (posted, input, paint, due timers), until the queue is
// empty or MaxMessages were dispatched (a window that never validates its
// update region would otherwise get WM_PAINT for ever). A WM_QUIT ends it
// and is posted again for the caller's own loop. Returns the count.
Integer ProcessPendingMessages(Integer MaxMessages = 10000);
// Advances the headless clock by Ms, stopping at every timer due on the way
// to process the queue, so that timers fire in order and as often as they
// would in real time. Without the headless backend it only processes.
Integer AdvanceTimeAndProcess(UInt64 Ms);
// Saves the window's area of its top-level surface (the whole window with
// its frame) as a PNG. False for a bad window or an unwritable file.
bool SaveWindowToPng(HWND Wnd, const String& FileName);

}  // namespace vx
