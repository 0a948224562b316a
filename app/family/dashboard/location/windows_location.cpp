#include "app/family/dashboard/location/windows_location.h"

#include <QCoroSignal>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/family/dashboard/location/location_texts.h"
#include "platform/location/location_provider.h"

namespace orvanta::app {
namespace {

using platform::LocationError;
using platform::LocationPermission;

WindowsLocation failed(const char* word) {
  return {QString::fromUtf8(word), false, 0, 0, 0};
}

QString wordOf(const LocationError& error) {
  switch (error.kind()) {
    case LocationError::Kind::ServicesDisabled:
      return QString::fromUtf8(location_texts::kDisabled);
    case LocationError::Kind::PermissionDenied:
      return QString::fromUtf8(location_texts::kPermissionRequired);
    case LocationError::Kind::Timeout:
      return QString::fromUtf8(location_texts::kTimeout);
    case LocationError::Kind::Unavailable:
      break;
  }
  return QString::fromUtf8(location_texts::kUnavailable);
}

// Whichever comes first: the lookup's outcome or the end of the whole limit.
class LookupRace : public QObject {
  Q_OBJECT

 public:
  std::optional<WindowsLocation> outcome;
  void finish(WindowsLocation location) {
    if (outcome) return;
    outcome = std::move(location);
    emit finished();
  }

 signals:
  void finished();
};

// The lookup asks the provider again after a wait only while its race is still open: once the
// limit has passed, the caller (and the provider's owner) may be gone.
QCoro::Task<WindowsLocation> lookUp(platform::LocationProvider& provider,
                                    std::chrono::milliseconds positionLimit,
                                    QPointer<LookupRace> race) {
  try {
    if (!provider.servicesEnabled()) co_return failed(location_texts::kDisabled);
    LocationPermission permission = provider.checkPermission();
    if (permission == LocationPermission::Denied) {
      permission = co_await provider.requestPermission();
      if (!race || race->outcome) co_return failed(location_texts::kTimeout);
    }
    if (permission != LocationPermission::WhileInUse && permission != LocationPermission::Always) {
      co_return failed(location_texts::kPermissionRequired);
    }
    const platform::GeoPosition position = co_await provider.currentPosition(positionLimit);
    co_return WindowsLocation{QString(), true, position.latitude, position.longitude,
                              position.accuracy};
  } catch (const LocationError& error) {
    co_return WindowsLocation{wordOf(error), false, 0, 0, 0};
  }
}

}  // namespace

QCoro::Task<WindowsLocation> getWindowsLocation(platform::LocationProvider& provider,
                                                LocationLimits limits) {
  auto race = std::make_unique<LookupRace>();
  LookupRace* racing = race.get();
  // A lookup still running when the limit ends reports to nobody: the race is gone by then.
  QCoro::connect(lookUp(provider, limits.position, racing), racing,
                 [racing](WindowsLocation location) { racing->finish(std::move(location)); });
  QTimer::singleShot(limits.whole, racing,
                     [racing] { racing->finish(failed(location_texts::kTimeout)); });
  if (!racing->outcome) co_await qCoro(racing, &LookupRace::finished);
  co_return *racing->outcome;
}

}  // namespace orvanta::app

#include "windows_location.moc"
