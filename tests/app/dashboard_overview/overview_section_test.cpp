// The Overview as shown: the metric texts, the charts' presence, the most-used list and how the
// tiles and charts arrange themselves at the widths that matter.
#include "app/family/dashboard/overview/overview_section.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QLabel>

#include "app/family/dashboard/state/windows_family_home_state.h"
#include "tests/app/dashboard_overview/overview_fixtures.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

class OverviewSectionTest : public ::testing::Test {
 protected:
  OverviewSectionTest() {
    testing::ensureWidgetApplication();
    section_ = std::make_unique<OverviewSection>(state_, [] { return QDate(2026, 6, 10); });
    section_->resize(1000, 900);
    section_->show();
  }
  void showStatus(Json status) {
    state_.setStatus(std::move(status));
    state_.rebuild();
    QApplication::processEvents();
  }
  QString metricValue(const char* metric) const {
    auto* tile = section_->findChild<QWidget*>(QLatin1String(metric));
    return tile ? tile->findChild<QLabel*>("metricValue")->text() : QStringLiteral("(none)");
  }
  QWidget* find(const char* name) const {
    return section_->findChild<QWidget*>(QLatin1String(name));
  }
  QPoint at(const char* name) const { return find(name)->mapTo(section_.get(), QPoint(0, 0)); }
  void setWidth(int width) {
    section_->resize(width, 900);
    QApplication::processEvents();
  }

  WindowsFamilyHomeState state_;
  std::unique_ptr<OverviewSection> section_;
};

TEST_F(OverviewSectionTest, MetricsForNoneOneAndFortyApps) {
  const struct {
    const char* name;
    Json status;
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
    if (c.mostUsedRows > 0) status["collectorActive"] = true;
    showStatus(status);
    EXPECT_EQ((QStringList{metricValue("metricActiveTime"), metricValue("metricAppsUsed"),
                           metricValue("metricAppsWithRules"), metricValue("metricCollector")}),
              c.values)
        << c.name;
    EXPECT_EQ(section_->findChildren<QWidget*>("mostUsedRow").size(), c.mostUsedRows) << c.name;
    EXPECT_EQ(find("mostUsedPanel") != nullptr, c.mostUsedRows > 0) << c.name;
    EXPECT_EQ(find("noAppUsage") != nullptr, c.mostUsedRows == 0) << c.name;
    EXPECT_EQ(find("appChart") != nullptr, c.mostUsedRows > 0) << c.name;
    EXPECT_NE(find("weekChart"), nullptr) << c.name;
  }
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
  EXPECT_EQ(rows, (QStringList{"App 7 1 hr 10 min", "App 6 1 hr", "App 5 50 min", "App 4 40 min",
                               "App 3 30 min"}));
}

TEST_F(OverviewSectionTest, TilesAndChartsFollowTheWidth) {
  showStatus(testing::appsStatus(3, 600));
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
      EXPECT_NEAR(share, 0.6, 0.02) << c.width;
    }
  }
}

}  // namespace
}  // namespace orvanta::app
