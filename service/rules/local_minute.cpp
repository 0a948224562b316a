#include "service/rules/local_minute.h"

#include "platform/clock/local_time.h"

namespace orvanta::service {

int LocalMinuteOfDay(std::int64_t unix_seconds) {
  const auto local = platform::ToLocalTime(unix_seconds);
  return local ? local->hour * 60 + local->minute : -1;
}

bool MinuteInWindow(int start, int end, int minute) {
  if (start < end) return start <= minute && minute < end;
  return minute >= start || minute < end;
}

}  // namespace orvanta::service
