/*
 * Checks the stored reminder lists: inserting or replacing, advancing by id, refusing damaged
 * entries, and the simple reminders with their list in memory. The tests plant raw string lists in
 * LegacyPreferences and read back what the calls left there. Zone and clock are fixed before each
 * test, because whether a reminder is due depends on both.
 */
#include <gtest/gtest.h>

#include "app/core/health_reminder_lists.h"
#include "app/core/reminder1.h"
#include "app/core/reminder_date_time.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

QDateTime at(const char* text) {
  return parseReminderIsoText(QString::fromLatin1(text));
}

// The leading colons matter: inside orvanta the plain name testing finds orvanta::testing, where
// the fakes live, and not the GoogleTest namespace.
class ReminderListsTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the text is read as Berlin time and now is noon there on
  // 10 March.
  ReminderListsTest() { timers_.clock().SetUnixSeconds(at("2026-03-10T12:00").toSecsSinceEpoch()); }

  // Leaves recurrence unset, so the rule has to come from the frequency.
  static HealthReminder daily(std::int64_t id, const char* when) {
    return {.id = id,
            .dateTime = at(when),
            .text = QStringLiteral("r%1").arg(id),
            .userId = "u",
            .frequency = ReminderFrequency::daily};
  }
  // A key with no stored list reads as an empty list.
  static QList<HealthReminder> stored(const char* key) {
    return HealthReminderLists::parse(
        LegacyPreferences::getStringList(QLatin1String(key)).value_or(QStringList()));
  }

  // Declared first, so the zone is in force while the other members and the constructor body run,
  // and is the last to be destroyed.
  testing::ScopedTimeZone tz_{"Europe/Berlin"};
  testing::ScratchAppFolder folder_;
  testing::FakeTimers timers_;
};

TEST_F(ReminderListsTest, UpsertAppendsOrReplacesInPlace) {
  HealthReminderLists::persistIntoUserList(daily(1, "2026-03-11T08:00"));
  HealthReminderLists::persistIntoUserList(daily(2, "2026-03-11T09:00"));
  HealthReminder changed = daily(1, "2026-03-12T08:00");
  changed.text = "changed";
  // Has the id of the first entry, so it takes over that place and id 2 stays second.
  HealthReminderLists::persistIntoUserList(changed);
  const QList<HealthReminder> list = stored("brindle_reminders");
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].text, "changed");
  EXPECT_EQ(list[1].id, 2);
  EXPECT_FALSE(LegacyPreferences::get("brindle_health_reminders"));
}

TEST_F(ReminderListsTest, AdvanceMovesADueReminderOneStep) {
  LegacyPreferences::setStringList(
      "brindle_health_reminders",
      HealthReminderLists::texts({daily(1, "2026-03-03T08:00"), daily(2, "2026-03-11T08:00")}));
  // Seven days overdue, yet it moves one day, from 3 to 4 March, and is still overdue: the call
  // does not catch up with now.
  HealthReminderLists::advanceAndPersistById(1, "brindle_health_reminders");
  HealthReminderLists::advanceAndPersistById(2, "brindle_health_reminders");  // not due yet
  const QList<HealthReminder> list = stored("brindle_health_reminders");
  EXPECT_EQ(reminderIsoText(list[0].dateTime), "2026-03-04T08:00:00.000");
  EXPECT_EQ(reminderIsoText(list[1].dateTime), "2026-03-11T08:00:00.000");
  // The moved reminder is also stored under a key with its id, and its rule, here derived from the
  // frequency, under another. The copy must match the list entry.
  EXPECT_EQ(LegacyPreferences::getString("reminder_1"), list[0].toJson());
  EXPECT_EQ(LegacyPreferences::getString("rule_1"),
            R"({"kind":"daily","intervalDays":null,"weekdays":null,)"
            R"("lastDayFallback":null,"gapsPatternDays":null,)"
            R"("patternIndex":null,"until":null,"count":null})");
  EXPECT_FALSE(LegacyPreferences::get("reminder_2"));
}

TEST_F(ReminderListsTest, OneBadEntryFailsTheOperationAndWritesNothing) {
  // The first entry is valid and due, so saving entry by entry would leave a trace in the list or
  // in reminder_1.
  const QStringList texts{daily(1, "2026-03-03T08:00").toJson(), QStringLiteral("{broken")};
  LegacyPreferences::setStringList("brindle_reminders", texts);
  EXPECT_THROW(HealthReminderLists::advanceAndPersistById(1), FormatError);
  EXPECT_THROW(HealthReminderLists::persistIntoUserList(daily(3, "2026-03-11T08:00")), FormatError);
  EXPECT_EQ(LegacyPreferences::getStringList("brindle_reminders"), texts);
  EXPECT_FALSE(LegacyPreferences::get("reminder_1"));
}

TEST_F(ReminderListsTest, SimpleRemindersKeepTheirListWhenTheStoreFails) {
  const Reminder1 one{7, at("2026-03-10T08:00"), "Call", "n1", "pc", "pending", "daily"};
  EXPECT_EQ(one.toJson(),
            R"({"id":7,"dateTime":"2026-03-10T08:00:00.000","text1":"Call","nameid1":"n1",)"
            R"("compuser":"pc","status":"pending","frequency":"daily"})");
  // reminders1() hands out the shared list by reference, so this assignment sets what the calls
  // below work on.
  SimpleReminders::reminders1() = {one};
  SimpleReminders::getReminders();  // nothing stored: the list stays
  EXPECT_EQ(SimpleReminders::reminders1(), QList<Reminder1>{one});
  SimpleReminders::saveReminders1();
  EXPECT_EQ(LegacyPreferences::getStringList("reminders2"), QStringList{one.toJson()});
  LegacyPreferences::setStringList("reminders2", {one.toJson(), QStringLiteral(R"({"id":8})")});
  // Emptied so that a partial load would show: with one good entry and one lacking most fields,
  // the list must stay empty and not gain the good one.
  SimpleReminders::reminders1().clear();
  SimpleReminders::getReminders();  // one entry does not parse: the list stays
  EXPECT_TRUE(SimpleReminders::reminders1().isEmpty());
  LegacyPreferences::setStringList("reminders2", {one.toJson()});
  SimpleReminders::getReminders();
  EXPECT_EQ(SimpleReminders::reminders1(), QList<Reminder1>{one});
}

}  // namespace
}  // namespace orvanta::app
