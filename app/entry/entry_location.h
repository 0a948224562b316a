// The location provider the entry hands the app: the desktop's own in the shipped library; a
// test build of the entry links a scripted one in its place.
#pragma once

namespace orvanta::platform {
class LocationProvider;
}

namespace orvanta::app {

platform::LocationProvider& entryLocationProvider();

}  // namespace orvanta::app
