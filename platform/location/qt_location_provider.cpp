// The desktop's location agent decides on access per request, so a present location service
// counts as permitted, and a refusal comes back from the position request itself.
#include <QCoroTimer>
#include <QGeoPositionInfoSource>
#include <QTimer>
#include <memory>
#include <optional>

#include "platform/location/location_provider.h"

namespace orvanta::platform {
namespace {

std::unique_ptr<QGeoPositionInfoSource> DefaultSource() {
  return std::unique_ptr<QGeoPositionInfoSource>(
      QGeoPositionInfoSource::createDefaultSource(nullptr));
}

LocationError ErrorFor(QGeoPositionInfoSource::Error error) {
  using Kind = LocationError::Kind;
  switch (error) {
    case QGeoPositionInfoSource::AccessError:
      return LocationError(Kind::PermissionDenied, "Access to the location was refused");
    case QGeoPositionInfoSource::UpdateTimeoutError:
      return LocationError(Kind::Timeout, "No position came in time");
    case QGeoPositionInfoSource::ClosedError:
      return LocationError(Kind::ServicesDisabled, "The location service was turned off");
    default:
      return LocationError(Kind::Unavailable, "The position could not be read");
  }
}

class QtLocationProvider : public LocationProvider {
 public:
  bool servicesEnabled() override {
    const auto source = DefaultSource();
    return source &&
           source->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
  }

  LocationPermission checkPermission() override {
    return DefaultSource() ? LocationPermission::WhileInUse : LocationPermission::Denied;
  }

  QCoro::Task<LocationPermission> requestPermission() override { co_return checkPermission(); }

  QCoro::Task<GeoPosition> currentPosition(std::chrono::milliseconds limit) override {
    auto source = DefaultSource();
    if (!source) {
      throw LocationError(LocationError::Kind::ServicesDisabled,
                          "No location service is available");
    }
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    std::optional<GeoPosition> position;
    std::optional<QGeoPositionInfoSource::Error> failure;
    // Either answer fires `answered`, so one wait serves both.
    QTimer answered;
    answered.setSingleShot(true);
    QObject::connect(source.get(), &QGeoPositionInfoSource::positionUpdated, &answered,
                     [&](const QGeoPositionInfo& info) {
                       const double accuracy =
                           info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                               ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                               : 0.0;
                       position = GeoPosition{info.coordinate().latitude(),
                                              info.coordinate().longitude(), accuracy};
                       answered.start(0);
                     });
    QObject::connect(source.get(), &QGeoPositionInfoSource::errorOccurred, &answered,
                     [&](QGeoPositionInfoSource::Error error) {
                       failure = error;
                       answered.start(0);
                     });
    // The source's own limit ends the request; the extra second only covers a silent source.
    // `answered` doubles as that limit (an answer restarts it at 0): awaiting its timeout signal
    // instead would hand the signal's private argument on as a null reference.
    answered.start(limit + std::chrono::seconds(1));
    source->requestUpdate(static_cast<int>(limit.count()));
    co_await answered;
    if (position) co_return *position;
    if (failure) throw ErrorFor(*failure);
    throw LocationError(LocationError::Kind::Timeout, "No position came in time");
  }
};

}  // namespace

LocationProvider& SystemLocationProvider() {
  static QtLocationProvider provider;
  return provider;
}

}  // namespace orvanta::platform
