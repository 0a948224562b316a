#include "app/family/remote/phone/phone_screen_values.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/family/remote/phone/phone_screen_actions.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

const QDateTime kNow(QDate(2025, 6, 20), QTime(15, 0));

Json apps(std::initializer_list<std::pair<const char*, double>> used) {
  Json list = Json::array();
  for (const auto& [name, minutes] : used)
    list.push_back(
        {{"packageName", std::string("com.") + name}, {"appName", name}, {"usedMinutes", minutes}});
  return list;
}

TEST(PhoneScreenValuesTest, SyncLineTakesTheFirstCaseThatApplies) {
  const QDateTime synced(QDate(2025, 6, 20), QTime(9, 5));
  struct Case {
    const char* name;
    bool loading;
    bool online;
    bool withApps;
    std::optional<QDateTime> syncedAt;
    QString line;
    bool showingLastSync;
  };
  const Case cases[] = {
      {"loading", true, false, true, synced, "Loading saved Android data…", true},
      {"never synced", false, false, false, std::nullopt, "App usage has not synced yet", false},
      {"apps without time", false, true, true, std::nullopt,
       "Showing saved app usage · sync time unavailable", true},
      {"online today", false, true, true, synced,
       "App usage last synced Friday, June 20, 2025 9:05 AM", false},
      {"offline", false, false, true, synced,
       "App usage last synced Friday, June 20, 2025 9:05 AM · Showing saved data", true},
      {"online, earlier day", false, true, true, synced.addDays(-1),
       "App usage last synced Thursday, June 19, 2025 9:05 AM", true},
  };
  for (const Case& c : cases) {
    PhoneViewFields f;
    f.loadingCache = c.loading;
    f.online = c.online;
    if (c.withApps) f.apps = apps({{"game", 5}});
    f.lastAppsSyncedAt = c.syncedAt;
    const PhoneScreenValues v = PhoneScreenValues::of(f, kNow);
    EXPECT_EQ(v.syncLine, c.line) << c.name;
    EXPECT_EQ(v.showingLastSync, c.showingLastSync) << c.name;
  }
}

TEST(PhoneScreenValuesTest, StatusLineNamesTheStateAndAReportedBattery) {
  struct Case {
    bool online;
    bool checking;
    std::optional<std::int64_t> battery;
    QString line;
    PhoneStatus status;
  };
  const Case cases[] = {
      {true, true, 0, "Android Device • Online • Battery 0%", PhoneStatus::kOnline},
      {false, true, std::nullopt, "Android Device • Checking…", PhoneStatus::kChecking},
      {false, false, 85, "Android Device • Offline • Battery 85%", PhoneStatus::kOffline},
      {false, false, std::nullopt, "Android Device • Offline", PhoneStatus::kOffline},
  };
  for (const Case& c : cases) {
    PhoneViewFields f;
    f.online = c.online;
    f.checking = c.checking;
    f.battery = c.battery;
    const PhoneScreenValues v = PhoneScreenValues::of(f, kNow);
    EXPECT_EQ(v.statusLine, c.line);
    EXPECT_EQ(v.status, c.status) << c.line.toStdString();
  }
}

TEST(PhoneScreenValuesTest, ChipsShowThePendingValueBeforeTheReportedOne) {
  using Pending = std::optional<PendingProtectionChange>;
  struct Case {
    const char* name;
    Pending pending;
    std::optional<bool> install, fileManagers, uninstall;
    bool installShown, fileManagersShown, uninstallShown;
  };
  const PendingProtectionChange installOn{"installApproval", true, true, "installApprovalEnabled"};
  const PendingProtectionChange uninstallOff{"uninstallLock", false, false, "uninstallLockEnabled"};
  const PendingProtectionChange filesOff{"installApprovalBlockFileManagers", false, false,
                                         "installApprovalBlockFileManagers"};
  const Case cases[] = {
      {"nothing reported", std::nullopt, {}, {}, {}, false, true, true},
      {"confirmed", std::nullopt, true, false, false, true, false, false},
      {"install on pending forces file managers", installOn, false, false, false, true, true,
       false},
      {"uninstall off pending", uninstallOff, false, true, true, false, true, false},
      {"file managers off pending", filesOff, true, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    PhoneViewFields f;
    f.pendingProtection = c.pending;
    f.installApprovalEnabled = c.install;
    f.installApprovalBlockFileManagers = c.fileManagers;
    f.uninstallLockEnabled = c.uninstall;
    const QList<ProtectionChip> chips = protectionChips(f);
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0].selected, c.installShown) << c.name;
    EXPECT_EQ(chips[1].selected, c.fileManagersShown) << c.name;
    EXPECT_EQ(chips[2].selected, c.uninstallShown) << c.name;
  }
  PhoneViewFields managed;
  managed.installApprovalManaged = true;
  EXPECT_EQ(protectionChips(managed)[0].tooltip, "Block Settings, app stores, and app installs");
  EXPECT_EQ(protectionChips(PhoneViewFields{})[0].tooltip,
            "App-level protection. Android-wide restrictions require Device Owner setup.");
}

TEST(PhoneScreenValuesTest, ProtectionIsEditableOnlyOnlineConnectedAndWithNothingPending) {
  struct Case {
    bool connected, online, pending, checking;
    std::optional<bool> fileManagers, uninstall, install;
    bool editable;
    QString line;
  };
  const Case cases[] = {
      {true, true, false, false, true, true, true, true, ""},
      {true, true, true, false, true, true, true, false,
       "Waiting for the child phone to confirm the change"},
      {false, true, false, true, true, true, true, false, "Checking the child phone connection"},
      {true, false, false, false, true, true, true, false,
       "The child phone must be online to change protection settings"},
      {true, true, false, false, std::nullopt, true, true, true,
       "The child phone has not reported all protection settings yet"},
      {true, true, false, false, true, false, false, true,
       "File-manager blocking is inactive while both app protections are off"},
  };
  for (const Case& c : cases) {
    PhoneViewFields f;
    f.relayConnected = c.connected;
    f.online = c.online;
    f.checking = c.checking;
    if (c.pending) f.pendingProtection = PendingProtectionChange{"uninstallLock", false, true, "x"};
    f.installApprovalBlockFileManagers = c.fileManagers;
    f.uninstallLockEnabled = c.uninstall;
    f.installApprovalEnabled = c.install;
    const PhoneScreenValues v = PhoneScreenValues::of(f, kNow);
    EXPECT_EQ(v.protectionEditable, c.editable) << c.line.toStdString();
    EXPECT_EQ(v.protectionLine, c.line);
  }
}

TEST(PhoneScreenValuesTest, MinutesTodayPreferThePhonesOwnFigureAndMalformedEntriesCountZero) {
  PhoneViewFields f;
  f.apps = apps({{"game", 30.9}, {"video", 15}});
  f.apps.push_back({{"packageName", "com.broken"}, {"usedMinutes", "lots"}});
  f.apps.push_back({{"packageName", "com.none"}});
  PhoneScreenValues v = PhoneScreenValues::of(f, kNow);
  EXPECT_EQ(v.totalAppMinutes, 45);
  EXPECT_EQ(v.minutesToday, 45);
  f.screenTimeUsedMinutes = 200;
  v = PhoneScreenValues::of(f, kNow);
  EXPECT_EQ(v.totalAppMinutes, 45);
  EXPECT_EQ(v.minutesToday, 200);
}

TEST(PhoneScreenValuesTest, SearchMatchesNamesOrPackagesAndBlanksShowEverything) {
  PhoneViewFields f;
  f.apps = apps({{"Game", 1}, {"Video", 2}});
  f.apps.push_back({{"packageName", "org.maps"}, {"displayName", "Atlas"}});
  const std::pair<QString, int> cases[] = {{"   ", 3},  {"", 3},      {" GAME ", 1},
                                           {"com.", 2}, {"atlas", 1}, {"xyz", 0}};
  for (const auto& [query, count] : cases) {
    f.appSearch = query;
    EXPECT_EQ(PhoneScreenValues::of(f, kNow).visibleApps.size(), count) << query.toStdString();
  }
}

TEST(PhoneScreenValuesTest, MinuteAndSleepFormats) {
  const std::pair<int, const char*> mins[] = {
      {0, "0 min"}, {59, "59 min"}, {60, "1 hr"}, {135, "2 hr 15 min"}, {1440, "24 hr"}};
  for (const auto& [m, text] : mins) EXPECT_EQ(fmtMins(m), text);
  const std::pair<int, const char*> sleeps[] = {{59, "59 min"}, {60, "1h 0m"}, {425, "7h 5m"}};
  for (const auto& [m, text] : sleeps) EXPECT_EQ(sleepText(m), text);
  const std::pair<int, const char*> clocks[] = {
      {0, "12:00 AM"}, {540, "9:00 AM"}, {720, "12:00 PM"}, {1320, "10:00 PM"}, {1439, "11:59 PM"}};
  for (const auto& [m, text] : clocks) EXPECT_EQ(clockText(m), text);
}

TEST(PhoneScreenValuesTest, SevenDaysRunAcrossAMonthStartAndADaylightSavingChange) {
  const testing::ScopedTimeZone zone("Europe/Berlin");
  // 30 March 2025: the clocks went forward in Berlin.
  const auto days = lastSevenDays(QDate(2025, 4, 2));
  const QStringList keys{"2025-03-27", "2025-03-28", "2025-03-29", "2025-03-30",
                         "2025-03-31", "2025-04-01", "2025-04-02"};
  const QStringList labels{"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  ASSERT_EQ(days.size(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(days[i].first, keys[i]);
    EXPECT_EQ(days[i].second, labels[i]);
  }
  const auto newYear = lastSevenDays(QDate(2026, 1, 2));
  EXPECT_EQ(newYear.first().first, "2025-12-27");
}

TEST(PhoneScreenValuesTest, ScreenTimeColumnsTakeSyncedMinutesBeforeHealth) {
  PhoneViewFields f;
  f.syncedScreenMinutes["2025-06-20"] = 90;
  f.health7Days = Json::array({{{"date", "2025-06-20"}, {"screenMinutes", 300}},
                               {{"date", "2025-06-19"}, {"screenMinutes", 30.7}},
                               {{"screenMinutes", 999}},
                               {{"date", "2025-06-18"}, {"screenMinutes", 10}},
                               {{"date", "2025-06-18"}, {"screenMinutes", 45}}});
  const QList<UsagePoint> points = screenTimePoints(f, QDate(2025, 6, 20));
  ASSERT_EQ(points.size(), 7);
  EXPECT_EQ(points[6], (UsagePoint{"Fri", 1.5}));
  EXPECT_EQ(points[5], (UsagePoint{"Thu", 0.5}));
  EXPECT_EQ(points[4], (UsagePoint{"Wed", 0.75}));  // the later entry of a day wins
  EXPECT_EQ(points[0], (UsagePoint{"Sat", 0}));
}

TEST(PhoneScreenValuesTest, AppSharesTakeTheTopFiveAndTheRestAsOtherApps) {
  struct Case {
    const char* name;
    Json list;
    QStringList labels;
    double otherHours;
  };
  const Case cases[] = {
      {"five apps",
       apps({{"a", 60}, {"b", 50}, {"c", 40}, {"d", 30}, {"e", 20}}),
       {"a", "b", "c", "d", "e"},
       0},
      {"six apps",
       apps({{"a", 60}, {"b", 60}, {"c", 60}, {"d", 60}, {"e", 60}, {"f", 60}}),
       {"a", "b", "c", "d", "e", "Other apps"},
       1.0},
      {"below a minute", apps({{"a", 0.5}, {"b", 0.4}}), {}, 0},
      {"unsorted", apps({{"small", 5}, {"big", 100}, {"zero", 0}}), {"big", "small"}, 0},
  };
  for (const Case& c : cases) {
    PhoneViewFields f;
    f.apps = c.list;
    const QList<UsagePoint> shares = appShares(f);
    QStringList labels;
    for (const UsagePoint& share : shares) labels << share.label;
    EXPECT_EQ(labels, c.labels) << c.name;
    if (c.otherHours > 0) {
      EXPECT_DOUBLE_EQ(shares.last().value, c.otherHours) << c.name;
    }
  }
}

TEST(PhoneScreenValuesTest, AppSchedulesOnceReportedAreTheOnlySource) {
  const Json app{
      {"packageName", "com.game"}, {"scheduleStartMinute", 60}, {"scheduleEndMinute", 120.5}};
  using Hours = std::pair<std::optional<int>, std::optional<int>>;
  struct Case {
    std::optional<Json> schedules;
    Hours hours;
    QString status;
  };
  const Case cases[] = {
      {std::nullopt, {60, 120}, "Used: 0 min • 24h default • Allowed 1:00 AM–2:00 AM"},
      {Json{{"com.game", "540,1320"}},
       {540, 1320},
       "Used: 0 min • 24h default • Allowed 9:00 AM–10:00 PM"},
      {Json{{"com.game", "540"}}, {}, "Used: 0 min • 24h default"},
      {Json{{"com.game", "nine,ten"}}, {}, "Used: 0 min • 24h default"},
      {Json{{"com.other", "540,1320"}}, {}, "Used: 0 min • 24h default"},
  };
  for (const Case& c : cases) {
    PhoneViewFields f;
    f.appSchedules = c.schedules;
    EXPECT_EQ(androidAppSchedule(f, app), c.hours) << c.status.toStdString();
    EXPECT_EQ(PhoneAppRow::of(f, app).statusLine, c.status);
  }
}

TEST(PhoneScreenValuesTest, AppRowsShowEssentialLockedBlockedAndLimitedApps) {
  PhoneViewFields f;
  const std::int64_t later = QDateTime::currentMSecsSinceEpoch() + 3600000;
  f.appKillSwitches = {{"com.game", {{"triggers", 4}, {"lockedUntil", later}}},
                       {"com.android.dialer", {{"lockedUntil", later}}}};
  struct Case {
    Json app;
    bool essential, locked, allowed, overLimit;
    double progress;
    QString status;
  };
  const Case cases[] = {
      {{{"packageName", "com.android.dialer"}, {"appName", "Phone"}, {"isBlocked", true}},
       true,
       false,
       true,
       false,
       0,
       "Used: 0 min • 24h default"},
      {{{"packageName", "com.game"}, {"appName", "Game"}, {"usedMinutes", 30}},
       false,
       true,
       false,
       false,
       30.0 / 1440,
       "Used: 30 min • 24h default"},
      {{{"packageName", "com.video"}, {"isBlocked", true}, {"usedMinutes", 5}},
       false,
       false,
       false,
       true,
       1,
       "Used: 5 min • Blocked"},
      {{{"packageName", "com.chat"}, {"dailyLimitMinutes", 60}, {"usedMinutes", 90}},
       false,
       false,
       true,
       true,
       1,
       "Used: 1 hr 30 min • Limit: 1 hr"},
      {{{"packageName", "com.read"}, {"dailyLimitMinutes", 120}, {"usedMinutes", 30}},
       false,
       false,
       true,
       false,
       0.25,
       "Used: 30 min • Limit: 2 hr"},
  };
  for (const Case& c : cases) {
    const PhoneAppRow row = PhoneAppRow::of(f, c.app);
    EXPECT_EQ(row.essential, c.essential) << row.packageName.toStdString();
    EXPECT_EQ(row.locked, c.locked) << row.packageName.toStdString();
    EXPECT_EQ(row.allowed, c.allowed) << row.packageName.toStdString();
    EXPECT_EQ(row.overLimit, c.overLimit) << row.packageName.toStdString();
    EXPECT_DOUBLE_EQ(row.progress, c.progress) << row.packageName.toStdString();
    EXPECT_EQ(row.statusLine, c.status);
  }
}

TEST(PhoneScreenValuesTest, LimitTextIsReadAsWholeMinutesFrom0To1440) {
  const std::pair<const char*, int> cases[] = {
      {"0", 0}, {"1439", 1439}, {" 1440 ", 1440}, {"abc", 0}, {"2000", 1440}, {"-5", 0}, {"", 0}};
  for (const auto& [text, minutes] : cases)
    EXPECT_EQ(PhoneScreenActions::limitFromText(QString::fromUtf8(text)), minutes) << text;
}

}  // namespace
}  // namespace orvanta::app
