#include "app/notification/notification_scheduler.h"

#include "app/core/reminder_date_time.h"
#include "app/core/reminder_snapshots.h"
#include "app/notification/alarm_service.h"
#include "app/notification/notification_ids.h"
#include "app/notification/notification_service.h"
#include "app/notification/phone_time_zone.h"
#include "app/notification/reminder_alarm_entry.h"
#include "app/support/host_channel.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

NotificationRepeat repeatFor(ReminderFrequency frequency) {
  switch (frequency) {
    case ReminderFrequency::once:
      return NotificationRepeat::none;
    case ReminderFrequency::daily:
      return NotificationRepeat::time;
    case ReminderFrequency::weekly:
      return NotificationRepeat::dayOfWeekAndTime;
    case ReminderFrequency::monthly:
      return NotificationRepeat::dayOfMonthAndTime;
    case ReminderFrequency::yearly:
      return NotificationRepeat::dateAndTime;
  }
  return NotificationRepeat::none;
}

QString wholeReminderPayload(ReminderFrequency frequency, HealthReminderType type) {
  Json payload = Json::object();
  payload["type"] = toUtf8(typeText(type));
  payload["freq"] = toUtf8(frequencyText(frequency));
  return toQString(dumpJson(payload));
}

}  // namespace

NotificationScheduler& NotificationScheduler::instance() {
  static NotificationScheduler scheduler;
  return scheduler;
}

QDateTime NotificationScheduler::localNow_() {
  return QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds());
}

QCoro::Task<> NotificationScheduler::ensureInitialized() {
  if (initialized_) co_return;
  co_await configureLocalTimeZone_();
  NotificationService::ResponseHandler noHandler;
  co_await currentNotificationService().initialize(std::move(noHandler));
  initialized_ = true;
}

QCoro::Task<> NotificationScheduler::configureLocalTimeZone_() {
  const QString name = co_await ianaTimezoneOrUtc();
  PhoneTimeZone::setLocal(PhoneTimeZone::resolve(name, localNow_()));
}

QCoro::Task<> NotificationScheduler::scheduleHealthNotificationnew(std::int64_t id, QString title,
                                                                   QString body, QDateTime time,
                                                                   ReminderFrequency frequency,
                                                                   HealthReminderType type) {
  co_await instance().ensureInitialized();
  const QTimeZone zone = PhoneTimeZone::local();
  const QTime clock(time.time().hour(), time.time().minute(), time.time().second());
  QDateTime at = zonedWallTime(time.date(), clock, zone);
  // A time already past fires on the next day at the same clock time.
  if (at <= localNow_()) at = zonedWallTime(time.date().addDays(1), clock, zone);
  const NotificationDetails details{.channelId = QStringLiteral("health_reminders"),
                                    .channelName = QStringLiteral("Health Reminders"),
                                    .importance = NotificationImportance::max,
                                    .priority = NotificationPriority::high};
  // Built apart from the co_await: a braced temporary inside it is not safe with this compiler.
  Notification notification{NotificationIds::platformId(id), title, body, details,
                            wholeReminderPayload(frequency, type)};
  co_await currentNotificationService().schedule(std::move(notification), at, repeatFor(frequency));
}

QCoro::Task<> NotificationScheduler::scheduleCustomWithAlarmManager(HealthReminder reminder) {
  ReminderSnapshots::persistHeadlessSnapshot(reminder);
  co_await currentAlarmService().oneShotAt(reminder.dateTime,
                                           NotificationIds::platformId(reminder.id),
                                           &ReminderAlarmEntry::alarmCallback);
}

QCoro::Task<> NotificationScheduler::scheduleCustomWithAlarmManager(HealthReminder reminder,
                                                                    RecurrenceRule rule) {
  co_await currentAlarmService().requestExactAlarmPermission();
  ReminderSnapshots::write(reminder, rule);
  co_await currentAlarmService().oneShotAt(reminder.dateTime,
                                           NotificationIds::platformId(reminder.id),
                                           &ReminderAlarmEntry::alarmCallback);
}

QCoro::Task<> NotificationScheduler::cancelDeletedReminder(HealthReminder reminder) {
  co_await cancelAllForReminder_(reminder);
  co_await assignSlots_(reminder.id, 0);
  ReminderSnapshots::remove(reminder.id, true);
}

}  // namespace orvanta::app
