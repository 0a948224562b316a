#pragma once

#include <cstdint>

namespace orvanta::platform {

// The one source of time for the service and its tests. The monotonic tick stands in for the
// system tick count (keeps counting through suspend); wall time is the system clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds of a monotonic clock that keeps counting through suspend.
  virtual std::uint64_t TickMilliseconds() const = 0;
  // Milliseconds since 1970-01-01 UTC.
  virtual std::int64_t UnixMilliseconds() const = 0;

  // Whole seconds since 1970-01-01 UTC, rounded down.
  std::int64_t UnixSeconds() const;
};

// The real clocks of the machine.
Clock& SystemClock();

// The clock every caller uses; the system clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock for the whole process (nullptr restores the system clock). Tests only.
void SetCurrentClock(Clock* clock);

}  // namespace orvanta::platform
