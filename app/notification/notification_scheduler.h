#pragma once

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

#include "app/core/health_reminder.h"

namespace orvanta::app {

// Turns health reminders into zoned notifications and exact alarms, and re-arms every reminder
// after a restore of the app's data.
class NotificationScheduler {
 public:
  static NotificationScheduler& instance();

  // Sets the local zone from the phone and initialises the notification service, once.
  QCoro::Task<> ensureInitialized();

  // One notification for a whole reminder, repeating as its frequency says.
  static QCoro::Task<> scheduleHealthNotificationnew(std::int64_t id, QString title, QString body,
                                                     QDateTime time, ReminderFrequency frequency,
                                                     HealthReminderType type);
  // Stores the reminder's records and arms its alarm at its time.
  static QCoro::Task<> scheduleCustomWithAlarmManager(HealthReminder reminder);
  // The same with a rule of the caller's, after asking for the exact-alarm permission.
  static QCoro::Task<> scheduleCustomWithAlarmManager(HealthReminder reminder, RecurrenceRule rule);

  static QCoro::Task<> rescheduleAllNotificationsAfterRestore();

  // For a reminder the user deleted: cancels its notifications and alarms, its slots' too, and
  // removes every record they kept.
  static QCoro::Task<> cancelDeletedReminder(HealthReminder reminder);

 private:
  static QCoro::Task<> configureLocalTimeZone_();
  static QCoro::Task<> scheduleDailySlots_(HealthReminder reminder);
  static QCoro::Task<> scheduleClusterSlotsEveryN_(HealthReminder reminder, RecurrenceRule rule);
  static QCoro::Task<> cancelAllForReminder_(HealthReminder reminder);
  // Hands the reminder ids for `count` slots and cancels what the slots it lost had armed.
  static QCoro::Task<QList<int>> assignSlots_(std::int64_t reminderId, int count);
  static QCoro::Task<> cancelSlotIds_(QList<int> ids);

  static QDate nextAnchorByRule_(QDate date, const RecurrenceRule& rule);
  static QDate firstClusterAnchorOnOrAfter_(const QDateTime& now, const QDateTime& start,
                                            const RecurrenceRule& rule,
                                            const QStringList& slotTexts);
  static QDate nextAnchorForDailyMulti_(const HealthReminder& reminder, const QDateTime& now);
  static QTime parseHHmm_(const QString& text);
  static HealthReminder advanceUntilFuture_(HealthReminder reminder, const QDateTime& now);
  static QDateTime localNow_();

  bool initialized_ = false;
};

}  // namespace orvanta::app
