#include "app/family/desktop_device_store.h"

#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"
#include "app/support/async_preferences.h"
#include "app/support/legacy_preferences.h"

namespace orvanta::app {
namespace {

// A stored text that is non-empty, opens and decodes to a JSON object; else nothing.
std::optional<Json> decodedObject(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return std::nullopt;
  try {
    Json value = parseJson(openStored(*stored));
    if (value.is_object()) return value;
  } catch (const AppError&) {
  }
  return std::nullopt;
}

}  // namespace

QCoro::Task<> DesktopDeviceStore::saveRemoteCache(QString deviceId, Json status) {
  co_await AsyncPreferences::setString(QLatin1String(kRemoteCachePrefix) + deviceId,
                                       sealOrPlain(toQString(dumpJson(status))));
}

QCoro::Task<std::optional<Json>> DesktopDeviceStore::loadRemoteCache(QString deviceId) {
  try {
    co_return decodedObject(co_await AsyncPreferences::getString(QLatin1String(kRemoteCachePrefix) + deviceId));
  } catch (const AppError&) {
    co_return std::nullopt;
  }
}

QCoro::Task<> DesktopDeviceStore::saveAndroidCache(QString token, Json snapshot) {
  // Sealed now, so later changes to the caller's object are not written.
  const QString sealed = sealStrictly(toQString(dumpJson(snapshot)));
  const QString name = _androidSnapshotName(token);
  co_await _serialized([name, sealed]() { return _writeDurable(name, sealed); });
}

QCoro::Task<std::optional<Json>> DesktopDeviceStore::loadAndroidCache(QString token) {
  return _serialized([token]() -> QCoro::Task<std::optional<Json>> {
    const QString name = _androidSnapshotName(token);
    try {
      if (auto snapshot = decodedObject(_readFile(name))) co_return snapshot;
    } catch (const AppError&) {
    }
    const QString olderKey = QLatin1String(kLegacyAndroidCachePrefix) + token;
    std::optional<Json> older;
    try {
      older = decodedObject(co_await AsyncPreferences::getString(olderKey));
    } catch (const AppError&) {
    }
    if (!older) {
      try {
        older = decodedObject(LegacyPreferences::getString(olderKey));
      } catch (const AppError&) {
        co_return std::nullopt;
      }
    }
    if (!older) co_return std::nullopt;
    try {
      co_await _writeDurable(name, sealStrictly(toQString(dumpJson(*older))));
    } catch (const AppError&) {
      // The snapshot is still returned; the next load tries the move again.
    }
    co_return older;
  });
}

QCoro::Task<bool> DesktopDeviceStore::isHourlyAutoSyncEnabled() {
  co_return (co_await AsyncPreferences::getBool(QLatin1String(kHourlyAutoSyncKey))).value_or(false);
}

QCoro::Task<> DesktopDeviceStore::setHourlyAutoSyncEnabled(bool enabled) {
  co_await AsyncPreferences::setBool(QLatin1String(kHourlyAutoSyncKey), enabled);
}

}  // namespace orvanta::app
