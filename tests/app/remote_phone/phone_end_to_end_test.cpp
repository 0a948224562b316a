#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "app/family/desktop_device_store.h"
#include "app/family/remote/phone/phone_screen_actions.h"
#include "tests/app/phone_screen/phone_screen_fixture.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

using app::CommandDelivery;
using app::Json;

struct PendingProbe : app::DesktopDeviceStore {
  static Json stored() {
    return runTask(_serialized([] { return _readPendingPolicies(); }));
  }
};

// This process is the desktop parent with the phone view and the alert watch; the phone-side
// client runs in the child role in a process of its own, with its own preferences and
// database; they meet only at the relay peer.
class PhoneEndToEndTest : public PhoneViewTest {
 protected:
  void SetUp() override {
    // The child process answers a policy after a database write of its own.
    relaySettings_.policyAck = std::chrono::milliseconds(10000);
    apply();
    runTask(app::DesktopDeviceStore::saveAndroids({phone_, otherPhone_}));
    const int registered = peerGot("register") + 1;
    child_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child_.start(QStringLiteral(REMOTE_PHONE_CHILD),
                 {childFolder(), peer_->host(), RelayPeer::authorityFile(), QLatin1String(kToken)});
    ASSERT_TRUE(child_.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return peerGot("register") >= registered; }, 20000));
    watcher_ = std::make_unique<app::PhoneAlertWatcher>(ports_);
    runTask(watcher_->watch({QLatin1String(kToken), QLatin1String(kOtherToken)}));
    ASSERT_TRUE(watcher_->isConnected());
  }
  void TearDown() override {
    child_.kill();
    child_.waitForFinished();
    state_.reset();
    watcher_.reset();
    PhoneViewTest::TearDown();
  }
  QString childFolder() const { return QString::fromStdString(childFolder_.Path()); }
  app::WindowsAndroidControlViewState& open(const app::LinkedAndroidDevice& phone) {
    state_ = std::make_unique<app::WindowsAndroidControlViewState>(ports_, phone, watcher_.get());
    auto* state = state_.get();
    EXPECT_TRUE(waitUntil([&] { return state->fields().relayConnected; }));
    return *state;
  }

  ScratchFolder childFolder_;
  QProcess child_;
  std::unique_ptr<app::PhoneAlertWatcher> watcher_;
};

TEST_F(PhoneEndToEndTest, TheChildsStatusAppsAndLocationReachTheView) {
  auto& state = open(phone_);
  ASSERT_TRUE(waitUntil(
      [&] {
        return state.fields().battery.has_value() && !state.fields().apps.empty() &&
               state.fields().lat.has_value();
      },
      20000));
  EXPECT_TRUE(state.fields().online);
  EXPECT_EQ(state.fields().battery, 64);
  EXPECT_TRUE(state.fields().hasCustomDailyLimit);
  EXPECT_EQ(state.fields().dailyAllowedMinutes, 120);
  EXPECT_EQ(state.fields().screenTimeUsedMinutes, 15);
  ASSERT_EQ(state.fields().apps.size(), 2u);
  EXPECT_EQ(state.fields().apps[0]["packageName"], "com.game");
  EXPECT_NEAR(*state.fields().lat, 52.5163, 1e-9);
  EXPECT_NEAR(*state.fields().lng, 13.3777, 1e-9);
  EXPECT_TRUE(state.fields().lastAppsSyncedAt.has_value());
  ASSERT_TRUE(waitUntil([&] { return homeChanges_.isEmpty() || homeChanges_.last().online; }));
}

TEST_F(PhoneEndToEndTest, ParentCommandsReachTheChildAndTheirAcknowledgementsComeBack) {
  auto& state = open(phone_);
  ASSERT_TRUE(waitUntil([&] { return state.fields().online; }, 20000));
  // A policy goes through the store's queue and stays there until the phone acknowledged it.
  EXPECT_EQ(runTask(state.sendCommand({{"type", "set_daily_limit"}, {"limitMinutes", 45}})),
            CommandDelivery::kQueued);
  ASSERT_TRUE(waitUntil([&] { return PendingProbe::stored().empty(); }, 20000))
      << PendingProbe::stored().dump();

  // A direct command goes over the view's connection; the phone's next report shows it.
  EXPECT_EQ(runTask(state.sendCommand({{"type", "lock_phone"}})), CommandDelivery::kSent);
  ASSERT_TRUE(waitUntil(
      [&] {
        for (const auto& received : peer_->received())
          if (received.frame.is_object() && received.frame.value("type", "") == "lock_phone")
            return true;
        return false;
      },
      20000));
  runTask(state.ensureConnectedAndSync(true));
  EXPECT_TRUE(waitUntil([&] { return state.fields().locked; }, 20000));
}

TEST_F(PhoneEndToEndTest, TheScreensLockAndPauseReachTheChildWhichReportsThemBack) {
  auto& state = open(phone_);
  ASSERT_TRUE(waitUntil([&] { return state.fields().online; }, 20000));
  ScriptedDialogs dialogs;
  QStringList snacks;
  app::PhoneScreenActions actions(state, dialogs, [&](const QString& text) { snacks << text; });
  runTask(actions.toggleLock());
  runTask(actions.togglePause());
  EXPECT_TRUE(state.fields().locked);
  EXPECT_TRUE(state.fields().paused);
  EXPECT_TRUE(snacks.isEmpty()) << snacks.join('\n').toStdString();
  ASSERT_TRUE(
      waitUntil([&] { return peerGot("lock_phone") == 1 && peerGot("pause_device") == 1; }, 20000));
  // The child's own control state comes back with the next sync.
  state.updateFields([](app::PhoneViewFields& f) {
    f.locked = false;
    f.paused = false;
  });
  runTask(state.ensureConnectedAndSync(true));
  EXPECT_TRUE(waitUntil([&] { return state.fields().locked && state.fields().paused; }, 20000));
}

TEST_F(PhoneEndToEndTest, AKillSwitchTheChildAppliesWithoutAcknowledgingIsReportedUnconfirmed) {
  relaySettings_.policyAck = std::chrono::milliseconds(1500);
  apply();
  auto& state = open(phone_);
  ASSERT_TRUE(waitUntil([&] { return state.fields().online; }, 20000));
  ScriptedDialogs dialogs;
  dialogs.killSwitches.push_back(app::AppKillSwitchChoice{false, 4});
  QStringList snacks;
  app::PhoneScreenActions actions(state, dialogs, [&](const QString& text) { snacks << text; });
  runTask(actions.editKillSwitch(QStringLiteral("com.game"), QStringLiteral("Game")));
  EXPECT_EQ(snacks, QStringList{"The child device did not confirm the kill switch."});
  EXPECT_EQ(peerGot("set_app_kill_switch"), 1);
}

TEST_F(PhoneEndToEndTest, AnSosSentWhileAnotherPhoneIsShownIsThereWhenItsPhoneIsSelected) {
  auto& state = open(otherPhone_);
  QFile trigger(childFolder() + QStringLiteral("/send_sos"));
  ASSERT_TRUE(trigger.open(QIODevice::WriteOnly));
  trigger.close();
  ASSERT_TRUE(waitUntil([&] { return watcher_->hasUnseenAlert(kToken); }, 20000));
  EXPECT_FALSE(state.fields().fallAlert);

  state.showDevice(phone_);
  ASSERT_TRUE(waitUntil([&] { return !state.fields().loadingCache; }));
  EXPECT_TRUE(state.fields().fallAlert);
  ASSERT_EQ(state.fields().shownAlerts.size(), 1);
  EXPECT_EQ(state.fields().shownAlerts[0].type, "sos_alert");
  EXPECT_FALSE(watcher_->hasUnseenAlert(kToken));
}

}  // namespace
}  // namespace orvanta::testing
