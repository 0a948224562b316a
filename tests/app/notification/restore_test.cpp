#include "app/core/health_reminder_lists.h"
#include "app/notification/notification_scheduler.h"
#include "tests/app/notification/scheduling_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::HealthReminder;
using app::HealthReminderType;
using app::NotificationRepeat;
using app::NotificationScheduler;
using app::RecurrenceKind;
using app::RecurrenceRule;
using app::ReminderFrequency;
using app::reminderIsoText;
constexpr const char* kUser = app::HealthReminderLists::kUserList;
constexpr const char* kHealth = app::HealthReminderLists::kHealthList;

// 1734567890 mod 20000000 is 14567890: its slots' ids are 1456789000 + slot.
constexpr std::int64_t kId = 1'734'567'890;

class RestoreTest : public SchedulingTest {
 protected:
  void restore() { runTask(NotificationScheduler::rescheduleAllNotificationsAfterRestore()); }
};

TEST_F(RestoreTest, DailySlotsGetNotificationsOnTheirNextClockTime) {
  struct SlotCase {
    const char* now;
    QStringList at;  // slot 0, slot 1
  };
  const SlotCase cases[] = {
      {"2026-03-10T12:00", {"2026-03-11 08:00:00 CET", "2026-03-10 20:00:00 CET"}},
      {"2026-03-10T21:00", {"2026-03-11 08:00:00 CET", "2026-03-11 20:00:00 CET"}},
  };
  for (const SlotCase& c : cases) {
    setNow(c.now);
    storeList(kUser, {{.id = kId,
                       .dateTime = local("2026-03-01T08:00"),
                       .text = "Drink",
                       .userId = "u",
                       .type = HealthReminderType::water,
                       .frequency = ReminderFrequency::daily,
                       .timesPerDay = QStringList{"08:00", "20:00"}}});
    restore();
    ASSERT_EQ(notifications_.scheduled.keys(), (QList<int>{1'456'789'000, 1'456'789'001})) << c.now;
    for (int slot = 0; slot < 2; ++slot) {
      const auto& s = notifications_.scheduled[1'456'789'000 + slot];
      EXPECT_EQ(plannedTime(s.at), c.at[slot]) << c.now << " slot " << slot;
      EXPECT_EQ(s.repeat, NotificationRepeat::time);
      EXPECT_EQ(s.notification.title, QString::fromUtf8("💧 WATER Reminder"));
      EXPECT_EQ(s.notification.payload, QStringLiteral("water|Drink|slot=%1").arg(slot));
      EXPECT_EQ(s.notification.details.channelId, "health_channel_id");
    }
    EXPECT_TRUE(alarms_.armed.isEmpty());
  }
}

TEST_F(RestoreTest, SlotsOfAnEveryNDaysRuleGetAlarmsAndRecords) {
  setNow("2026-03-10T12:00");
  const RecurrenceRule every3{.kind = RecurrenceKind::everyNDays, .intervalDays = 3};
  storeList(kUser, {{.id = kId,
                     .dateTime = local("2026-03-10T07:00"),
                     .text = "Pill",
                     .userId = "u",
                     .type = HealthReminderType::medicine,
                     .frequency = ReminderFrequency::daily,
                     .recurrence = every3,
                     .timesPerDay = QStringList{"07:00", "19:00"}}});
  restore();
  EXPECT_EQ(alarms_.armedLines(), (QStringList{"1456789000 2026-03-13 07:00:00 CET",
                                               "1456789001 2026-03-10 19:00:00 CET"}));
  const auto slot0 = record(1'456'789'000);
  ASSERT_TRUE(slot0);
  EXPECT_EQ(slot0->text, "Pill");
  EXPECT_EQ(slot0->recurrence, every3);
  EXPECT_EQ(reminderIsoText(slot0->dateTime), "2026-03-13T07:00:00.000");
  EXPECT_EQ(reminderIsoText(record(1'456'789'001)->dateTime), "2026-03-10T19:00:00.000");
}

TEST_F(RestoreTest, PhoneOffForTwoPeriodsMovesEachReminderToItsNextTime) {
  setNow("2026-03-10T12:00");
  storeList(kUser,
            {// weekly, last due two weeks ago on a Tuesday at 09:00: a repeating notification
             {.id = 11,
              .dateTime = local("2026-02-24T09:00"),
              .text = "Weigh",
              .userId = "u",
              .type = HealthReminderType::weight,
              .frequency = ReminderFrequency::weekly},
             // monthly, last due two months ago: an alarm
             {.id = 12,
              .dateTime = local("2026-01-31T18:30"),
              .text = "Check",
              .userId = "u",
              .type = HealthReminderType::glucose,
              .frequency = ReminderFrequency::monthly},
             // not daily, so armed whole at its own time even with slots
             {.id = 13,
              .dateTime = local("2026-03-12T10:00"),
              .text = "Yearly",
              .userId = "u",
              .type = HealthReminderType::custom,
              .frequency = ReminderFrequency::yearly,
              .timesPerDay = QStringList{"07:00", "08:00"}}});
  storeList(kHealth,
            {// once, in the past: dropped; once, ahead: kept
             {.id = 21, .dateTime = local("2026-03-09T08:00"), .text = "Gone", .userId = "u"},
             {.id = 22, .dateTime = local("2026-03-11T08:00"), .text = "Soon", .userId = "u"}});
  app::LegacyPreferences::setString(QStringLiteral("reminder_21"), QStringLiteral("old"));
  app::LegacyPreferences::setString(QStringLiteral("rule_21"), QStringLiteral("old"));
  restore();

  const auto& weekly = notifications_.scheduled[11];
  EXPECT_EQ(plannedTime(weekly.at), "2026-03-17 09:00:00 CET");
  EXPECT_EQ(weekly.repeat, NotificationRepeat::dayOfWeekAndTime);
  EXPECT_EQ(weekly.notification.payload,
            R"({"type":"HealthReminderType.weight","freq":"ReminderFrequency.weekly"})");
  EXPECT_EQ(weekly.notification.details.channelId, "health_reminders");
  // 31 Jan -> 28 Feb -> 28 Mar: each step starts from the last occurrence.
  EXPECT_EQ(alarms_.armedLines(),
            (QStringList{"12 2026-03-28 18:30:00 CET", "13 2026-03-12 10:00:00 CET"}));
  EXPECT_EQ(notifications_.scheduled[22].repeat, NotificationRepeat::none);
  EXPECT_FALSE(notifications_.scheduled.contains(21));
  EXPECT_FALSE(hasKey("reminder_21"));
  EXPECT_FALSE(hasKey("rule_21"));

  const auto lists = [](const char* key) {
    QStringList out;
    for (const HealthReminder& r : app::HealthReminderLists::parse(storedList(key))) {
      out.append(QString::number(r.id) + QLatin1Char(' ') + reminderIsoText(r.dateTime));
    }
    return out;
  };
  EXPECT_EQ(lists(kUser), (QStringList{"11 2026-03-17T09:00:00.000", "12 2026-03-28T18:30:00.000",
                                       "13 2026-03-12T10:00:00.000"}));
  EXPECT_EQ(lists(kHealth), QStringList{"22 2026-03-11T08:00:00.000"});
  EXPECT_EQ(reminderIsoText(record(11)->dateTime), "2026-03-17T09:00:00.000");
}

TEST_F(RestoreTest, ABadEntryIsSkippedAndKeptWhileTheOthersAreArmed) {
  setNow("2026-03-10T12:00");
  const HealthReminder good{.id = 31,
                            .dateTime = local("2026-03-11T08:00"),
                            .text = "Walk",
                            .userId = "u",
                            .type = HealthReminderType::steps,
                            .frequency = ReminderFrequency::daily};
  app::LegacyPreferences::setStringList(QLatin1String(kUser),
                                        {QStringLiteral(R"({"id":"x"})"), good.toJson()});
  restore();
  EXPECT_TRUE(notifications_.scheduled.contains(31));
  EXPECT_EQ(storedList(kUser).value(0), R"({"id":"x"})");
  EXPECT_EQ(storedList(kUser).size(), 2);
  // An empty health list read stays unwritten.
  EXPECT_FALSE(hasKey(QLatin1String(kHealth)));
}

TEST_F(RestoreTest, SlotIdsNeverTakeAnotherReminderId) {
  setNow("2026-03-10T12:00");
  const RecurrenceRule every2{.kind = RecurrenceKind::everyNDays, .intervalDays = 2};
  // The second reminder's id is the formula's id for the first one's slot 0.
  storeList(kUser, {{.id = kId,
                     .dateTime = local("2026-03-10T07:00"),
                     .text = "Slots",
                     .userId = "u",
                     .frequency = ReminderFrequency::daily,
                     .recurrence = every2,
                     .timesPerDay = QStringList{"14:00"}},
                    {.id = 1'456'789'000,
                     .dateTime = local("2026-03-20T09:00"),
                     .text = "Whole",
                     .userId = "u",
                     .frequency = ReminderFrequency::monthly}});
  restore();
  EXPECT_EQ(alarms_.armedLines(), (QStringList{"1456789000 2026-03-20 09:00:00 CET",
                                               "1456789100 2026-03-10 14:00:00 CET"}));
  EXPECT_EQ(record(1'456'789'000)->text, "Whole");
  EXPECT_EQ(record(1'456'789'100)->text, "Slots");
}

TEST_F(RestoreTest, ASmallIdsSlotsMoveAboveShownIdsAndSpareTheReminderWithTheFormulasId) {
  setNow("2026-03-10T12:00");
  const RecurrenceRule every2{.kind = RecurrenceKind::everyNDays, .intervalDays = 2};
  // 12300 is what the formula gives slot 0 of reminder 123, and a shown id as well.
  storeList(kUser, {{.id = 12300,
                     .dateTime = local("2026-03-20T09:00"),
                     .text = "Whole",
                     .userId = "u",
                     .frequency = ReminderFrequency::monthly},
                    {.id = 123,
                     .dateTime = local("2026-03-10T07:00"),
                     .text = "Slots",
                     .userId = "u",
                     .frequency = ReminderFrequency::daily,
                     .recurrence = every2,
                     .timesPerDay = QStringList{"14:00"}}});
  restore();
  EXPECT_EQ(alarms_.armedLines(),
            (QStringList{"12300 2026-03-20 09:00:00 CET", "20012300 2026-03-10 14:00:00 CET"}));
  EXPECT_EQ(record(12300)->text, "Whole");
  EXPECT_EQ(record(20'012'300)->text, "Slots");
}

TEST_F(RestoreTest, LostSlotsAndDeletedRemindersLeaveNothingArmed) {
  setNow("2026-03-10T12:00");
  const RecurrenceRule every2{.kind = RecurrenceKind::everyNDays, .intervalDays = 2};
  HealthReminder reminder{.id = kId,
                          .dateTime = local("2026-03-10T07:00"),
                          .text = "Pill",
                          .userId = "u",
                          .frequency = ReminderFrequency::daily,
                          .recurrence = every2,
                          .timesPerDay = QStringList{"13:00", "15:00", "17:00"}};
  storeList(kUser, {reminder});
  restore();
  ASSERT_EQ(alarms_.armed.size(), 3);

  reminder.timesPerDay = QStringList{"13:00"};
  storeList(kUser, {reminder});
  restore();
  EXPECT_EQ(alarms_.armedLines(), QStringList{"1456789000 2026-03-10 13:00:00 CET"});
  EXPECT_FALSE(hasKey("reminder_1456789001"));
  EXPECT_FALSE(hasKey("rule_1456789002"));

  runTask(NotificationScheduler::cancelDeletedReminder(reminder));
  EXPECT_TRUE(alarms_.armed.isEmpty());
  EXPECT_TRUE(alarms_.cancelled.contains(1'456'789'000));
  EXPECT_TRUE(alarms_.cancelled.contains(static_cast<int>(kId)));
  EXPECT_FALSE(hasKey("reminder_1456789000"));
  EXPECT_FALSE(hasKey(QStringLiteral("reminder_%1").arg(kId)));
  EXPECT_EQ(app::LegacyPreferences::get("reminder_slot_ids"), app::Json::object());
}

}  // namespace
}  // namespace orvanta::testing
