// The rule kill-switch chooser's choices: offered triggers, apps in choosing order, byte limits.
#include "app/family/dashboard/kit/rule_kill_switch_picks.h"

#include <gtest/gtest.h>

namespace orvanta::app {
namespace {

KillSwitchAppList appsOfLengths(std::initializer_list<int> lengths) {
  KillSwitchAppList apps;
  char letter = 'a';
  for (const int length : lengths) {
    const QString id = QString(length, QLatin1Char(letter++));
    apps.append({id, id.left(8)});
  }
  return apps;
}

TEST(RuleKillSwitchPicksTest, OneEventIsTextAndStaysChosen) {
  RuleKillSwitchPicks picks(appsOfLengths({8}), kDeviceDailyLimitReached, 3000);
  EXPECT_FALSE(picks.severalEvents());
  EXPECT_EQ(picks.offeredEvents(), QList<KillSwitchTrigger>({kDeviceDailyLimitReached}));
  EXPECT_TRUE(picks.canSave());  // the one app is chosen from the start
  EXPECT_EQ(picks.choice(), (RuleKillSwitchChoice{{"aaaaaaaa"}, 8}));
}

TEST(RuleKillSwitchPicksTest, SeveralEventsStartTickedAndUntickingAllDisablesSave) {
  RuleKillSwitchPicks picks(appsOfLengths({4, 4}), kDuringBedtime | kAppDailyLimitReached, 3000);
  EXPECT_TRUE(picks.severalEvents());
  EXPECT_EQ(picks.offeredEvents(),
            QList<KillSwitchTrigger>({kDuringBedtime, kAppDailyLimitReached}));
  EXPECT_FALSE(picks.canSave());  // several apps: none chosen at first
  picks.setAppChosen("bbbb", true);
  picks.setAppChosen("aaaa", true);
  EXPECT_TRUE(picks.canSave());
  picks.setEventChosen(kDuringBedtime, false);
  EXPECT_EQ(picks.choice(), (RuleKillSwitchChoice{{"bbbb", "aaaa"}, kAppDailyLimitReached}));
  picks.setEventChosen(kOutsideAllowedHours, true);  // not offered: ignored
  picks.setEventChosen(kAppDailyLimitReached, false);
  EXPECT_FALSE(picks.canSave());
  picks.setEventChosen(kDuringBedtime, true);
  picks.setAppChosen("bbbb", false);
  picks.setAppChosen("aaaa", false);
  EXPECT_FALSE(picks.canSave());
}

TEST(RuleKillSwitchPicksTest, NoAppsCanNeverBeSaved) {
  RuleKillSwitchPicks picks({}, kDuringBedtime, 3000);
  EXPECT_FALSE(picks.canSave());
}

// The joined ids may take the limit exactly; one byte more and the box cannot be ticked.
TEST(RuleKillSwitchPicksTest, AppsFitTheTargetsByteLimitExactly) {
  for (const std::size_t limit : {kAndroidKillSwitchAppsBytes, kWindowsKillSwitchAppsBytes}) {
    const int rest = static_cast<int>(limit) - 1000 - 1;  // after the first id and its TAB
    for (const int second : {rest, rest + 1}) {
      RuleKillSwitchPicks picks(appsOfLengths({1000, second}), kDeviceDailyLimitReached, limit);
      picks.setAppChosen(picks.apps()[0].id, true);
      const QString secondId = picks.apps()[1].id;
      const bool fits = second == rest;
      EXPECT_EQ(picks.canToggleApp(secondId), fits) << limit << " " << second;
      picks.setAppChosen(secondId, true);
      EXPECT_EQ(picks.isAppChosen(secondId), fits);
      EXPECT_TRUE(picks.canToggleApp(picks.apps()[0].id));  // chosen ids can always be unticked
    }
  }
}

TEST(RuleKillSwitchPicksTest, BytesAreCountedAsUtf8) {
  // "é" is two bytes: five of them take ten.
  KillSwitchAppList apps = {{QString(5, QChar(0xE9)), "e"}, {"x", "x"}};
  RuleKillSwitchPicks picks(apps, kDuringBedtime, 10);
  EXPECT_TRUE(picks.canToggleApp(apps[0].id));
  picks.setAppChosen(apps[0].id, true);
  EXPECT_FALSE(picks.canToggleApp("x"));
}

TEST(RuleKillSwitchPicksTest, TheOnlyAppIsChosenWhateverItsLength) {
  RuleKillSwitchPicks picks(appsOfLengths({2500}), kOutsideAllowedHours,
                            kWindowsKillSwitchAppsBytes);
  EXPECT_TRUE(picks.canSave());
  EXPECT_EQ(picks.choice().apps.size(), 1);
}

}  // namespace
}  // namespace orvanta::app
