#include "app/core/reminder_snapshots.h"
#include "app/notification/notification_scheduler.h"
#include "app/notification/phone_time_zone.h"
#include "app/support/app_errors.h"
#include "tests/app/notification/scheduling_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::HealthReminderType;
using app::NotificationScheduler;
using app::ReminderFrequency;

using SchedulerTest = SchedulingTest;

TEST_F(SchedulerTest, AWholeReminderRepeatsByItsFrequency) {
  setNow("2026-03-10T12:00");
  runTask(NotificationScheduler::scheduleHealthNotificationnew(
      5, reminderTitle(HealthReminderType::water), "Drink", local("2026-03-10T08:15:30"),
      ReminderFrequency::daily, HealthReminderType::water));
  const auto& s = notifications_.scheduled[5];
  // Already past today: the first one shows tomorrow, on Berlin's clock.
  EXPECT_EQ(plannedTime(s.at), "2026-03-11 08:15:30 CET");
  EXPECT_EQ(s.at.timeZone().id(), "Europe/Berlin");
  EXPECT_EQ(s.repeat, app::NotificationRepeat::time);
  EXPECT_EQ(s.notification.title, QString::fromUtf8("💧 WATER Reminder"));
  EXPECT_EQ(s.notification.payload,
            R"({"type":"HealthReminderType.water","freq":"ReminderFrequency.daily"})");
  EXPECT_EQ(s.notification.details.importance, app::NotificationImportance::max);

  // On the day summer time starts, "tomorrow" is still 08:15:30 on the clock, 23 hours on.
  setNow("2026-03-28T12:00");
  runTask(NotificationScheduler::scheduleHealthNotificationnew(
      6, "t", "b", local("2026-03-28T08:15:30"), ReminderFrequency::daily,
      HealthReminderType::sleep));
  EXPECT_EQ(plannedTime(notifications_.scheduled[6].at), "2026-03-29 08:15:30 CEST");

  EXPECT_THROW(runTask(NotificationScheduler::scheduleHealthNotificationnew(
                   std::int64_t{1} << 31, "t", "b", local("2026-03-11T08:00"),
                   ReminderFrequency::once, HealthReminderType::custom)),
               app::ArgumentError);
}

TEST_F(SchedulerTest, ACustomAlarmWithItsOwnRuleAsksForExactAlarms) {
  const app::HealthReminder reminder{.id = 9,
                                     .dateTime = local("2026-03-12T07:45"),
                                     .text = "Scale",
                                     .userId = "u",
                                     .type = HealthReminderType::weight,
                                     .frequency = ReminderFrequency::weekly};
  const app::RecurrenceRule rule{.kind = app::RecurrenceKind::everyNDays, .intervalDays = 10};
  runTask(NotificationScheduler::scheduleCustomWithAlarmManager(reminder, rule));
  EXPECT_EQ(alarms_.permissionAsked, 1);
  EXPECT_EQ(alarms_.armedLines(), QStringList{"9 2026-03-12 07:45:00 CET"});
  EXPECT_EQ(app::LegacyPreferences::getString("rule_9"),
            QString::fromStdString(app::dumpJson(rule.toMap())));
  EXPECT_EQ(app::LegacyPreferences::getString("reminder_9"), reminder.toJson());
}

TEST(PhoneTimeZoneTest, UnknownNamesFallBackToTheDeviceOffset) {
  ScopedTimeZone tz("Asia/Kolkata");
  const QDateTime now = QDateTime::currentDateTimeUtc();
  EXPECT_EQ(app::PhoneTimeZone::resolve("Europe/Berlin", now).id(), "Europe/Berlin");
  EXPECT_EQ(app::PhoneTimeZone::resolve("UTC", now).id(), "UTC");
  const QTimeZone fallback = app::PhoneTimeZone::resolve("Mars/Olympus", now);
  EXPECT_TRUE(fallback.isValid());
  EXPECT_EQ(fallback.offsetFromUtc(now), 5 * 3600 + 1800);
}

TEST(PlatformServicesTest, FailAsAMissingPlugin) {
  ensureCoreApplication();
  EXPECT_THROW(runTask(app::platformNotificationService().cancel(1)), app::MissingPluginError);
  EXPECT_THROW(runTask(app::platformNotificationService().show({})), app::MissingPluginError);
  EXPECT_THROW(
      runTask(app::platformAlarmService().oneShotAt(QDateTime::currentDateTime(), 1, nullptr)),
      app::MissingPluginError);
  EXPECT_THROW(runTask(app::platformAlarmService().requestExactAlarmPermission()),
               app::MissingPluginError);
}

}  // namespace
}  // namespace orvanta::testing
