#include "app/family/remote/phone/phone_snapshot.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/family/desktop_device_store.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using app::PhoneViewFields;

PhoneViewFields everythingKnown() {
  PhoneViewFields f;
  f.loadingCache = false;
  f.locked = true;
  f.appKillSwitches = {{"com.a", {{"triggers", 4}}}};
  f.appSchedules = Json{{"com.a", {{"startMinute", 60}}}};
  f.paused = true;
  f.fallActive = false;
  f.battery = 77;
  f.lat = 52.52;
  f.lng = 13.405;
  f.safeZones = Json::array({{{"name", "Home"}}});
  f.apps = Json::array({{{"packageName", "com.a"}, {"usedMinutes", 30}, {"isBlocked", true}},
                        {{"packageName", "com.b"}, {"usedMinutes", 12.5}}});
  f.recentWebsites = Json::array({{{"domain", "example.com"}, {"timestamp", "5"}}});
  f.blockedWebsites = {QStringLiteral("b.example"), QStringLiteral("a.example")};
  f.medicines = Json::array({{{"name", "Vitamin"}}});
  f.health = {{"steps", 1000}};
  f.health7Days = Json::array({{{"date", "2026-03-02"}}, {{"date", "2026-03-01"}}});
  f.dailyAllowedMinutes = 90;
  f.screenTimeUsedMinutes = 40;
  f.hasCustomDailyLimit = true;
  f.downtimeEnabled = true;
  f.downtimeStartMin = 1200;
  f.downtimeEndMin = 420;
  f.installApprovalManaged = true;
  f.installApprovalEnabled = true;
  f.installApprovalBlockFileManagers = false;
  f.uninstallLockEnabled = true;
  f.lastAppsSyncedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15, 250), Qt::UTC);
  f.syncedScreenMinutes = {{"2026-03-01", 20}, {"2026-03-02", 42}};
  return f;
}

TEST(PhoneSnapshotTest, KeysInOrderAndARoundTripRestoresEveryStoredField) {
  const PhoneViewFields known = everythingKnown();
  const Json snapshot = app::phoneSnapshot(known);
  std::vector<std::string> keys;
  for (const auto& [key, value] : snapshot.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"locked",
                                            "appKillSwitches",
                                            "appSchedules",
                                            "paused",
                                            "fallActive",
                                            "battery",
                                            "lat",
                                            "lng",
                                            "safeZones",
                                            "apps",
                                            "recentWebsites",
                                            "blockedWebsites",
                                            "medicines",
                                            "health",
                                            "health7Days",
                                            "dailyAllowedMinutes",
                                            "screenTimeUsedMinutes",
                                            "hasCustomDailyLimit",
                                            "downtimeEnabled",
                                            "downtimeStartMin",
                                            "downtimeEndMin",
                                            "installApprovalManaged",
                                            "installApprovalEnabled",
                                            "installApprovalBlockFileManagers",
                                            "uninstallLockEnabled",
                                            "lastAppsSyncedAt",
                                            "syncedScreenMinutes"}));
  EXPECT_EQ(snapshot["lastAppsSyncedAt"], "2026-03-02T09:30:15.250Z");
  EXPECT_EQ(snapshot["blockedWebsites"], Json::array({"b.example", "a.example"}));

  // Through the sealed file on disk and back.
  ensureCoreApplication();
  ScratchAppFolder folder;
  runTask(app::DesktopDeviceStore::saveAndroidCache("token-1", snapshot));
  const auto stored = runTask(app::DesktopDeviceStore::loadAndroidCache("token-1"));
  ASSERT_TRUE(stored);
  PhoneViewFields fresh;
  const auto restored = app::restorePhoneSnapshot(fresh, *stored);
  ASSERT_TRUE(restored);
  EXPECT_EQ(app::phoneSnapshot(*restored), snapshot);
  EXPECT_EQ(restored->lastAppsSyncedAt, known.lastAppsSyncedAt);
  EXPECT_EQ(restored->blockedWebsites, known.blockedWebsites);
  EXPECT_FALSE(restored->online) << "a restore never sets the phone online";
}

struct RestoreRow {
  const char* name;
  Json snapshot;
  bool restores;
  std::function<void(const PhoneViewFields&)> check;
};

class PhoneSnapshotRestoreTest : public ::testing::TestWithParam<RestoreRow> {};

TEST_P(PhoneSnapshotRestoreTest, ReadsEveryKeyOrNothing) {
  const auto restored = app::restorePhoneSnapshot(PhoneViewFields{}, GetParam().snapshot);
  ASSERT_EQ(restored.has_value(), GetParam().restores);
  if (restored && GetParam().check) GetParam().check(*restored);
}

void expectDefaults(const PhoneViewFields& f) {
  EXPECT_EQ(f.dailyAllowedMinutes, 1440);
  EXPECT_EQ(f.downtimeStartMin, 1320);
  EXPECT_EQ(f.downtimeEndMin, 360);
  EXPECT_FALSE(f.locked);
  EXPECT_FALSE(f.battery.has_value());
  EXPECT_FALSE(f.appSchedules.has_value());
  EXPECT_TRUE(f.appKillSwitches.is_object() && f.appKillSwitches.empty());
  EXPECT_TRUE(f.apps.empty());
  EXPECT_TRUE(f.blockedWebsites.isEmpty());
  EXPECT_FALSE(f.lastAppsSyncedAt.has_value());
}

Json allNull() {
  Json s = app::phoneSnapshot(PhoneViewFields{});
  for (auto& [key, value] : s.items()) value = nullptr;
  return s;
}

const RestoreRow kRestoreRows[] = {
    {"MissingMembersGiveDefaults", Json::object(), true, expectDefaults},
    {"NullMembersGiveDefaults", allNull(), true, expectDefaults},
    {"NoAllowedHoursRestoresNone", app::phoneSnapshot(PhoneViewFields{}), true,
     [](const PhoneViewFields& f) { EXPECT_FALSE(f.appSchedules.has_value()); }},
    {"NullSyncTimeKeepsTheApps",
     {{"apps", Json::array({{{"packageName", "com.a"}}, "junk"})}, {"lastAppsSyncedAt", nullptr}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.apps.size(), 1u);
       EXPECT_FALSE(f.lastAppsSyncedAt.has_value());
     }},
    {"UnparsableSyncTimeIsNone",
     {{"lastAppsSyncedAt", "yesterday"}},
     true,
     [](const PhoneViewFields& f) { EXPECT_FALSE(f.lastAppsSyncedAt.has_value()); }},
    {"OnlyIntegerDayTotals",
     {{"syncedScreenMinutes", {{"2026-03-01", 30}, {"2026-03-02", "40"}, {"2026-03-03", 1.5}}}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.syncedScreenMinutes, (std::map<QString, std::int64_t>{{"2026-03-01", 30}}));
     }},
    {"FlagsTrueOnlyWhenTrue",
     {{"locked", "true"}, {"paused", 1}, {"downtimeEnabled", true}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_FALSE(f.locked);
       EXPECT_FALSE(f.paused);
       EXPECT_TRUE(f.downtimeEnabled);
     }},
    {"SitesThroughTheSiteReader",
     {{"recentWebsites",
       Json::array({"{domain: A.example, timestamp: 9}", "", {{"host", "b.example"}}})},
      {"blockedWebsites", Json::array({"C.Example"})}},
     true,
     [](const PhoneViewFields& f) {
       ASSERT_EQ(f.recentWebsites.size(), 2u);
       EXPECT_EQ(f.recentWebsites[0]["domain"], "a.example");
       EXPECT_EQ(f.blockedWebsites, QStringList{QStringLiteral("c.example")});
     }},
    {"RealsCutToWholeMinutes",
     {{"battery", 55.8}, {"dailyAllowedMinutes", 90.9}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_EQ(f.battery, 55);
       EXPECT_EQ(f.dailyAllowedMinutes, 90);
     }},
    {"WaitingAlertsAreShown",
     {{"alerts",
       Json::array({{{"type", "sos_alert"}, {"time", 5}}, {{"type", "other"}, {"time", 6}}, 3})}},
     true,
     [](const PhoneViewFields& f) {
       EXPECT_TRUE(f.fallAlert);
       ASSERT_EQ(f.shownAlerts.size(), 1);
       EXPECT_EQ(f.shownAlerts[0].type, "sos_alert");
     }},
    {"AppsNotAnArrayIsDamaged", {{"apps", "com.a"}}, false, nullptr},
    {"BatteryAsTextIsDamaged", {{"battery", "77"}}, false, nullptr},
    {"KillSwitchesAsListIsDamaged", {{"appKillSwitches", Json::array()}}, false, nullptr},
    {"FallFlagAsTextIsDamaged", {{"fallActive", "no"}}, false, nullptr},
    {"AppUsageAsTextIsDamaged",
     {{"apps", Json::array({{{"packageName", "a"}, {"usedMinutes", "x"}}})}},
     false,
     nullptr},
    {"NotAnObjectIsDamaged", Json::array(), false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Snapshots, PhoneSnapshotRestoreTest, ::testing::ValuesIn(kRestoreRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The view's own use of the snapshot, with the store on disk and the relay peer.
class PhoneViewCacheTest : public PhoneViewTest {};

TEST_F(PhoneViewCacheTest, ADamagedSnapshotLeavesLoadingAndConnects) {
  runTask(
      app::DesktopDeviceStore::saveAndroidCache(kToken, {{"apps", "damaged"}, {"locked", true}}));
  auto& state = show(phone_);
  EXPECT_FALSE(state.fields().loadingCache);
  EXPECT_FALSE(state.fields().locked) << "nothing of a damaged snapshot is taken";
  EXPECT_TRUE(state.fields().relayConnected);
}

TEST_F(PhoneViewCacheTest, TheRestoreShowsThePhoneOfflineWithItsAppMinutes) {
  runTask(app::DesktopDeviceStore::saveAndroidCache(
      kToken, {{"apps", Json::array({{{"packageName", "a"}, {"usedMinutes", 20.7}},
                                     {{"packageName", "b"}, {"usedMinutes", 5}}})},
               {"battery", 40}}));
  auto& state = show(phone_, false);
  EXPECT_EQ(state.fields().battery, 40);
  ASSERT_FALSE(homeChanges_.isEmpty());
  EXPECT_EQ(homeChanges_.first(), phone_.copyWith(false, 25));
}

TEST_F(PhoneViewCacheTest, ANeverReachedPhoneIsNotSavedUntilItsFirstReport) {
  auto phone = joinAsPhone(kToken);
  auto& state = show(phone_);
  EXPECT_FALSE(runTask(app::DesktopDeviceStore::loadAndroidCache(kToken)).has_value());
  phone->send({{"type", "child_control_state"}, {"childId", kToken}, {"locked", true}});
  ASSERT_TRUE(waitUntil([&] { return state.fields().locked; }));
  ASSERT_TRUE(waitUntil(
      [&] { return runTask(app::DesktopDeviceStore::loadAndroidCache(kToken)).has_value(); }));
  EXPECT_EQ((*runTask(app::DesktopDeviceStore::loadAndroidCache(kToken)))["locked"], true);
}

TEST_F(PhoneViewCacheTest, ABadFrameIsNeitherAppliedNorSaved) {
  auto phone = joinAsPhone(kToken);
  auto& state = show(phone_);
  phone->send({{"type", "child_status_sync"},
               {"childId", kToken},
               {"batteryLevel", 9},
               {"lat", "bad"},
               {"lng", 1}});
  phone->send({{"type", "child_control_state"}, {"childId", kToken}, {"paused", true}});
  ASSERT_TRUE(waitUntil([&] { return state.fields().paused; }));
  EXPECT_FALSE(state.fields().battery.has_value());
  EXPECT_FALSE(state.fields().online);
  ASSERT_TRUE(waitUntil(
      [&] { return runTask(app::DesktopDeviceStore::loadAndroidCache(kToken)).has_value(); }));
  EXPECT_EQ((*runTask(app::DesktopDeviceStore::loadAndroidCache(kToken)))["battery"], nullptr);
}

}  // namespace
}  // namespace orvanta::testing
