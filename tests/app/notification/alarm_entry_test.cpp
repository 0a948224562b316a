#include <QDir>
#include <QFile>

#include "app/backend/app_config.h"
#include "app/core/reminder_snapshots.h"
#include "app/notification/notification_ids.h"
#include "app/notification/reminder_alarm_entry.h"
#include "app/support/app_errors.h"
#include "tests/app/notification/scheduling_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::HealthReminder;
using app::HealthReminderType;
using app::LegacyPreferences;
using app::RecurrenceKind;
using app::RecurrenceRule;
using app::ReminderAlarmEntry;
using app::ReminderFrequency;
using app::reminderIsoText;
using app::ReminderSnapshots;

class AlarmEntryTest : public SchedulingTest {
 protected:
  static constexpr int kId = 77;

  void arm(const HealthReminder& reminder) { ReminderSnapshots::persistHeadlessSnapshot(reminder); }
  void fire() { runTask(ReminderAlarmEntry::alarmCallback(kId)); }

  static HealthReminder daily(const char* at, std::optional<std::int64_t> count = std::nullopt) {
    return {.id = kId,
            .dateTime = local(at),
            .text = "Drink",
            .userId = "u",
            .type = HealthReminderType::water,
            .frequency = ReminderFrequency::daily,
            .recurrence = RecurrenceRule{.kind = RecurrenceKind::daily, .count = count}};
  }
};

TEST_F(AlarmEntryTest, ShowsMovesOnAndArmsTheNextOccurrence) {
  setNow("2026-03-10T08:00");
  arm(daily("2026-03-10T08:00"));
  fire();
  ASSERT_EQ(notifications_.shown.size(), 1);
  const app::Notification& shown = notifications_.shown[0];
  EXPECT_EQ(shown.id, 1001);
  EXPECT_EQ(shown.title, QString::fromUtf8("💧 WATER Reminder"));
  EXPECT_EQ(shown.body, "Drink");
  EXPECT_EQ(shown.payload, "water|Drink");
  EXPECT_EQ(shown.details.channelId, "Tandem_Board_BRINDLE");
  EXPECT_EQ(shown.details.ticker, "Reminder alert");
  EXPECT_EQ(alarms_.armedLines(), QStringList{"77 2026-03-11 08:00:00 CET"});
  EXPECT_EQ(alarms_.entries.value(kId), &ReminderAlarmEntry::alarmCallback);
  EXPECT_EQ(reminderIsoText(record(kId)->dateTime), "2026-03-11T08:00:00.000");
  EXPECT_EQ(LegacyPreferences::getString("last_sched_77"), "2026-03-11T08:00:00.000");

  // A second run for the same occurrence, moments later, leaves the armed alarm alone.
  arm(daily("2026-03-10T08:00"));
  alarms_.cancelled.clear();
  fire();
  EXPECT_TRUE(alarms_.cancelled.isEmpty());
  EXPECT_EQ(alarms_.armedLines(), QStringList{"77 2026-03-11 08:00:00 CET"});
  EXPECT_EQ(notifications_.shown.value(1).id, 1002);
}

TEST_F(AlarmEntryTest, TheShownReminderCarriesTheAppImageAsItsLargeIcon) {
  setNow("2026-03-10T08:00");
  arm(daily("2026-03-10T08:00"));
  fire();
  ASSERT_EQ(notifications_.shown.size(), 1);
  EXPECT_TRUE(notifications_.shown[0].details.largeIconPath.isEmpty()) << "no image: none";

  const QString assets = folder_.path() + QStringLiteral("/assets");
  ASSERT_TRUE(QDir().mkpath(assets + QStringLiteral("/assets/images")));
  QFile image(assets + QStringLiteral("/assets/images/ic_launchernew.png"));
  ASSERT_TRUE(image.open(QIODevice::WriteOnly));
  image.write("\x89PNG image");
  image.close();
  app::AppSettings settings = app::AppConfig::defaults();
  settings.assetFolder = assets;
  folder_.setSettings(settings);
  arm(daily("2026-03-11T08:00"));
  setNow("2026-03-11T08:00");
  fire();
  ASSERT_EQ(notifications_.shown.size(), 2);
  QFile shown(notifications_.shown[1].details.largeIconPath);
  ASSERT_TRUE(shown.open(QIODevice::ReadOnly)) << shown.fileName().toStdString();
  EXPECT_EQ(shown.readAll(), QByteArray("\x89PNG image"));
}

TEST_F(AlarmEntryTest, CatchUpAfterThePhoneWasOffKeepsTheClockTime) {
  // Off from before yesterday's 08:00 until 10:00 today: one late notice, then 08:00 again.
  setNow("2026-03-10T10:00");
  arm(daily("2026-03-09T08:00"));
  fire();
  EXPECT_EQ(notifications_.shown.size(), 1);
  EXPECT_EQ(alarms_.armedLines(), QStringList{"77 2026-03-11 08:00:00 CET"});
  EXPECT_EQ(reminderIsoText(record(kId)->dateTime), "2026-03-11T08:00:00.000");

  // So long off that the next time is still behind after 100 steps: armed 30 s from now, and
  // the record still at its own clock time.
  alarms_.armed.clear();
  arm(daily("2025-09-01T08:00"));
  fire();
  EXPECT_EQ(alarms_.armedLines(), QStringList{"77 2026-03-10 10:00:30 CET"});
  EXPECT_EQ(record(kId)->dateTime.time(), QTime(8, 0));
}

TEST_F(AlarmEntryTest, EndOfSeriesAndMissingRecords) {
  setNow("2026-03-10T08:00");
  arm(daily("2026-03-10T08:00", 1));
  LegacyPreferences::setString("last_sched_77", "2026-03-10T08:00:00.000");
  fire();
  EXPECT_EQ(notifications_.shown.size(), 1);
  EXPECT_TRUE(alarms_.armed.isEmpty());
  EXPECT_FALSE(hasKey("reminder_77"));
  EXPECT_FALSE(hasKey("rule_77"));
  EXPECT_FALSE(hasKey("last_sched_77"));

  // Without its rule record the entry does nothing at all.
  arm(daily("2026-03-10T08:00"));
  LegacyPreferences::remove("rule_77");
  fire();
  EXPECT_EQ(notifications_.shown.size(), 1);
  EXPECT_TRUE(alarms_.armed.isEmpty());

  // A damaged record ends the entry with its error.
  LegacyPreferences::setString("rule_77", "{}");
  EXPECT_THROW(fire(), app::FormatError);
}

TEST_F(AlarmEntryTest, SilentAdvanceArmsWithoutShowing) {
  setNow("2026-03-10T10:00");
  arm(daily("2026-03-10T08:00"));
  runTask(ReminderAlarmEntry::headlessAdvanceAndReschedule(kId));
  EXPECT_TRUE(notifications_.shown.isEmpty());
  EXPECT_EQ(alarms_.armedLines(), QStringList{"77 2026-03-11 08:00:00 CET"});

  arm(daily("2026-03-10T08:00", 1));
  runTask(ReminderAlarmEntry::headlessAdvanceAndReschedule(kId));
  EXPECT_FALSE(hasKey("reminder_77"));
}

TEST_F(AlarmEntryTest, ShownIdsCountOnAndStepOverReminderIds) {
  EXPECT_EQ(runTask(app::NotificationIds::nextBaseId()), 1001);
  EXPECT_EQ(LegacyPreferences::get("notif_id_counter"), app::Json(1001));
  LegacyPreferences::set("notif_id_counter", 19'999'999);
  EXPECT_EQ(runTask(app::NotificationIds::nextBaseId()), 0);
  EXPECT_EQ(runTask(app::NotificationIds::nextBaseId({1, 2})), 3);

  // The alarm entry keeps its shown ids clear of listed reminders.
  setNow("2026-03-10T08:00");
  LegacyPreferences::remove("notif_id_counter");
  storeList("brindle_reminders",
            {daily("2026-03-10T08:00").copyWith(local("2026-03-10T08:00"), 1001)});
  arm(daily("2026-03-10T08:00"));
  fire();
  EXPECT_EQ(notifications_.shown.value(0).id, 1002);
}

}  // namespace
}  // namespace orvanta::testing
