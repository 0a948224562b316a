// What the remote PC screen derives from a snapshot: formatters, figures, rows and the search.
#include "app/family/remote/pc/remote_pc_figures.h"

#include <gtest/gtest.h>

#include "app/family/remote/pc/remote_pc_format.h"
#include "app/family/remote/pc/windows_app_title.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

QStringList labels(const QList<UsagePoint>& points) {
  QStringList out;
  for (const auto& p : points) out << p.label;
  return out;
}

QList<double> values(const QList<UsagePoint>& points) {
  QList<double> out;
  for (const auto& p : points) out << p.value;
  return out;
}

QStringList names(const QList<Json>& apps) {
  QStringList out;
  for (const Json& app : apps) out << textMemberOr(app, "name", QStringLiteral("?"));
  return out;
}

TEST(RemotePcFormatTest, DurationsAndMinutesOfTheDay) {
  const std::pair<std::int64_t, const char*> durations[] = {
      {0, "0 min"},   {59, "0 min"},        {60, "1 min"},         {3599, "59 min"},
      {3600, "1 hr"}, {3660, "1 hr 1 min"}, {7199, "1 hr 59 min"}, {86400, "24 hr"},
  };
  for (const auto& [seconds, text] : durations) EXPECT_EQ(fmtDuration(seconds), text) << seconds;
  const std::pair<std::int64_t, const char*> minutes[] = {
      {0, "12:00 AM"},   {59, "12:59 AM"},  {540, "9:00 AM"},   {719, "11:59 AM"},
      {720, "12:00 PM"}, {1260, "9:00 PM"}, {1439, "11:59 PM"}, {1440, "12:00 AM"},
  };
  for (const auto& [minute, text] : minutes) EXPECT_EQ(fmtMinuteOfDay(minute), text) << minute;
}

TEST(RemotePcFormatTest, AppTitles) {
  const std::pair<Json, const char*> cases[] = {
      {{{"name", "brindle_app.exe"}, {"displayName", "Other"}}, "Orvanta Nest"},
      {{{"name", "VLC.exe"}}, "VLC media player"},
      {{{"name", "explorer.exe"}}, "File Explorer"},
      {{{"name", "vuvozevozezidivedi.tmp"}}, "Orvanta Nest Setup"},
      {{{"name", "game.exe"}, {"displayName", "  Space Game "}}, "Space Game"},
      {{{"name", "game.exe"}, {"displayName", "   "}}, "game.exe"},
      {{{"name", "game.exe"}, {"title", "Titled"}}, "Titled"},
      {{{"name", "game.exe"}, {"displayName", ""}, {"title", "Titled"}}, "game.exe"},
      {Json::object(), "App"},
  };
  for (const auto& [app, title] : cases) EXPECT_EQ(windowsAppTitle(app), title) << dumpJson(app);
}

TEST(RemotePcFiguresTest, AppsInUseAndWithRules) {
  const Json snapshot = parseJson(std::string(R"({"apps": [
      {"name": "a.exe", "seconds": 60}, {"name": "b.exe", "seconds": 0, "ruleMinutes": -1},
      {"name": "c.exe", "seconds": 600, "ruleMinutes": 30}, "junk",
      {"name": "d.exe", "seconds": 60, "ruleMinutes": 0}, {"name": "e.exe"}]})"));
  const auto f = RemotePcFigures::of(snapshot, 0, QDate(2026, 6, 10));
  EXPECT_EQ(names(f.apps), (QStringList{"a.exe", "b.exe", "c.exe", "d.exe", "e.exe"}));
  EXPECT_EQ(names(f.usedApps), (QStringList{"c.exe", "a.exe", "d.exe"}));  // ties keep their order
  EXPECT_EQ(f.appsWithRules, 2);  // blocked counts, a missing rule does not
}

TEST(RemotePcFiguresTest, ScreenSecondsFallBackToTheDevice) {
  EXPECT_EQ(RemotePcFigures::of({{"totalSeconds", 90}, {"screenSeconds", 30}}, 5, {}).screenSeconds,
            90);
  EXPECT_EQ(RemotePcFigures::of({{"screenSeconds", 30}}, 5, {}).screenSeconds, 30);
  EXPECT_EQ(RemotePcFigures::of(Json::object(), 5, {}).screenSeconds, 5);
}

TEST(RemotePcFiguresTest, TheWeekIsSevenLocalCalendarDays) {
  const Json snapshot = parseJson(std::string(R"({"history": [
      {"date": "2026-02-24", "seconds": 3600}, {"date": "2026-02-28", "seconds": 1800},
      {"date": "2026-03-02", "seconds": 900}, {"date": "2026-03-01"}, {"seconds": 7200},
      {"date": "2026-02-25", "seconds": "many"}, 7]})"));
  const auto f = RemotePcFigures::of(snapshot, 0, QDate(2026, 3, 2));
  EXPECT_EQ(labels(f.weekPoints), (QStringList{"Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"}));
  EXPECT_EQ(values(f.weekPoints), (QList<double>{1, 0, 0, 0, 0.5, 0, 0.25}));

  // Across the spring change the week still holds seven different days.
  testing::ScopedTimeZone berlin("Europe/Berlin");
  const Json dst = parseJson(std::string(R"({"history": [
      {"date": "2026-03-29", "seconds": 3600}, {"date": "2026-03-30", "seconds": 7200}]})"));
  const auto g = RemotePcFigures::of(dst, 0, QDate(2026, 3, 30));
  EXPECT_EQ(labels(g.weekPoints), (QStringList{"Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"}));
  EXPECT_EQ(values(g.weekPoints), (QList<double>{0, 0, 0, 0, 0, 1, 2}));
}

TEST(RemotePcFiguresTest, OtherAppsTakeWhatIsLeftWhenItIsASecondOrMore) {
  Json apps = Json::array();
  for (int i = 1; i <= 6; ++i)
    apps.push_back({{"name", "app" + std::to_string(i) + ".exe"}, {"seconds", 3600}});
  const struct {
    std::int64_t total;
    int slices;
  } cases[] = {{6 * 3600, 6}, {5 * 3600, 5}, {5 * 3600 + 1, 6}, {5 * 3600 - 10, 5}};
  for (const auto& c : cases) {
    const auto f = RemotePcFigures::of({{"apps", apps}, {"totalSeconds", c.total}}, 0, {});
    EXPECT_EQ(f.appPoints.size(), c.slices) << c.total;
    if (c.slices == 6) {
      EXPECT_EQ(f.appPoints.last().label, "Other apps");
    }
  }
  EXPECT_TRUE(RemotePcFigures::of(Json::object(), 0, {}).appPoints.isEmpty());
}

TEST(RemotePcFiguresTest, APositionNeedsTwoNumbers) {
  EXPECT_TRUE(RemotePcFigures::of({{"lat", 48.1}, {"lng", 11.5}}, 0, {}).position);
  EXPECT_FALSE(RemotePcFigures::of({{"lat", 48.1}}, 0, {}).position);
  EXPECT_FALSE(RemotePcFigures::of({{"lat", "48.1"}, {"lng", 11.5}}, 0, {}).position);
}

TEST(RemotePcFiguresTest, SearchMatchesTitlesAndProgramNames) {
  const QList<Json> apps{{{"name", "explorer.exe"}},
                         {{"name", "notepad.exe"}, {"displayName", "Notepad"}},
                         {{"name", "game.exe"}, {"displayName", "Space Explorer"}}};
  EXPECT_EQ(names(filteredPcApps(apps, "File Explorer")), (QStringList{"explorer.exe"}));
  EXPECT_EQ(names(filteredPcApps(apps, " EXPLORER ")), (QStringList{"explorer.exe", "game.exe"}));
  EXPECT_EQ(names(filteredPcApps(apps, "pad.e")), (QStringList{"notepad.exe"}));
  EXPECT_EQ(filteredPcApps(apps, "   ").size(), 3);
  EXPECT_TRUE(filteredPcApps(apps, "zzz").isEmpty());
}

TEST(RemotePcFiguresTest, AppRows) {
  const struct {
    Json app;
    const char* subtitle;
    bool restrictable, killSwitch, blocked, overLimit;
    double progress;
  } cases[] = {
      {{{"name", "WhatsApp.exe"}, {"canRestrict", true}, {"ruleMinutes", -1}, {"seconds", 60}},
       "WhatsApp.exe · Essential app",
       false,
       false,
       false,
       false,
       60.0 / 60 / 1440},
      {{{"name", "phoneexperiencehost.exe"}, {"canRestrict", true}},
       "phoneexperiencehost.exe · 24h default",
       true,
       false,
       false,
       false,
       0},
      {{{"name", "game.exe"}, {"canRestrict", true}, {"ruleMinutes", -1}},
       "game.exe · Blocked",
       true,
       true,
       true,
       true,
       1},
      {{{"name", "game.exe"},
        {"canRestrict", true},
        {"ruleMinutes", 60},
        {"seconds", 3600},
        {"scheduleStartMinute", 540},
        {"scheduleEndMinute", 1320}},
       "game.exe · 60 min limit • Allowed 9:00 AM–10:00 PM",
       true,
       true,
       false,
       true,
       1},
      {{{"name", "game.exe"},
        {"ruleMinutes", 60},
        {"seconds", 1800},
        {"scheduleStartMinute", 540},
        {"scheduleEndMinute", -1}},
       "game.exe · 60 min limit",
       false,
       false,
       false,
       false,
       0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dumpJson(c.app));
    const PcAppRow row = PcAppRow::of(c.app);
    EXPECT_EQ(row.subtitle, QString::fromUtf8(c.subtitle));
    EXPECT_EQ(row.restrictable, c.restrictable);
    EXPECT_EQ(row.offersKillSwitch, c.killSwitch);
    EXPECT_EQ(row.blocked, c.blocked);
    EXPECT_EQ(row.overLimit, c.overLimit);
    EXPECT_DOUBLE_EQ(row.progress, c.progress);
  }
}

}  // namespace
}  // namespace orvanta::app
