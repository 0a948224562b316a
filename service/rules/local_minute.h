#pragma once

#include <cstdint>

namespace orvanta::service {

// A minute of the day: 0 to 1439.
inline bool IsMinuteOfDay(std::int64_t minute) {
  return minute >= 0 && minute <= 1439;
}
// Local hour * 60 + minute of a Unix second in the service's own time zone; -1 when unknown.
int LocalMinuteOfDay(std::int64_t unix_seconds);
// Whether a minute of the day lies in [start, end), wrapping past midnight when start > end.
bool MinuteInWindow(int start, int end, int minute);

}  // namespace orvanta::service
