// What the window system does to top-level windows on its own (a user
// dragging or maximising a window through the window system's decorations, a
// tiling window manager, alt-tab to another program) comes back here and is
// applied as the layer's own placement, state and activation calls would
// apply it. Nothing the window system already shows is sent back to it:
// only what the layer corrects.

#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Messages.h"
#include "platform/win/WinState.h"
#include "platform/win/Windows.h"

namespace vx::winstate {

namespace {

// The window the window system is activating right now: it has the keyboard
// already, so it is not presented again.
thread_local HWND GActivatedBySystem = nullptr;

// A top-level window of this thread that a window-system event may act on.
TWnd* SystemWindowLocked(HWND Wnd) {
  TWnd* W = Wnd ? FindWndLocked(Wnd) : nullptr;
  if (!W || W->Destroying || !W->Surface || W->Parent != WinState().Desktop) return nullptr;
  if (W->ThreadId != CurrentThreadId()) return nullptr;
  return W;
}

bool CanActivateLocked(const TWnd* W) {
  return W && !W->Destroying && W->Parent == WinState().Desktop && (W->Style & WS_VISIBLE) &&
         !(W->Style & (WS_DISABLED | WS_MINIMIZE)) && !(W->ExStyle & WS_EX_NOACTIVATE) &&
         W->ThreadId == CurrentThreadId();
}

bool OwnedByLocked(const TWnd* W, HWND Owner) {
  for (int Depth = 0; W && Depth < 64; ++Depth) {
    if (W->Owner == Owner) return true;
    W = W->Owner ? FindWndLocked(W->Owner) : nullptr;
  }
  return false;
}

// The window that keeps a disabled window disabled: the topmost enabled
// window it owns, else the topmost window of the thread that can be active
// (a modal form disables every other window).
HWND ModalWindowForLocked(HWND Disabled) {
  const std::vector<HWND> All = TopLevelWindowsLocked();
  for (HWND H : All)
    if (TWnd* X = FindWndLocked(H); CanActivateLocked(X) && OwnedByLocked(X, Disabled)) return H;
  for (HWND H : All)
    if (TWnd* X = FindWndLocked(H); CanActivateLocked(X) && (X->Style & WS_CAPTION) == WS_CAPTION) return H;
  return nullptr;
}

bool SameState(TBackendWindowState Shown, DWORD Style) {
  const TBackendWindowState Held = StateOfStyle(Style);
  return Held == Shown || (Shown == bwsFullScreen && Held == bwsMaximized);
}

}  // namespace

TBackendWindowState StateOfStyle(DWORD Style) {
  if (Style & WS_MINIMIZE) return bwsMinimized;
  if (Style & WS_MAXIMIZE) return bwsMaximized;
  return bwsNormal;
}

void WindowSystemMoved(HWND Wnd, const TRect& Bounds) {
  {
    TLock L(WinState().Lock);
    TWnd* W = SystemWindowLocked(Wnd);
    // Where the window system keeps an icon is its own business.
    if (!W || (W->Style & WS_MINIMIZE) || Bounds.Width() < 0 || Bounds.Height() < 0) return;
    if (W->WindowRect == Bounds && W->Surface->Bounds() == Bounds) return;
  }
  SetWindowPos(Wnd, nullptr, Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowSystemStateChanged(HWND Wnd, TBackendWindowState State) {
  DWORD Style = 0;
  {
    TLock L(WinState().Lock);
    TWnd* W = SystemWindowLocked(Wnd);
    if (!W) return;
    Style = W->Style;
  }
  if (!SameState(State, Style)) {
    const WPARAM Cmd = State == bwsMinimized ? SC_MINIMIZE : State == bwsNormal ? SC_RESTORE : SC_MAXIMIZE;
    SendMessage(Wnd, WM_SYSCOMMAND, Cmd, 0);
  }
  // The program may have refused: the window then shows what the layer holds.
  TLock L(WinState().Lock);
  TWnd* W = SystemWindowLocked(Wnd);
  if (W && !SameState(State, W->Style)) W->Surface->SetWindowState(StateOfStyle(W->Style));
}

void WindowSystemFocus(HWND Wnd, bool In) {
  HWND Target = nullptr;
  bool Redirected = false, WasActive = false;
  {
    TLock L(WinState().Lock);
    TWnd* W = SystemWindowLocked(Wnd);
    if (!W) return;
    TThreadQueue& Q = CurrentQueueLocked();
    if (!In) {
      // Activation already moved on inside the program: nothing left to lose.
      if (Q.Active != Wnd) return;
    } else {
      // Menus, hints and drop-downs never take activation.
      if ((W->ExStyle & WS_EX_NOACTIVATE) || !(W->Style & WS_VISIBLE)) return;
      Target = Wnd;
      if (W->Style & WS_DISABLED) {
        Target = ModalWindowForLocked(Wnd);
        Redirected = true;
        if (!Target) return;
      }
      WasActive = Q.Active == Target;
      if (WasActive && !Redirected) return;
    }
  }
  TScopedValue<HWND> Activation(GActivatedBySystem, Redirected ? nullptr : Target ? Target : Wnd);
  ActivateWindowImpl(Target, WA_ACTIVE, false);
  // The modal window comes forward even when it was active already.
  if (Redirected && WasActive) PresentActivatedWindow(Target, true);
}

void PresentActivatedWindow(HWND Wnd, bool Always) {
  if (!Always && Wnd == GActivatedBySystem) return;
  TLock L(WinState().Lock);
  TWnd* W = Wnd ? FindWndLocked(Wnd) : nullptr;
  if (W && W->Surface && (W->Style & WS_VISIBLE) && !(W->Style & WS_MINIMIZE)) W->Surface->Present();
}

}  // namespace vx::winstate
