#include "platform/clock/clock.h"

#include <time.h>

#include <atomic>

namespace orvanta::platform {
namespace {

class RealClock : public Clock {
 public:
  std::uint64_t TickMilliseconds() const override {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000 +
           static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
  }
  std::int64_t UnixMilliseconds() const override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }
};

std::atomic<Clock*> installed_clock{nullptr};

}  // namespace

std::int64_t Clock::UnixSeconds() const {
  const std::int64_t ms = UnixMilliseconds();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

Clock& SystemClock() {
  static RealClock clock;
  return clock;
}

Clock& CurrentClock() {
  Clock* clock = installed_clock.load();
  return clock ? *clock : SystemClock();
}

void SetCurrentClock(Clock* clock) {
  installed_clock.store(clock);
}

}  // namespace orvanta::platform
