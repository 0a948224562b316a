#include "app/family/remote/phone/phone_snapshot.h"

#include "app/family/remote/phone/phone_report.h"
#include "app/support/app_errors.h"
#include "app/support/json_conversions.h"

namespace orvanta::app {
namespace {

Json orNull(const std::optional<bool>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json orNull(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The member when it is present and not null; TypeError when it is not of `kind`.
const Json* typed(const Json& snapshot, const char* key, Json::value_t kind) {
  const Json* value = findMember(snapshot, key);
  if (!value || value->is_null()) return nullptr;
  if (value->type() != kind) throw TypeError(QStringLiteral("%1 is damaged").arg(key));
  return value;
}

Json objectOr(const Json& snapshot, const char* key, Json fallback) {
  const Json* value = typed(snapshot, key, Json::value_t::object);
  return value ? *value : std::move(fallback);
}

Json entriesOf(const Json& snapshot, const char* key) {
  const Json* value = typed(snapshot, key, Json::value_t::array);
  return value ? objectEntries(*value) : Json::array();
}

}  // namespace

Json phoneSnapshot(const PhoneViewFields& f) {
  Json s = Json::object();
  s["locked"] = f.locked;
  s["appKillSwitches"] = f.appKillSwitches;
  if (f.appSchedules) s["appSchedules"] = *f.appSchedules;
  s["paused"] = f.paused;
  s["fallActive"] = orNull(f.fallActive);
  s["battery"] = nullableInteger(f.battery);
  s["lat"] = orNull(f.lat);
  s["lng"] = orNull(f.lng);
  s["safeZones"] = f.safeZones;
  s["apps"] = f.apps;
  s["recentWebsites"] = f.recentWebsites;
  s["blockedWebsites"] = textArray(f.blockedWebsites);
  s["medicines"] = f.medicines;
  s["health"] = f.health;
  s["health7Days"] = f.health7Days;
  s["dailyAllowedMinutes"] = f.dailyAllowedMinutes;
  s["screenTimeUsedMinutes"] = nullableInteger(f.screenTimeUsedMinutes);
  s["hasCustomDailyLimit"] = f.hasCustomDailyLimit;
  s["downtimeEnabled"] = f.downtimeEnabled;
  s["downtimeStartMin"] = f.downtimeStartMin;
  s["downtimeEndMin"] = f.downtimeEndMin;
  s["installApprovalManaged"] = f.installApprovalManaged;
  s["installApprovalEnabled"] = orNull(f.installApprovalEnabled);
  s["installApprovalBlockFileManagers"] = orNull(f.installApprovalBlockFileManagers);
  s["uninstallLockEnabled"] = orNull(f.uninstallLockEnabled);
  s["lastAppsSyncedAt"] =
      f.lastAppsSyncedAt ? Json(toUtf8(f.lastAppsSyncedAt->toUTC().toString(Qt::ISODateWithMs)))
                         : Json(nullptr);
  Json minutes = Json::object();
  for (const auto& [day, total] : f.syncedScreenMinutes) minutes[toUtf8(day)] = total;
  s["syncedScreenMinutes"] = std::move(minutes);
  return s;
}

std::optional<PhoneViewFields> restorePhoneSnapshot(const PhoneViewFields& current, const Json& s) {
  if (!s.is_object()) return std::nullopt;
  try {
    PhoneViewFields f = current;
    f.locked = isTrueMember(s, "locked");
    f.paused = isTrueMember(s, "paused");
    f.hasCustomDailyLimit = isTrueMember(s, "hasCustomDailyLimit");
    f.downtimeEnabled = isTrueMember(s, "downtimeEnabled");
    f.installApprovalManaged = isTrueMember(s, "installApprovalManaged");
    f.appKillSwitches = objectOr(s, "appKillSwitches", Json::object());
    if (const Json* schedules = typed(s, "appSchedules", Json::value_t::object)) {
      f.appSchedules = *schedules;
    } else {
      f.appSchedules.reset();
    }
    f.health = objectOr(s, "health", Json::object());
    f.fallActive = boolMember(s, "fallActive");
    f.installApprovalEnabled = boolMember(s, "installApprovalEnabled");
    f.installApprovalBlockFileManagers = boolMember(s, "installApprovalBlockFileManagers");
    f.uninstallLockEnabled = boolMember(s, "uninstallLockEnabled");
    f.battery = convertedIntegerMember(s, "battery");
    f.lat = numberMember(s, "lat");
    f.lng = numberMember(s, "lng");
    f.screenTimeUsedMinutes = convertedIntegerMember(s, "screenTimeUsedMinutes");
    f.dailyAllowedMinutes = convertedIntegerOr(s, "dailyAllowedMinutes", 1440);
    f.downtimeStartMin = convertedIntegerOr(s, "downtimeStartMin", 1320);
    f.downtimeEndMin = convertedIntegerOr(s, "downtimeEndMin", 360);
    f.safeZones = entriesOf(s, "safeZones");
    f.apps = entriesOf(s, "apps");
    f.medicines = entriesOf(s, "medicines");
    f.health7Days = entriesOf(s, "health7Days");
    const Json* sites = typed(s, "recentWebsites", Json::value_t::array);
    f.recentWebsites = sites ? parseRecentSites(*sites) : Json::array();
    const Json* blocked = typed(s, "blockedWebsites", Json::value_t::array);
    f.blockedWebsites = blocked ? blockedDomains(*blocked) : QStringList();
    f.lastAppsSyncedAt.reset();
    if (const Json* synced = findMember(s, "lastAppsSyncedAt"); synced && synced->is_string()) {
      const QDateTime at = QDateTime::fromString(textForm(*synced), Qt::ISODateWithMs);
      if (at.isValid()) f.lastAppsSyncedAt = at.toUTC();
    }
    if (const Json* minutes = typed(s, "syncedScreenMinutes", Json::value_t::object)) {
      for (const auto& [day, total] : minutes->items())
        if (isInteger(total)) f.syncedScreenMinutes[toQString(day)] = total.get<std::int64_t>();
    }
    if (const Json* alerts = findMember(s, "alerts"); alerts && alerts->is_array()) {
      for (const Json& entry : *alerts)
        if (const auto alert = PhoneAlert::fromJson(entry)) f.showAlert(*alert);
    }
    // The home's total is read from the apps; a usage that is not a number damages them too.
    f.appMinutesTotal();
    return f;
  } catch (const AppError&) {
    return std::nullopt;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace orvanta::app
