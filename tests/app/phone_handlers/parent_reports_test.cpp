#include <gtest/gtest.h>

#include "app/family/family_db.h"
#include "app/services/database_helper.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_handlers/handler_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;

constexpr const char* kKid = "linked-child-token-eeeeeeeeeeeee";

Json hours(int value, int count = 24) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(value);
  return list;
}

class ParentReportsTest : public HandlerTest {
 protected:
  void SetUp() override {
    childRow_ = database_.addChild(kKid, "Kid");
    becomeParent();
  }
  void report(Json fields, const char* type = "child_status_sync") {
    Json message = {{"type", type}, {"childId", std::string("  ") + kKid + " "}};
    for (auto it = fields.begin(); it != fields.end(); ++it) message[it.key()] = it.value();
    message["childId"] = kKid;
    handle(message);
  }
  static QString key(const char* prefix) { return QLatin1String(prefix) + QLatin1String(kKid); }
  QStringList rulePackages() {
    QStringList names;
    for (const auto& rule : caches_.appRules(kKid)) names.append(rule.packageName);
    return names;
  }
  std::int64_t childRow_ = 0;
};

TEST_F(ParentReportsTest, AStatusReportFillsTheChildsCachesByTheirRules) {
  struct Case {
    Json fields;
    const char* key;
    Json stored;
  };
  const Case cases[] = {
      {{{"dailyLimitMinutes", 0}}, "parent_child_daily_limit_", 1440},
      {{{"dailyLimitMinutes", -5}}, "parent_child_daily_limit_", 1440},
      {{{"dailyLimitMinutes", 90}}, "parent_child_daily_limit_", 90},
      {{{"dailyLimitMinutes", 45.0}}, "parent_child_daily_limit_", 90},  // not an integer
      {{{"screenTimeUsedMinutes", 30}}, "child_screen_time_used_", 30},
      {{{"screenTimeUsedMinutes", -1}}, "child_screen_time_used_", 30},
      {{{"batteryLevel", 55.9}, {"batteryCharging", true}}, "child_battery_level_", 55},
      {{{"batteryLevel", -1}}, "child_battery_level_", 55},
      {{{"fallDetectionActive", true}}, "child_fall_detection_", true},
      {{{"blockedWebsites", {"games.example", "www.orvanta-nest.example", 7}}},
       "child_blocked_websites_",
       Json::array({"games.example"})},
      {{{"safeZones", {{{"id", "home"}}}}}, "child_safe_zones_", R"([{"id":"home"}])"},
      {{{"screenHourly", hours(1, 23)}}, "child_hourly_screen_", nullptr},
      {{{"screenHourly", hours(2.5)}}, "child_hourly_screen_", hours(2).dump()},
      {{{"appHourly", {{"com.a", hours(1, 25)}}}}, "child_app_hourly_", nullptr},
      {{{"appHourly", {{"com.a", hours(3)}, {"com.b", hours(1, 2)}}}},
       "child_app_hourly_",
       Json({{"com.a", hours(3)}}).dump()},
      {{{"appHourly", {{"com.b", hours(1, 2)}}}},
       "child_app_hourly_",
       Json({{"com.a", hours(3)}}).dump()},
      {{{"appKillSwitches", {{"com.a", {{"triggers", 4}}}}}},
       "child_kill_switches_",
       R"({"com.a":{"triggers":4}})"},
  };
  for (const Case& c : cases) {
    report(c.fields);
    EXPECT_EQ(storedPref(key(c.key)), c.stored) << c.fields.dump();
  }
  EXPECT_EQ(storedPref(key("child_battery_charging_")), true);
  EXPECT_EQ(caches_.caches().batteryLevel.value(kKid), 55);
  EXPECT_EQ(caches_.caches().hourlyScreen.value(kKid), QList<std::int64_t>(24, 2));
  EXPECT_EQ(caches_.caches().killSwitches.value(kKid), Json({{"com.a", {{"triggers", 4}}}}));
  EXPECT_TRUE(familyEvents().empty());  // none of these records an event
}

TEST_F(ParentReportsTest, InstallApprovalAndLockStateKeepTheNewestRevisionAndTime) {
  const auto approval = [&](int revision, bool enabled) {
    report({{"installApprovalManaged", true},
            {"installApprovalEnabled", enabled},
            {"installApprovalBlockFileManagers", enabled},
            {"installApprovalRevision", revision}});
  };
  approval(5, true);
  approval(3, false);
  EXPECT_EQ(storedPref(key("parent_install_approval_")), true);
  EXPECT_EQ(storedPref(key("parent_install_approval_revision_")), 5);
  approval(5, false);
  EXPECT_EQ(storedPref(key("parent_install_approval_")), false);
  EXPECT_EQ(storedPref(key("parent_install_block_files_")), false);
  EXPECT_EQ(storedPref(key("child_install_approval_revision_")), 5);

  const auto control = [&](Json locked, Json lockAt, Json paused, Json pauseAt) {
    handle({{"type", "child_control_state"},
            {"childId", kKid},
            {"locked", locked},
            {"lockTimestamp", lockAt},
            {"paused", paused},
            {"pauseTimestamp", pauseAt}});
  };
  control(true, 100, true, 100);
  control(false, 100, false, 99);  // same time overwrites, older does not
  EXPECT_EQ(storedPref(key("parent_child_locked_")), false);
  EXPECT_EQ(storedPref(key("parent_child_paused_")), true);
  control("yes", 200, false, 200);  // a lock flag that is no boolean leaves the lock pair alone
  EXPECT_EQ(storedPref(key("parent_child_locked_")), false);
  EXPECT_EQ(storedPref(key("parent_child_locked_") + ":timestamp"), 100);
  EXPECT_EQ(storedPref(key("parent_child_paused_")), false);
}

TEST_F(ParentReportsTest, APartialLimitSnapshotResetsTheAppsItLeavesOut) {
  handle({{"type", "installed_apps_sync"},
          {"childId", kKid},
          {"apps",
           {{{"packageName", "com.a"},
             {"appName", "A"},
             {"usedMinutes", 40},
             {"dailyLimitMinutes", 60},
             {"isBlocked", true}},
            {{"package", "com.b"}, {"category", "Games"}, {"usedMinutes", 5.5}}}}});
  report({{"appLimits",
           {{{"packageName", "com.b"}, {"dailyLimitMinutes", 30}, {"extraMinutes", 10}},
            {{"packageName", "com.new"}, {"appName", "New"}, {"isBlocked", true}},
            {{"packageName", 5}}}}});
  const auto rules = caches_.appRules(kKid);
  ASSERT_EQ(rules.size(), 3);
  EXPECT_EQ(rulePackages(), (QStringList{"com.a", "com.b", "com.new"}));
  // Left out: keeps name, category and use; loses limit, extra and block.
  EXPECT_EQ(rules[0].displayName, "A");
  EXPECT_EQ(rules[0].usedMinutes, 40);
  EXPECT_EQ(rules[0].dailyLimitMinutes, 0);
  EXPECT_FALSE(rules[0].isBlocked);
  EXPECT_EQ(rules[1].category, "Games");
  EXPECT_EQ(rules[1].usedMinutes, 5);
  EXPECT_EQ(rules[1].dailyLimitMinutes, 30);
  EXPECT_EQ(rules[1].extraMinutes, 10);
  EXPECT_EQ(rules[2].category, "General");
  EXPECT_EQ(rules[2].usedMinutes, 0);
  EXPECT_TRUE(rules[2].isBlocked);
  EXPECT_EQ(familyEvents().front()["subtitle"], "2 installed apps loaded");
}

TEST_F(ParentReportsTest, ADamagedStoredRuleListReadsAsEmptyAndLaterReportsStillLand) {
  app::LegacyPreferences::setString(key("child_app_rules_"), "[{\"package_name\": 5}");
  EXPECT_TRUE(caches_.appRules(kKid).isEmpty());
  EXPECT_TRUE(log_.hasLineStartingWith("Damaged app rules of child "));
  report({{"appLimits", {{{"packageName", "com.a"}, {"dailyLimitMinutes", 15}}}},
          {"dailyLimitMinutes", 120}});
  EXPECT_EQ(rulePackages(), QStringList{"com.a"});
  EXPECT_EQ(storedPref(key("parent_child_daily_limit_")), 120);

  handle({{"type", "installed_apps_sync"},
          {"childId", kKid},
          {"apps", {{{"appName", "x"}}, {{"packageName", ""}}, {{"name", "y"}}}}});
  EXPECT_EQ(rulePackages(), QStringList{"com.a"});  // three apps without a package save nothing
  EXPECT_EQ(familyEvents().back()["subtitle"], "3 installed apps loaded");
}

TEST_F(ParentReportsTest, AnHourlyLocationStoresThePositionAndRecordsItsEvent) {
  Json sites = Json::array();
  for (int i = 0; i < 60; ++i) sites.push_back({{"domain", "site" + std::to_string(i)}});
  report({{"lat", 52.52}, {"recentWebsites", sites}}, "hourly_location");
  EXPECT_TRUE(familyEvents().empty());  // no position without both coordinates
  report({{"lat", 52.52}, {"lng", 13}}, "hourly_location");
  ASSERT_EQ(familyEvents().size(), 1);
  EXPECT_EQ(familyEvents()[0]["title"], "Hourly Location & Activity Synced");
  EXPECT_EQ(familyEvents()[0]["subtitle"], "Lat 52.5200, Lng 13.0000 • 50 sites");
  const Json stored = storedPref(key("last_known_child_location_"));
  ASSERT_EQ(stored.size(), 3);
  EXPECT_EQ(stored[0], "52.52");
  EXPECT_EQ(stored[1], "13.0");
  EXPECT_EQ(caches_.recentWebsitesFor(kKid).size(), 50);

  report({{"lat", "52"}, {"dailyLimitMinutes", 30}});  // a position of another type fails there
  EXPECT_TRUE(log_.hasLineStartingWith("FamilyWsService parse error: "));
  EXPECT_EQ(storedPref(key("parent_child_daily_limit_")), 30);  // what came before stays
}

TEST_F(ParentReportsTest, AcknowledgementsPhotosUnblockRequestsAndUnlinks) {
  const QString other = "other-child-token-gggggggggggggg";
  database_.addChild(other, "Other");
  app::LegacyPreferences::setString("family_pending_policy_p1",
                                    QString::fromStdString(Json({{"childId", kKid}}).dump()));
  app::LegacyPreferences::setString(
      "family_pending_policy_p2",
      QString::fromStdString(Json({{"childId", other.toStdString()}}).dump()));
  const auto mine = parentReports_.awaitPolicyAcknowledgement("p1", kKid);
  const auto theirs = parentReports_.awaitPolicyAcknowledgement("p2", other);
  handle({{"type", "family_policy_applied"}, {"childId", kKid}, {"commandId", "p1"}});
  handle({{"type", "family_policy_applied"}, {"childId", kKid}, {"commandId", "p2"}});
  EXPECT_TRUE(storedPref("family_pending_policy_p1").is_null());
  EXPECT_FALSE(storedPref("family_pending_policy_p2").is_null());
  EXPECT_TRUE(mine.isCompleted());
  EXPECT_FALSE(theirs.isCompleted());

  const std::string requestId = std::string("request-") + kKid;
  const auto photo = parentReports_.awaitProfilePhoto(kKid, QString::fromStdString(requestId));
  handle({{"type", "child_profile_photo"},
          {"childId", kKid},
          {"requestId", requestId},
          {"photoBase64", std::string(131073, 'A')}});
  EXPECT_FALSE(photo.isCompleted());
  handle({{"type", "child_profile_photo"},
          {"childId", kKid},
          {"requestId", requestId},
          {"photoBase64", std::string(131072, 'A')}});
  EXPECT_TRUE(photo.isCompleted());
  EXPECT_EQ(caches_.caches().avatars.value(kKid).size(), 131072 / 4 * 3);

  handle({{"type", "app_unblock_request"},
          {"childId", kKid},
          {"packageName", "com.game"},
          {"appName", "Game"},
          {"commandId", "u1"}});
  EXPECT_EQ(
      sent().back(),
      Json({{"type", "app_unblock_request_delivered"}, {"childId", kKid}, {"commandId", "u1"}}));
  EXPECT_EQ(familyRows("SELECT title FROM app_unblock_requests").at(0)["title"],
            "Kid asks to unblock Game");

  runTask(app::DatabaseHelper::instance().updateChildDevice(
      {childRow_, "Kid|A", kKid, "555", false, std::nullopt, std::nullopt}));
  handle({{"type", "child_unlinked_parent"},
          {"parentId", kParentToken},
          {"childId", other.toStdString()}});
  EXPECT_EQ(storedPref("child_devices"), Json::array({"Kid¦A|" + std::string(kKid) + "|555"}));
  EXPECT_EQ(familyEvents().back()["subtitle"], "Other");
}

TEST_F(ParentReportsTest, ChatSyncAnswersWithNewerOwnMessagesAndStoresGoodBatchEntries) {
  auto& store = app::FamilyDb::instance();
  runTask(store.addChatMessage(true, "mine old", kKid, "Mum", "parent", 100));
  runTask(store.addChatMessage(true, "mine new", kKid, "Mum", "parent", 200));
  runTask(store.addChatMessage(false, "theirs", kKid, "Kid", "child", 300));
  const Json base = {
      {"senderId", kKid}, {"senderRole", "child"}, {"childId", kKid}, {"parentId", kParentToken}};
  Json sync = base;
  sync["type"] = "request_chat_sync";
  sync["since"] = 200;
  handle(sync);
  sync["since"] = 100;
  handle(sync);
  const auto frames = sent();
  ASSERT_EQ(frames.size(), 1);  // the first asked for nothing newer than what it has
  EXPECT_EQ(frames[0]["messages"], Json::parse(R"([{"senderRole":"parent","senderName":"Mum",
      "message":"mine new","timestamp":200}])"));
  EXPECT_EQ(frames[0]["childId"], kKid);

  Json batch = base;
  batch["type"] = "chat_sync_batch";
  batch["messages"] = {{{"message", "zero"}, {"timestamp", 0}},
                       {{"message", "  "}, {"timestamp", 5}},
                       {{"message", " kept "}, {"timestamp", 400}}};
  handle(batch);
  const auto stored = runTask(store.getChatMessages(kKid));
  ASSERT_EQ(stored.size(), 4);
  EXPECT_EQ(stored.back()["message"], "kept");
  EXPECT_EQ(stored.back()["sender_name"], "Family");
}

}  // namespace
}  // namespace orvanta::testing
