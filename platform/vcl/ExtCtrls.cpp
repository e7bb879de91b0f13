/*
 * Puts a timer component on top of a hidden window. The property setters and the destructor all go
 * through UpdateTimer, which kills the system timer and sets it again if the state allows.
 * WM_TIMER then arrives in WndProc, which calls Timer and through it the handler.
 */
#include "platform/vcl/ExtCtrls.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/UtilWindow.h"
#include "platform/win/Windows.h"

namespace vx {

// ---------------------------------------------------------------- TTimer

VX_IMPLEMENT_CLASS(TTimer)

VX_PUBLISHED(TTimer) {
  Prop("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  Prop("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  Event<TNotifyEvent>("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  FWindowHandle = AllocateHWnd([this](TMessage& Msg) { WndProc(Msg); });
}

TTimer::~TTimer() {
  FEnabled = false;
  // With FEnabled false this just kills the timer and cannot throw. It must run while the window,
  // to which the timer belongs, still exists.
  UpdateTimer();
  DeallocateHWnd(FWindowHandle);
}

void TTimer::UpdateTimer() {
  KillTimer(FWindowHandle, 1);
  if (FInterval != 0 && FEnabled && FOnTimer)
    if (SetTimer(FWindowHandle, 1, FInterval, nullptr) == 0) throw EOutOfResources(SNoTimers);
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

// Has no test for an equal value, so assigning the same handler again also restarts the interval.
void TTimer::SetOnTimer(const TNotifyEvent& Value) {
  FOnTimer = Value;
  UpdateTimer();
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

void TTimer::WndProc(TMessage& Msg) {
  if (Msg.Msg != WM_TIMER) {
    Msg.Result = DefWindowProc(FWindowHandle, Msg.Msg, Msg.WParam, Msg.LParam);
    return;
  }
  try {
    Timer();
  } catch (...) {
    Application()->HandleException(this);
  }
}

}  // namespace vx
