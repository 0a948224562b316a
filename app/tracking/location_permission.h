#pragma once

#include <QCoroTask>

namespace orvanta::app {

enum class LocationPermission { denied, deniedForever, whileInUse, always };

// The app's location permission as the phone grants it. The platform form
// (platformLocationPermissions) has no implementation on this platform: every call fails as a
// missing plug-in does.
class LocationPermissions {
 public:
  virtual ~LocationPermissions() = default;
  virtual QCoro::Task<LocationPermission> checkPermission() = 0;
};

LocationPermissions& platformLocationPermissions();

// The facility every caller uses; the platform form unless another was installed.
LocationPermissions& currentLocationPermissions();
void setCurrentLocationPermissions(LocationPermissions* permissions);

}  // namespace orvanta::app
