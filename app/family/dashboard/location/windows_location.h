#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>

namespace orvanta::platform {
class LocationProvider;
}

namespace orvanta::app {

// The outcome of one Windows location lookup: an error word ("" with a position) and the
// position in degrees and metres.
struct WindowsLocation {
  QString errorWord;
  bool hasPosition = false;
  double latitude = 0;
  double longitude = 0;
  double accuracyMeters = 0;
};

struct LocationLimits {
  std::chrono::milliseconds whole{24000};
  std::chrono::milliseconds position{20000};
};

// One position, asking for the permission once when it is denied; the provider's failures and
// the limits passing become error words. It never fails. `provider` must outlive the returned
// task, which ends when the whole limit has passed at the latest; the provider is not asked again
// after that.
QCoro::Task<WindowsLocation> getWindowsLocation(platform::LocationProvider& provider,
                                                LocationLimits limits = {});

}  // namespace orvanta::app
