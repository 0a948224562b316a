#include "app/core/reminder_snapshots.h"

#include "app/support/legacy_preferences.h"

namespace orvanta::app {

QString ReminderSnapshots::reminderKey(std::int64_t id) {
  return QStringLiteral("reminder_%1").arg(id);
}
QString ReminderSnapshots::ruleKey(std::int64_t id) {
  return QStringLiteral("rule_%1").arg(id);
}
QString ReminderSnapshots::lastScheduledKey(std::int64_t id) {
  return QStringLiteral("last_sched_%1").arg(id);
}

void ReminderSnapshots::persistHeadlessSnapshot(const HealthReminder& reminder) {
  write(reminder, reminder.effectiveRule());
}

void ReminderSnapshots::write(const HealthReminder& reminder, const RecurrenceRule& rule) {
  LegacyPreferences::setString(reminderKey(reminder.id), reminder.toJson());
  LegacyPreferences::setString(ruleKey(reminder.id), toQString(dumpJson(rule.toMap())));
}

void ReminderSnapshots::remove(std::int64_t id, bool lastScheduledToo) {
  LegacyPreferences::remove(reminderKey(id));
  LegacyPreferences::remove(ruleKey(id));
  if (lastScheduledToo) LegacyPreferences::remove(lastScheduledKey(id));
}

}  // namespace orvanta::app
