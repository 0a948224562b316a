#pragma once

#include <QString>
#include <optional>

namespace orvanta::app {

// Limits are stored and sent in whole minutes; parents type and read them in hours.

// Minutes (1 to 1440) of an hours text such as "1.5" or "1,5"; none when the text is not a
// finite number of hours from 1/60 to 24.
std::optional<int> parseWindowsLimitHours(const QString& text);

// The hours of `minutes` with at most four decimals and no trailing zeros: 90 gives "1.5".
QString formatWindowsLimitHours(int minutes);

}  // namespace orvanta::app
