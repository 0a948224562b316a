#include <gtest/gtest.h>

#include <functional>

#include "app/family/family_db.h"
#include "app/services/local_iso_time.h"
#include "app/services/safe_zone_store.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_handlers/handler_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;

// One command and what the child makes of it: the event it records (none: null), the native
// methods it calls in order, the types of the frames it answers with, and any further check.
struct Row {
  Json message;
  Json event;
  QStringList hostCalls;
  QStringList answers;
  std::function<void()> check = [] {};
};

class ChildCommandsTest : public HandlerTest {
 protected:
  void SetUp() override {
    timers_.clock().SetUnixSeconds(1767225600);  // 2026-01-01 00:00 UTC
    becomeChild();
  }
  void expectRows(const std::vector<Row>& rows) {
    int commandId = 0;
    for (const Row& row : rows) {
      Json message = row.message;
      message["childId"] = kChildToken;
      if (!message.contains("commandId")) message["commandId"] = "c" + std::to_string(++commandId);
      const std::string what = message.dump();
      const size_t eventsBefore = familyEvents().size();
      const qsizetype callsBefore = host_.calls().size();
      const qsizetype framesBefore = sent().size();
      handle(message);

      const auto after = familyEvents();
      const size_t expected = eventsBefore + (row.event.is_null() ? 0 : 1);
      ASSERT_EQ(after.size(), expected) << what;
      if (!row.event.is_null()) {
        EXPECT_EQ(after.back()["event_type"], row.event[0]) << what;
        EXPECT_EQ(after.back()["title"], row.event[1]) << what;
        EXPECT_EQ(after.back()["subtitle"], row.event[2]) << what;
      }
      QStringList calls;
      for (const auto& call : host_.calls().mid(callsBefore)) calls.append(call.method);
      EXPECT_EQ(calls, row.hostCalls) << what;
      EXPECT_EQ(frameTypes(sent().mid(framesBefore)), row.answers) << what;
      row.check();
    }
  }
  static QString flag(const char* key) {
    return runTask(app::FamilyDb::instance()._getFlag(key)).value_or("(none)");
  }
  static app::AppRuleRecord rule(const QString& package) {
    for (const auto& rule : runTask(app::FamilyDb::instance().getAppRules()))
      if (rule.packageName == package) return rule;
    return {};
  }
  const ScriptedHost::Call& lastCall() const { return host_.calls().back(); }
};

TEST_F(ChildCommandsTest, AppAndTimeRules) {
  app::LegacyPreferences::set("family_daily_limit_minutes", 120);
  expectRows({
      {{{"type", "set_app_limit"},
        {"packageName", "com.game"},
        {"appName", "Game"},
        {"limitMinutes", 30.7}},
       {"app_rule", "Game Limit Updated", "Limit: 30 min/day"},
       {"startAppBlockerService", "syncAppSuspension"},
       {"family_policy_applied"},
       [&] {
         EXPECT_EQ(rule("com.game").dailyLimitMinutes, 30);
         EXPECT_EQ(lastCall().arguments, Json({{"packageName", "com.game"}, {"suspend", false}}));
       }},
      {{{"type", "set_app_limit"},
        {"packageName", "com.chat"},
        {"limitMinutes", 0},
        {"isBlocked", true}},
       {"app_rule", "com.chat Blocked by Parent", "Updated"},
       {"startAppBlockerService", "syncAppSuspension"},
       {"family_policy_applied"},
       [&] {
         EXPECT_TRUE(rule("com.chat").isBlocked);
         EXPECT_EQ(lastCall().arguments, Json({{"packageName", "com.chat"}, {"suspend", true}}));
       }},
      {{{"type", "set_app_limit"}, {"appName", "Nameless"}},
       nullptr,
       {},
       {"family_policy_applied"}},
      {{{"type", "set_app_schedule"}, {"packageName", "com.game"}, {"enabled", true}},
       nullptr,
       {},
       {"family_policy_applied"}},
      {{{"type", "allow_app"}, {"packageName", "com.chat"}},
       {"app_allowed", "com.chat Allowed by Parent", "+15 min added"},
       {"syncAppSuspension"},
       {},
       [&] { EXPECT_EQ(lastCall().arguments["suspend"], false); }},
      {{{"type", "add_daily_time"}, {"extraMinutes", 30}},
       {"time_extended", "Screen Time Extended (+30 min)", "Parent added 30 min to limited apps"},
       {},
       {},
       [&] {
         EXPECT_EQ(storedPref("family_daily_limit_minutes"), 150);
         EXPECT_EQ(rule("com.game").dailyLimitMinutes, 60);  // the store raises the limit
       }},
      {{{"type", "block_app"}, {"packageName", "com.game"}}, nullptr, {}, {}},
      {{{"type", "set_app_kill_switch"}, {"packageName", "com.game"}}, nullptr, {}, {}},
  });
}

TEST_F(ChildCommandsTest, WebsitesLocationPinAndSecurityLocks) {
  host_.answer(kFlashlight, "blockDomain", nullptr);
  host_.fail(kFlashlight, "removeBlockedDomain", "vpn_off", "VPN is off");
  expectRows({
      {{{"type", "block_website"}, {"domain", "  Games.Example  "}},
       {"website_block", "Blocked games.example", "Synced from Parent"},
       {"blockDomain"},
       {},
       [&] {
         EXPECT_EQ(runTask(app::FamilyDb::instance().getBlockedWebsites()),
                   QStringList{"games.example"});
       }},
      {{{"type", "block_website"}, {"domain", "games.example"}, {"block", false}},
       {"website_block", "Unblocked games.example", "Synced from Parent"},
       {"removeBlockedDomain"},
       {},
       [&] {
         EXPECT_TRUE(runTask(app::FamilyDb::instance().getBlockedWebsites()).isEmpty());
         EXPECT_TRUE(log_.hasLineStartingWith("VPN domain sync error: "));
       }},
      {{{"type", "block_website"}, {"domain", ""}}, nullptr, {}, {}},
      {{{"type", "lock_location_access"}},
       {"location_lock", "Location Locked for 60 min", "Location sharing cannot be disabled"},
       {},
       {},
       [&] {
         EXPECT_EQ(storedPref("permission_block_tracking_temporarily"), true);
         EXPECT_EQ(storedPref("permission_block_tracking_duration"), "60m");
         EXPECT_EQ(storedPref("permission_block_tracking_expires_at"),
                   app::localIsoText(1767225600000 + 3600000).toStdString());
       }},
      {{{"type", "unlock_location_access"}},
       {"location_unlock", "Location Unlocked by Parent", "1-hour location lock removed"},
       {},
       {},
       [&] { EXPECT_TRUE(storedPref("permission_block_tracking_duration").is_null()); }},
      {{{"type", "change_child_pin"}, {"newPinHash", ""}},
       {"child_pin_changed", "Child PIN Changed by Parent", "Device auto-locked"},
       {},
       {},
       [&] {
         EXPECT_EQ(flag("is_child_locked"), "1");
         EXPECT_EQ(flag("child_pin_hash"), "(none)");
       }},
      {{{"type", "change_child_pin"}, {"newPinHash", "h4sh"}, {"autoLock", false}},
       {"child_pin_changed", "Child PIN Changed by Parent", "New PIN active"},
       {},
       {},
       [&] { EXPECT_EQ(flag("child_pin_hash"), "h4sh"); }},
      {{{"type", "set_security_locks"}, {"installApproval", true}}, nullptr, {}, {}},
      {{{"type", "set_security_locks"}, {"powerOffLock", false}},
       {"security_locks", "Security Locks Updated by Parent", "Power/Reboot: Allowed"},
       {},
       {},
       [&] { EXPECT_EQ(flag("power_off_lock_enabled"), "0"); }},
      {{{"type", "set_security_locks"}, {"powerOffLock", true}, {"uninstallLock", true}},
       {"security_locks", "Security Locks Updated by Parent",
        "Uninstall: Locked • Power/Reboot: Locked"},
       {},
       {},
       [&] { EXPECT_EQ(flag("uninstall_lock_enabled"), "1"); }},
  });
}

TEST_F(ChildCommandsTest, LockAndPauseAnswerWithTheControlStateEvenWhenNotApplied) {
  host_.answer(kFlashlight, "lockDeviceNow", nullptr);
  runTask(app::FamilyDb::instance().setChildAppLocked(true));
  expectRows({
      {{{"type", "lock_phone"}, {"timestamp", 1000}},
       {"device_locked", "Device Locked by Parent", "Enter Child PIN or wait for Parent unlock"},
       {"startAppBlockerService", "lockDeviceNow"},
       {"child_control_state"}},
      {{{"type", "unlock_phone"}, {"timestamp", 999}}, nullptr, {}, {"child_control_state"}},
      {{{"type", "unlock_phone"}, {"timestamp", 2000}},
       {"device_unlocked", "Device Unlocked by Parent", "Child app access restored"},
       {},
       {"child_control_state"}},
      {{{"type", "pause_device"}, {"timestamp", 3000}},
       {"device_paused", "Device Paused by Parent", "Apps paused until Parent resumes"},
       {"startAppBlockerService"},
       {"child_control_state"}},
      {{{"type", "resume_device"}, {"timestamp", 4000}},
       {"device_resumed", "Device Resumed by Parent", "Child app access restored"},
       {},
       {"child_control_state"},
       [&] {
         const Json state = sent().back();
         EXPECT_EQ(state, Json({{"type", "child_control_state"},
                                {"childId", kChildToken},
                                {"locked", false},
                                {"lockTimestamp", 2000},
                                {"paused", false},
                                {"pauseTimestamp", 4000}}));
       }},
  });
}

TEST_F(ChildCommandsTest, LinksPhotoRequestsSafeZonesAndNativePolicies) {
  host_.answer(kFlashlight, "applyChildDailyLimit", false);
  host_.answer(kFlashlight, "applySyncedParentPin", true);
  app::LegacyPreferences::setString("self_child_avatar_b64", "cGhvdG8=");
  const auto parents = [] {
    QStringList ids;
    for (const Json& parent :
         Json::parse(storedPref("family_linked_parents_v1").get<std::string>()))
      ids.append(QString::fromStdString(parent["parentId"].get<std::string>()));
    return ids;
  };
  expectRows({
      {{{"type", "device_linked"}, {"parentId", "p1"}}, nullptr, {}, {}},
      {{{"type", "device_linked"}, {"parentId", "p2"}, {"parentName", "Dad"}}, nullptr, {}, {}},
      {{{"type", "device_linked"}, {"parentId", "p1"}},
       nullptr,
       {},
       {},
       [&] {
         EXPECT_EQ(parents(), (QStringList{"p2", "p1"}));
       }},
      {{{"type", "device_unlinked"}, {"parentId", "p9"}},
       nullptr,
       {},
       {},
       [&] {
         EXPECT_EQ(parents(), (QStringList{"p2", "p1"}));
       }},
      {{{"type", "device_unlinked"}, {"parentId", "p2"}},
       nullptr,
       {},
       {},
       [&] { EXPECT_EQ(parents(), QStringList{"p1"}); }},
      {{{"type", "request_child_profile_photo"}, {"requestId", 7}}, nullptr, {}, {}},
      {{{"type", "request_child_profile_photo"}, {"requestId", "r1"}},
       nullptr,
       {},
       {"child_profile_photo"},
       [&] {
         EXPECT_EQ(sent().back(), Json({{"type", "child_profile_photo"},
                                        {"childId", kChildToken},
                                        {"requestId", "r1"},
                                        {"photoBase64", "cGhvdG8="}}));
       }},
      {{{"type", "safe_zone_sync"},
        {"zoneId", "home"},
        {"name", "Home"},
        {"radiusM", 150.9},
        {"polygon", {{{"lat", 95.0}, {"lng", 190.0}}, {{"lat", -10.0}, {"lng", -180.0}}}}},
       nullptr,
       {},
       {},
       [&] {
         const auto zones = runTask(app::SafeZoneStore::all());
         ASSERT_EQ(zones.size(), 1);
         EXPECT_EQ(zones[0]["radius_m"], 150);
         EXPECT_EQ(zones[0]["polygon_json"],
                   Json::parse(R"([{"lat":90.0,"lng":-170.0},{"lat":-10.0,"lng":-180.0}])"));
       }},
      {{{"type", "safe_zone_sync"}, {"zoneId", "home"}, {"action", "delete"}},
       nullptr,
       {},
       {},
       [&] { EXPECT_TRUE(runTask(app::SafeZoneStore::all()).isEmpty()); }},
      // The engine's answer decides; a native policy is never claimed, so a copy goes again.
      {{{"type", "push_parent_pin"}, {"commandId", "pin-1"}},
       nullptr,
       {"applySyncedParentPin", "startAppBlockerService"},
       {"family_policy_applied"}},
      {{{"type", "push_parent_pin"}, {"commandId", "pin-1"}},
       nullptr,
       {"applySyncedParentPin", "startAppBlockerService"},
       {"family_policy_applied"}},
      {{{"type", "set_daily_limit"}, {"commandId", "limit-1"}},
       nullptr,
       {"applyChildDailyLimit"},
       {}},
  });
}

TEST_F(ChildCommandsTest, AnAppliedDailyLimitGetsHandedOnWholeAcknowledgedAndReported) {
  host_.answer(kFlashlight, "applyChildDailyLimit", true);
  const std::string raw = R"({"type":"set_daily_limit","childId":")" + std::string(kChildToken) +
                          R"(","commandId":"limit-1","limitMinutes": 60.0})";
  handleRaw(QString::fromStdString(raw));
  // The report runs on after the handling ended.
  ASSERT_TRUE(waitUntil([&] { return sent().size() >= 2; }));
  const auto frames = sent();
  EXPECT_EQ(frameTypes(frames), (QStringList{"family_policy_applied", "hourly_location"}));
  EXPECT_EQ(frames[0]["commandId"], "limit-1");
  EXPECT_EQ(host_.calls()[0].method, "applyChildDailyLimit");
  EXPECT_EQ(host_.calls()[0].arguments, raw);  // the text as received, not re-encoded
}

TEST_F(ChildCommandsTest, AChildAcknowledgesOnlyItsOwnPolicies) {
  constexpr const char* kOther = "child-two-token-cccccccccccccc";
  childCommands_.acknowledgePolicy(
      {{"type", "set_daily_limit"}, {"childId", kChildToken}, {"commandId", "c1"}});
  childCommands_.acknowledgePolicy(
      {{"type", "set_daily_limit"}, {"childId", kOther}, {"commandId", "c2"}});
  childCommands_.acknowledgePolicy(
      {{"type", "set_daily_limit"}, {"childId", kChildToken}, {"commandId", ""}});
  childCommands_.acknowledgePolicy(
      {{"type", "set_daily_limit"}, {"childId", kChildToken}, {"commandId", 3}});
  ASSERT_EQ(sent().size(), 1);
  EXPECT_EQ(sent()[0].dump(),
            Json({{"type", "family_policy_applied"}, {"childId", kChildToken}, {"commandId", "c1"}})
                .dump());
}

}  // namespace
}  // namespace orvanta::testing
