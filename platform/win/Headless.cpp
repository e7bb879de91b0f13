/*
 * Drives the calling thread's message queue by hand, alternating steps of the headless clock with
 * rounds of dispatching, and writes window images from the backend's surfaces. The window state
 * lock is held only for short queries and released before messages are dispatched, the clock moves
 * or a file is saved.
 */
#include "platform/win/Headless.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

Integer ProcessPendingMessages(Integer MaxMessages) {
  Integer Count = 0;
  MSG M;
  while (Count < MaxMessages && PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
    if (M.message == WM_QUIT) {
      // PeekMessage has already removed the quit message, which is not counted.
      PostQuitMessage(static_cast<Integer>(M.wParam));
      break;
    }
    TranslateMessage(&M);
    DispatchMessage(&M);
    ++Count;
  }
  return Count;
}

Integer AdvanceTimeAndProcess(UInt64 Ms) {
  Integer Count = ProcessPendingMessages();
  THeadlessBackend* B = HeadlessBackend();
  if (!B) return Count;
  UInt64 Left = Ms;
  while (Left > 0) {
    UInt64 Step;
    {
      TLock L(WinState().Lock);
      Step = NextTimerDelayLocked(CurrentQueueLocked().ThreadId);
    }
    if (Step == 0) Step = 1;  // a timer due now was left alone: let time pass
    // With Ms at 100 and a delay of 40 each time, the steps are 40, 40 and 20.
    if (Step > Left) Step = Left;
    B->AdvanceClock(Step);
    Left -= Step;
    Count += ProcessPendingMessages();
  }
  return Count;
}

bool SaveWindowToPng(HWND Wnd, const String& FileName) {
  THeadlessBackend* B = HeadlessBackend();
  if (!B) return false;
  TBackendSurface* Surface;
  TRect Area;
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return false;
    TWnd* T = TopLevelOfLocked(W);
    if (!T || !T->Surface) return false;
    Surface = T->Surface.get();
    // Both rectangles are in screen coordinates: a window at (130, 90) under a top-level one at
    // (100, 50) starts at (30, 40) on the surface.
    const TRect R = ScreenWindowRectLocked(W);
    const TPoint O = ScreenWindowRectLocked(T).TopLeft();
    Area = TRect(R.Left - O.X, R.Top - O.Y, R.Right - O.X, R.Bottom - O.Y);
  }
  return B->SaveSurfaceAreaToPng(Surface, Area, FileName);
}

}  // namespace vx
