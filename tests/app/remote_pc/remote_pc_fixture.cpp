#include "tests/app/remote_pc/remote_pc_fixture.h"

#include "app/family/desktop_device_store.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

app::LinkedRemoteDevice linkedPc(const char* id, std::int64_t screenSeconds) {
  app::LinkedRemoteDevice pc;
  pc.deviceId = QString::fromUtf8(id);
  pc.name = QStringLiteral("Desk ") + pc.deviceId;
  pc.token = QStringLiteral("tok-") + pc.deviceId;
  pc.adminId = QStringLiteral("win_admin_1");
  pc.screenSeconds = screenSeconds;
  return pc;
}

RemotePcStateTest::RemotePcStateTest() {
  relay_.setDefault(QStringLiteral("status"), ScriptedRelayPort::Answer::of(app::Json::object()));
}

app::WindowsRemoteControlViewState& RemotePcStateTest::makeState(app::LinkedRemoteDevice pc,
                                                                 bool hourlyAutoSync) {
  app::RemotePcViewPorts ports{relay_, store_, dialogs_,
                               [this](const QString& text) { snacks_ << text; }};
  state_ = std::make_unique<app::WindowsRemoteControlViewState>(
      ports, std::move(pc), hourlyAutoSync, [this](app::LinkedRemoteDevice device) {
        changes_ << device;
        // The host shows the view again with the new record, as the dashboard does.
        if (state_) state_->setConfiguration(device, state_->hourlyAutoSync());
      });
  return *state_;
}

app::WindowsRemoteControlViewState& RemotePcStateTest::shownWith(app::Json status) {
  relay_.queue(QStringLiteral("status"), ScriptedRelayPort::Answer::of(std::move(status)));
  auto& state = makeState(linkedPc("PC-1"));
  state.start();
  settle();
  return state;
}

void RemotePcStateTest::settle() {
  for (int round = 0; round < 20; ++round) drainEvents();
}

void RemotePcStateTest::run(QCoro::Task<> task) {
  runTask(std::move(task));
  settle();
}

void RemotePcStateTest::startHeld(QCoro::Task<> task) {
  running_.push_back(std::move(task));
  settle();
}

app::Json RemotePcStateTest::cached(const char* deviceId) {
  return runTask(app::DesktopDeviceStore::loadRemoteCache(QString::fromUtf8(deviceId)))
      .value_or(app::Json());
}

}  // namespace orvanta::testing
