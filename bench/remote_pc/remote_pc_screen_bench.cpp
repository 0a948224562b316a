// Prints the median time of one full rebuild of the remote PC screen (figures, tiles, banner,
// charts, most used, the first ten app rows) for a PC with 500 apps and a week of history, and
// of a rebuild whose figures did not change. Offscreen; run by hand:
// build/bench/remote_pc/bench_remote_pc_screen
#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <string>

#include "app/family/remote/pc/remote_pc_screen.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "bench/support/timing.h"
#include "tests/app/remote_pc/scripted_pc_ports.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/widget_application.h"

namespace {

using orvanta::app::Json;

Json status(int apps, int round) {
  Json rows = Json::array();
  for (int i = 0; i < apps; ++i) {
    rows.push_back({{"name", "program" + std::to_string(i) + ".exe"},
                    {"displayName", "Program " + std::to_string(i)},
                    {"seconds", (i * 7919 + round) % 5400},
                    {"ruleMinutes", i % 3 == 0 ? 60 : 0},
                    {"canRestrict", true}});
  }
  Json history = Json::array();
  for (int back = 6; back >= 0; --back) {
    history.push_back(
        {{"date", QDate::currentDate().addDays(-back).toString("yyyy-MM-dd").toStdString()},
         {"seconds", 3600 + back * 300 + round}});
  }
  return {{"totalSeconds", 36000 + round}, {"history", history}, {"apps", rows}};
}

}  // namespace

int main() {
  using namespace orvanta;
  testing::ensureWidgetApplication();
  testing::ScratchAppFolder folder;
  testing::ScriptedRelayPort relay;
  testing::RecordingPcStore store;
  testing::ScriptedPcDialogs dialogs;
  app::LinkedRemoteDevice pc{"pc-1", "Study PC", "t1", "win_admin_a", 0, true};
  app::WindowsRemoteControlViewState state({relay, store, dialogs, [](const QString&) {}}, pc,
                                           false, [](app::LinkedRemoteDevice) {});
  app::RemotePcScreen screen(state, []() -> QCoro::Task<> { co_return; });
  screen.resize(1100, 1800);
  int round = 0;
  const auto load = [&](bool changed) {
    relay.queue("status",
                testing::ScriptedRelayPort::Answer::of(status(500, changed ? ++round : round)));
    testing::runTask(state.loadStatus());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  load(true);
  const double changed = bench::medianMicros(30, [&] { load(true); });
  const double same = bench::medianMicros(30, [&] { load(false); });
  std::printf("500 apps, status applied and screen rebuilt: %.0f us\n", changed);
  std::printf("500 apps, same figures again:               %.0f us\n", same);
  return 0;
}
