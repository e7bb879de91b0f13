/*
 * Computes the date from the ticks passed since a base tick and its base time.
 */
#include "platform/backend/VirtualClock.h"

namespace vx {

TVirtualClock::TVirtualClock(UInt64 StartTick, TDateTime StartTime)
    : FTick(StartTick), FBaseTick(StartTick), FBaseTime(StartTime) {}

TDateTime TVirtualClock::Now() const {
  const UInt64 Elapsed = FTick.load() - FBaseTick.load();
  // Dates count in days: 43200000 ms add 0.5.
  return FBaseTime.load() + static_cast<double>(Elapsed) / 86400000.0;
}

void TVirtualClock::Advance(UInt64 Ms) { FTick.fetch_add(Ms); }

void TVirtualClock::SetNow(TDateTime Value) {
  FBaseTick.store(FTick.load());
  FBaseTime.store(Value);
}

}  // namespace vx
