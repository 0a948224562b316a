// The PC's position and whether it may be asked for, for the app's location features.
#pragma once

#include <QCoroTask>
#include <chrono>
#include <stdexcept>
#include <string>

namespace orvanta::platform {

enum class LocationPermission { Denied, DeniedForever, WhileInUse, Always };

struct GeoPosition {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  double accuracy = 0;   // horizontal, metres
};

// A failed location question or position request.
class LocationError : public std::runtime_error {
 public:
  enum class Kind { ServicesDisabled, PermissionDenied, Timeout, Unavailable };
  LocationError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class LocationProvider {
 public:
  virtual ~LocationProvider() = default;
  // Whether the desktop offers location at all.
  virtual bool servicesEnabled() = 0;
  virtual LocationPermission checkPermission() = 0;
  virtual QCoro::Task<LocationPermission> requestPermission() = 0;
  // One current position, best accuracy; LocationError when none comes within `limit`.
  virtual QCoro::Task<GeoPosition> currentPosition(std::chrono::milliseconds limit) = 0;
};

// Qt Positioning on the desktop's location service (GeoClue2 here).
LocationProvider& SystemLocationProvider();

}  // namespace orvanta::platform
