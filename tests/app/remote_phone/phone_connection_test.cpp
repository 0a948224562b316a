#include <gtest/gtest.h>

#include "app/family/desktop_device_store.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/app/remote_phone/status_frame.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/hung_peer.h"

namespace orvanta::testing {
namespace {

using app::CommandDelivery;
using app::Json;
using app::WindowsAndroidControlViewState;
using std::chrono::milliseconds;

QString hostOf(const QUrl& url) {
  return QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

class PhoneConnectionTest : public PhoneViewTest {
 protected:
  bool lastHomeChangeIsOffline() const {
    return !homeChanges_.isEmpty() && !homeChanges_.last().online;
  }
};

TEST_F(PhoneConnectionTest, AnUnreachableRelayShowsTheSnapshotAndRetriesEvery10sSendingNothing) {
  runTask(app::DesktopDeviceStore::saveAndroidCache(
      kToken, {{"apps", Json::array({{{"packageName", "com.a"}, {"usedMinutes", 12}}})}}));
  HungPeer hung(HungPeer::Stage::kBeforeHandshake);
  relayAt(hostOf(hung.url()));
  auto& state = show(phone_, false);
  EXPECT_EQ(state.fields().apps.size(), 1u) << "the stored snapshot is shown";
  ASSERT_TRUE(waitUntil([&] { return hung.connectionsSeen() == 1; }));

  for (int attempt = 1; attempt <= 3; ++attempt) {
    timers_.advance(WindowsAndroidControlViewState::kReadyLimit);
    ASSERT_TRUE(waitUntil([&] { return relay_.channels[attempt - 1].closed; }))
        << "a channel that never became ready is closed";
    EXPECT_FALSE(state.fields().relayConnected);
    EXPECT_FALSE(state.fields().checking);
    EXPECT_TRUE(lastHomeChangeIsOffline());
    timers_.advance(milliseconds(9999));
    EXPECT_EQ(relay_.channels.size(), attempt) << "no retry before 10 s";
    timers_.advance(milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return hung.connectionsSeen() == attempt + 1; }));
  }
  for (const auto& channel : relay_.channels) EXPECT_TRUE(channel.sent.isEmpty());
  state_.reset();
  EXPECT_EQ(hung.waitUntilNoneOpen(), 0);
}

TEST_F(PhoneConnectionTest, SyncNowSendsOnlyTheThreeRequestsAndAStaleCheckDoesNothing) {
  auto phone = joinAsPhone(kToken);
  auto& state = show(phone_);
  EXPECT_EQ(typesFromView(), (QStringList{"register", "register_parent", "request_child_status",
                                          "request_installed_apps", "request_location"}));
  const Json registerParent = framesFromView()[1];
  EXPECT_EQ(registerParent.dump(), Json({{"type", "register_parent"},
                                         {"parentId", state.fields().adminId.toStdString()},
                                         {"parentName", "Desktop Admin"},
                                         {"childId", kToken}})
                                       .dump());
  const Json request = framesFromView()[2];
  EXPECT_EQ(request.begin().key(), "childId");
  EXPECT_EQ(std::next(request.begin()).key(), "timestamp");
  EXPECT_TRUE(state.fields().checking);

  timers_.advance(milliseconds(5000));
  runTask(state.ensureConnectedAndSync(true));
  EXPECT_EQ(typesFromView().mid(5),
            (QStringList{"request_child_status", "request_installed_apps", "request_location"}));
  EXPECT_EQ(relay_.channels.size(), 1) << "the standing connection is kept";

  const auto changesBefore = homeChanges_.size();
  timers_.advance(milliseconds(3000));  // the first request's check: stale
  EXPECT_TRUE(state.fields().checking);
  EXPECT_EQ(homeChanges_.size(), changesBefore);
  timers_.advance(milliseconds(5000));  // the second request's check
  EXPECT_FALSE(state.fields().checking);
  EXPECT_TRUE(lastHomeChangeIsOffline());
  EXPECT_TRUE(state.fields().relayConnected) << "an unanswered sync keeps the connection";
}

TEST_F(PhoneConnectionTest, AnAnswerWithin8sLeavesThePhoneOnline) {
  auto phone = joinAsPhone(kToken);
  auto& state = show(phone_);
  phone->send(statusFrame(kToken, {{"screenTimeUsedMinutes", 33}}));
  ASSERT_TRUE(waitUntil([&] { return state.fields().online; }));
  EXPECT_EQ(homeChanges_.last(), phone_.copyWith(true, 33));
  timers_.advance(WindowsAndroidControlViewState::kAnswerLimit);
  EXPECT_FALSE(state.fields().checking);
  EXPECT_TRUE(state.fields().online);
  EXPECT_TRUE(homeChanges_.last().online);
}

TEST_F(PhoneConnectionTest, ALockWhileDisconnectedMakesOneAttemptWithoutTheRequests) {
  relayAt(QStringLiteral("127.0.0.1:1"));
  auto& state = show(phone_, false);
  ASSERT_TRUE(waitUntil([&] { return !relay_.channels.isEmpty() && relay_.channels[0].closed; }));

  // No connection can be made: the command is not delivered, and says so.
  EXPECT_EQ(runTask(state.sendCommand({{"type", "lock_phone"}})), CommandDelivery::kNotDelivered);
  EXPECT_EQ(relay_.channels.size(), 2) << "exactly one attempt for the command";

  auto phone = joinAsPhone(kToken);
  relayAt(peer_->host());
  EXPECT_EQ(runTask(state.sendCommand({{"type", "lock_phone"}})), CommandDelivery::kSent);
  ASSERT_EQ(relay_.channels.size(), 3);
  const QStringList sent = relay_.channels[2].sent;
  ASSERT_EQ(sent.size(), 3) << sent.join('\n').toStdString();
  const Json lock = app::parseJson(sent[2]);
  EXPECT_EQ(lock.begin().key(), "childId");
  EXPECT_EQ(lock["type"], "lock_phone");
  EXPECT_EQ(lock["timestamp"], timers_.clock().UnixMilliseconds());
  ASSERT_TRUE(waitUntil([&] { return !phone->frames().isEmpty(); }));
  EXPECT_EQ(phone->frames().first()["type"], "lock_phone");

  // The failed attempts armed one reconnect; the standing connection cancelled it.
  timers_.advance(WindowsAndroidControlViewState::kReconnectDelay);
  EXPECT_EQ(relay_.channels.size(), 3);
}

TEST_F(PhoneConnectionTest, TheReconnectAfterAFailedCommandAttemptSendsTheRequests) {
  relayAt(QStringLiteral("127.0.0.1:1"));
  auto& state = show(phone_, false);
  ASSERT_TRUE(waitUntil([&] { return relay_.channels.size() == 1 && relay_.channels[0].closed; }));
  timers_.advance(milliseconds(4000));
  EXPECT_EQ(runTask(state.sendCommand({{"type", "pause_device"}})), CommandDelivery::kNotDelivered);
  relayAt(peer_->host());
  timers_.advance(milliseconds(6000));  // 10 s after the first failure: one timer at a time
  ASSERT_TRUE(waitUntil([&] { return state.fields().relayConnected && state.fields().checking; }));
  ASSERT_EQ(relay_.channels.size(), 3);
  EXPECT_TRUE(waitUntil([&] { return relay_.channels[2].sent.size() == 5; }));
  EXPECT_EQ(app::parseJson(relay_.channels[2].sent[4])["type"], "request_location");
}

TEST_F(PhoneConnectionTest, AQueuedDailyLimitGoesThroughTheStoreWithTheRelayDown) {
  runTask(app::DesktopDeviceStore::saveAndroids({phone_}));
  relayAt(QStringLiteral("127.0.0.1:1"));
  auto& state = show(phone_, false);
  const auto opened = relay_.channels.size();
  EXPECT_EQ(runTask(state.sendCommand({{"type", "set_daily_limit"}, {"limitMinutes", 90}})),
            CommandDelivery::kQueued);
  const Json pending = PendingProbe::stored();
  const std::string key = std::string("android:") + kToken + ":set_daily_limit";
  ASSERT_TRUE(pending.contains(key)) << pending.dump();
  EXPECT_EQ(pending[key]["command"]["limitMinutes"], 90);
  EXPECT_EQ(pending[key]["command"]["childId"], kToken);
  EXPECT_EQ(relay_.channels.size(), opened) << "a policy never opens the view's connection";
  EXPECT_FALSE(typesFromView().contains("set_daily_limit"));
}

TEST_F(PhoneConnectionTest, SwitchingPhonesClosesTheFirstConnectionAndItsFramesChangeNothing) {
  auto first = joinAsPhone(kToken);
  auto second = joinAsPhone(kOtherToken);
  auto& state = show(phone_);
  first->send(statusFrame(kToken, {{"batteryLevel", 10}}));
  ASSERT_TRUE(waitUntil([&] { return state.fields().battery == 10; }));

  const int requests = peerGot("request_location");
  state.showDevice(otherPhone_);
  EXPECT_TRUE(relay_.channels[0].closed);
  EXPECT_FALSE(state.fields().battery.has_value()) << "all that was known is reset";
  ASSERT_TRUE(waitUntil([&] { return peerGot("request_location") > requests; }));
  EXPECT_EQ(relay_.channels.size(), 2);

  first->send(statusFrame(kToken, {{"batteryLevel", 20}, {"lat", 1.0}, {"lng", 2.0}}));
  second->send(statusFrame(kOtherToken, {{"batteryLevel", 30}}));
  ASSERT_TRUE(waitUntil([&] { return state.fields().battery == 30; }));
  EXPECT_FALSE(state.fields().lat.has_value());
  EXPECT_EQ(state.device().token, kOtherToken);
  const auto stored = runTask(app::DesktopDeviceStore::loadAndroidCache(kToken));
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["battery"], 10) << "the first phone's snapshot is its own";
}

TEST_F(PhoneConnectionTest, ANewerAttemptClosesTheOneItReplaces) {
  HungPeer hung(HungPeer::Stage::kBeforeHandshake);
  relayAt(hostOf(hung.url()));
  auto& state = show(phone_, false);
  ASSERT_TRUE(waitUntil([&] { return hung.connectionsSeen() == 1; }));
  state.ensureConnectedAndSync(true);  // "Sync Now" while connecting
  ASSERT_TRUE(waitUntil([&] { return relay_.channels.size() == 2; }));
  EXPECT_TRUE(relay_.channels[0].closed);
  EXPECT_FALSE(relay_.channels[1].closed);
  timers_.advance(WindowsAndroidControlViewState::kReadyLimit);
  ASSERT_TRUE(waitUntil([&] { return relay_.channels[1].closed; }));
  EXPECT_EQ(hung.waitUntilNoneOpen(), 0);
  for (const auto& channel : relay_.channels) EXPECT_TRUE(channel.sent.isEmpty());
}

TEST_F(PhoneConnectionTest, ALostConnectionMarksOfflineAndReconnectsAfter10s) {
  auto phone = joinAsPhone(kToken);
  auto& state = show(phone_);
  peer_->dropFamilyConnections();
  ASSERT_TRUE(waitUntil([&] { return !state.fields().relayConnected; }));
  EXPECT_TRUE(lastHomeChangeIsOffline());
  phone = joinAsPhone(kToken);
  timers_.advance(WindowsAndroidControlViewState::kReconnectDelay);
  ASSERT_TRUE(waitUntil([&] { return state.fields().relayConnected; }));
  EXPECT_EQ(relay_.channels.size(), 2);
}

TEST_F(PhoneConnectionTest, AClosedViewLetsItsPendingWaitsDoNothing) {
  auto phone = joinAsPhone(kToken);
  auto& state = show(phone_);
  state.dispose();
  EXPECT_TRUE(relay_.channels[0].closed);
  const auto changes = homeChanges_.size();
  timers_.advance(WindowsAndroidControlViewState::kAnswerLimit);
  EXPECT_EQ(homeChanges_.size(), changes);
  EXPECT_TRUE(state.fields().checking) << "the answer check did not run";
  EXPECT_EQ(runTask(state.sendCommand({{"type", "lock_phone"}})), CommandDelivery::kNotDelivered);
}

}  // namespace
}  // namespace orvanta::testing
