/*
 * Checks what the save functions write, refuse or skip, mostly by reading the tables back after a
 * call. Some tests insert rows by hand first, to start from states such as already matched trigger
 * bits. A true result doesn't prove a write: an outdated bedtime save also returns true.
 */
#include "service/rules/rule_saves.h"

#include "rules_fixture.h"
#include "service/rules/kill_switches.h"

namespace orvanta::service::test {
namespace {

class RuleSaves : public RulesFixture {};

// Versions must strictly rise. Both 5000, equal to the stored version, and 4999 leave the first
// bedtime in place, yet the calls report success.
TEST_F(RuleSaves, OlderBedtimeVersionSucceedsWithoutWriting) {
  ASSERT_TRUE(SaveDowntime(db(), 1, 1320, 360, 5000));
  EXPECT_TRUE(SaveDowntime(db(), 0, 600, 700, 5000));
  EXPECT_TRUE(SaveDowntime(db(), 0, 600, 700, 4999));
  const DowntimeSettings stored = ReadDowntimeSettings(db());
  EXPECT_TRUE(stored.enabled);
  EXPECT_EQ(stored.startMinute, 1320);
  EXPECT_EQ(QueryInt("SELECT enabled FROM device_settings WHERE name = 'downtime_version';"), 5000);
}

// Version 0 is replaced by the current time in milliseconds; the fake clock stands still, so an
// exact comparison holds.
TEST_F(RuleSaves, BedtimeVersionZeroMeansNow) {
  ASSERT_TRUE(SaveDowntime(db(), 1, 1320, 360, 0));
  EXPECT_EQ(QueryInt("SELECT enabled FROM device_settings WHERE name = 'downtime_version';"),
            clock_.UnixMilliseconds());
}

// Stored triggers 7 become 6, and matched bits 5 (4 + 1) are cut down to 5 & 6 = 4, since bit 1 is
// no longer a trigger.
TEST_F(RuleSaves, ReplaceModeClearsMatchedBitsThatAreNoLongerTriggers) {
  Exec("INSERT INTO app_kill_switches VALUES('game', 7, 0, 5, 0);");
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 6, false, false));
  EXPECT_EQ(QueryInt("SELECT triggers FROM app_kill_switches WHERE app = 'game';"), 6);
  EXPECT_EQ(QueryInt("SELECT matched_triggers FROM app_kill_switches WHERE app = 'game';"), 4);
}

// The last argument selects merging: 1 | 8 = 9, and the matched bit 1 survives.
TEST_F(RuleSaves, MergeModeAddsTheBitAndKeepsMatches) {
  Exec("INSERT INTO app_kill_switches VALUES('game', 1, 0, 1, 0);");
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 8, false, true));
  EXPECT_EQ(QueryInt("SELECT triggers FROM app_kill_switches WHERE app = 'game';"), 9);
  EXPECT_EQ(QueryInt("SELECT matched_triggers FROM app_kill_switches WHERE app = 'game';"), 1);
}

// Valid triggers are 0 to 15, the sum of the four bits. The phone host is refused here although
// IsRestrictableApp accepts its name.
TEST_F(RuleSaves, RefusedKillSwitches) {
  EXPECT_FALSE(SaveKillSwitch(db(), "game", 16, false, false));
  EXPECT_FALSE(SaveKillSwitch(db(), "game", -1, false, false));
  EXPECT_FALSE(SaveKillSwitch(db(), "phoneexperiencehost", 1, false, false));
  EXPECT_FALSE(SaveKillSwitch(db(), "gnome-shell", 1, false, false));
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM app_kill_switches;"), 0);
}

struct ScheduleCase {
  int start;
  int end;
  bool saved;
};

class ScheduleSave : public RulesFixture, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleSave, ChecksItsWindow) {
  EXPECT_EQ(SaveAppSchedule(db(), "game", GetParam().start, GetParam().end), GetParam().saved);
}

// Minutes run from 0 to 1439 and the start may exceed the end, for a window across midnight. Equal
// ends are refused except for -1, -1, which clears the schedule; a single -1 is not enough.
INSTANTIATE_TEST_SUITE_P(Windows, ScheduleSave,
                         ::testing::Values(ScheduleCase{0, 1439, true},
                                           ScheduleCase{1320, 360, true},
                                           ScheduleCase{-1, -1, true}, ScheduleCase{-1, 600, false},
                                           ScheduleCase{600, 600, false},
                                           ScheduleCase{600, 1440, false},
                                           ScheduleCase{-2, -2, false}));

TEST_F(RuleSaves, RuleMinutesZeroDeletesTheRow) {
  // The override lies far in the future, so a 0 after the save can't come from its running out.
  Exec("INSERT INTO app_rules VALUES('game', 30, 99999999999);");
  ASSERT_TRUE(SaveAppRule(db(), "game", 45));
  EXPECT_EQ(QueryInt("SELECT override_until FROM app_rules WHERE app = 'game';"), 0)
      << "a new rule ends the override";
  ASSERT_TRUE(SaveAppRule(db(), "game", 0));
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM app_rules;"), 0);
}

}  // namespace
}  // namespace orvanta::service::test
