#include "app/family/phone/cycle_reminder_service.h"

#include "app/notification/notification_ids.h"
#include "app/notification/phone_time_zone.h"
#include "tests/app/notification/scheduling_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::CycleReminderService;
using app::LegacyPreferences;
constexpr int kBase = app::NotificationIds::kCycleIdBase;

class CycleReminderServiceTest : public SchedulingTest {
 protected:
  CycleReminderServiceTest() {
    host_.answer(QStringLiteral("time_zone"), QStringLiteral("getLocalTimezone"), "Europe/Berlin");
    setNow("2026-01-01T12:00");
  }
  void replan(std::optional<int> length = std::nullopt,
              std::optional<QDateTime> next = std::nullopt) {
    runTask(CycleReminderService::rescheduleFromSaved(length, next));
  }
};

TEST_F(CycleReminderServiceTest, PlansFromTheSavedSettings) {
  LegacyPreferences::setBool("cycle_reminder_enabled", true);
  replan(std::nullopt, local("2026-01-21T00:00"));
  ASSERT_EQ(notifications_.scheduled.size(), 14);
  const auto& first = notifications_.scheduled[kBase];
  EXPECT_EQ(plannedTime(first.at), "2026-01-14 09:00:00 CET");
  EXPECT_EQ(first.notification.body, "Your predicted cycle starts in 7 days.");
  EXPECT_EQ(first.notification.details.channelId, "cycle_reminder_channel");
  EXPECT_EQ(first.notification.details.channelName, "Cycle Tracking Reminders");
  EXPECT_EQ(first.repeat, app::NotificationRepeat::none);
  EXPECT_EQ(plannedTime(notifications_.scheduled[kBase + 13].at), "2027-01-13 09:00:00 CET");
  EXPECT_EQ(LegacyPreferences::get("cycle_reminder_next_period_ms"),
            app::Json(local("2026-01-21T00:00").toMSecsSinceEpoch()));
  EXPECT_EQ(app::PhoneTimeZone::local().id(), "Europe/Berlin");

  // A new plan replaces the whole block; a length of 0 is not stored, 30 is.
  notifications_.cancelled.clear();
  replan(0);
  EXPECT_EQ(notifications_.cancelled.size(), app::NotificationIds::kCycleIdCount);
  EXPECT_FALSE(LegacyPreferences::get("cycle_reminder_length_days"));
  replan(30);
  EXPECT_EQ(LegacyPreferences::get("cycle_reminder_length_days"), app::Json(30));
  EXPECT_EQ(plannedTime(notifications_.scheduled[kBase + 1].at), "2026-02-13 09:00:00 CET");
}

TEST_F(CycleReminderServiceTest, WithoutAStoredStartPlansFromFourWeeksAhead) {
  LegacyPreferences::setBool("cycle_reminder_enabled", true);
  LegacyPreferences::setBool("cycle_reminder_daily", true);
  LegacyPreferences::set("cycle_reminder_days_before", 2);
  LegacyPreferences::set("cycle_reminder_hour", 20);
  LegacyPreferences::set("cycle_reminder_minute", 5);
  replan();
  EXPECT_EQ(notifications_.scheduled.size(), 42);
  EXPECT_EQ(plannedTime(notifications_.scheduled[kBase].at), "2026-01-27 20:05:00 CET");
  EXPECT_EQ(notifications_.scheduled[kBase + 2].notification.body,
            "Your predicted cycle starts today.");
}

TEST_F(CycleReminderServiceTest, SwitchingOffCancelsWhatWasPlanned) {
  LegacyPreferences::setBool("cycle_reminder_enabled", true);
  replan(std::nullopt, local("2026-01-21T00:00"));
  ASSERT_FALSE(notifications_.scheduled.isEmpty());
  LegacyPreferences::setBool("cycle_reminder_enabled", false);
  replan(std::nullopt, local("2026-03-01T00:00"));
  EXPECT_TRUE(notifications_.scheduled.isEmpty());
  // Nothing of the call is stored while switched off.
  EXPECT_EQ(LegacyPreferences::get("cycle_reminder_next_period_ms"),
            app::Json(local("2026-01-21T00:00").toMSecsSinceEpoch()));
}

TEST_F(CycleReminderServiceTest, WithoutAZoneAnswerTheDeviceOffsetPicksTheZone) {
  ScopedTimeZone kolkata("Asia/Kolkata");
  ScriptedHost silent;  // the time-zone query goes unanswered
  LegacyPreferences::setBool("cycle_reminder_enabled", true);
  replan();
  EXPECT_EQ(app::PhoneTimeZone::local().offsetFromUtc(QDateTime::currentDateTimeUtc()),
            5 * 3600 + 1800);
}

}  // namespace
}  // namespace orvanta::testing
