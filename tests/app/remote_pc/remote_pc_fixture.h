#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "tests/app/remote_pc/scripted_pc_ports.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::testing {

app::LinkedRemoteDevice linkedPc(const char* id, std::int64_t screenSeconds = 0);

// One view state over a scripted relay and dialogs, the store on a scratch folder and fake
// time (UTC), recording its snack bars and the device records it hands back.
class RemotePcStateTest : public ::testing::Test {
 protected:
  RemotePcStateTest();

  // A state for `pc`, not started.
  app::WindowsRemoteControlViewState& makeState(app::LinkedRemoteDevice pc,
                                                bool hourlyAutoSync = false);
  // A started state for "PC-1" once its first status is applied.
  app::WindowsRemoteControlViewState& shownWith(app::Json status);
  void settle();
  void run(QCoro::Task<> task);
  // Runs `task` until it waits on a held answer; the task is kept until the test ends.
  void startHeld(QCoro::Task<> task);
  app::Json cached(const char* deviceId);

  ScopedTimeZone zone_{"UTC"};
  ScratchAppFolder folder_;
  FakeTimers timers_;
  ScriptedRelayPort relay_;
  RecordingPcStore store_;
  ScriptedPcDialogs dialogs_;
  QStringList snacks_;
  QList<app::LinkedRemoteDevice> changes_;
  std::unique_ptr<app::WindowsRemoteControlViewState> state_;
  std::vector<QCoro::Task<>> running_;
};

}  // namespace orvanta::testing
