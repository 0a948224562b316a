#pragma once

namespace orvanta::platform {
class LocationProvider;
}

namespace orvanta::app {

// The location provider of the app: the system's, unless the test setting
// ORVANTA_TEST_LOCATION names a scripted answer for runs of the whole program: "disabled",
// "permission_required", "timeout", "unavailable" or "<latitude>,<longitude>,<accuracy>".
platform::LocationProvider& appLocationProvider();

}  // namespace orvanta::app
