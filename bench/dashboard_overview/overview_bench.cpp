// Prints the median time of one Overview rebuild (the figures alone, and the whole section with
// its charts and tiles) for a status of 30 and of 300 apps with a 30-day history, and the ratio
// of the two sizes. Offscreen; run by hand: build/bench/dashboard_overview/bench_dashboard_overview
#include <QApplication>
#include <QDate>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/family/dashboard/kit/overview_figures.h"
#include "app/family/dashboard/overview/overview_section.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "bench/support/timing.h"
#include "tests/support/app/widget_application.h"

namespace {

using orvanta::app::Json;
using orvanta::app::OverviewFigures;
using orvanta::app::OverviewSection;
using orvanta::app::WindowsFamilyHomeState;

const QDate kToday(2026, 6, 10);

Json status(int apps) {
  Json rows = Json::array();
  long long total = 0;
  for (int i = 0; i < apps; ++i) {
    const int seconds = (i * 7919) % 5400;  // an unsorted spread of uses
    rows.push_back({{"name", "program" + std::to_string(i) + ".exe"},
                    {"displayName", "Program " + std::to_string(i)},
                    {"seconds", seconds},
                    {"ruleMinutes", i % 3 == 0 ? 60 : 0}});
    total += seconds;
  }
  Json history = Json::array();
  for (int back = 29; back >= 0; --back) {
    history.push_back({{"date", kToday.addDays(-back).toString("yyyy-MM-dd").toStdString()},
                       {"seconds", 3600 + back * 300}});
  }
  return {{"online", true},          {"date", "2026-06-10"}, {"totalSeconds", total},
          {"collectorActive", true}, {"history", history},   {"apps", rows}};
}

using orvanta::bench::medianMicros;

}  // namespace

int main() {
  orvanta::testing::ensureWidgetApplication();
  double figures[2] = {};
  double rebuilds[2] = {};
  const int sizes[2] = {30, 300};
  for (int k = 0; k < 2; ++k) {
    WindowsFamilyHomeState state;
    state.setStatus(status(sizes[k]));
    figures[k] = medianMicros(201, [&] {
      const auto f = OverviewFigures::fromStatus(state.status(), state.rows("apps"),
                                                 &WindowsFamilyHomeState::appTitle, kToday);
      if (f.weekPoints.size() != 7) std::abort();
    });
    OverviewSection section(state, [] { return kToday; });
    section.resize(1000, 900);
    section.show();
    // A rebuild as after each status refresh: the state's change rebuilds the whole section.
    rebuilds[k] = medianMicros(51, [&] {
      state.rebuild();
      QApplication::processEvents();
    });
  }
  for (int k = 0; k < 2; ++k) {
    std::printf("%3d apps: figures %8.1f us, section rebuild %8.1f us\n", sizes[k], figures[k],
                rebuilds[k]);
  }
  std::printf("300 / 30 apps: figures x%.1f, section rebuild x%.1f\n", figures[1] / figures[0],
              rebuilds[1] / rebuilds[0]);
  return 0;
}
