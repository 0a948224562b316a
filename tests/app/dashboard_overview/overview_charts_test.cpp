/*
 * Checks the Overview's charts by reading back the Qt Charts objects that are built from a status.
 * The JSON goes through figuresOf(), the resulting points go to OverviewCharts, and the series,
 * axes, slices and legend are compared with figures worked out by hand. Tests that create a QChart
 * need a QApplication and call ensureWidgetApplication() first; the scale test only computes and
 * does without.
 */
#include "app/family/dashboard/kit/overview_charts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <memory>

#include "tests/app/dashboard_overview/overview_fixtures.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

// The doughnut test reads entries 0 to 5, so the palette needs at least six colours out of these
// three.
const QList<QColor> kPalette = OverviewCharts::palette(Qt::blue, Qt::green, Qt::red);

TEST(OverviewChartsTest, WeekColumnsHoldTheDaysHours) {
  testing::ensureWidgetApplication();
  const Json status = parseJson(std::string(R"({"date":"2026-06-10","history":[
      {"date":"2026-06-04","seconds":5400},{"date":"2026-06-07","seconds":9000},
      {"date":"2026-06-10","seconds":1800}]})"));
  // The caller owns the chart. Its series and axes belong to it and are valid only as long as it
  // lives.
  std::unique_ptr<QChart> chart(
      OverviewCharts::weekChart(testing::figuresOf(status).weekPoints, Qt::blue));
  ASSERT_EQ(chart->series().size(), 1);
  auto* series = qobject_cast<QBarSeries*>(chart->series().first());
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->barSets().size(), 1);
  QBarSet* set = series->barSets().first();
  QList<double> values;
  for (int i = 0; i < set->count(); ++i) values.append(set->at(i));
  // Seconds become hours, 5400 / 3600 = 1.5, and days missing from the history still get a column
  // of 0.
  EXPECT_EQ(values, (QList<double>{1.5, 0, 0, 2.5, 0, 0, 0.5}));
  EXPECT_EQ(set->color(), QColor(Qt::blue));

  auto* days = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first());
  ASSERT_NE(days, nullptr);
  // The week ends on the status date, Wednesday 10 June, and so begins on Thursday 4 June.
  EXPECT_EQ(days->categories(), (QStringList{"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"}));
  auto* hours = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
  ASSERT_NE(hours, nullptr);
  EXPECT_EQ(hours->min(), 0);
  // The axis ends at the top of the hours scale: 2.5 is exactly five steps of 0.5.
  EXPECT_EQ(hours->max(), 2.5);
  EXPECT_EQ(hours->labelFormat(), "%.3gh");
  EXPECT_FALSE(chart->legend()->isVisible());
  EXPECT_EQ(chart->animationDuration(), 1500);
}

// The result is the top of the axis and its step, with the top a whole number of steps and at most
// five of them. 1.25 is five steps of 0.25; 1.3 would need six, so the step grows to 0.5 and the
// top becomes 1.5. No usage at all still gives an axis of one hour.
TEST(OverviewChartsTest, HoursScaleKeepsAboutFiveSteps) {
  const struct {
    double largest, top, step;
  } cases[] = {{0, 1, 0.25},    {0.1, 0.25, 0.25}, {1.25, 1.25, 0.25}, {1.3, 1.5, 0.5},
               {2.5, 2.5, 0.5}, {4.2, 5, 1},       {9.9, 10, 2},       {23.9, 24, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(OverviewCharts::hoursScale(c.largest), std::make_pair(c.top, c.step)) << c.largest;
  }
}

TEST(OverviewChartsTest, DoughnutSlicesAndLegendFollowTheAppPoints) {
  testing::ensureWidgetApplication();
  // Seven apps of 1..7 minutes and 100 s more in the total: five slices, then "Other apps".
  Json status = testing::appsStatus(7, 60);
  status["totalSeconds"] = status["totalSeconds"].get<int>() + 100;
  const auto points = testing::figuresOf(status).appPoints;
  std::unique_ptr<QChart> chart(OverviewCharts::appChart(points, kPalette));
  auto* pie = qobject_cast<QPieSeries*>(chart->series().first());
  ASSERT_NE(pie, nullptr);
  EXPECT_GT(pie->holeSize(), 0);
  EXPECT_EQ(pie->pieEndAngle() - pie->pieStartAngle(), 360);
  ASSERT_EQ(pie->count(), 6);
  const QStringList expected{"App 7", "App 6", "App 5", "App 4", "App 3", "Other apps"};
  // The total is 28 * 60 + 100 = 1780 s and the five largest take 1500, which leaves 280 for the
  // last slice: apps 1 and 2 and the 100 s that belong to no app.
  const double expectedSeconds[] = {420, 360, 300, 240, 180, 60 + 120 + 100};
  const auto legend = OverviewCharts::legend(points, kPalette);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pie->slices()[i]->label(), expected[i]);
    EXPECT_DOUBLE_EQ(pie->slices()[i]->value(), expectedSeconds[i] / 3600);
    EXPECT_EQ(pie->slices()[i]->color(), kPalette[i]);
    EXPECT_EQ(legend[i], std::make_pair(kPalette[i], expected[i]));
  }
  EXPECT_EQ(kPalette.first(), QColor(Qt::blue));
  // 280 s are 4.67 minutes, rounded to 5.
  EXPECT_EQ(OverviewCharts::tooltipText(points.last()), "Other apps \u00B7 5 min");
}

}  // namespace
}  // namespace orvanta::app
