// The view's commands end to end: the real relay client and device store against the TLS relay
// peer, which answers as a PC's service does.
#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/desktop_device_store.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "tests/app/remote_pc/scripted_pc_ports.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {
namespace {

using app::Json;

struct QueueProbe : app::DesktopDeviceStore {
  static Json stored() {
    return runTask(_serialized([] { return _readPendingPolicies(); }));
  }
};

// What one PC's service holds and how it answers the relayed commands.
struct PcOnThePeer {
  int dailyLimit = 0;
  Json rules = Json::object();
  Json killSwitchApps = Json::array();
  QString pin;

  PeerJson status() const {
    Json apps = Json::array();
    for (const char* name : {"game.exe", "paint.exe"}) {
      apps.push_back({{"name", name},
                      {"displayName", name},
                      {"seconds", 600},
                      {"ruleMinutes", rules.value(name, 0)},
                      {"canRestrict", true},
                      {"scheduleStartMinute", -1},
                      {"scheduleEndMinute", -1},
                      {"killSwitchTriggers", 0},
                      {"killSwitchLockedUntil", 0}});
    }
    return {{"totalSeconds", 1200},
            {"dailyLimitMinutes", dailyLimit},
            {"downtimeEnabled", false},
            {"downtimeStartMin", 1320},
            {"downtimeEndMin", 360},
            {"collectorActive", true},
            {"online", true},
            {"history", Json::array({{{"date", "2026-01-01"}, {"seconds", 1200}}})},
            {"apps", apps}};
  }
  PeerReply answer(const PeerJson& frame) {
    const std::string command = frame.value("command", "");
    const auto result = [](PeerJson inner) {
      return PeerReply::json({{"type", "result"}, {"result", std::move(inner)}});
    };
    if (command == "status") return result(status());
    if (command == "set_rule") {
      rules[frame.at("app").get<std::string>()] = frame.at("minutes");
      if (frame.contains("killSwitchApps")) killSwitchApps = frame["killSwitchApps"];
      return result({{"ok", true}});
    }
    if (command == "set_daily_limit") {
      dailyLimit = frame.at("limitMinutes").get<int>();
      return result({{"ok", true}});
    }
    if (command == "change_pin") {
      pin = QString::fromStdString(frame.at("pin").get<std::string>());
      return result({{"ok", true}});
    }
    return result({{"error", "invalid"}});
  }
};

class RemotePcRelayTest : public RelayPeerTest {
 protected:
  RemotePcRelayTest() {
    pc_.deviceId = QStringLiteral("PC-1");
    pc_.name = QStringLiteral("Den PC");
    pc_.token = QStringLiteral("pc-token");
    runTask(app::DesktopDeviceStore::saveRemoteDevices({pc_}));
    peer_->onCommand = [this](const PeerJson& frame) { return remote_.answer(frame); };
  }
  QList<PeerJson> commands() const {
    QList<PeerJson> sent;
    for (const auto& received : peer_->received()) {
      if (received.frame.is_object() && received.frame.value("type", "") == "command") {
        sent.append(received.frame);
      }
    }
    return sent;
  }

  app::LinkedRemoteDevice pc_;
  PcOnThePeer remote_;
  app::RemoteDeviceRelayPort relay_;
  app::DesktopRemotePcStore store_;
  ScriptedPcDialogs dialogs_;
  QStringList snacks_;
  QList<app::LinkedRemoteDevice> changes_;
};

TEST_F(RemotePcRelayTest, StatusRuleWithKillSwitchQueuedLimitAndPinThroughThePeer) {
  app::WindowsRemoteControlViewState state(
      {relay_, store_, dialogs_, [this](const QString& text) { snacks_ << text; }}, pc_, false,
      [this](app::LinkedRemoteDevice device) { changes_ << device; });

  // Status: the PC's object becomes the snapshot and the PC is online with its seconds.
  runTask(state.loadStatus());
  ASSERT_FALSE(state.error()) << state.error()->toStdString();
  EXPECT_EQ(state.snapshot().at("apps").size(), 2);
  EXPECT_FALSE(state.snapshot().contains("dailyLimitMinutes")) << "0 is no limit";
  ASSERT_EQ(changes_.size(), 1);
  EXPECT_TRUE(changes_[0].online);
  EXPECT_EQ(changes_[0].screenSeconds, 1200);

  // A daily limit for one app with its kill switch, then the status that shows it.
  dialogs_.rules.push_back(45);
  dialogs_.ruleKillSwitches.push_back(app::RuleKillSwitchChoice{{"game.exe"}, 4});
  runTask(state.editAppRule(state.snapshot().at("apps")[0]));
  EXPECT_EQ(remote_.killSwitchApps, Json::array({"game.exe"}));
  EXPECT_EQ(state.snapshot().at("apps")[0].at("ruleMinutes"), 45);
  EXPECT_FALSE(state.busy());

  // The device's limit goes through the queue; the flush delivers it and the status after it
  // reports it back.
  const int before = static_cast<int>(commands().size());
  runTask(state.saveRemoteDailyLimit(120));
  EXPECT_EQ(state.snapshot().at("dailyLimitMinutes"), 120) << "shown at once";
  ASSERT_TRUE(waitUntil([&] {
    return QueueProbe::stored().empty() && !state.loading() && commands().size() >= before + 2;
  }));
  const QList<PeerJson> sent = commands().mid(before);
  EXPECT_EQ(sent[0].value("command", ""), "set_daily_limit");
  EXPECT_EQ(sent[0].value("limitMinutes", 0), 120);
  EXPECT_TRUE(sent[0].contains("timestamp"));
  EXPECT_EQ(sent[1].value("command", ""), "status");
  EXPECT_EQ(remote_.dailyLimit, 120);
  EXPECT_EQ(state.snapshot().at("dailyLimitMinutes"), 120);

  // The Parent PIN.
  dialogs_.pins.push_back(QStringLiteral("864201"));
  runTask(state.changeRemoteParentPin());
  EXPECT_EQ(remote_.pin, "864201");
  EXPECT_EQ(snacks_, QStringList({"Parent PIN updated on Den PC."}));
  EXPECT_EQ(commands().last().value("command", ""), "change_pin");
}

}  // namespace
}  // namespace orvanta::testing
