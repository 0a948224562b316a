#include <gtest/gtest.h>

#include <QDateTime>

#include "app/family/family_db.h"
#include "app/services/database_helper.h"
#include "app/support/app_errors.h"
#include "platform/clock/fake_clock.h"
#include "tests/app/local_db/in_memory_database_factory.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;

// No database driver is registered: the desktop build.
class FamilyDbWithoutDatabaseTest : public ::testing::Test {
 protected:
  testing::ScratchAppFolder folder_;
  FamilyDb& db = FamilyDb::instance();
};

TEST_F(FamilyDbWithoutDatabaseTest, DatabaseOperationsFailWithTheStateErrorButEarlyExitsReturn) {
  runTask(db.addExtraTimeToAllLimitedApps(0));
  runTask(db.syncInstalledAppsFromChild({}));
  runTask(db.replaceChildAppSchedules("", Json::object()));
  runTask(db.saveChildActiveMedicines("", {}));
  runTask(db.saveChildHealth7Days("", {}));
  try {
    runTask(db.addExtraTimeToAllLimitedApps(15));
    FAIL() << "no error";
  } catch (const StateError& e) {
    EXPECT_TRUE(e.message().startsWith("databaseFactory not initialized")) << e.what();
  }
  // Fails before the domain is looked at, even for an empty one.
  EXPECT_THROW(runTask(db.setWebsiteBlocked("  ", true)), StateError);
  EXPECT_THROW(runTask(db.claimIncomingCommand("c1")), StateError);
  EXPECT_THROW(runTask(FamilyDb::self().getAppRules()), StateError);
}

class FamilyDbStorageTest : public ::testing::Test {
 protected:
  LocalDatabase& sql() { return database_.db(); }
  std::vector<Json> rows(const std::string& query) { return sql().rawQuery(query); }

  testing::ScratchAppFolder folder_;
  platform::FakeClock clock_{1, QDateTime(QDate(2026, 3, 15), QTime(12, 0)).toMSecsSinceEpoch()};
  platform::ScopedClock scopedClock_{clock_};
  testing::ScopedInMemoryDatabase database_;
  FamilyDb& db = FamilyDb::instance();
};

TEST_F(FamilyDbStorageTest, WebsitesAreTrimmedLowerCasedAndTheProductDomainIsNeverBlocked) {
  runTask(db.setWebsiteBlocked("  Games.Example ", true));
  runTask(db.setWebsiteBlocked("games.example", true));
  runTask(db.setWebsiteBlocked("shop.orvanta-nest.example", true));
  runTask(db.setWebsiteBlocked("   ", true));
  runTask(db.setWebsiteBlocked("video.example", true));
  EXPECT_EQ(runTask(db.getBlockedWebsites()), (QStringList{"games.example", "video.example"}));
  runTask(db.setWebsiteBlocked(" VIDEO.example", false));
  EXPECT_EQ(runTask(db.getBlockedWebsites()), QStringList{"games.example"});
  EXPECT_EQ(rows("SELECT created_at FROM blocked_websites")[0]["created_at"],
            clock_.UnixMilliseconds());
}

TEST_F(FamilyDbStorageTest, AppRulesAndExtraTimeForLimitedApps) {
  runTask(db.syncInstalledAppsFromChild(
      {Json{{"packageName", "com.game"}, {"appName", "Game"}, {"usedMinutes", 12}},
       Json{{"packageName", "com.chat"}, {"appName", "Chat"}},
       Json{{"packageName", ""}, {"appName", "Nameless"}}}));
  runTask(db.setAppBlockOrLimit("com.game", "Game", 30, true));
  runTask(db.addAppExtraTime("com.game", 5));
  // A later sync keeps the rule and updates the use.
  runTask(db.syncInstalledAppsFromChild(
      {Json{{"packageName", "com.game"}, {"appName", "Game"}, {"usedMinutes", 20}}}));
  runTask(db.addExtraTimeToAllLimitedApps(15));

  const auto rules = runTask(db.getAppRules());
  ASSERT_EQ(rules.size(), 2);
  EXPECT_EQ(rules[0], (AppRuleRecord{"com.chat", "Chat", "General", 0, 0, 0, false,
                                     clock_.UnixMilliseconds()}));
  EXPECT_EQ(rules[1], (AppRuleRecord{"com.game", "Game", "General", 45, 20, 5, false,
                                     clock_.UnixMilliseconds()}));
  EXPECT_TRUE(runTask(FamilyDb::self().getAppRules()).isEmpty());  // its own table
}

TEST_F(FamilyDbStorageTest, SchedulesOfOneChildAreReplacedAlone) {
  runTask(db.replaceChildAppSchedules("kid_1",
                                      Json{{"com.a", {{"start", 1}}}, {"com.b", {{"start", 2}}}}));
  runTask(db.replaceChildAppSchedules("kid%1", Json{{"com.a", {{"start", 3}}}}));
  runTask(db.replaceChildAppSchedules("kid_1", Json{{"com.c", {{"start", 4}}}}));
  const auto stored =
      rows("SELECT schedule_key, schedule_json FROM app_schedules ORDER BY schedule_key");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]["schedule_key"], "parent_app_schedule:kid%1:com.a");
  EXPECT_EQ(stored[1]["schedule_key"], "parent_app_schedule:kid_1:com.c");
  EXPECT_EQ(stored[1]["schedule_json"], R"({"start":4})");
}

TEST_F(FamilyDbStorageTest, FlagsAndChildControl) {
  runTask(db.setChildAppLocked(true));
  runTask(db.setPowerOffLockEnabled(false));
  runTask(db.setLocationAccessLock(std::chrono::minutes(60)));
  EXPECT_TRUE(runTask(db.isChildAppLocked()));
  EXPECT_FALSE(runTask(FamilyDb::self().isChildAppLocked()));
  EXPECT_EQ(runTask(db._getFlag("power_off_lock_enabled")), QStringLiteral("0"));
  EXPECT_EQ(runTask(db._getFlag("location_locked_until")),
            QString::number(clock_.UnixMilliseconds() + 3600000));

  // Kind (lock or pause), then the state.
  EXPECT_TRUE(runTask(db.applyChildControl(false, true, 200)));
  EXPECT_FALSE(runTask(db.applyChildControl(false, false, 100)));  // older than the stored pause
  EXPECT_TRUE(runTask(db.applyChildControl(true, false, 50)));
  EXPECT_EQ(runTask(db.readChildControlState()).dump(),
            R"({"locked":false,"lockTimestamp":50,"paused":true,"pauseTimestamp":200})");
}

TEST_F(FamilyDbStorageTest, CommandsAreClaimedOnceAndSelfModePrefixesEvents) {
  EXPECT_TRUE(runTask(db.claimIncomingCommand("c1")));
  EXPECT_FALSE(runTask(db.claimIncomingCommand("c1")));
  EXPECT_TRUE(runTask(db.claimIncomingCommand("c2")));
  runTask(db.addEvent("lock", "sub", "Locked"));
  runTask(FamilyDb::self().addEvent("lock", "sub", "Locked"));
  const auto events =
      rows("SELECT event_type, title, subtitle, created_at FROM family_events ORDER BY id");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event_type"], "lock");
  EXPECT_EQ(events[1]["event_type"], "self:lock");
  EXPECT_EQ(events[1]["subtitle"], "sub");
}

TEST_F(FamilyDbStorageTest, EveryUnblockRequestOfAChildIsKept) {
  runTask(db.recordAppUnblockRequest("kid", "Game", R"({"packageName":"com.game"})"));
  runTask(db.recordAppUnblockRequest("kid", "Chat", R"({"packageName":"com.chat"})"));
  const auto requests =
      rows("SELECT child_id, title, payload FROM app_unblock_requests ORDER BY id");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["title"], "Game");
  EXPECT_EQ(requests[1].dump(),
            R"({"child_id":"kid","title":"Chat","payload":"{\"packageName\":\"com.chat\"}"})");
}

TEST_F(FamilyDbStorageTest, PillLogTakesTheGivenTimeOrNow) {
  runTask(db.logPillInventory("Taken", "kid", "Vitamin", 9, 1234));
  runTask(db.logPillInventory("Taken", "kid", "Vitamin", 8));
  const auto logs = rows(
      "SELECT medicine_name, action, remaining_qty, child_id, created_at FROM pill_logs ORDER BY "
      "id");
  EXPECT_EQ(
      logs[0].dump(),
      R"({"medicine_name":"Vitamin","action":"Taken","remaining_qty":9,"child_id":"kid","created_at":1234})");
  EXPECT_EQ(logs[1]["created_at"], clock_.UnixMilliseconds());
}

TEST_F(FamilyDbStorageTest, HistoryKeepsThirtyDaysToTomorrowMergedByDate) {
  const auto day = [](const char* date, int steps) {
    return Json{{"date", date}, {"steps", steps}};
  };
  runTask(db.saveChildHealth7Days(
      "kid", {day("2026-03-14", 1), day("2026-02-13", 2), day("2026-03-16", 3)}));
  const auto history = runTask(db.updateParentHistory(
      "child_health_7d_kid",
      {day("2026-03-14", 10), day("2026-02-14", 4), day("2026-03-17", 5), day("bad", 6)}));
  ASSERT_EQ(history.size(), 3);
  EXPECT_EQ(history[0], day("2026-02-14", 4));  // 29 days before 2026-03-15
  EXPECT_EQ(history[1], day("2026-03-14", 10));
  EXPECT_EQ(history[2], day("2026-03-16", 3));  // tomorrow
}

}  // namespace
}  // namespace orvanta::app
