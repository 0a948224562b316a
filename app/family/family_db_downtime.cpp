#include "app/family/family_db.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"

namespace orvanta::app {
namespace {

QString scheduleBase(bool selfMode, const QString& childId) {
  if (selfMode) return QStringLiteral("self_downtime");
  if (!childId.isEmpty()) return QStringLiteral("parent_child_downtime_") + childId;
  return QStringLiteral("child_downtime");
}

std::int64_t storedMinute(const QString& key, std::int64_t fallback) {
  const auto value = LegacyPreferences::get(key);
  if (!value) return fallback;
  if (!value->is_number_integer())
    throw FormatError(QStringLiteral("%1 is not an integer").arg(key));
  return value->get<std::int64_t>();
}

}  // namespace

QCoro::Task<> FamilyDb::setDowntimeSchedule(QString childId, bool enabled, std::int64_t startMinute,
                                            std::int64_t endMinute, bool selfMode) {
  const QString base = scheduleBase(selfMode, childId);
  LegacyPreferences::setBool(base + QStringLiteral("_enabled"), enabled);
  LegacyPreferences::set(base + QStringLiteral("_start_min"), startMinute);
  LegacyPreferences::set(base + QStringLiteral("_end_min"), endMinute);
  co_return;
}

QCoro::Task<DowntimeSchedule> FamilyDb::getDowntimeSchedule(bool selfMode, QString childId) {
  const QString base = scheduleBase(selfMode, childId);
  DowntimeSchedule schedule;
  schedule.enabled = LegacyPreferences::getBool(base + QStringLiteral("_enabled")).value_or(false);
  schedule.startMin = storedMinute(base + QStringLiteral("_start_min"), schedule.startMin);
  schedule.endMin = storedMinute(base + QStringLiteral("_end_min"), schedule.endMin);
  co_return schedule;
}

}  // namespace orvanta::app
