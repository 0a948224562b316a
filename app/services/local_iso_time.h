#pragma once

#include <QString>
#include <cstdint>

namespace orvanta::app {

// Local date and time in ISO-8601 extended form without a zone, to the millisecond, for
// example 2026-03-01T18:05:09.250.
QString localIsoText(std::int64_t unixMilliseconds);

}  // namespace orvanta::app
