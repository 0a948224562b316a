#include <gtest/gtest.h>

#include "app/family/dashboard/state/device_directory.h"
#include "app/family/desktop_device_store.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using app::PhoneAlertWatcher;

// The watch for alerts beside the view, as the dashboard holds it.
class PhoneAlertTest : public PhoneViewTest {
 protected:
  void TearDown() override {
    state_.reset();
    watcher_.reset();
    PhoneViewTest::TearDown();
  }
  void startWatching() {
    const int registered = peerGot("register_parent") + 2;
    watcher_ = std::make_unique<PhoneAlertWatcher>(ports_);
    runTask(watcher_->watch({QLatin1String(kToken), QLatin1String(kOtherToken)}));
    ASSERT_TRUE(waitUntil([&] { return watcher_->isConnected(); }));
    ASSERT_TRUE(waitUntil([&] { return peerGot("register_parent") >= registered; }));
  }
  app::WindowsAndroidControlViewState& open(const app::LinkedAndroidDevice& phone) {
    state_ = std::make_unique<app::WindowsAndroidControlViewState>(ports_, phone, watcher_.get());
    auto* state = state_.get();
    EXPECT_TRUE(waitUntil([&] { return state->fields().relayConnected; }));
    return *state;
  }
  std::optional<Json> stored(const char* token) {
    return runTask(app::DesktopDeviceStore::loadAndroidCache(QLatin1String(token)));
  }

  std::unique_ptr<PhoneAlertWatcher> watcher_;
};

TEST_F(PhoneAlertTest, AnSosForAnotherPhoneWaitsWithItsSnapshotUntilItsViewOpens) {
  auto second = joinAsPhone(kOtherToken);
  startWatching();
  auto& state = open(phone_);
  second->send({{"type", "sos_alert"}, {"childId", kOtherToken}, {"timestamp", 1700000000000}});
  ASSERT_TRUE(waitUntil([&] { return watcher_->hasUnseenAlert(kOtherToken); }));
  EXPECT_FALSE(watcher_->hasUnseenAlert(kToken));
  EXPECT_FALSE(state.fields().fallAlert) << "the shown phone has no alert";
  ASSERT_TRUE(waitUntil([&] { return stored(kOtherToken).has_value(); }));
  EXPECT_EQ((*stored(kOtherToken))["alerts"],
            Json::array({{{"type", "sos_alert"}, {"time", 1700000000000}}}));

  state.showDevice(otherPhone_);
  ASSERT_TRUE(waitUntil([&] { return !state.fields().loadingCache; }));
  EXPECT_TRUE(state.fields().fallAlert);
  ASSERT_EQ(state.fields().shownAlerts.size(), 1);
  EXPECT_EQ(state.fields().shownAlerts[0].time, 1700000000000);
  EXPECT_FALSE(watcher_->hasUnseenAlert(kOtherToken)) << "opening the view clears the mark";
  // Seen: the snapshot no longer holds it, so the next opening shows none.
  ASSERT_TRUE(waitUntil([&] { return !stored(kOtherToken)->contains("alerts"); }));
}

TEST_F(PhoneAlertTest, AFallAlertWhileNoViewIsOpenIsShownWithItsPositionLater) {
  auto first = joinAsPhone(kToken);
  startWatching();
  first->send({{"type", "fall_alert"},
               {"childId", kToken},
               {"lat", 48.1},
               {"lng", 11.5},
               {"timestamp", 42}});
  ASSERT_TRUE(waitUntil([&] { return watcher_->hasUnseenAlert(kToken); }));
  ASSERT_TRUE(waitUntil([&] { return stored(kToken).has_value(); }));

  auto& state = open(phone_);
  ASSERT_EQ(state.fields().shownAlerts.size(), 1);
  EXPECT_EQ(state.fields().shownAlerts[0], (app::PhoneAlert{"fall_alert", 42, 48.1, 11.5}));
  EXPECT_FALSE(state.fields().lat.has_value()) << "an alert's position is not the phone's";
}

TEST_F(PhoneAlertTest, AnAlertOfTheShownPhoneIsShownOnceThoughBothConnectionsCarryIt) {
  auto first = joinAsPhone(kToken);
  startWatching();
  auto& state = open(phone_);
  first->send({{"type", "sos_alert"}, {"childId", kToken}, {"timestamp", 7}});
  first->send({{"type", "child_control_state"}, {"childId", kToken}, {"locked", true}});
  ASSERT_TRUE(waitUntil([&] { return state.fields().locked; }));
  EXPECT_TRUE(state.fields().fallAlert);
  EXPECT_EQ(state.fields().shownAlerts.size(), 1);
  EXPECT_FALSE(watcher_->hasUnseenAlert(kToken));
}

TEST_F(PhoneAlertTest, TheWatchReconnectsAfterALossAndStillCatchesAlerts) {
  startWatching();
  peer_->dropFamilyConnections();
  ASSERT_TRUE(waitUntil([&] { return !watcher_->isConnected(); }));
  auto second = joinAsPhone(kOtherToken);
  const int registered = peerGot("register_parent") + 2;
  timers_.advance(PhoneAlertWatcher::kReconnectDelay);
  ASSERT_TRUE(waitUntil([&] { return watcher_->isConnected(); }));
  ASSERT_TRUE(waitUntil([&] { return peerGot("register_parent") >= registered; }));
  second->send({{"type", "fall_alert"}, {"childId", kOtherToken}, {"timestamp", 9}});
  EXPECT_TRUE(waitUntil([&] { return watcher_->hasUnseenAlert(kOtherToken); }));
}

TEST_F(PhoneAlertTest, MarksComeBackFromStoredSnapshotsAndUnlinkingRemovesThem) {
  runTask(app::DesktopDeviceStore::saveAndroids({phone_, otherPhone_}));
  runTask(app::DesktopDeviceStore::addAndroidAlert(kToken, {{"type", "fall_alert"}, {"time", 3}}));
  startWatching();
  EXPECT_TRUE(watcher_->hasUnseenAlert(kToken));
  EXPECT_FALSE(watcher_->hasUnseenAlert(kOtherToken));

  app::DeviceDirectory directory;
  runTask(directory.unlinkAndroid(kToken));
  EXPECT_FALSE(stored(kToken).has_value()) << "an unlinked phone leaves no snapshot";
  runTask(watcher_->watch({QLatin1String(kOtherToken)}));
  EXPECT_FALSE(watcher_->hasUnseenAlert(kToken));
}

}  // namespace
}  // namespace orvanta::testing
