#pragma once
// The one clock that Now, Date, Time, tick counts and timers read. The
// real clock is the default; the headless backend installs a virtual clock
// that tests advance.

#include "platform/rtl/Types.h"

namespace vx {

class TClock {
 public:
  virtual ~TClock() = default;
  // Local date and time.
  virtual TDateTime Now() const = 0;
  // Milliseconds since an arbitrary start, never decreasing.
  virtual UInt64 TickCount64() const = 0;
};

// The clock in use.
TClock& Clock();
// Installs AClock (not owned; nullptr restores the real clock) and returns the
// previous one, which stays the caller's.
TClock* SetClock(TClock* AClock);

}  // namespace vx
