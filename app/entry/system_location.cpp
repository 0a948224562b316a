#include "app/entry/entry_location.h"
#include "platform/location/location_provider.h"

namespace orvanta::app {

platform::LocationProvider& entryLocationProvider() {
  return platform::SystemLocationProvider();
}

}  // namespace orvanta::app
