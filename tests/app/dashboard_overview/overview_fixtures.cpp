/*
 * Makes statuses with predictable figures and turns them into OverviewFigures through a real
 * WindowsFamilyHomeState, so the tests use the dashboard's own row reading and app titles.
 */
#include "tests/app/dashboard_overview/overview_fixtures.h"

#include "app/family/dashboard/state/windows_family_home_state.h"

namespace orvanta::testing {

app::Json appsStatus(int count, int step, QDate date) {
  app::Json apps = app::Json::array();
  long long total = 0;
  for (int i = 1; i <= count; ++i) {
    apps.push_back({{"name", "app" + std::to_string(i) + ".exe"},
                    {"displayName", "App " + std::to_string(i)},
                    {"seconds", i * step},
                    {"ruleMinutes", 30}});
    // For 7 apps and a step of 60 this adds up to 28 * 60 = 1680.
    total += static_cast<long long>(i) * step;
  }
  // There is no history and no collectorActive here; a test that needs them adds them to the
  // result.
  return {{"online", true},
          {"date", date.toString("yyyy-MM-dd").toStdString()},
          {"totalSeconds", total},
          {"apps", apps}};
}

app::OverviewFigures figuresOf(const app::Json& status, QDate today) {
  app::WindowsFamilyHomeState state;
  state.setStatus(status);
  return app::OverviewFigures::fromStatus(state.status(), state.rows("apps"),
                                          &app::WindowsFamilyHomeState::appTitle, today);
}

}  // namespace orvanta::testing
