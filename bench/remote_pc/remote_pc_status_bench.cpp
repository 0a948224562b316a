// Prints the median time of one status request of the remote PC view, from the relay's reply to
// the applied snapshot (wrapper, daily-limit merge, "lastSyncedAt", sealed cache written), for a
// PC with 50 and with 500 apps; then the same with a rebuild's reads of every app (title, kill-
// switch candidates, report records). The relay is scripted, the cache is on disk. Run by hand:
// build/bench/remote_pc/bench_remote_pc_status
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"
#include "app/family/remote/pc/windows_app_title.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "bench/support/timing.h"
#include "tests/app/remote_pc/scripted_pc_ports.h"
#include "tests/app/remote_pc/scripted_relay.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace {

using orvanta::app::Json;
using namespace orvanta;

Json status(int apps) {
  Json rows = Json::array();
  for (int i = 0; i < apps; ++i) {
    rows.push_back({{"name", "program" + std::to_string(i) + ".exe"},
                    {"displayName", "Program " + std::to_string(i)},
                    {"seconds", (i * 7919) % 5400},
                    {"ruleMinutes", i % 3 == 0 ? 60 : 0},
                    {"canRestrict", i % 5 != 0},
                    {"scheduleStartMinute", -1},
                    {"scheduleEndMinute", -1},
                    {"killSwitchTriggers", i % 16},
                    {"killSwitchLockedUntil", 0}});
  }
  return {{"totalSeconds", 36000},    {"dailyLimitMinutes", 240},
          {"downtimeEnabled", false}, {"downtimeStartMin", 1320},
          {"downtimeEndMin", 360},    {"collectorActive", true},
          {"online", true},           {"apps", rows}};
}

// What a rebuild of the screen reads of every app.
void readForRebuild(const Json& snapshot) {
  int seen = 0;
  for (const Json& app : snapshot.at("apps")) seen += !app::windowsAppTitle(app).isEmpty();
  seen += static_cast<int>(app::windowsKillSwitchApps(snapshot.at("apps")).size());
  seen += static_cast<int>(app::reportRecordsOf(snapshot).size());
  if (seen == 0) std::abort();
}

double measure(int apps, bool rebuild) {
  testing::ScratchAppFolder folder;
  testing::ScriptedRelay relay;
  relay.setDefault(QStringLiteral("status"), testing::ScriptedRelay::Answer::of(status(apps)));
  testing::RecordingPcStore store;
  testing::ScriptedPcDialogs dialogs;
  app::LinkedRemoteDevice pc;
  pc.deviceId = QStringLiteral("PC-1");
  pc.name = QStringLiteral("Den PC");
  app::WindowsRemoteControlViewState state({relay, store, dialogs, {}}, pc, false, {});
  if (rebuild) {
    QObject::connect(&state, &app::WindowsRemoteControlViewState::changed, &state, [&state] {
      if (!state.loading() && state.snapshot().contains("apps")) readForRebuild(state.snapshot());
    });
  }
  return bench::medianMicros(41, [&] { testing::runTask(state.loadStatus()); });
}

}  // namespace

int main() {
  testing::ensureCoreApplication();
  const int sizes[2] = {50, 500};
  double applied[2] = {};
  double rebuilt[2] = {};
  for (int k = 0; k < 2; ++k) {
    applied[k] = measure(sizes[k], false);
    rebuilt[k] = measure(sizes[k], true);
  }
  for (int k = 0; k < 2; ++k) {
    std::printf("%3d apps: status applied %9.1f us, applied + rebuild reads %9.1f us\n", sizes[k],
                applied[k], rebuilt[k]);
  }
  std::printf("500 / 50 apps: applied x%.1f, with rebuild reads x%.1f\n", applied[1] / applied[0],
              rebuilt[1] / rebuilt[0]);
  return 0;
}
