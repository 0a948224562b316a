// Another PC shown while an operation for the first one waits: nothing of the first PC is
// shown, cached or flagged for the second.
#include "tests/app/remote_pc/remote_pc_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using Answer = ScriptedRelayPort::Answer;

// Serves both as a row of the first PC's snapshot and as the app passed to the rule and kill
// switch editors.
const Json kApp = {{"name", "game.exe"}, {"displayName", "Game"}, {"canRestrict", true}};

// Every snapshot carries a "who" mark, so any data of the first PC that leaks through can be
// recognised. A test starts one held operation through switchDuring, then checks the common
// results and those of its own operation.
class RemotePcSwitchTest : public RemotePcStateTest {
 protected:
  // PC-1 shown, then PC-2 while the operation started by `begin` waits; PC-2's own status
  // marks its snapshot.
  void switchDuring(const std::function<void(app::WindowsRemoteControlViewState&)>& begin) {
    auto& state = shownWith({{"who", "one"}, {"apps", Json::array({kApp})}});
    // The operation must still be waiting when this returns; otherwise nothing of the first PC is
    // left to arrive late.
    begin(state);
    settle();
    // Queued after begin, because a held "status" answer from begin has to go to the first PC's
    // request.
    relay_.queue("status", Answer::of({{"who", "two"}}));
    // The other id alone makes the view load the second PC; no start() is needed.
    state.setConfiguration(linkedPc("PC-2"), false);
    settle();
    // A failed ASSERT leaves just this helper, and the calling test goes on with its own checks.
    ASSERT_EQ(state.snapshot().value("who", ""), "two");
    // Drops what the switch itself reported, so that whatever appears from here on was caused by
    // the late answer.
    snacks_.clear();
    changes_.clear();
    sentBefore_ = static_cast<int>(relay_.calls().size());
    // Both ports are released, whichever of them holds the operation. For the dialogs this does
    // nothing when none is waiting.
    relay_.release();
    dialogs_.release();
    settle();
  }
  // Call this after switchDuring, which sets sentBefore_. Requests for the second PC are allowed
  // after the release; one for the first PC fails the test.
  void expectNothingForTheFirstPc() {
    const auto& state = *state_;
    EXPECT_EQ(state.snapshot().value("who", ""), "two");
    EXPECT_FALSE(state.snapshot().contains("lat"));
    EXPECT_FALSE(state.error());
    EXPECT_EQ(cached("PC-2").value("who", ""), "two");
    EXPECT_FALSE(cached("PC-2").contains("lat"));
    EXPECT_TRUE(changes_.isEmpty()) << "no online flag changes for either PC";
    EXPECT_TRUE(snacks_.isEmpty()) << snacks_.join(" | ").toStdString();
    for (int i = sentBefore_; i < relay_.calls().size(); ++i) {
      EXPECT_EQ(relay_.calls()[i].device.deviceId, "PC-2")
          << relay_.calls()[i].command.toStdString();
    }
  }
  int sentBefore_ = 0;
};

TEST_F(RemotePcSwitchTest, DuringAStatusRequest) {
  switchDuring([&](auto& state) {
    relay_.queue("status",
                 Answer::of({{"who", "one again"}, {"totalSeconds", 5}}).heldUntilRelease());
    startHeld(state.loadStatus());
  });
  expectNothingForTheFirstPc();
  // The late reply is not stored under the first PC's own id either.
  EXPECT_FALSE(cached("PC-1").value("who", "") == "one again");
}

TEST_F(RemotePcSwitchTest, DuringAFailingStatusRequest) {
  switchDuring([&](auto& state) {
    relay_.queue("status", Answer::failure("offline").heldUntilRelease());
    startHeld(state.loadStatus());
  });
  expectNothingForTheFirstPc();
}

TEST_F(RemotePcSwitchTest, DuringALocationRequest) {
  switchDuring([&](auto& state) {
    relay_.queue("location", Answer::of({{"lat", 1.5}, {"lng", 2.5}}).heldUntilRelease());
    startHeld(state.requestLocation());
  });
  expectNothingForTheFirstPc();
  EXPECT_FALSE(cached("PC-1").contains("lat"));
  // The abandoned request must not leave the second PC's commands locked.
  EXPECT_FALSE(state_->busy());
}

TEST_F(RemotePcSwitchTest, DuringAFailingLocationRequest) {
  switchDuring([&](auto& state) {
    relay_.queue("location", Answer::failure("location_timeout").heldUntilRelease());
    startHeld(state.requestLocation());
  });
  expectNothingForTheFirstPc();
}

TEST_F(RemotePcSwitchTest, DuringACommand) {
  switchDuring([&](auto& state) {
    relay_.queue("lock", Answer::failure("collector_offline").heldUntilRelease());
    startHeld(state.sendAction("lock"));
  });
  expectNothingForTheFirstPc();
  // The two requests are the first load of each PC.
  EXPECT_EQ(relay_.count("status"), 2) << "no status request follows for the first PC";
}

TEST_F(RemotePcSwitchTest, DuringTheRuleDialog) {
  switchDuring([&](auto& state) {
    dialogs_.rules.push_back(90);
    // Set before the dialog opens, because opening is the moment at which the hold is used. The
    // queued 90 is handed over after the release.
    dialogs_.hold();
    startHeld(state.editAppRule(kApp));
  });
  expectNothingForTheFirstPc();
  EXPECT_EQ(relay_.count("set_rule"), 0);
  // After an answer the rule editor would normally go on to the kill switch chooser, so that
  // dialog must not open for the PC that has left the view.
  EXPECT_FALSE(dialogs_.kinds().contains("ruleKillSwitch"));
}

// Two dialogs have to be held one after the other here, so the steps are written out instead of
// using switchDuring.
TEST_F(RemotePcSwitchTest, WhileTheKillSwitchChooserIsOpen) {
  auto& state = shownWith({{"who", "one"}, {"apps", Json::array({kApp})}});
  dialogs_.rules.push_back(90);
  dialogs_.ruleKillSwitches.push_back(app::RuleKillSwitchChoice{{"game.exe"}, 4});
  // Holds the rule dialog, then lets it answer and holds the chooser.
  dialogs_.hold();
  startHeld(state.editAppRule(kApp));
  // The hold for the chooser must be set before the rule dialog is released, as the chooser opens
  // as soon as the rule answer is processed.
  dialogs_.hold();
  dialogs_.release();
  settle();
  ASSERT_EQ(dialogs_.kinds().last(), "ruleKillSwitch");
  relay_.queue("status", Answer::of({{"who", "two"}}));
  state.setConfiguration(linkedPc("PC-2"), false);
  settle();
  dialogs_.release();
  settle();
  EXPECT_EQ(relay_.count("set_rule"), 0);
  EXPECT_EQ(state.snapshot().value("who", ""), "two");
}

TEST_F(RemotePcSwitchTest, DuringTheKillSwitchDialog) {
  switchDuring([&](auto& state) {
    dialogs_.appKillSwitches.push_back(app::AppKillSwitchChoice{true, 0});
    dialogs_.hold();
    startHeld(state.editWindowsKillSwitch(kApp));
  });
  expectNothingForTheFirstPc();
  EXPECT_EQ(relay_.count("set_app_kill_switch"), 0);
}

TEST_F(RemotePcSwitchTest, DuringTheDailyLimitPicker) {
  switchDuring([&](auto& state) {
    dialogs_.dailyLimits.push_back(120);
    dialogs_.hold();
    startHeld(state.setDailyLimit());
  });
  expectNothingForTheFirstPc();
  // The store logs "queue" and the PC's id even for an attempt that fails, so the missing entry
  // shows that queueing was not tried.
  EXPECT_FALSE(store_.log().contains("queue PC-1"));
  EXPECT_FALSE(state_->snapshot().contains("dailyLimitMinutes"));
}

TEST_F(RemotePcSwitchTest, DuringTheParentPinDialog) {
  switchDuring([&](auto& state) {
    dialogs_.pins.push_back(QStringLiteral("123456"));
    dialogs_.hold();
    startHeld(state.changeRemoteParentPin());
  });
  expectNothingForTheFirstPc();
  EXPECT_EQ(relay_.count("change_pin"), 0);
}

TEST_F(RemotePcSwitchTest, DuringAPinChangeTheFirstPcsAnswerShowsNothing) {
  switchDuring([&](auto& state) {
    dialogs_.pins.push_back(QStringLiteral("123456"));
    // The PIN dialog is not held and answers at once, so the operation waits at the relay, after
    // the command was sent.
    relay_.queue("change_pin", Answer::of({{"ok", true}}).heldUntilRelease());
    startHeld(state.changeRemoteParentPin());
  });
  expectNothingForTheFirstPc();
  EXPECT_FALSE(state_->busy());
}

}  // namespace
}  // namespace orvanta::testing

namespace orvanta::testing {
namespace {

TEST_F(RemotePcStateTest, AnAnswerAfterTheViewIsGoneChangesNothing) {
  auto& state = shownWith({{"who", "one"}});
  relay_.queue("status", ScriptedRelayPort::Answer::of({{"who", "late"}}).heldUntilRelease());
  relay_.queue("location",
               ScriptedRelayPort::Answer::of({{"lat", 1}, {"lng", 2}}).heldUntilRelease());
  // Two operations are left waiting, so both of them resume after the view has been destroyed.
  startHeld(state.loadStatus());
  startHeld(state.requestLocation());
  changes_.clear();
  // Destroys the view while its requests are suspended. Their answers come afterwards and must not
  // reach the view or its callbacks.
  state_.reset();
  relay_.release();
  settle();
  EXPECT_TRUE(changes_.isEmpty());
  EXPECT_TRUE(snacks_.isEmpty());
  // "one" was cached when the PC was first shown; neither late answer may be written over it.
  EXPECT_EQ(cached("PC-1").value("who", ""), "one");
  EXPECT_FALSE(cached("PC-1").contains("lat"));
}

}  // namespace
}  // namespace orvanta::testing
