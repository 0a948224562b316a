#include "app/core/health_reminder_lists.h"
#include "app/core/reminder_date_time.h"
#include "app/core/reminder_snapshots.h"
#include "app/notification/alarm_service.h"
#include "app/notification/notification_ids.h"
#include "app/notification/notification_scheduler.h"
#include "app/notification/notification_service.h"
#include "app/notification/phone_time_zone.h"
#include "app/notification/reminder_alarm_entry.h"
#include "app/notification/reminder_slot_ids.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"

namespace orvanta::app {
namespace {

QString slotPayload(const HealthReminder& reminder, int slot) {
  return QStringLiteral("%1|%2|slot=%3").arg(typeName(reminder.type), reminder.text).arg(slot);
}

QStringList clusterSlotTexts(const HealthReminder& reminder) {
  if (reminder.timesPerDay) return *reminder.timesPerDay;
  return {reminder.dateTime.toString(QStringLiteral("HH:mm"))};
}

}  // namespace

QCoro::Task<> NotificationScheduler::cancelSlotIds_(QList<int> ids) {
  for (const int id : ids) {
    co_await currentNotificationService().cancel(id);
    co_await currentAlarmService().cancel(id);
    ReminderSnapshots::remove(id, true);
  }
}

QCoro::Task<QList<int>> NotificationScheduler::assignSlots_(std::int64_t reminderId, int count) {
  const QString key = QLatin1String(ReminderSlotIds::kKey);
  const ReminderSlotIds::Assignment assignment =
      ReminderSlotIds::assign(LegacyPreferences::get(key).value_or(Json::object()), reminderId,
                              count, HealthReminderLists::listedIds());
  LegacyPreferences::set(key, assignment.table);
  co_await cancelSlotIds_(assignment.released);
  co_return assignment.ids;
}

QCoro::Task<> NotificationScheduler::cancelAllForReminder_(HealthReminder reminder) {
  const int legacyCount = reminder.timesPerDay ? static_cast<int>(reminder.timesPerDay->size()) : 0;
  const QSet<std::int64_t> reminderIds = HealthReminderLists::listedIds();
  QList<int> slotIds = ReminderSlotIds::held(
      LegacyPreferences::get(QLatin1String(ReminderSlotIds::kKey)).value_or(Json::object()),
      reminder.id, legacyCount);
  // A formula id from before the table may be another reminder's own id: that one stays.
  slotIds.removeIf([&](int id) { return id == reminder.id || reminderIds.contains(id); });
  // Slot alarms go too: a slot the reminder no longer has must not fire again.
  co_await cancelSlotIds_(slotIds);
  const int id = NotificationIds::platformId(reminder.id);
  co_await currentNotificationService().cancel(id);
  co_await currentAlarmService().cancel(id);
}

QCoro::Task<> NotificationScheduler::scheduleDailySlots_(HealthReminder reminder) {
  if (!reminder.timesPerDay || reminder.timesPerDay->isEmpty()) co_return;
  const RecurrenceRule rule = reminder.effectiveRule();
  if (rule.kind != RecurrenceKind::daily) {
    co_await scheduleClusterSlotsEveryN_(reminder, rule);
    co_return;
  }
  co_await instance().ensureInitialized();
  const QTimeZone zone = PhoneTimeZone::local();
  const QDate anchor = reminder.dateTime.date();
  const QDateTime now = localNow_();
  const QList<int> ids =
      co_await assignSlots_(reminder.id, static_cast<int>(reminder.timesPerDay->size()));
  const NotificationDetails details{.channelId = QStringLiteral("health_channel_id"),
                                    .channelName = QStringLiteral("Health Reminders"),
                                    .importance = NotificationImportance::max,
                                    .priority = NotificationPriority::high};
  for (int slot = 0; slot < ids.size(); ++slot) {
    const QTime clock = parseHHmm_(reminder.timesPerDay->at(slot));
    QDateTime at = zonedWallTime(anchor, clock, zone);
    if (at <= now) at = zonedWallTime(anchor.addDays(1), clock, zone);
    co_await currentNotificationService().cancel(ids[slot]);
    Notification notification{ids[slot], reminderTitle(reminder.type), reminder.text, details,
                              slotPayload(reminder, slot)};
    co_await currentNotificationService().schedule(std::move(notification), at,
                                                   NotificationRepeat::time);
  }
}

QCoro::Task<> NotificationScheduler::scheduleClusterSlotsEveryN_(HealthReminder reminder,
                                                                 RecurrenceRule rule) {
  const QDateTime now = localNow_();
  const QStringList slotTexts = clusterSlotTexts(reminder);
  const QDate anchor = firstClusterAnchorOnOrAfter_(now, reminder.dateTime, rule, slotTexts);
  const QList<int> ids = co_await assignSlots_(reminder.id, static_cast<int>(slotTexts.size()));
  for (int slot = 0; slot < ids.size(); ++slot) {
    const QTime clock = parseHHmm_(slotTexts[slot]);
    QDateTime at = localWallTime(anchor, clock);
    if (now >= at) at = localWallTime(nextAnchorByRule_(anchor, rule), clock);
    const HealthReminder record = reminder.copyWith(at, ids[slot], rule);
    ReminderSnapshots::persistHeadlessSnapshot(record);
    co_await currentAlarmService().oneShotAt(at, ids[slot], &ReminderAlarmEntry::alarmCallback);
  }
}

}  // namespace orvanta::app
