// The sheet's periods: N days reach back (N - 1) x 24 hours from today's midnight, so a period
// that holds the start of daylight-saving time begins on the day before; two zones.
#include "app/family/remote/reports/report_range.h"

#include <gtest/gtest.h>

#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/reports/report_fixtures.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

using testing::localAt;

TEST(ReportRangeTest, PeriodsAcrossDaylightSavingChanges) {
  const struct {
    const char* zone;
    QDate today;
    ReportPeriod period;
    QDate first;
  } cases[] = {
      // Clocks go forward on 30 March 2025 in Berlin and on 9 March 2025 in New York.
      {"Europe/Berlin", {2025, 3, 31}, ReportPeriod::SevenDays, {2025, 3, 24}},
      {"Europe/Berlin", {2025, 4, 5}, ReportPeriod::SevenDays, {2025, 3, 29}},
      {"Europe/Berlin", {2025, 3, 30}, ReportPeriod::SevenDays, {2025, 3, 24}},
      {"Europe/Berlin", {2025, 4, 6}, ReportPeriod::SevenDays, {2025, 3, 31}},
      {"Europe/Berlin", {2025, 4, 15}, ReportPeriod::ThirtyDays, {2025, 3, 16}},
      {"Europe/Berlin", {2025, 6, 20}, ReportPeriod::SevenDays, {2025, 6, 14}},
      {"Europe/Berlin", {2025, 6, 20}, ReportPeriod::ThirtyDays, {2025, 5, 22}},
      {"America/New_York", {2025, 3, 12}, ReportPeriod::SevenDays, {2025, 3, 5}},
      {"America/New_York", {2025, 3, 20}, ReportPeriod::ThirtyDays, {2025, 2, 18}},
      {"America/New_York", {2025, 3, 9}, ReportPeriod::Today, {2025, 3, 9}},
      // Clocks going back leave the first day as it is.
      {"Europe/Berlin", {2025, 10, 28}, ReportPeriod::SevenDays, {2025, 10, 22}},
      {"America/New_York", {2025, 11, 5}, ReportPeriod::SevenDays, {2025, 10, 30}},
  };
  for (const auto& c : cases) {
    testing::ScopedTimeZone zone(c.zone);
    const QDateTime today = startOfDay(QDateTime(c.today, QTime(12, 0)));
    const ReportRange range = periodRange(c.period, today);
    EXPECT_EQ(range.start.date(), c.first) << c.zone << " " << c.today.toString().toStdString();
    EXPECT_EQ(range.end.date(), c.today) << c.zone;
    EXPECT_EQ(range.end, today) << c.zone;
  }
}

TEST(ReportRangeTest, TodayIsLocalMidnightOfNow) {
  testing::ScopedTimeZone zone("America/New_York");
  // 03:30 UTC on 10 March is still 9 March in New York.
  const QDateTime now = QDateTime(QDate(2025, 3, 10), QTime(3, 30), Qt::UTC);
  EXPECT_EQ(startOfDay(now), localAt(2025, 3, 9));
  EXPECT_EQ(startOfDay(now).toMSecsSinceEpoch(),
            QDateTime(QDate(2025, 3, 9), QTime(5, 0), Qt::UTC).toMSecsSinceEpoch());
}

TEST(ReportRangeTest, CustomRangeReachesBack365TimesADay) {
  const struct {
    const char* zone;
    QDate today;
    QDate earliest;
  } cases[] = {
      // One hour more was put forward than back in that year.
      {"Europe/Berlin", {2025, 3, 31}, {2024, 3, 30}},
      {"Europe/Berlin", {2025, 6, 20}, {2024, 6, 20}},
      {"America/New_York", {2025, 3, 10}, {2024, 3, 9}},
  };
  for (const auto& c : cases) {
    testing::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(firstPickableDay(QDateTime(c.today, QTime(0, 0))), c.earliest) << c.zone;
  }
  EXPECT_EQ(dayRange({2025, 1, 2}, {2025, 2, 3}),
            (ReportRange{localAt(2025, 1, 2), localAt(2025, 2, 3)}));
  EXPECT_EQ(fmtDay({2025, 3, 5}), "05/03/2025");
}

}  // namespace
}  // namespace orvanta::app
