#pragma once

#include <cstdint>
#include <optional>

namespace orvanta::platform {

// A moment broken down in this process's own time zone.
struct LocalDateTime {
  int year = 0;    // e.g. 2026
  int month = 0;   // 1 to 12
  int day = 0;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
};

// Nothing when the local time cannot be computed.
std::optional<LocalDateTime> ToLocalTime(std::int64_t unix_seconds);

// Unix seconds of the first local midnight after `unix_seconds`, with the zone deciding daylight
// saving; nothing when it cannot be computed.
std::optional<std::int64_t> NextLocalMidnightAfter(std::int64_t unix_seconds);

}  // namespace orvanta::platform
