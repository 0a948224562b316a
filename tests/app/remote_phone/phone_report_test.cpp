#include "app/family/remote/phone/phone_report.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "tests/app/remote_phone/status_frame.h"
#include "tests/support/app/app_test_environment.h"

namespace orvanta::testing {
namespace {

using app::Json;
using app::PhoneViewFields;

const app::LinkedAndroidDevice kPhone{QStringLiteral("phone-token-1"), QStringLiteral("Kid"), 7,
                                      false};
// 2026-03-02 10:00 local: six days back crosses the end of February.
const QDateTime kNow(QDate(2026, 3, 2), QTime(10, 0));

std::optional<app::PhoneReportEffects> applyFrame(const PhoneViewFields& before,
                                                  const Json& frame) {
  return app::applyPhoneReport(before, kPhone, QString::fromStdString(frame.dump()), kNow);
}

Json status(Json members) {
  return statusFrame("phone-token-1", std::move(members));
}

Json appsSync(Json apps) {
  return {{"type", "installed_apps_sync"}, {"childId", "phone-token-1"}, {"apps", std::move(apps)}};
}

PhoneViewFields shownState() {
  PhoneViewFields fields;
  fields.loadingCache = false;
  fields.relayConnected = true;
  fields.checking = true;
  fields.apps = Json::array({{{"packageName", "com.old"}, {"usedMinutes", 5}}});
  fields.dailyAllowedMinutes = 120;
  fields.hasCustomDailyLimit = true;
  fields.blockedWebsites = {QStringLiteral("kept.example")};
  return fields;
}

struct Row {
  const char* name;
  Json frame;  // a string is sent as raw text
  bool accepted;
  std::function<void(const PhoneViewFields&)> check;
  std::function<void(PhoneViewFields&)> before = nullptr;
};

class PhoneReportTableTest : public ::testing::TestWithParam<Row> {};

TEST_P(PhoneReportTableTest, AppliesOrDropsTheFrame) {
  const Row& row = GetParam();
  PhoneViewFields before = shownState();
  if (row.before) row.before(before);
  const QString text = row.frame.is_string() ? QString::fromStdString(row.frame.get<std::string>())
                                             : QString::fromStdString(row.frame.dump());
  const auto effects = app::applyPhoneReport(before, kPhone, text, kNow);
  ASSERT_EQ(effects.has_value(), row.accepted);
  if (effects && row.check) row.check(effects->fields);
}

const Row kRows[] = {
    {"OtherPhonesStatus", Json{{"type", "child_status_sync"}, {"childId", "phone-token-2"}}, false,
     nullptr},
    {"MissingChildId", Json{{"type", "child_status_sync"}}, false, nullptr},
    {"OtherPhonesControlState",
     Json{{"type", "child_control_state"}, {"childId", "phone-token-2"}, {"locked", true}}, false,
     nullptr},
    {"OtherPhonesApps",
     Json{{"type", "installed_apps_sync"}, {"childId", "phone-token-2"},
          {"apps", Json::array({{{"packageName", "com.a"}}})}},
     false, nullptr},
    {"OtherPhonesAlert", Json{{"type", "sos_alert"}, {"childId", "phone-token-2"}}, false, nullptr},
    {"ChildIdAsNumber", Json{{"type", "fall_alert"}, {"childId", 1}}, false, nullptr},
    {"ParentSideFrame", Json{{"type", "register_parent"}, {"childId", "phone-token-1"}}, false,
     nullptr},
    {"UnknownType", Json{{"type", "family_chat_message"}, {"childId", "phone-token-1"}}, false,
     nullptr},
    {"NotJson", Json("{not json"), false, nullptr},
    {"NotAnObject", Json("[1,2]"), false, nullptr},
    {"StatusMarksOnline", status({}), true,
     [](const PhoneViewFields& f) {
       EXPECT_TRUE(f.online);
       EXPECT_TRUE(f.checking) << "the answer check clears it, not the report";
     }},
    {"LocationUpdateIsAStatusReport",
     Json{{"type", "location_update"}, {"childId", "phone-token-1"}, {"lat", 1.5}, {"lng", 2.5}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.lat, 1.5);
       EXPECT_EQ(f.lng, 2.5);
     }},
    {"HourlyLocationIsAStatusReport",
     Json{{"type", "hourly_location"}, {"childId", "phone-token-1"}, {"batteryLevel", 55.9}}, true,
     [](const PhoneViewFields& f) { EXPECT_EQ(f.battery, 55); }},
    {"LimitInMinutes", status({{"dailyLimitMinutes", 90}}), true,
     [](const PhoneViewFields& f) {
       EXPECT_TRUE(f.hasCustomDailyLimit);
       EXPECT_EQ(f.dailyAllowedMinutes, 90);
     }},
    {"Limit1440MeansNone", status({{"dailyLimitMinutes", 1440}}), true,
     [](const PhoneViewFields& f) {
       EXPECT_FALSE(f.hasCustomDailyLimit);
       EXPECT_EQ(f.dailyAllowedMinutes, 1440);
     }},
    {"Limit0MeansNone", status({{"dailyLimitMinutes", 0}}), true,
     [](const PhoneViewFields& f) {
       EXPECT_FALSE(f.hasCustomDailyLimit);
       EXPECT_EQ(f.dailyAllowedMinutes, 1440);
     }},
    {"LimitAsRealIsIgnored", status({{"dailyLimitMinutes", 90.0}}), true,
     [](const PhoneViewFields& f) {
       EXPECT_TRUE(f.hasCustomDailyLimit);
       EXPECT_EQ(f.dailyAllowedMinutes, 120);
     }},
    {"NegativeScreenTimeIsIgnored", status({{"screenTimeUsedMinutes", -3}}), true,
     [](const PhoneViewFields& f) { EXPECT_FALSE(f.screenTimeUsedMinutes.has_value()); }},
    {"BedtimeOnlyWithItsSwitch",
     status({{"downtimeStartMin", 1200}, {"downtimeEndMin", 400}}), true,
     [](const PhoneViewFields& f) { EXPECT_EQ(f.downtimeStartMin, 1320); }},
    {"BedtimeWithNullKeepsMinute",
     status({{"downtimeEnabled", true}, {"downtimeStartMin", 1200.7}, {"downtimeEndMin", nullptr}}),
     true,
     [](const PhoneViewFields& f) {
       EXPECT_TRUE(f.downtimeEnabled);
       EXPECT_EQ(f.downtimeStartMin, 1200);
       EXPECT_EQ(f.downtimeEndMin, 360);
     }},
    {"BedtimeMinuteAsTextFailsTheFrame",
     status({{"downtimeEnabled", true}, {"downtimeStartMin", "late"}}), false, nullptr},
    {"PositionAsTextFailsTheFrame", status({{"lat", "north"}, {"lng", 2}}), false, nullptr},
    {"OnePositionHalfChangesNoPosition", status({{"lat", 3.0}}), true,
     [](const PhoneViewFields& f) { EXPECT_FALSE(f.lat.has_value()); }},
    {"ProtectionFlags",
     status({{"installApprovalEnabled", true},
             {"uninstallLockEnabled", "yes"},
             {"installApprovalManaged", true},
             {"fallDetectionActive", false}}),
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.installApprovalEnabled, true);
       EXPECT_FALSE(f.uninstallLockEnabled.has_value());
       EXPECT_TRUE(f.installApprovalManaged);
       EXPECT_EQ(f.fallActive, false);
     }},
    {"PendingProtectionConfirmedWithFileManagers",
     status({{"installApprovalEnabled", true}, {"installApprovalBlockFileManagers", true}}), true,
     [](const PhoneViewFields& f) { EXPECT_FALSE(f.pendingProtection.has_value()); },
     [](PhoneViewFields& f) {
       f.pendingProtection = {"installApproval", true, true, "installApprovalEnabled"};
     }},
    {"PendingProtectionWaitsForFileManagers", status({{"installApprovalEnabled", true}}), true,
     [](const PhoneViewFields& f) { EXPECT_TRUE(f.pendingProtection.has_value()); },
     [](PhoneViewFields& f) {
       f.pendingProtection = {"installApproval", true, true, "installApprovalEnabled"};
     }},
    {"AppLimitsMergeIntoApps",
     status({{"appLimits",
              Json::array({{{"packageName", "com.a"}, {"dailyLimitMinutes", 30}, {"isBlocked", 1}},
                           3,
                           {{"packageName", "com.a"}, {"dailyLimitMinutes", 45}, {"isBlocked", true}}})}}),
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.apps[0]["dailyLimitMinutes"], 45) << "a later entry wins";
       EXPECT_EQ(f.apps[0]["isBlocked"], true);
       EXPECT_EQ(f.apps[1]["dailyLimitMinutes"], 0) << "an app missing from the list loses its limit";
       EXPECT_EQ(f.apps[1]["isBlocked"], false);
     },
     [](PhoneViewFields& f) {
       f.apps = Json::array({{{"packageName", "com.a"}},
                             {{"packageName", "com.b"}, {"dailyLimitMinutes", 9}, {"isBlocked", true}}});
     }},
    {"AppLimitsNotAnArrayIsIgnored", status({{"appLimits", "com.a"}}), true,
     [](const PhoneViewFields& f) { EXPECT_FALSE(f.apps[0].contains("dailyLimitMinutes")); }},
    {"SixtyWebsitesKeepFifty",
     [] {
       Json sites = Json::array({"", {{"host", "kept.example"}}});
       for (int i = 0; i < 60; ++i) sites.push_back(QStringLiteral("site%1.example").arg(i).toStdString());
       return status({{"recentWebsites", sites}});
     }(),
     true,
     [](const PhoneViewFields& f) {
       ASSERT_EQ(f.recentWebsites.size(), 50u);
       EXPECT_EQ(f.recentWebsites[0]["domain"], "kept.example");
       EXPECT_EQ(f.recentWebsites[49]["domain"], "site48.example");
     }},
    {"WebsiteTextForms",
     status({{"recentWebsites",
              Json::array({"{domain: Example.com, timestamp: 123}", " Example.org ",
                           {{"url", "Shop.Example"}, {"time", 77}}})}}),
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.recentWebsites[0], (Json{{"domain", "example.com"}, {"timestamp", "123"}}));
       EXPECT_EQ(f.recentWebsites[1], (Json{{"domain", "example.org"}, {"timestamp", ""}}));
       EXPECT_EQ(f.recentWebsites[2], (Json{{"domain", "shop.example"}, {"timestamp", "77"}}));
     }},
    {"BlockedWebsitesReplaced", status({{"blockedWebsites", Json::array({"A.example", "a.example"})}}),
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.blockedWebsites, QStringList{QStringLiteral("a.example")});
     }},
    {"BlockedWebsitesAbsentKept", status({}), true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.blockedWebsites, QStringList{QStringLiteral("kept.example")});
     }},
    {"StepsFallBackToNewestDayWithSteps",
     status({{"health", {{"sleepMinutes", 400}}},
             {"health7Days", Json::array({{{"date", "2026-02-28"}, {"steps", 4200}, {"bp", "120/80"}},
                                          {{"date", "2026-03-01"}, {"steps", 0}, {"sleepMinutes", 0}},
                                          7})}}),
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.health["steps"], 4200) << "the newest day's 0 fills, and an older day replaces it";
       EXPECT_EQ(f.health["sleepMinutes"], 400);
       EXPECT_EQ(f.health["bp"], "120/80");
       ASSERT_EQ(f.health7Days.size(), 2u);
       EXPECT_EQ(f.health7Days[0]["date"], "2026-03-01");
     }},
    {"TodaysStepsAreNeverReplaced",
     status({{"health", {{"steps", 10}, {"glucose", nullptr}}},
             {"health7Days", Json::array({{{"date", "2026-03-01"}, {"steps", 4200}, {"glucose", 5.5}}})}}),
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.health["steps"], 10);
       EXPECT_EQ(f.health["glucose"], "5.5");
     }},
    {"ControlStateTextYesIsNotLocked",
     Json{{"type", "child_control_state"}, {"childId", "phone-token-1"}, {"locked", "yes"},
          {"paused", true}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_FALSE(f.locked);
       EXPECT_TRUE(f.paused);
       EXPECT_TRUE(f.checking);
       EXPECT_FALSE(f.online) << "a control state is no answer";
     },
     [](PhoneViewFields& f) { f.locked = true; }},
    {"AppsReplaceTheListAndCountToday",
     appsSync(Json::array({{{"packageName", "com.a"}, {"usedMinutes", 10.9}},
                           {{"packageName", ""}, {"usedMinutes", 99}},
                           {{"package", "com.c"}, {"usedMinutes", 99}},
                           {{"packageName", "com.b"}}})),
     true,
     [](const PhoneViewFields& f) {
       ASSERT_EQ(f.apps.size(), 2u);
       EXPECT_TRUE(f.online);
       EXPECT_FALSE(f.checking);
       EXPECT_EQ(f.lastAppsSyncedAt, kNow);
       EXPECT_EQ(f.syncedScreenMinutes.at(QStringLiteral("2026-03-02")), 10);
     }},
    {"EmptyAppsKeepTheList", appsSync(Json::array()), true,
     [](const PhoneViewFields& f) {
       ASSERT_EQ(f.apps.size(), 1u);
       EXPECT_EQ(f.apps[0]["packageName"], "com.old");
       EXPECT_FALSE(f.online);
       EXPECT_TRUE(f.checking);
       EXPECT_FALSE(f.lastAppsSyncedAt.has_value());
     }},
    {"AppsUsageAsTextFailsTheFrame",
     appsSync(Json::array({{{"packageName", "com.a"}, {"usedMinutes", "ten"}}})), false, nullptr},
    {"EighthDayDropsTheOldest",
     appsSync(Json::array({{{"packageName", "com.a"}, {"usedMinutes", 3}}})), true,
     [](const PhoneViewFields& f) {
       std::vector<QString> days;
       for (const auto& entry : f.syncedScreenMinutes) days.push_back(entry.first);
       EXPECT_EQ(days, (std::vector<QString>{"2026-02-24", "2026-02-25", "2026-03-01", "2026-03-02"}));
       EXPECT_EQ(f.syncedScreenMinutes.at(QStringLiteral("2026-03-02")), 3) << "the day is overwritten";
     },
     [](PhoneViewFields& f) {
       f.syncedScreenMinutes = {{"2026-02-23", 1}, {"2026-02-24", 2}, {"2026-02-25", 3},
                                {"2026-03-01", 4}, {"2026-03-02", 50}};
     }},
    {"FallAlertMarks",
     Json{{"type", "fall_alert"}, {"childId", "phone-token-1"}, {"lat", 4.0}, {"lng", 5.0},
          {"timestamp", 1234}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_TRUE(f.fallAlert);
       ASSERT_EQ(f.shownAlerts.size(), 1);
       EXPECT_EQ(f.shownAlerts[0], (app::PhoneAlert{"fall_alert", 1234, 4.0, 5.0}));
       EXPECT_FALSE(f.lat.has_value()) << "an alert's position does not move the phone";
     }},
    {"SosAlertMarksAsAFallAlertDoes",
     Json{{"type", "sos_alert"}, {"childId", "phone-token-1"}, {"lat", "x"}}, true,
     [](const PhoneViewFields& f) {
       EXPECT_TRUE(f.fallAlert);
       ASSERT_EQ(f.shownAlerts.size(), 1);
       EXPECT_EQ(f.shownAlerts[0].time, kNow.toMSecsSinceEpoch());
       EXPECT_FALSE(f.shownAlerts[0].lat.has_value());
     }},
};

INSTANTIATE_TEST_SUITE_P(Frames, PhoneReportTableTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhoneReportTest, AFrameFailingHalfWayChangesNothing) {
  // Everything before the bad position would apply: online, limit, battery, kill switches.
  const PhoneViewFields before = shownState();
  const auto effects = applyFrame(before, status({{"appKillSwitches", {{"com.a", 1}}},
                                                  {"dailyLimitMinutes", 30},
                                                  {"batteryLevel", 12},
                                                  {"lat", "bad"},
                                                  {"lng", 1}}));
  ASSERT_FALSE(effects.has_value());
}

TEST(PhoneReportTest, StatusTellsTheHomeOnlineWithReportedMinutes) {
  const auto withMinutes = applyFrame(shownState(), status({{"screenTimeUsedMinutes", 42}}));
  ASSERT_TRUE(withMinutes && withMinutes->deviceChanged);
  EXPECT_EQ(*withMinutes->deviceChanged, kPhone.copyWith(true, 42));
  const auto without = applyFrame(shownState(), status({}));
  EXPECT_EQ(*without->deviceChanged, kPhone.copyWith(true)) << "keeps the home's minutes";

  const auto apps =
      applyFrame(shownState(), appsSync(Json::array({{{"packageName", "a"}, {"usedMinutes", 8}}})));
  EXPECT_EQ(*apps->deviceChanged, kPhone.copyWith(true, 8));
  const auto control =
      applyFrame(shownState(), Json{{"type", "child_control_state"}, {"childId", "phone-token-1"}});
  EXPECT_FALSE(control->deviceChanged.has_value());
}

TEST(PhoneReportTest, APositionMovesTheMapAndOnlyAWaitingRequestGetsTheMessage) {
  PhoneViewFields locating = shownState();
  locating.locating = true;
  const Json position = status({{"lat", 48.137154}, {"lng", 11.5761}});
  const auto first = applyFrame(locating, position);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->snack, QStringLiteral("Location updated (48.1372, 11.5761)"));
  EXPECT_FALSE(first->fields.locating);
  EXPECT_EQ(first->mapMove, std::make_pair(48.137154, 11.5761));
  const auto later = applyFrame(first->fields, position);
  EXPECT_FALSE(later->snack.has_value());
  EXPECT_TRUE(later->mapMove.has_value());
}

}  // namespace
}  // namespace orvanta::testing
