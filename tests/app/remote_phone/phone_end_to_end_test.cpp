#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProcess>

#include "app/family/desktop_device_store.h"
#include "app/family/remote/map/map_view.h"
#include "app/family/remote/phone/phone_location_tab.h"
#include "app/family/remote/phone/phone_screen_actions.h"
#include "tests/app/phone_screen/phone_screen_fixture.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/app/remote_phone/scripted_device_dialogs.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

using app::CommandDelivery;
using app::Json;

// This process is the desktop parent with the phone view and the alert watch; the phone-side
// client runs in the child role in a process of its own, with its own preferences and
// database; they meet only at the relay peer.
class PhoneEndToEndTest : public PhoneViewTest {
 protected:
  // The location tab needs the widget application, made before anything else makes one.
  static void SetUpTestSuite() { ensureWidgetApplication(); }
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
  // Asks the child whether `pin`, hashed as the phone hashes it, is the pushed hash.
  QString childChecksPin(const QString& pin) {
    QFile::remove(childFolder() + QStringLiteral("/pin_check"));
    QFile ask(childFolder() + QStringLiteral("/check_pin"));
    EXPECT_TRUE(ask.open(QIODevice::WriteOnly));
    ask.write(pin.toUtf8());
    ask.close();
    QFile answer(childFolder() + QStringLiteral("/pin_check"));
    EXPECT_TRUE(waitUntil([&] { return answer.exists() && answer.size() > 0; }, 20000));
    if (!answer.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(answer.readAll());
  }
  app::WindowsAndroidControlViewState& open(const app::LinkedAndroidDevice& phone) {
    state_ = std::make_unique<app::WindowsAndroidControlViewState>(ports_, phone, watcher_.get());
    auto* state = state_.get();
    QObject::connect(state, &app::WindowsAndroidControlViewState::snackRequested, state,
                     [this](const QString& text) { snacks_.append(text); });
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

TEST_F(PhoneEndToEndTest, AParentPinPushIsAcknowledgedAndCarriesTheHashThePhoneChecks) {
  auto& state = open(phone_);
  ASSERT_TRUE(waitUntil([&] { return state.fields().online; }, 20000));
  ScriptedDeviceDialogs dialogs;
  dialogs.pin = QStringLiteral("4711 home");
  runTask(state.changeAndroidParentPin(dialogs), 20000);
  EXPECT_EQ(snacks_.last(), "Parent PIN updated on Kid's phone.");
  EXPECT_FALSE(state.fields().pinPushInProgress);
  EXPECT_EQ(childChecksPin(QStringLiteral("4711 home")), "match");
  EXPECT_EQ(childChecksPin(QStringLiteral("4711 hom")), "mismatch");
}

TEST_F(PhoneEndToEndTest, ALocationRequestIsAnsweredAndShownOnTheMap) {
  auto& state = open(phone_);
  ASSERT_TRUE(waitUntil([&] { return state.fields().lat.has_value(); }, 20000));
  app::PhoneLocationTab tab(state,
                            app::TileServerSettings{"http://127.0.0.1:1/{z}/{x}/{y}.png", ""});
  tab.map().moveTo({0, 0}, 3);  // away from the phone, so that the answer must move it back
  snacks_.clear();
  runTask(state.requestLocation());
  EXPECT_TRUE(state.fields().locating);
  ASSERT_TRUE(waitUntil([&] { return !state.fields().locating; }, 20000));
  EXPECT_EQ(snacks_, (QStringList{"Requesting location from device…",
                                  "Location updated (52.5163, 13.3777)"}));
  EXPECT_NEAR(tab.map().centre().lat, 52.5163, 1e-9);
  EXPECT_NEAR(tab.map().centre().lng, 13.3777, 1e-9);
  EXPECT_EQ(tab.map().zoom(), 15);
  EXPECT_EQ(tab.findChild<QLabel*>("locationLine")->text(), "Coordinates: 52.51630, 13.37770");
}

}  // namespace
}  // namespace orvanta::testing
