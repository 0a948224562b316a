#pragma once

#include <atomic>
#include <cstdint>

#include "platform/clock/clock.h"

namespace orvanta::platform {

// A clock for tests: monotonic and wall time move independently.
class FakeClock : public Clock {
 public:
  explicit FakeClock(std::uint64_t tick_ms = 1'000'000, std::int64_t unix_ms = 1'767'225'600'000)
      : tick_ms_(tick_ms), unix_ms_(unix_ms) {}

  std::uint64_t TickMilliseconds() const override { return tick_ms_.load(); }
  std::int64_t UnixMilliseconds() const override { return unix_ms_.load(); }

  // Moves both clocks forward together, as real time passing does.
  void Advance(std::uint64_t ms) {
    tick_ms_ += ms;
    unix_ms_ += static_cast<std::int64_t>(ms);
  }
  void SetTick(std::uint64_t tick_ms) { tick_ms_ = tick_ms; }
  void SetUnixSeconds(std::int64_t unix_s) { unix_ms_ = unix_s * 1000; }

 private:
  std::atomic<std::uint64_t> tick_ms_;
  std::atomic<std::int64_t> unix_ms_;
};

// Installs a clock for the lifetime of the guard.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) { SetCurrentClock(&clock); }
  ~ScopedClock() { SetCurrentClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace orvanta::platform
