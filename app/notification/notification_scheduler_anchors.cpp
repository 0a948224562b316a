#include <algorithm>

#include "app/core/recurrence_engine.h"
#include "app/core/reminder_date_time.h"
#include "app/notification/notification_scheduler.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

QTime NotificationScheduler::parseHHmm_(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  bool hourOk = false;
  bool minuteOk = false;
  const int hour = parts.size() == 2 ? parts[0].toInt(&hourOk) : 0;
  const int minute = parts.size() == 2 ? parts[1].toInt(&minuteOk) : 0;
  const QTime clock(hour, minute);
  if (!hourOk || !minuteOk || !clock.isValid()) {
    throw FormatError(QStringLiteral("Invalid time of day: ") + text);
  }
  return clock;
}

QDate NotificationScheduler::nextAnchorByRule_(QDate date, const RecurrenceRule& rule) {
  const auto next = RecurrenceEngine::nextOccurrence(localWallTime(date, QTime(9, 0)), rule);
  return next ? next->date() : date;
}

QDate NotificationScheduler::firstClusterAnchorOnOrAfter_(const QDateTime& now,
                                                          const QDateTime& start,
                                                          const RecurrenceRule& rule,
                                                          const QStringList& slotTexts) {
  const auto hasFutureSlotOn = [&](QDate day) {
    return std::any_of(slotTexts.begin(), slotTexts.end(), [&](const QString& text) {
      return localWallTime(day, parseHHmm_(text)) > now;
    });
  };
  QDate day = start.date();
  for (int step = 0; step < 60 && !hasFutureSlotOn(day); ++step) day = nextAnchorByRule_(day, rule);
  return day;
}

QDate NotificationScheduler::nextAnchorForDailyMulti_(const HealthReminder& reminder,
                                                      const QDateTime& now) {
  const QDate today = now.date();
  if (!reminder.timesPerDay || reminder.timesPerDay->isEmpty()) return today;
  const bool slotAhead = std::any_of(
      reminder.timesPerDay->begin(), reminder.timesPerDay->end(),
      [&](const QString& text) { return localWallTime(today, parseHHmm_(text)) > now; });
  return slotAhead ? today : today.addDays(1);
}

HealthReminder NotificationScheduler::advanceUntilFuture_(HealthReminder reminder,
                                                          const QDateTime& now) {
  if (reminder.frequency == ReminderFrequency::daily && reminder.timesPerDay &&
      !reminder.timesPerDay->isEmpty()) {
    return reminder;
  }
  return RecurrenceEngine::advancePast(reminder, now);
}

}  // namespace orvanta::app
