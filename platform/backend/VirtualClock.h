#pragma once
// A clock that stands still until told to move: the headless backend's clock,
// so that tests decide when timers fire and how far apart two clicks are.

#include <atomic>

#include "platform/rtl/Clock.h"

namespace vx {

class TVirtualClock : public TClock {
 public:
  // 2024-01-15 09:00 local time, and a tick count far enough from zero that
  // "a while ago" never underflows.
  static constexpr UInt64 DefaultStartTick = 1000000;
  static constexpr TDateTime DefaultStartTime = 45306.375;

  explicit TVirtualClock(UInt64 StartTick = DefaultStartTick, TDateTime StartTime = DefaultStartTime);

  TDateTime Now() const override;
  UInt64 TickCount64() const override { return FTick.load(); }

  // Moves time forward by Ms milliseconds. Any thread may call it.
  void Advance(UInt64 Ms);
  // Sets the date and time that Now reports from here on, without moving
  // the tick count (which never goes back).
  void SetNow(TDateTime Value);

 private:
  std::atomic<UInt64> FTick;
  std::atomic<UInt64> FBaseTick;
  std::atomic<double> FBaseTime;
};

}  // namespace vx
