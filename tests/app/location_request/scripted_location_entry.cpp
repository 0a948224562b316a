// The test build of the entry's location: ORVANTA_TEST_LOCATION scripts the answer for runs of
// the whole program: "disabled", "permission_required", "timeout", "unavailable" or
// "<latitude>,<longitude>,<accuracy>"; unset, the desktop's own provider.
#include <QString>
#include <QStringList>

#include "app/entry/entry_location.h"
#include "platform/location/fake_location_provider.h"

namespace orvanta::app {
namespace {

using platform::LocationError;

void script(platform::FakeLocationProvider& provider, const QString& answer) {
  if (answer == QLatin1String("disabled")) {
    provider.enabled = false;
  } else if (answer == QLatin1String("permission_required")) {
    provider.permission = platform::LocationPermission::DeniedForever;
  } else if (answer == QLatin1String("timeout")) {
    provider.positionError = LocationError(LocationError::Kind::Timeout, "scripted time-out");
  } else if (const QStringList fields = answer.split(QLatin1Char(',')); fields.size() == 3) {
    provider.position =
        platform::GeoPosition{fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
  } else {
    provider.positionError = LocationError(LocationError::Kind::Unavailable, "scripted failure");
  }
}

}  // namespace

platform::LocationProvider& entryLocationProvider() {
  const QString answer = qEnvironmentVariable("ORVANTA_TEST_LOCATION");
  if (answer.isEmpty()) return platform::SystemLocationProvider();
  static platform::FakeLocationProvider scripted;
  script(scripted, answer);
  return scripted;
}

}  // namespace orvanta::app
