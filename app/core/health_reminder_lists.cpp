#include "app/core/health_reminder_lists.h"

#include <algorithm>

#include "app/core/recurrence_engine.h"
#include "app/core/reminder_snapshots.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "platform/clock/clock.h"

namespace orvanta::app {

QList<HealthReminder> HealthReminderLists::parse(const QStringList& texts) {
  QList<HealthReminder> reminders;
  for (const QString& text : texts) reminders.append(HealthReminder::fromJson(text));
  return reminders;
}

QStringList HealthReminderLists::texts(const QList<HealthReminder>& reminders) {
  QStringList out;
  for (const HealthReminder& reminder : reminders) out.append(reminder.toJson());
  return out;
}

void HealthReminderLists::persistIntoUserList(const HealthReminder& reminder) {
  LegacyPreferences::reload();
  const QString key = QLatin1String(kUserList);
  QList<HealthReminder> list = parse(LegacyPreferences::getStringList(key).value_or(QStringList()));
  const auto same = std::find_if(list.begin(), list.end(),
                                 [&](const HealthReminder& r) { return r.id == reminder.id; });
  if (same == list.end()) {
    list.append(reminder);
  } else {
    *same = reminder;
  }
  LegacyPreferences::setStringList(key, texts(list));
}

void HealthReminderLists::advanceAndPersistById(std::int64_t reminderId, const QString& userIdKey) {
  LegacyPreferences::reload();
  QList<HealthReminder> list =
      parse(LegacyPreferences::getStringList(userIdKey).value_or(QStringList()));
  const auto due = std::find_if(list.begin(), list.end(),
                                [&](const HealthReminder& r) { return r.id == reminderId; });
  if (due == list.end()) return;
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds());
  if (due->dateTime >= now) return;
  const HealthReminder next = RecurrenceEngine::advanceByRule(*due);
  if (next.dateTime == due->dateTime) return;
  *due = next;
  LegacyPreferences::setStringList(userIdKey, texts(list));
  ReminderSnapshots::write(next, *next.recurrence);  // an advanced reminder always has a rule
}

QSet<std::int64_t> HealthReminderLists::listedIds() {
  QSet<std::int64_t> ids;
  for (const char* key : {kUserList, kHealthList}) {
    for (const QString& text :
         LegacyPreferences::getStringList(QLatin1String(key)).value_or(QStringList())) {
      try {
        const Json id = parseJson(text).value("id", Json());
        if (id.is_number_integer()) ids.insert(id.get<std::int64_t>());
      } catch (const FormatError&) {
        // An entry that does not parse holds no id to keep clear of.
      }
    }
  }
  return ids;
}

}  // namespace orvanta::app
