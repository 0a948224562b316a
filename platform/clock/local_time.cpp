#include "platform/clock/local_time.h"

#include <time.h>

namespace orvanta::platform {
namespace {

bool BreakDown(std::int64_t unix_seconds, tm& local) {
  const time_t when = static_cast<time_t>(unix_seconds);
  return localtime_r(&when, &local) != nullptr;
}

}  // namespace

std::optional<LocalDateTime> ToLocalTime(std::int64_t unix_seconds) {
  tm local{};
  if (!BreakDown(unix_seconds, local)) return std::nullopt;
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min};
}

std::optional<std::int64_t> NextLocalMidnightAfter(std::int64_t unix_seconds) {
  tm local{};
  if (!BreakDown(unix_seconds, local)) return std::nullopt;
  // A day past the month's end rolls into the next month.
  local.tm_mday += 1;
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  const time_t midnight = mktime(&local);
  if (midnight == static_cast<time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(midnight);
}

}  // namespace orvanta::platform
