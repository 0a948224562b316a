/*
 * Follows kill switches through several evaluations, saves and clock changes, where the table of
 * single evaluations can't reach. EvaluateApp does more than answer: it also stores matched
 * trigger bits and lock ends, which the tests read back. Limit triggers lock until the next local
 * midnight, whereas the hours trigger holds only while its condition does. Changing existing hours
 * or an existing bedtime suspends the matching trigger until midnight.
 */
#include "rules_fixture.h"
#include "service/rules/kill_switch_sweep.h"
#include "service/rules/kill_switches.h"
#include "service/rules/rule_evaluation.h"
#include "service/rules/rule_saves.h"

namespace orvanta::service::test {
namespace {

class KillSwitch : public RulesFixture {
 protected:
  // Gives 0 for a row without matches but -999 when the program has no row, so an expected 0 also
  // proves that the row exists.
  std::int64_t MatchedOf(const std::string& program) {
    return QueryInt("SELECT matched_triggers FROM app_kill_switches WHERE app = '" + program +
                    "';");
  }
  std::int64_t LockedUntilOf(const std::string& program) {
    return QueryInt("SELECT locked_until FROM app_kill_switches WHERE app = '" + program + "';");
  }
  // Local midnight after the fixture's date, taken once the fixture's zone is set.
  static std::int64_t NextMidnight() { return LocalSeconds(2026, 3, 11, 0, 0); }
};

TEST_F(KillSwitch, AppLimitLocksUntilMidnightThroughARaisedLimit) {
  ASSERT_TRUE(SaveAppRule(db(), "game", 10));
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 4, false, false));
  AddUsageToday("game", 600);
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");
  EXPECT_EQ(LockedUntilOf("game"), NextMidnight());

  // 120 minutes would allow the 600 s already used, so from here on only the stored lock can give
  // kill_switch.
  ASSERT_TRUE(SaveAppRule(db(), "game", 120));
  SetMinuteOfDay(23 * 60 + 59);
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");

  // The lock end is exclusive, and the new day has no usage to trigger it again.
  clock_.SetUnixSeconds(NextMidnight());
  EXPECT_EQ(EvaluateApp(db(), "game"), "allow");
}

TEST_F(KillSwitch, DeviceLimitLockStaysWhenTheLimitIsLifted) {
  Exec("INSERT INTO device_settings VALUES('daily_limit_minutes', 1);");
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 8, false, false));
  AddUsageToday("other", 60);
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");
  // The column named enabled holds the value of every device setting, so this sets the limit to 0
  // minutes, which means none.
  Exec("UPDATE device_settings SET enabled = 0 WHERE name = 'daily_limit_minutes';");
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");
  EXPECT_EQ(LockedUntilOf("game"), NextMidnight());
}

TEST_F(KillSwitch, OutsideHoursHoldsOnlyWhileOutside) {
  ASSERT_TRUE(SaveAppSchedule(db(), "game", 600, 1080));
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 1, false, false));
  // 20:00, past the allowed window of 10:00 to 18:00.
  SetMinuteOfDay(1200);
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");
  EXPECT_EQ(MatchedOf("game"), 1);
  EXPECT_EQ(LockedUntilOf("game"), 0);

  SetMinuteOfDay(700);
  EXPECT_EQ(EvaluateApp(db(), "game"), "allow");
  EXPECT_EQ(MatchedOf("game"), 0);
}

TEST_F(KillSwitch, ChangedHoursDeferTriggerOneUntilMidnight) {
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 1, false, false));
  ASSERT_TRUE(SaveAppSchedule(db(), "game", 600, 1080));
  EXPECT_EQ(QueryInt("SELECT hours_defer_until FROM app_kill_switches WHERE app = 'game';"), 0)
      << "a first schedule defers nothing";
  SetMinuteOfDay(1200);
  ASSERT_EQ(EvaluateApp(db(), "game"), "kill_switch");

  // Moves the end from 18:00 to 19:00, so 20:00 is still outside and the answer falls back to the
  // plain schedule word instead of allow.
  ASSERT_TRUE(SaveAppSchedule(db(), "game", 600, 1140));
  EXPECT_EQ(MatchedOf("game"), 0);
  EXPECT_EQ(QueryInt("SELECT hours_defer_until FROM app_kill_switches WHERE app = 'game';"),
            NextMidnight());
  EXPECT_EQ(EvaluateApp(db(), "game"), "schedule");

  // The same time a day later: the deferral ended at midnight and trigger 1 counts again.
  SetLocalTime(2026, 3, 11, 20, 0);
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");

  // The pair -1, -1 removes the schedule, and the deferral goes with it.
  ASSERT_TRUE(SaveAppSchedule(db(), "game", -1, -1));
  EXPECT_EQ(QueryInt("SELECT hours_defer_until FROM app_kill_switches WHERE app = 'game';"), 0);
  EXPECT_EQ(EvaluateApp(db(), "game"), "allow");
}

TEST_F(KillSwitch, ChangedBedtimeDefersTriggerTwoButTheFirstDoesNot) {
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 2, false, false));
  SetMinuteOfDay(1380);
  ASSERT_TRUE(SaveDowntime(db(), 1, 1320, 360, 1000));
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");

  // The version rises from 1000 to 2000 because a save that isn't newer would be ignored. 23:00
  // lies in both the old and the new window.
  ASSERT_TRUE(SaveDowntime(db(), 1, 1300, 360, 2000));
  EXPECT_EQ(MatchedOf("game"), 0);
  EXPECT_EQ(
      QueryInt("SELECT enabled FROM device_settings WHERE name = 'bedtime_kill_defer_until';"),
      NextMidnight());
  EXPECT_EQ(EvaluateApp(db(), "game"), "bedtime");

  // Half past midnight is past the deferral but still inside the bedtime that runs to 06:00.
  SetLocalTime(2026, 3, 11, 0, 30);
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");
}

TEST_F(KillSwitch, LockNowHoldsThroughAnUnlockingSave) {
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 0, true, false));
  EXPECT_EQ(LockedUntilOf("game"), NextMidnight());
  // Neither replacing the settings without the lock flag nor merging in a trigger clears the
  // stored lock end.
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 0, false, false));
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 1, false, true));
  EXPECT_EQ(LockedUntilOf("game"), NextMidnight());
  EXPECT_EQ(EvaluateApp(db(), "game"), "kill_switch");
}

TEST_F(KillSwitch, SweepRecordsMatchesOfEveryArmedProgram) {
  ASSERT_TRUE(SaveAppRule(db(), "game", 1));
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 4, false, false));
  ASSERT_TRUE(SaveKillSwitch(db(), "chat", 0, false, false));
  AddUsageToday("game", 60);
  // Records the match without any EvaluateApp call; one minute of limit is met by exactly 60 s.
  SweepKillSwitches(db());
  EXPECT_EQ(MatchedOf("game"), 4);
  EXPECT_EQ(LockedUntilOf("game"), NextMidnight());
  EXPECT_EQ(MatchedOf("chat"), 0);
}

}  // namespace
}  // namespace orvanta::service::test
