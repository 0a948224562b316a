#include <QDateTime>
#include <QUuid>

#include "app/family/desktop_device_store.h"

namespace orvanta::app {
namespace {

// "null" where a key needs a value the command does not have.
QString keyPart(const Json& command, const char* member) {
  return textMemberOr(command, member, QStringLiteral("null"));
}

}  // namespace

QCoro::Task<> DesktopDeviceStore::queueAndroidPolicy(LinkedAndroidDevice phone, Json command) {
  const QString type = keyPart(command, "type");
  QString key = QStringLiteral("android:") + phone.token + QLatin1Char(':');
  if (type == QLatin1String("set_app_schedule")) {
    key += QStringLiteral("schedule:") + keyPart(command, "packageName");
  } else if (command.contains("packageName") && !command["packageName"].is_null()) {
    key += keyPart(command, "packageName");
  } else {
    key += type;
  }
  Json entry{{"platform", "android"}, {"deviceId", toUtf8(phone.token)}};
  if (type == QLatin1String("set_downtime_schedule")) entry["selectedDeviceOnly"] = true;
  command["childId"] = toUtf8(phone.token);
  entry["command"] = std::move(command);
  co_await _queuePolicy(key, std::move(entry));
}

QCoro::Task<> DesktopDeviceStore::queueWindowsDailyLimit(LinkedRemoteDevice pc,
                                                         std::int64_t limitMinutes,
                                                         QStringList killSwitchApps) {
  Json command{{"limitMinutes", limitMinutes}};
  if (!killSwitchApps.isEmpty()) command["killSwitchApps"] = textArray(killSwitchApps);
  Json entry{{"platform", "windows"},
             {"deviceId", toUtf8(pc.deviceId)},
             {"action", "set_daily_limit"},
             {"command", std::move(command)}};
  co_await _queuePolicy(QStringLiteral("windows-daily:") + pc.deviceId, std::move(entry));
}

QCoro::Task<> DesktopDeviceStore::queueWindowsBedtime(LinkedRemoteDevice pc, bool enabled,
                                                      std::int64_t startMinute,
                                                      std::int64_t endMinute,
                                                      QStringList killSwitchApps) {
  Json command{{"enabled", enabled}, {"startMinute", startMinute}, {"endMinute", endMinute}};
  if (!killSwitchApps.isEmpty()) command["killSwitchApps"] = textArray(killSwitchApps);
  Json entry{{"platform", "windows"},
             {"deviceId", toUtf8(pc.deviceId)},
             {"action", "set_downtime_schedule"},
             {"selectedDeviceOnly", true},
             {"command", std::move(command)}};
  co_await _queuePolicy(QStringLiteral("windows:") + pc.deviceId, std::move(entry));
}

QCoro::Task<> DesktopDeviceStore::_queuePolicy(QString key, Json entry) {
  entry["id"] = toUtf8(QUuid::createUuid().toString(QUuid::WithoutBraces));
  entry["timestamp"] = QDateTime::currentMSecsSinceEpoch();
  auto store = [](std::string key, Json entry) -> QCoro::Task<> {
    Json policies = co_await _readPendingPolicies();
    // A replaced key keeps its place in the map.
    policies[key] = std::move(entry);
    co_await _writePendingPolicies(std::move(policies));
  };
  // The action refers to key and entry, which outlive the wait.
  co_await _serialized([&] { return store(toUtf8(key), entry); });
}

}  // namespace orvanta::app
