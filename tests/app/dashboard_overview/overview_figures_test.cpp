/*
 * Checks the figures behind the Overview without any widget. Each test writes a status as JSON,
 * passes it through figuresOf() and compares the totals, the used apps, the week's seven points
 * and the app points. Point values are in hours while the status counts seconds, hence the
 * divisions by 3600. The current day is passed in, so no result depends on the clock.
 */
#include "app/family/dashboard/kit/overview_figures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "tests/app/dashboard_overview/overview_fixtures.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

using testing::appsStatus;
using testing::figuresOf;
using testing::ScopedTimeZone;

// The using-declaration makes the formatter public here, so the tests can call it directly without
// a status.
struct FiguresProbe : OverviewFigures {
  using OverviewFigures::formatHoursHm_;
};

QList<double> values(const QList<UsagePoint>& points) {
  QList<double> out;
  for (const auto& p : points) out.append(p.value);
  return out;
}
QStringList labels(const QList<UsagePoint>& points) {
  QStringList out;
  for (const auto& p : points) out.append(p.label);
  return out;
}

TEST(OverviewFiguresTest, EmptyStatusGivesSevenEmptyDaysAndNoApps) {
  const auto f = figuresOf(parseJson(std::string(R"({"date":"2026-06-10","apps":[]})")));
  EXPECT_EQ(f.totalSeconds, 0);
  EXPECT_FALSE(f.collectorActive);
  EXPECT_TRUE(f.usedApps.isEmpty());
  EXPECT_EQ(f.ruleCount, 0);
  // The week has seven points even when the status has no history.
  EXPECT_EQ(values(f.weekPoints), QList<double>(7, 0));
  EXPECT_TRUE(f.appPoints.isEmpty());
}

TEST(OverviewFiguresTest, OneAppAndFortyApps) {
  const auto one = figuresOf(appsStatus(1, 600));
  EXPECT_EQ(one.usedApps.size(), 1);
  // The app's 600 s are the whole total, so nothing is left for an "Other apps" point.
  EXPECT_EQ(one.appPoints, (QList<UsagePoint>{{"App 1", 600.0 / 3600}}));  // no remainder

  // Forty apps of 1..40 minutes, each with a rule: the five largest in the doughnut, the rest as
  // one.
  const auto forty = figuresOf(appsStatus(40, 60));
  EXPECT_EQ(forty.usedApps.size(), 40);
  EXPECT_EQ(forty.ruleCount, 40);
  ASSERT_EQ(forty.appPoints.size(), 6);
  EXPECT_EQ(labels(forty.appPoints),
            (QStringList{"App 40", "App 39", "App 38", "App 37", "App 36", "Other apps"}));
  // The five largest have 36 to 40 minutes, together 11400 s. The total is 820 * 60 = 49200 s, so
  // "Other apps" stands for 37800 s, or 10.5 hours.
  double listed = 0;
  for (int i = 36; i <= 40; ++i) listed += i * 60;
  EXPECT_DOUBLE_EQ(forty.appPoints.last().value, (forty.totalSeconds - listed) / 3600);
}

TEST(OverviewFiguresTest, UsedAppsRuleCountAndRemainder) {
  const Json status = parseJson(std::string(R"({
    "totalSeconds": 5000, "collectorActive": true,
    "apps": [
      {"name": "a.exe", "seconds": 1000, "ruleMinutes": 0},
      {"name": "b.exe", "seconds": 3000, "ruleMinutes": -1},
      {"name": "idle.exe", "seconds": 0, "ruleMinutes": 30},
      {"name": "norule.exe"},
      {"name": "text.exe", "seconds": "9"}
    ]})"));
  const auto f = figuresOf(status);
  EXPECT_TRUE(f.collectorActive);
  // Only a.exe and b.exe count as used: idle.exe has 0 seconds, norule.exe has none, and the text
  // "9" is not taken as a number.
  ASSERT_EQ(f.usedApps.size(), 2);
  // The used apps are sorted by seconds, largest first, whatever their order in the status.
  EXPECT_EQ(f.usedApps[0]["name"], "b.exe");
  // -1, 30, a missing ruleMinutes and the text row count; only the number 0 does not.
  EXPECT_EQ(f.ruleCount, 4);
  EXPECT_EQ(labels(f.appPoints), (QStringList{"b.exe", "a.exe", "Other apps"}));
  // 5000 s in total less the 4000 of the two apps.
  EXPECT_DOUBLE_EQ(f.appPoints[2].value, 1000.0 / 3600);
  EXPECT_EQ(FiguresProbe::formatHoursHm_(f.appPoints[2].value), "17 min");

  // One second left over is a point; less is none.
  for (const auto& [total, points] : {std::pair{4001.0, 3}, std::pair{4000.9, 2}}) {
    // A fresh copy for each total. The apps have 4000 s, so 4001 leaves 1 s and a third point,
    // while 4000.9 leaves 0.9 s and none.
    Json s = status;
    s["totalSeconds"] = total;
    EXPECT_EQ(figuresOf(s).appPoints.size(), points) << total;
  }
}

TEST(OverviewFiguresTest, WeekEndsOnTheStatusDate) {
  // The week runs from 28 March to 3 April, so the entry of 27 March lies one day outside. The
  // last two rows, a bare string and a number as date, must be passed over without spoiling the
  // others.
  const Json status = parseJson(std::string(R"({"date": "2026-04-03", "history": [
      {"date": "2026-03-28", "seconds": 3600}, {"date": "2026-03-31", "seconds": 5400},
      {"date": "2026-04-03", "seconds": 900}, {"date": "2026-03-27", "seconds": 7200},
      "junk", {"date": 5, "seconds": 1}]})"));
  const auto f = figuresOf(status);
  EXPECT_EQ(f.date, QDate(2026, 4, 3));
  EXPECT_EQ(labels(f.weekPoints), (QStringList{"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"}));
  EXPECT_EQ(values(f.weekPoints), (QList<double>{1, 0, 0, 1.5, 0, 0, 0.25}));
}

TEST(OverviewFiguresTest, MissingOrUnreadableDateGivesToday) {
  // Differs from the dates in the texts below where they can be read, so the fallback cannot be
  // mistaken for a parsed date.
  const QDate today(2026, 6, 10);
  for (const char* text : {R"({})", R"({"date": null})", R"({"date": "yesterday"})",
                           R"({"date": 20260610})", R"({"date": "2026-02-30"})"}) {
    // A number is not read as a date even if its digits look like one, and 30 February has the
    // right form but does not exist.
    EXPECT_EQ(figuresOf(parseJson(std::string(text)), today).date, today) << text;
  }
  // Only the calendar date of a timestamp counts; the late hour does not move it to the next day.
  EXPECT_EQ(figuresOf(parseJson(std::string(R"({"date":"2026-06-01T23:30:00"})")), today).date,
            QDate(2026, 6, 1));
}

// Days of 23 and 25 hours: the week is seven distinct calendar days in every zone.
TEST(OverviewFiguresTest, WeekAcrossDaylightSavingChanges) {
  // The clocks change inside each of these weeks: on 29 March in Berlin, on 1 November in New York
  // and, by only half an hour, on 5 April on Lord Howe. Stepping back by 24 hours instead of by
  // calendar days could repeat or skip a day.
  struct Case {
    const char* zone;
    const char* date;  // the last day of the week
    QStringList labels;
  } cases[] = {
      {"Europe/Berlin", "2026-03-31", {"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"}},
      {"America/New_York",
       "2026-11-03T00:30:00",
       {"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"}},
      {"Australia/Lord_Howe", "2026-04-06", {"Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"}},
  };
  for (const auto& c : cases) {
    // Holds for one round of the loop, so the next case starts from the original zone.
    const ScopedTimeZone zone(c.zone);
    const QDate last = QDate::fromString(QString(c.date).left(10), Qt::ISODate);
    Json history = Json::array();
    for (int back = 0; back < 7; ++back) {
      // Written newest first, with 7 hours on the last day down to 1 on the first. Read oldest
      // first the values must be 1 to 7, and a repeated or skipped day would break the row.
      history.push_back({{"date", last.addDays(-back).toString("yyyy-MM-dd").toStdString()},
                         {"seconds", (7 - back) * 3600}});
    }
    const auto f = figuresOf(Json{{"date", c.date}, {"history", history}});
    EXPECT_EQ(labels(f.weekPoints), c.labels) << c.zone;
    EXPECT_EQ(values(f.weekPoints), (QList<double>{1, 2, 3, 4, 5, 6, 7})) << c.zone;
  }
}

TEST(OverviewFiguresTest, HoursAndMinutesText) {
  // Minutes are rounded before they are split into hours: 59.5 minutes become 60 and show as "1
  // hr", not "60 min". Half a minute rounds up to 1, a quarter down to 0, and hours run on past
  // 24.
  const struct {
    double hours;
    const char* text;
  } cases[] = {{0, "0 min"},         {0.5, "30 min"},        {1, "1 hr"},
               {1.5, "1 hr 30 min"}, {1.0 / 120, "1 min"},   {1.0 / 240, "0 min"},
               {59.5 / 60, "1 hr"},  {25.25, "25 hr 15 min"}};
  for (const auto& c : cases) EXPECT_EQ(FiguresProbe::formatHoursHm_(c.hours), c.text) << c.hours;
}

}  // namespace
}  // namespace orvanta::app
