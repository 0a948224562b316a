#include "app/family/family_db.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

std::int64_t now() {
  return platform::CurrentClock().UnixMilliseconds();
}

}  // namespace

QCoro::Task<QList<AppRuleRecord>> FamilyDb::getAppRules() {
  auto db = co_await database();
  QList<AppRuleRecord> rules;
  for (const Json& row :
       db->rawQuery("SELECT * FROM " + appRulesTable() + " ORDER BY display_name, package_name")) {
    rules.append(AppRuleRecord::fromMap(row));
  }
  co_return rules;
}

QCoro::Task<> FamilyDb::syncInstalledAppsFromChild(QList<Json> apps) {
  if (apps.isEmpty()) co_return;
  auto db = co_await database();
  const std::int64_t at = now();
  db->transaction([&] {
    for (const Json& app : apps) {
      if (!app.is_object()) continue;
      const QString packageName = textMemberOr(app, "packageName", QString()).trimmed();
      if (packageName.isEmpty()) continue;
      const QString appName = textMemberOr(app, "appName", packageName);
      // A known app keeps its limit and blocked state; only its name and use change.
      db->execute(
          "INSERT INTO " + appRulesTable() +
              " (package_name, display_name, category, used_minutes, updated_at) VALUES (?, ?, ?, "
              "?, ?)"
              " ON CONFLICT (package_name) DO UPDATE SET display_name = excluded.display_name,"
              " used_minutes = excluded.used_minutes, updated_at = excluded.updated_at",
          Json::array({toUtf8(packageName), toUtf8(appName),
                       toUtf8(textMemberOr(app, "category", QStringLiteral("General"))),
                       truncatedMemberOr(app, "usedMinutes", 0), at}));
    }
  });
}

QCoro::Task<> FamilyDb::setAppBlockOrLimit(QString packageName, QString appName,
                                           std::int64_t limitMinutes, bool blocked) {
  auto db = co_await database();
  db->execute(
      "INSERT INTO " + appRulesTable() +
          " (package_name, display_name, daily_limit_minutes, is_blocked, updated_at) VALUES (?, "
          "?, ?, ?, ?)"
          " ON CONFLICT (package_name) DO UPDATE SET display_name = excluded.display_name,"
          " daily_limit_minutes = excluded.daily_limit_minutes, is_blocked = excluded.is_blocked,"
          " updated_at = excluded.updated_at",
      Json::array({toUtf8(packageName), toUtf8(appName.isEmpty() ? packageName : appName),
                   limitMinutes, blocked ? 1 : 0, now()}));
}

QCoro::Task<> FamilyDb::addAppExtraTime(QString packageName, std::int64_t extraMinutes) {
  auto db = co_await database();
  db->rawUpdate("UPDATE " + appRulesTable() +
                    " SET extra_minutes = extra_minutes + ?, updated_at = ? WHERE package_name = ?",
                Json::array({extraMinutes, now(), toUtf8(packageName)}));
}

QCoro::Task<> FamilyDb::addExtraTimeToAllLimitedApps(std::int64_t minutes) {
  if (minutes < 1) co_return;
  auto db = co_await database();
  db->rawUpdate(
      "UPDATE " + appRulesTable() +
          " SET daily_limit_minutes = daily_limit_minutes + ?, is_blocked = 0, updated_at = ?"
          " WHERE daily_limit_minutes > 0",
      Json::array({minutes, now()}));
}

QCoro::Task<> FamilyDb::replaceChildAppSchedules(QString childId, Json schedules) {
  if (childId.isEmpty()) co_return;
  auto db = co_await database();
  const std::string prefix = toUtf8(_appScheduleKey(childId, QString()));
  db->transaction([&] {
    // A plain prefix comparison: LIKE would read "_" and "%" in a child id as wildcards.
    db->rawUpdate("DELETE FROM app_schedules WHERE substr(schedule_key, 1, length(?)) = ?",
                  Json::array({prefix, prefix}));
    if (!schedules.is_object()) return;
    for (const auto& [packageName, schedule] : schedules.items()) {
      db->insert("app_schedules",
                 Json{{"schedule_key", toUtf8(_appScheduleKey(childId, toQString(packageName)))},
                      {"schedule_json", dumpJson(schedule)}});
    }
  });
}

}  // namespace orvanta::app
