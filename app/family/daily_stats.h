#pragma once

#include <cstdint>

namespace orvanta::app {

// One day's sleep and screen minutes from the phone's native side.
struct DailyStats {
  std::int64_t sleepMinutes = 0;
  std::int64_t screenMinutes = 0;

  bool operator==(const DailyStats&) const = default;
};

}  // namespace orvanta::app
