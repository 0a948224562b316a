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
  const QString key = QLatin1String(kRemoteCachePrefix) + deviceId;
  const QString sealed = sealStored(toQString(dumpJson(status)));
  co_await AsyncPreferences::setString(key, sealed);
}

QCoro::Task<std::optional<Json>> DesktopDeviceStore::loadRemoteCache(QString deviceId) {
  try {
    const QString key = QLatin1String(kRemoteCachePrefix) + deviceId;
    const auto stored = co_await AsyncPreferences::getString(key);
    co_return decodedObject(stored);
  } catch (const AppError&) {
    co_return std::nullopt;
  }
}

QCoro::Task<> DesktopDeviceStore::saveAndroidCache(QString token, Json snapshot) {
  // Sealed now, so later changes to the caller's object are not written.
  const QString sealed = sealStored(toQString(dumpJson(snapshot)));
  const QString name = _androidSnapshotName(token);
  auto written = _serialized([name, sealed]() { return _writeDurable(name, sealed); });
  co_await written;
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
      const auto current = co_await AsyncPreferences::getString(olderKey);
      older = decodedObject(current);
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
      const QString sealed = sealStored(toQString(dumpJson(*older)));
      co_await _writeDurable(name, sealed);
    } catch (const AppError&) {
      // The snapshot is still returned; the next load tries the move again.
    }
    co_return older;
  });
}

QCoro::Task<bool> DesktopDeviceStore::isHourlyAutoSyncEnabled() {
  const QString key = QLatin1String(kHourlyAutoSyncKey);
  const auto stored = co_await AsyncPreferences::getBool(key);
  co_return stored.value_or(false);
}

QCoro::Task<> DesktopDeviceStore::setHourlyAutoSyncEnabled(bool enabled) {
  const QString key = QLatin1String(kHourlyAutoSyncKey);
  co_await AsyncPreferences::setBool(key, enabled);
}

}  // namespace orvanta::app
