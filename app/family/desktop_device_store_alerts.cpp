#include "app/family/desktop_device_store.h"
#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"
#include "app/support/async_preferences.h"
#include "app/support/legacy_preferences.h"
#include "platform/fs/files.h"

namespace orvanta::app {
namespace {

constexpr std::size_t kKeptAlerts = 50;

}  // namespace

QCoro::Task<> DesktopDeviceStore::addAndroidAlert(QString token, Json alert) {
  return _serialized([token, alert]() -> QCoro::Task<> {
    const QString name = _androidSnapshotName(token);
    Json snapshot = Json::object();
    try {
      if (const auto stored = _readFile(name); stored && !stored->isEmpty()) {
        Json value = parseJson(openStored(*stored));
        if (value.is_object()) snapshot = std::move(value);
      }
    } catch (const AppError&) {
      // An unreadable snapshot restores nothing anyway; the alert must still be kept.
    }
    Json alerts = snapshot.contains("alerts") && snapshot["alerts"].is_array() ? snapshot["alerts"]
                                                                               : Json::array();
    alerts.push_back(alert);
    while (alerts.size() > kKeptAlerts) alerts.erase(alerts.begin());
    snapshot["alerts"] = std::move(alerts);
    const QString sealed = sealStored(toQString(dumpJson(snapshot)));
    co_await _writeDurable(name, sealed);
  });
}

QCoro::Task<> DesktopDeviceStore::removeAndroidCache(QString token) {
  return _serialized([token]() -> QCoro::Task<> {
    const QString path = _filePath(_androidSnapshotName(token));
    if (!platform::RemoveFile(path.toStdString()))
      throw StateError(QStringLiteral("Cannot remove ") + path);
    const QString legacyKey = QLatin1String(kLegacyAndroidCachePrefix) + token;
    co_await AsyncPreferences::remove(legacyKey);
    LegacyPreferences::remove(legacyKey);
  });
}

}  // namespace orvanta::app
