#include <gtest/gtest.h>

#include <QCoroSignal>

#include "app/family/remote/phone/phone_screen_actions.h"
#include "tests/app/phone_screen/phone_screen_fixture.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;

// The screen's controls over the real relay port and the real device store, against the relay
// peer with a scripted phone.
class PhoneScreenRelayTest : public PhoneViewTest {
 protected:
  app::PhoneScreenActions& actionsFor(app::WindowsAndroidControlViewState& state) {
    actions_ = std::make_unique<app::PhoneScreenActions>(
        state, dialogs_, [this](const QString& text) { shownSnacks_ << text; });
    return *actions_;
  }

  ScriptedDialogs dialogs_;
  QStringList shownSnacks_;
  std::unique_ptr<app::PhoneScreenActions> actions_;
};

TEST_F(PhoneScreenRelayTest, ALockThatCannotReachTheRelayFlipsBackAndSaysSo) {
  relayAt(QStringLiteral("127.0.0.1:1"));
  auto& state = show(phone_, false);
  auto& actions = actionsFor(state);
  runTask(actions.toggleLock());
  EXPECT_FALSE(state.fields().locked);
  runTask(actions.togglePause());
  EXPECT_FALSE(state.fields().paused);
  EXPECT_EQ(shownSnacks_, (QStringList{"Not delivered: Kid's phone is offline",
                                       "Not delivered: Kid's phone is offline"}));
}

TEST_F(PhoneScreenRelayTest, AKillSwitchIsConfirmedOnlyByThePhonesAcknowledgement) {
  relaySettings_.policyAck = std::chrono::milliseconds(1500);
  apply();
  auto phone = joinAsPhone(kToken);
  auto& state = show(phone_);
  auto& actions = actionsFor(state);
  struct Case {
    bool acknowledge;
    const char* snack;
  };
  const Case cases[] = {{true, "App locked until midnight."},
                        {false, "The child device did not confirm the kill switch."}};
  for (const Case& c : cases) {
    shownSnacks_.clear();
    const int before = peerGot("set_app_kill_switch");
    dialogs_.killSwitches.push_back(app::AppKillSwitchChoice{true, 4});
    bool done = false;
    QCoro::connect(actions.editKillSwitch(QStringLiteral("com.game"), QStringLiteral("Game")),
                   &state, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return peerGot("set_app_kill_switch") > before; }));
    PeerJson command;
    ASSERT_TRUE(waitUntil([&] {
      for (const auto& frame : phone->frames())
        if (frame.value("type", "") == "set_app_kill_switch") command = frame;
      return !command.is_null();
    }));
    EXPECT_EQ(command["packageName"], "com.game");
    EXPECT_EQ(command["activateNow"], true);
    if (c.acknowledge) {
      phone->send({{"type", "family_policy_applied"},
                   {"childId", kToken},
                   {"commandId", command["commandId"]}});
    }
    ASSERT_TRUE(waitUntil([&] { return done; }, 10000));
    EXPECT_EQ(shownSnacks_, QStringList{QString::fromUtf8(c.snack)}) << c.acknowledge;
  }
}

}  // namespace
}  // namespace orvanta::testing
