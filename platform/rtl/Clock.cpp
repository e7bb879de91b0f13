#include "platform/rtl/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "platform/rtl/DateUtils.h"

namespace vx {

namespace {

// The system's clocks: local wall time for Now, the monotonic clock for ticks.
class TRealClock final : public TClock {
 public:
  TDateTime Now() const override {
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // A leap second shows as :60; it is the last millisecond of its minute here.
    Word sec = static_cast<Word>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    Word msec = static_cast<Word>(tm.tm_sec > 59 ? 999 : ts.tv_nsec / 1000000);
    return EncodeDateTime(static_cast<Word>(tm.tm_year + 1900), static_cast<Word>(tm.tm_mon + 1),
                          static_cast<Word>(tm.tm_mday), static_cast<Word>(tm.tm_hour),
                          static_cast<Word>(tm.tm_min), sec, msec);
  }

  UInt64 TickCount64() const override {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<UInt64>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
};

TRealClock& RealClock() {
  static TRealClock clock;
  return clock;
}

// Null while the real clock is in use.
std::atomic<TClock*> InstalledClock{nullptr};

}  // namespace

TClock& Clock() {
  TClock* c = InstalledClock.load(std::memory_order_acquire);
  return c ? *c : RealClock();
}

TClock* SetClock(TClock* AClock) {
  TClock* previous = InstalledClock.exchange(AClock == &RealClock() ? nullptr : AClock,
                                             std::memory_order_acq_rel);
  return previous ? previous : &RealClock();
}

}  // namespace vx
