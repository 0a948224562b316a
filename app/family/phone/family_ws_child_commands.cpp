#include <QSet>

#include "app/family/family_db.h"
#include "app/family/phone/family_ws_messages.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/network/network_monitor_service.h"
#include "app/services/local_iso_time.h"
#include "app/services/safe_zone_store.h"
#include "app/support/app_errors.h"
#include "app/support/host_channel.h"
#include "app/support/json_conversions.h"
#include "app/support/legacy_preferences.h"
#include "app/support/log_categories.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

// Commands the Parts let every role apply; outside the child role they must name this device.
bool isAnyRoleCommand(const QString& type) {
  static const QSet<QString> types = {
      QStringLiteral("set_app_limit"),          QStringLiteral("allow_app"),
      QStringLiteral("block_website"),          QStringLiteral("lock_location_access"),
      QStringLiteral("unlock_location_access"), QStringLiteral("change_child_pin"),
      QStringLiteral("add_daily_time"),         QStringLiteral("safe_zone_sync")};
  return types.contains(type);
}

bool isFalseMember(const Json& message, const char* key) {
  const auto it = message.find(key);
  return it != message.end() && it->is_boolean() && !it->get<bool>();
}

QCoro::Task<> setAppSuspended(const QString& packageName, bool suspend) {
  const Json arguments = {{"packageName", toUtf8(packageName)}, {"suspend", suspend}};
  co_await HostChannel::flashlight().invokeMethod(QStringLiteral("syncAppSuspension"), arguments);
}

QCoro::Task<> startAppBlocker() {
  co_await HostChannel::flashlight().invokeMethod(QStringLiteral("startAppBlockerService"));
}

QCoro::Task<> addEvent(const char* type, QString title, QString subtitle) {
  co_await FamilyDb::instance().addEvent(QLatin1String(type), subtitle, title);
}

}  // namespace

QCoro::Task<> FamilyWsService::dispatchChildCommand_(const Json& message, const QString& type) {
  const bool child = RoleService::instance().isChild();
  if (isAnyRoleCommand(type) && !child &&
      (ownId_.isEmpty() || !FamilyWsMessages::textIs(message, "childId", ownId_)))
    co_return;  // not addressed to this device (a child's address was checked on arrival)
  if (type == QLatin1String("set_app_limit")) {
    co_await applyAppLimit_(message);
    if (child) acknowledgePolicy_(message);
  } else if (type == QLatin1String("set_app_schedule")) {
    if (child) acknowledgePolicy_(message);  // taken as it stands: nothing else to apply
  } else if (type == QLatin1String("allow_app")) {
    co_await applyAllowApp_(message);
  } else if (type == QLatin1String("block_website")) {
    co_await applyWebsiteBlock_(message);
  } else if (type == QLatin1String("lock_location_access") ||
             type == QLatin1String("unlock_location_access")) {
    co_await applyLocationLock_(message, type == QLatin1String("lock_location_access"));
  } else if (type == QLatin1String("change_child_pin")) {
    co_await applyChildPinChange_(message);
  } else if (type == QLatin1String("add_daily_time")) {
    co_await applyDailyTime_(message);
  } else if (type == QLatin1String("safe_zone_sync")) {
    co_await applySafeZone_(message);
  } else if (!child) {
    co_return;  // the rest are for a child only
  } else if (type == QLatin1String("set_security_locks")) {
    co_await applySecurityLocks_(message);
  } else if (type == QLatin1String("lock_phone") || type == QLatin1String("unlock_phone") ||
             type == QLatin1String("pause_device") || type == QLatin1String("resume_device")) {
    co_await applyDeviceControl_(message, type);
  } else if (type == QLatin1String("device_linked") || type == QLatin1String("device_unlinked")) {
    if (isTextMember(message, "parentId"))
      updateLinkedParent_(
          type == QLatin1String("device_linked"), *textMember(message, "parentId"),
          textMember(message, "parentName").value_or(QStringLiteral("Parent device")));
  } else if (type == QLatin1String("request_installed_apps")) {
    co_await syncInstalledAppsToParent();
  } else if (type == QLatin1String("request_location")) {
    co_await syncChildStatusAndHourlyLocation(true);
  } else if (type == QLatin1String("request_child_status")) {
    co_await answerStatusRequest_();
  } else if (type == QLatin1String("request_child_profile_photo")) {
    co_await answerProfilePhotoRequest_(message);
  }
}

QCoro::Task<> FamilyWsService::applyNativePolicy_(const QString& raw, const Json& message,
                                                  const QString& type) {
  const QString method = type == QLatin1String("set_downtime_schedule") ? "applyChildDowntime"
                         : type == QLatin1String("set_daily_limit")     ? "applyChildDailyLimit"
                                                                        : "applySyncedParentPin";
  const Json answer = co_await HostChannel::flashlight().invokeMethod(method, toUtf8(raw));
  if (answer == Json(true)) {
    acknowledgePolicy_(message);
    co_await startLocalAppControls();
    if (type != QLatin1String("push_parent_pin")) syncChildStatusAndHourlyLocation();
  }
  emit changed();
}

QCoro::Task<> FamilyWsService::applyAppLimit_(const Json& message) {
  const QString package = textMember(message, "packageName").value_or(QString());
  const QString name = textMember(message, "appName").value_or(package);
  const std::int64_t limit = convertedIntegerOr(message, "limitMinutes", 0);
  const bool blocked = isTrueMember(message, "isBlocked");
  if (package.isEmpty()) co_return;
  co_await FamilyDb::instance().setAppBlockOrLimit(package, name, limit, blocked);
  // Built before the wait: a temporary of a conditional inside co_await is destroyed twice.
  const QString title = name + (blocked ? " Blocked by Parent" : " Limit Updated");
  const QString subtitle =
      limit >= 1 ? QStringLiteral("Limit: %1 min/day").arg(limit) : QStringLiteral("Updated");
  co_await addEvent("app_rule", title, subtitle);
  try {
    co_await startAppBlocker();
    co_await setAppSuspended(package, blocked);
  } catch (const AppError&) {
    // The blocker picks the rule up from the store when it next starts.
  }
}

QCoro::Task<> FamilyWsService::applyAllowApp_(const Json& message) {
  const QString package = textMember(message, "packageName").value_or(QString());
  const std::int64_t extra = convertedIntegerOr(message, "extraMinutes", 15);
  if (package.isEmpty()) co_return;
  co_await FamilyDb::instance().addAppExtraTime(package, extra);
  co_await addEvent("app_allowed",
                    textMember(message, "appName").value_or(package) + " Allowed by Parent",
                    QStringLiteral("+%1 min added").arg(extra));
  try {
    co_await setAppSuspended(package, false);
  } catch (const AppError&) {
    // As for a limit: the blocker reads the store.
  }
}

QCoro::Task<> FamilyWsService::applyWebsiteBlock_(const Json& message) {
  const QString domain = textMember(message, "domain").value_or(QString()).trimmed().toLower();
  const bool block = !isFalseMember(message, "block");
  if ((block && FamilyDb::isProtectedDomain(domain)) || domain.isEmpty()) co_return;
  co_await FamilyDb::instance().setWebsiteBlocked(domain, block);
  if (RoleService::instance().isChild()) {
    try {
      if (block) {
        co_await NetworkMonitorService::blockDomain(domain);
      } else {
        co_await NetworkMonitorService::removeBlockedDomain(domain);
      }
    } catch (const AppError& e) {
      qCWarning(lcPhone).noquote()
          << QStringLiteral("VPN domain sync error: ") + QString::fromUtf8(e.what());
    }
  }
  const QString title = (block ? "Blocked " : "Unblocked ") + domain;
  co_await addEvent("website_block", title, QStringLiteral("Synced from Parent"));
}

QCoro::Task<> FamilyWsService::applyLocationLock_(const Json& message, bool lock) {
  const QString temporarily = QStringLiteral("permission_block_tracking_temporarily");
  const QString duration = QStringLiteral("permission_block_tracking_duration");
  const QString expiresAt = QStringLiteral("permission_block_tracking_expires_at");
  if (!lock) {
    co_await FamilyDb::instance().setLocationAccessLock(std::chrono::milliseconds(0));
    for (const QString& key : {temporarily, duration, expiresAt}) LegacyPreferences::remove(key);
    co_await addEvent("location_unlock", QStringLiteral("Location Unlocked by Parent"),
                      QStringLiteral("1-hour location lock removed"));
    co_return;
  }
  const std::int64_t minutes = convertedIntegerOr(message, "durationMinutes", 60);
  co_await FamilyDb::instance().setLocationAccessLock(std::chrono::minutes(minutes));
  const std::int64_t now = platform::CurrentClock().UnixMilliseconds();
  LegacyPreferences::setBool(temporarily, true);
  LegacyPreferences::setString(duration, QString::number(minutes) + QLatin1Char('m'));
  LegacyPreferences::setString(expiresAt, localIsoText(now + minutes * 60000));
  co_await addEvent("location_lock", QStringLiteral("Location Locked for %1 min").arg(minutes),
                    QStringLiteral("Location sharing cannot be disabled"));
}

QCoro::Task<> FamilyWsService::applyChildPinChange_(const Json& message) {
  const QString hash = textMember(message, "newPinHash").value_or(QString());
  const bool autoLock = !isFalseMember(message, "autoLock");
  if (!hash.isEmpty()) co_await FamilyDb::instance().setChildPinHashDirect(hash);
  if (autoLock) co_await FamilyDb::instance().setChildAppLocked(true);
  const QString subtitle =
      autoLock ? QStringLiteral("Device auto-locked") : QStringLiteral("New PIN active");
  co_await addEvent("child_pin_changed", QStringLiteral("Child PIN Changed by Parent"), subtitle);
}

QCoro::Task<> FamilyWsService::applyDailyTime_(const Json& message) {
  const std::int64_t extra = convertedIntegerOr(message, "extraMinutes", 15);
  co_await FamilyDb::instance().addExtraTimeToAllLimitedApps(extra);
  const QString limitKey = QStringLiteral("family_daily_limit_minutes");
  if (const std::optional<Json> limit = LegacyPreferences::get(limitKey))
    LegacyPreferences::set(limitKey,
                           convertedInteger(*limit, "family_daily_limit_minutes") + extra);
  co_await addEvent("time_extended", QStringLiteral("Screen Time Extended (+%1 min)").arg(extra),
                    QStringLiteral("Parent added %1 min to limited apps").arg(extra));
}

QCoro::Task<> FamilyWsService::applySafeZone_(const Json& message) {
  const QString zoneId = textMember(message, "zoneId").value_or(QString());
  if (zoneId.isEmpty()) co_return;
  if (textMember(message, "action").value_or(QStringLiteral("upsert")) == QLatin1String("delete")) {
    co_await SafeZoneStore::remove(zoneId);
    co_return;
  }
  SafeZone zone;
  zone.zoneId = zoneId;
  zone.name = textMember(message, "name");
  zone.centerLat = numberMember(message, "centerLat");
  zone.centerLng = numberMember(message, "centerLng");
  zone.radiusM = convertedIntegerMember(message, "radiusM");
  const auto polygon = message.find("polygon");
  if (polygon != message.end() && !polygon->is_null()) {
    if (!polygon->is_array()) throw TypeError(QStringLiteral("polygon is not a list"));
    for (const Json& point : *polygon) {
      if (!point.is_object()) throw TypeError(QStringLiteral("a polygon point is not a map"));
      const std::optional<double> lat = numberMember(point, "lat");
      const std::optional<double> lng = numberMember(point, "lng");
      if (!lat || !lng) throw TypeError(QStringLiteral("a polygon point lacks lat or lng"));
      double wrapped = std::fmod(*lng + 180.0, 360.0);
      if (wrapped < 0) wrapped += 360.0;
      zone.polygon.append({std::clamp(*lat, -90.0, 90.0), wrapped - 180.0});
    }
  }
  co_await SafeZoneStore::upsert(zone);
}

}  // namespace orvanta::app
