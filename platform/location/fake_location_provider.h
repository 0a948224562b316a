#pragma once

#include <optional>

#include "platform/location/location_provider.h"

namespace orvanta::platform {

// A location provider for tests: answers what the test set, counts the questions, and throws
// `questionError` from the two questions when one is set.
class FakeLocationProvider : public LocationProvider {
 public:
  bool enabled = true;
  LocationPermission permission = LocationPermission::WhileInUse;
  LocationPermission permissionAfterRequest = LocationPermission::WhileInUse;
  std::optional<LocationError> questionError;
  std::optional<GeoPosition> position = GeoPosition{52.520008, 13.404954, 12.0};
  std::optional<LocationError> positionError;
  int questions = 0;

  bool servicesEnabled() override {
    ++questions;
    if (questionError) throw *questionError;
    return enabled;
  }
  LocationPermission checkPermission() override {
    ++questions;
    if (questionError) throw *questionError;
    return permission;
  }
  QCoro::Task<LocationPermission> requestPermission() override {
    permission = permissionAfterRequest;
    co_return permission;
  }
  QCoro::Task<GeoPosition> currentPosition(std::chrono::milliseconds) override {
    if (positionError) throw *positionError;
    if (!position) throw LocationError(LocationError::Kind::Unavailable, "no position");
    co_return *position;
  }
};

}  // namespace orvanta::platform
