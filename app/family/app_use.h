#pragma once

#include <QString>
#include <cstdint>

namespace orvanta::app {

// One app's use today from the phone's native side.
struct AppUse {
  QString appName;  // the app's label
  std::int64_t usedMinutes = 0;

  bool operator==(const AppUse&) const = default;
};

}  // namespace orvanta::app
