// How the remote PC view writes durations and times of day.
#pragma once

#include <QString>
#include <cstdint>

namespace orvanta::app {

// Whole hours and minutes: "0 min", "45 min", "1 hr", "1 hr 1 min".
QString fmtDuration(std::int64_t seconds);

// A minute of the day on the 12-hour clock: 540 gives "9:00 AM", 0 gives "12:00 AM".
QString fmtMinuteOfDay(std::int64_t minute);

}  // namespace orvanta::app
