// Prints the median time of one status request of the remote PC view, from the relay's reply to
// the applied snapshot (wrapper, daily-limit merge, "lastSyncedAt", cache saved), for a PC with
// 50 and with 500 apps: with the cache in memory, then with a rebuild's reads of every app
// (title, kill-switch candidates, report records), then with the sealed cache on disk. The relay
// is scripted. Run by hand: build/bench/remote_pc/bench_remote_pc_status
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"
#include "app/family/remote/pc/windows_app_title.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "bench/support/timing.h"
#include "tests/app/remote_pc/scripted_pc_ports.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_relay_port.h"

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

// The store's caches kept in memory, so that the apply itself is measured.
class MemoryStore : public app::RemotePcStore {
 public:
  QCoro::Task<std::optional<Json>> loadRemoteCache(QString) override { co_return cache_; }
  QCoro::Task<> saveRemoteCache(QString, Json snapshot) override {
    cache_ = std::move(snapshot);
    co_return;
  }
  QCoro::Task<> queueWindowsDailyLimit(app::LinkedRemoteDevice, std::int64_t,
                                       QStringList) override {
    co_return;
  }
  QCoro::Task<> queueWindowsBedtime(app::LinkedRemoteDevice, bool, std::int64_t, std::int64_t,
                                    QStringList) override {
    co_return;
  }
  QCoro::Task<> flushPolicies() override { co_return; }
  bool flushRunning() const override { return false; }

 private:
  std::optional<Json> cache_;
};

// What a rebuild of the screen reads of every app.
void readForRebuild(const Json& snapshot) {
  int seen = 0;
  for (const Json& app : snapshot.at("apps")) seen += !app::windowsAppTitle(app).isEmpty();
  seen += static_cast<int>(app::windowsKillSwitchApps(snapshot.at("apps")).size());
  seen += static_cast<int>(app::reportRecordsOf(snapshot).size());
  if (seen == 0) std::abort();
}

double measure(int apps, bool rebuild, bool onDisk) {
  testing::ScratchAppFolder folder;
  testing::ScriptedRelayPort relay;
  relay.setDefault(QStringLiteral("status"), testing::ScriptedRelayPort::Answer::of(status(apps)));
  testing::RecordingPcStore diskStore;
  MemoryStore memoryStore;
  app::RemotePcStore& store = onDisk ? static_cast<app::RemotePcStore&>(diskStore) : memoryStore;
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
  double disk[2] = {};
  for (int k = 0; k < 2; ++k) {
    applied[k] = measure(sizes[k], false, false);
    rebuilt[k] = measure(sizes[k], true, false);
    disk[k] = measure(sizes[k], true, true);
  }
  for (int k = 0; k < 2; ++k) {
    std::printf(
        "%3d apps: applied %8.1f us, + rebuild reads %8.1f us, + sealed cache on disk "
        "%8.1f us\n",
        sizes[k], applied[k], rebuilt[k], disk[k]);
  }
  std::printf("500 / 50 apps: applied x%.1f, + rebuild reads x%.1f, + cache on disk x%.1f\n",
              applied[1] / applied[0], rebuilt[1] / rebuilt[0], disk[1] / disk[0]);
  return 0;
}
