// The Overview as shown: the metric texts, the charts' presence, the most-used list and how the
// tiles and charts arrange themselves at the widths that matter.
#include "app/family/dashboard/overview/overview_section.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QSignalSpy>

#include "app/family/dashboard/kit/overview_charts.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "tests/app/dashboard_overview/overview_fixtures.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

// Shows a real section on its own, without the dashboard around it, over a state the tests fill
// directly. The day is fixed to 10 June 2026, the same date appsStatus() writes by default.
class OverviewSectionTest : public ::testing::Test {
 protected:
  OverviewSectionTest() {
    testing::ensureWidgetApplication();
    section_ = std::make_unique<OverviewSection>(state_, [] { return QDate(2026, 6, 10); });
    section_->resize(1000, 900);
    section_->show();
  }
  // The status reaches the section through rebuild(). The events are then processed so that the
  // layout has settled before a test measures positions or widths.
  void showStatus(Json status) {
    state_.setStatus(std::move(status));
    state_.rebuild();
    QApplication::processEvents();
  }
  // A missing tile gives "(none)", so it shows up as a wrong text in the comparison instead of a
  // crash.
  QString metricValue(const char* metric) const {
    auto* tile = section_->findChild<QWidget*>(QLatin1String(metric));
    return tile ? tile->findChild<QLabel*>("metricValue")->text() : QStringLiteral("(none)");
  }
  QWidget* find(const char* name) const {
    return section_->findChild<QWidget*>(QLatin1String(name));
  }
  // In the section's coordinates, so widgets with different parents can be compared. The named
  // widget must exist.
  QPoint at(const char* name) const { return find(name)->mapTo(section_.get(), QPoint(0, 0)); }
  void setWidth(int width) {
    section_->resize(width, 900);
    QApplication::processEvents();
  }

  // Declared before section_ and therefore destroyed after it, as the section is built on this
  // state.
  WindowsFamilyHomeState state_;
  std::unique_ptr<OverviewSection> section_;
};

TEST_F(OverviewSectionTest, MetricsForNoneOneAndFortyApps) {
  const struct {
    const char* name;
    Json status;
    // One app with 600 s gives 10 min. Forty apps add up to 820 * 60 = 49200 s, which is 13 hr 40
    // min.
    QStringList values;  // active time, used, with rules, collector
    int mostUsedRows;
  } cases[] = {
      {"no apps",
       Json{{"online", true}, {"totalSeconds", 0}, {"apps", Json::array()}},
       {"0 sec", "0", "0", "Waiting"},
       0},
      {"one app", testing::appsStatus(1, 600), {"10 min", "1", "1", "Connected"}, 1},
      {"forty apps", testing::appsStatus(40, 60), {"13 hr 40 min", "40", "40", "Connected"}, 5},
  };
  for (const auto& c : cases) {
    Json status = c.status;
    // appsStatus() does not set this, and without it the tile would say "Waiting", as in the first
    // case.
    if (c.mostUsedRows > 0) status["collectorActive"] = true;
    showStatus(status);
    EXPECT_EQ((QStringList{metricValue("metricActiveTime"), metricValue("metricAppsUsed"),
                           metricValue("metricAppsWithRules"), metricValue("metricCollector")}),
              c.values)
        << c.name;
    // The list stops at five rows, although the used tile still counts all forty.
    EXPECT_EQ(section_->findChildren<QWidget*>("mostUsedRow").size(), c.mostUsedRows) << c.name;
    EXPECT_EQ(find("mostUsedPanel") != nullptr, c.mostUsedRows > 0) << c.name;
    EXPECT_EQ(find("noAppUsage") != nullptr, c.mostUsedRows == 0) << c.name;
    EXPECT_EQ(find("appChart") != nullptr, c.mostUsedRows > 0) << c.name;
    // The week's chart stays even with no usage; only the chart by app gives way.
    EXPECT_NE(find("weekChart"), nullptr) << c.name;
  }
  // A status without any keys must lead to the same empty message as an empty app list.
  showStatus(Json::object());
  EXPECT_EQ(section_->findChild<QLabel*>("noAppUsage")->text(), "No app usage recorded today.");
}

TEST_F(OverviewSectionTest, MostUsedListsTheFiveLargestWithTheirTitlesAndDurations) {
  showStatus(testing::appsStatus(7, 600));
  QStringList rows;
  for (auto* row : section_->findChildren<QWidget*>("mostUsedRow")) {
    rows << row->findChild<QLabel*>("appTitle")->text() + " " +
                row->findChild<QLabel*>("appDuration")->text();
  }
  // Largest first and cut after five, so apps 1 and 2 are missing. App 7 has 7 * 600 = 4200 s, or
  // 1 hr 10 min.
  EXPECT_EQ(rows, (QStringList{"App 7 1 hr 10 min", "App 6 1 hr", "App 5 50 min", "App 4 40 min",
                               "App 3 30 min"}));
}

TEST_F(OverviewSectionTest, TilesAndChartsFollowTheWidth) {
  showStatus(testing::appsStatus(3, 600));
  // The widths come in pairs on both sides of each change: 880 and 879 for four or two tiles, 760
  // and 759 for charts beside or below each other, 450 and 449 for two tiles or one.
  const struct {
    int width;
    int columns;      // metric tiles per row
    bool sideBySide;  // the two charts
  } cases[] = {{1000, 4, true}, {880, 4, true},  {879, 2, true}, {760, 2, true},
               {759, 2, false}, {450, 2, false}, {449, 1, false}};
  for (const auto& c : cases) {
    setWidth(c.width);
    const QPoint first = at("metricActiveTime");
    const char* metrics[] = {"metricAppsUsed", "metricAppsWithRules", "metricCollector"};
    // Starts at 1 for the first tile itself; every other tile at the same height stands in its
    // row.
    int onFirstRow = 1;
    for (const char* metric : metrics) onFirstRow += at(metric).y() == first.y() ? 1 : 0;
    EXPECT_EQ(onFirstRow, c.columns) << c.width;
    const QPoint week = at("screenTimePanel");
    const QPoint apps = at("usageByAppPanel");
    EXPECT_EQ(week.y() == apps.y(), c.sideBySide) << c.width;
    EXPECT_EQ(apps.y() > week.y(), !c.sideBySide) << c.width;
    if (c.sideBySide) {
      // Three fifths and two fifths.
      const double share =
          find("screenTimePanel")->width() /
          double(find("screenTimePanel")->width() + find("usageByAppPanel")->width());
      // The share is taken of the two panels' widths without the gap between them. The tolerance
      // leaves room for whole pixels.
      EXPECT_NEAR(share, 0.6, 0.02) << c.width;
    }
  }
}

// The chart objects of the shown Overview, to tell a kept chart from a rebuilt one.
struct ChartObjects {
  // Pointers only. They stay null, and the slices empty, when a chart is not shown.
  QChartView* weekView = nullptr;
  QChart* week = nullptr;
  QBarSet* columns = nullptr;
  QChartView* appView = nullptr;
  QChart* apps = nullptr;
  QList<QPieSlice*> slices;

  // Compares addresses, not contents: equal means the very same objects, even if their values have
  // changed since.
  bool operator==(const ChartObjects&) const = default;
};

TEST_F(OverviewSectionTest, ARefreshKeepsTheChartsAndAnimatesNothingTheFiguresDidNotChange) {
  // Looks everything up again on each call, so a replaced chart is noticed. The casts rely on the
  // first series being the bars in one chart and the pie in the other.
  const auto objects = [this] {
    ChartObjects o;
    o.weekView = section_->findChild<QChartView*>("weekChart");
    o.appView = section_->findChild<QChartView*>("appChart");
    if (o.weekView) {
      o.week = o.weekView->chart();
      o.columns = static_cast<QBarSeries*>(o.week->series().first())->barSets().first();
    }
    if (o.appView) {
      o.apps = o.appView->chart();
      o.slices = static_cast<QPieSeries*>(o.apps->series().first())->slices();
    }
    return o;
  };
  // A section that first appears, and the first refresh's figures arriving meanwhile.
  testing::FakeTimers timers;
  // The fixture's section was created before the fake timers, so a new one is made whose animation
  // timer advance() can move on.
  section_ = std::make_unique<OverviewSection>(state_, [] { return QDate(2026, 6, 10); });
  section_->resize(1000, 900);
  section_->show();
  showStatus(testing::appsStatus(3, 600));
  const ChartObjects first = objects();
  ASSERT_NE(first.columns, nullptr);
  // Three apps make up the whole total, so there is no "Other apps" slice.
  ASSERT_EQ(first.slices.size(), 3);
  EXPECT_EQ(first.week->animationOptions(), QChart::SeriesAnimations);
  timers.advance(std::chrono::milliseconds(OverviewCharts::kColumnAnimationMs));
  // Once the first animation has had its time, animations are switched off, so later figures
  // cannot start it again.
  EXPECT_EQ(first.week->animationOptions(), QChart::NoAnimation);

  // Connected only now, after the first figures are in place, so the spies count nothing but what
  // the refreshes cause.
  QSignalSpy columnChanges(first.columns, &QBarSet::valuesAdded);
  QSignalSpy columnValues(first.columns, &QBarSet::valueChanged);
  QSignalSpy sliceValues(first.slices[0], &QPieSlice::valueChanged);
  // Refreshes with the same figures, as every 10 s.
  for (int refresh = 0; refresh < 3; ++refresh) showStatus(testing::appsStatus(3, 600));
  EXPECT_EQ(objects(), first);
  // The same figures must not even be written again: one signal from a column or the slice would
  // fail this.
  EXPECT_EQ(columnChanges.size() + columnValues.size() + sliceValues.size(), 0);

  // New figures move the same objects, without replaying the animation.
  Json later = testing::appsStatus(3, 900);
  // The new step lifts App 3, the first slice, from 1800 to 2700 s, and this entry lifts the
  // column of 9 June from 0 to 2 hours, so both spies have something to see.
  later["history"] = Json::array({{{"date", "2026-06-09"}, {"seconds", 7200}}});
  showStatus(later);
  const ChartObjects moved = objects();
  EXPECT_EQ(moved.week, first.week);
  EXPECT_EQ(moved.columns, first.columns);
  EXPECT_EQ(moved.apps, first.apps);
  // The first three slices must be the old objects, in the old order, with new values.
  EXPECT_EQ(moved.slices.mid(0, 3), first.slices);
  EXPECT_GT(sliceValues.size(), 0);
  EXPECT_GT(columnValues.size(), 0);
  EXPECT_EQ(moved.week->animationOptions(), QChart::NoAnimation);
  EXPECT_EQ(section_->figures().appPoints.size(), moved.slices.size());
  // Kept objects could still hold old values, so each slice, and below each column, is compared
  // with the section's current figures.
  for (qsizetype i = 0; i < moved.slices.size(); ++i) {
    EXPECT_EQ(moved.slices[i]->label(), section_->figures().appPoints[i].label);
    EXPECT_DOUBLE_EQ(moved.slices[i]->value(), section_->figures().appPoints[i].value);
  }
  const QList<UsagePoint>& week = section_->figures().weekPoints;
  ASSERT_EQ(moved.columns->count(), week.size());
  for (qsizetype i = 0; i < week.size(); ++i)
    EXPECT_DOUBLE_EQ(moved.columns->at(i), week[i].value) << i;
  // The fake timers are local to this test and end with it, while section_ belongs to the fixture
  // and would outlive them. It is therefore destroyed first.
  section_.reset();
}

}  // namespace
}  // namespace orvanta::app
