#include "tests/app/dashboard_overview/overview_fixtures.h"

#include <QApplication>

namespace orvanta::testing {

void ensureWidgetApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "orvanta_dashboard_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

app::Json appsStatus(int count, int step, QDate date) {
  app::Json apps = app::Json::array();
  long long total = 0;
  for (int i = 1; i <= count; ++i) {
    apps.push_back({{"name", "app" + std::to_string(i) + ".exe"},
                    {"displayName", "App " + std::to_string(i)},
                    {"seconds", i * step},
                    {"ruleMinutes", 30}});
    total += static_cast<long long>(i) * step;
  }
  return {{"online", true},
          {"date", date.toString("yyyy-MM-dd").toStdString()},
          {"totalSeconds", total},
          {"apps", apps}};
}

app::OverviewFigures figuresOf(const app::Json& status, QDate today) {
  QList<app::Json> rows;
  if (status.contains("apps") && status["apps"].is_array()) {
    for (const auto& row : status["apps"]) {
      if (row.is_object()) rows.append(row);
    }
  }
  const auto title = [](const app::Json& row) {
    return app::textMemberOr(row, "displayName", app::textMemberOr(row, "name", "App"));
  };
  return app::OverviewFigures::fromStatus(status, rows, title, today);
}

}  // namespace orvanta::testing
