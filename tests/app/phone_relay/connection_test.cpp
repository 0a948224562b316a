#include <gtest/gtest.h>

#include "app/backend/app_config.h"
#include "app/family/phone/role_service.h"
#include "app/services/database_factory.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/hung_peer.h"

namespace orvanta::testing {
namespace {

using app::Json;
using std::chrono::milliseconds;

class ConnectionTest : public PhoneRelayTest {
 protected:
  // A child whose relay is `hung`.
  void becomeChildOf(const HungPeer& hung) {
    app::AppSettings settings = app::AppConfig::current();
    settings.relayHost = QStringLiteral("127.0.0.1:%1").arg(hung.serverPort());
    folder_.setSettings(settings);
    becomeChild();
  }
};

TEST_F(ConnectionTest, AChildRegistersWithItsTokenThroughTheKeyedRootUrl) {
  becomeChild();
  EXPECT_TRUE(connect());
  const auto frames = framesOf(1, 1);
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].dump(),
            Json({{"type", "register"}, {"deviceId", kChildToken}, {"role", "child"}}).dump());
  EXPECT_EQ(peer_->received().first().path, "/");
  EXPECT_EQ(peer_->received().first().query, "authKey=peer%2Bkey%2Fwith%3Dsigns");
  EXPECT_EQ(service_->ownId(), kChildToken);
  EXPECT_EQ(push_.requests, 0);
}

TEST_F(ConnectionTest, AnEmptyTokenStoreAsksThePushPlatformAndStillRegisters) {
  struct Row {
    std::optional<QString> stored;
    std::optional<QString> platform;
    const char* deviceId;
  };
  const Row rows[] = {
      {std::nullopt, std::nullopt, ""},
      {QStringLiteral("No token found"), QStringLiteral("fresh-token"), "fresh-token"},
      {QStringLiteral(""), QStringLiteral("fresh-token"), "fresh-token"},
  };
  setRole("child");
  int connection = 0;
  for (const Row& row : rows) {
    service_ = std::make_unique<app::FamilyWsService>();
    if (row.stored) {
      app::LegacyPreferences::setString("fcm_token", *row.stored);
    } else {
      app::LegacyPreferences::remove("fcm_token");
    }
    push_.token = row.platform;
    EXPECT_TRUE(connect());
    const auto frames = framesOf(++connection, 1);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames[0]["deviceId"], row.deviceId);
    EXPECT_EQ(frames[0]["role"], "child");
  }
  EXPECT_EQ(push_.requests, 3);
}

TEST_F(ConnectionTest, WithoutAPushPlatformTheTokenErrorReachesTheCallerAndNothingConnects) {
  app::PushMessaging::set(nullptr);  // this platform's: no push messaging
  setRole("child");
  EXPECT_THROW(connect(), app::PlatformError);
  EXPECT_FALSE(app::LegacyPreferences::get("fcm_token"));
  EXPECT_EQ(peer_->connectionsSeen(), 0);
  try {
    app::DefaultFirebaseOptions::currentPlatform();
    FAIL() << "no error";
  } catch (const app::UnsupportedError& e) {
    EXPECT_EQ(e.message(), "DefaultFirebaseOptions are not supported for this platform.");
  }
}

TEST_F(ConnectionTest, TwoCallsBeforeTheFirstConnectEndsShareOneSocket) {
  becomeChild();
  auto first = service_->ensureConnected();
  auto second = service_->ensureConnected();
  EXPECT_TRUE(runTask(std::move(first)));
  EXPECT_TRUE(runTask(std::move(second)));
  EXPECT_TRUE(connect());
  EXPECT_EQ(peer_->connectionsSeen(), 1);
  EXPECT_EQ(typesOf(framesOf(1, 1)), QStringList{"register"});
}

TEST_F(ConnectionTest, SelfNeverTalksToTheRelay) {
  app::LegacyPreferences::setString("fcm_token", kChildToken);
  setRole("self");
  EXPECT_FALSE(connect());
  send({{"type", "lock_phone"}, {"childId", kChildToken}});
  EXPECT_TRUE(outbox().isEmpty());
  EXPECT_EQ(peer_->connectionsSeen(), 0);
}

TEST_F(ConnectionTest, AParentRegistersForEachChildInOrderThenRetriesEvery30Seconds) {
  const QStringList children = {"child-one-token-xxxxxxxxxxxx", "child-two-token-xxxxxxxxxxxx",
                                "child-three-token-xxxxxxxxxx"};
  for (const QString& child : children) database_.addChild(child);
  becomeParent();
  EXPECT_TRUE(connect());
  const auto frames = framesOf(1, 7);
  ASSERT_EQ(frames.size(), 7);
  EXPECT_EQ(frames[0].dump(),
            Json({{"type", "register"}, {"deviceId", kParentToken}, {"role", "parent"}}).dump());
  for (int i = 0; i < 3; ++i) {
    const std::string child = children[i].toStdString();
    EXPECT_EQ(frames[1 + 2 * i].dump(), Json({{"type", "register_parent"},
                                              {"parentId", kParentToken},
                                              {"parentName", "Parent device"},
                                              {"childId", child}})
                                            .dump());
    EXPECT_EQ(frames[2 + 2 * i].dump(),
              Json({{"type", "request_child_status"}, {"childId", child}}).dump());
  }

  // The retry timer resends a pending policy at every tick.
  const Json policy = {{"type", "set_daily_limit"},
                       {"childId", children[1].toStdString()},
                       {"commandId", "c-1"},
                       {"timestamp", 1000},
                       {"limitMinutes", 60}};
  app::LegacyPreferences::setString("family_pending_policy_c-1",
                                    QString::fromStdString(policy.dump()));
  timers_.advance(milliseconds(29999));
  EXPECT_EQ(peer_->familyFramesOf(1).size(), 7);
  timers_.advance(milliseconds(1));
  EXPECT_EQ(framesOf(1, 8).last(), policy);
  timers_.advance(milliseconds(30000));
  EXPECT_EQ(framesOf(1, 9).last(), policy);
}

TEST_F(ConnectionTest, AParentUsesItsOwnerNameTrimmed) {
  database_.addChild(kChildToken);
  app::LegacyPreferences::setString("owner_name", "  Sam  ");
  becomeParent();
  EXPECT_TRUE(connect());
  EXPECT_EQ(framesOf(1, 2)[1]["parentName"], "Sam");
}

TEST_F(ConnectionTest, AParentWithoutALocalDatabaseFailsItsConnectAndLogsIt) {
  app::DatabaseFactory::set(nullptr);  // the desktop: no database driver
  becomeParent();
  EXPECT_FALSE(connect());
  EXPECT_TRUE(loggedLineStartingWith(
      "FamilyWsService connect error: Bad state: databaseFactory not initialized"))
      << logged().join('\n').toStdString();
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0);  // the opened socket was closed again
}

TEST_F(ConnectionTest, AHandshakeThatNeverCompletesIsLoggedAfter10SecondsAndRetried5SecondsLater) {
  HungPeer hung(HungPeer::Stage::kBeforeHandshake);
  becomeChildOf(hung);

  std::optional<bool> connected;
  // A named closure: the coroutine refers to it until it ends.
  const auto body = [&]() -> QCoro::Task<> { connected = co_await service_->ensureConnected(); };
  auto attempt = body();
  ASSERT_TRUE(waitUntil([&] { return hung.connectionsSeen() == 1; }));
  timers_.advance(milliseconds(9999));
  EXPECT_FALSE(connected);
  EXPECT_FALSE(loggedLineStartingWith("FamilyWsService connect error: "));
  timers_.advance(milliseconds(1));
  ASSERT_TRUE(waitUntil([&] { return connected.has_value(); }));
  EXPECT_EQ(connected, false);  // the caller learns that no connection came
  EXPECT_TRUE(loggedLineStartingWith("FamilyWsService connect error: "))
      << logged().join('\n').toStdString();
  for (const QString& line : logged())
    EXPECT_FALSE(line.contains("peer+key") || line.contains("peer%2Bkey"));

  timers_.advance(milliseconds(4999));
  EXPECT_FALSE(waitUntil([&] { return hung.connectionsSeen() > 1; }, 300));
  timers_.advance(milliseconds(1));
  EXPECT_TRUE(waitUntil([&] { return hung.connectionsSeen() == 2; }));
  // The second attempt fails alike, and only one reconnect timer follows.
  timers_.advance(milliseconds(10000));
  EXPECT_TRUE(waitUntil([&] { return hung.waitUntilNoneOpen() == 0; }));
  timers_.advance(milliseconds(5000));
  EXPECT_TRUE(waitUntil([&] { return hung.connectionsSeen() == 3; }));
  EXPECT_EQ(timers_.activeCount(), 1);  // the ready wait of the third attempt only
  service_.reset();
  EXPECT_EQ(hung.waitUntilNoneOpen(), 0);
}

TEST_F(ConnectionTest, AServiceGoneDuringTheHandshakeEndsTheWaitingConnect) {
  HungPeer hung(HungPeer::Stage::kBeforeHandshake);
  becomeChildOf(hung);

  std::optional<bool> connected;
  const auto body = [&]() -> QCoro::Task<> { connected = co_await service_->ensureConnected(); };
  auto attempt = body();
  ASSERT_TRUE(waitUntil([&] { return hung.connectionsSeen() == 1; }));
  service_.reset();
  // The attempt ends without the ready limit passing and without touching the service.
  EXPECT_TRUE(waitUntil([&] { return connected.has_value(); }));
  EXPECT_EQ(connected, false);
  EXPECT_EQ(hung.waitUntilNoneOpen(), 0);
}

TEST_F(ConnectionTest, ARefusedConnectionIsLoggedWithoutTheKeyAndRetried) {
  relayUnreachable();
  becomeChild();
  EXPECT_FALSE(connect());
  ASSERT_TRUE(loggedLineStartingWith("FamilyWsService connect error: "))
      << logged().join('\n').toStdString();
  for (const QString& line : logged())
    EXPECT_FALSE(line.contains("peer+key") || line.contains("peer%2Bkey"));
  relayReachable();
  timers_.advance(milliseconds(5000));
  EXPECT_TRUE(waitUntil([&] { return service_->isConnected(); }));
  EXPECT_EQ(typesOf(framesOf(1, 1)), QStringList{"register"});
}

TEST_F(ConnectionTest, AnUnassignedDeviceConnectsButIsNotReconnected) {
  app::LegacyPreferences::setString("fcm_token", kChildToken);
  EXPECT_TRUE(connect());
  EXPECT_EQ(framesOf(1, 1)[0]["role"], "unassigned");
  peer_->dropFamilyConnections();
  ASSERT_TRUE(waitUntil([&] { return !service_->isConnected(); }));
  timers_.advance(milliseconds(60000));
  EXPECT_FALSE(waitUntil([&] { return peer_->connectionsSeen() > 1; }, 300));
}

TEST_F(ConnectionTest, TheRelayDroppingTheConnectionIsReconnectedAfter5Seconds) {
  becomeChild();
  int notified = 0;
  QObject::connect(service_.get(), &app::FamilyWsService::changed, service_.get(),
                   [&] { ++notified; });
  EXPECT_TRUE(connect());
  EXPECT_EQ(notified, 1);
  peer_->dropFamilyConnections();
  ASSERT_TRUE(waitUntil([&] { return !service_->isConnected(); }));
  EXPECT_EQ(notified, 2);
  timers_.advance(milliseconds(4999));
  EXPECT_FALSE(waitUntil([&] { return peer_->connectionsSeen() > 1; }, 300));
  timers_.advance(milliseconds(1));
  EXPECT_TRUE(waitUntil([&] { return service_->isConnected(); }));
  EXPECT_EQ(typesOf(framesOf(2, 1)), QStringList{"register"});
  EXPECT_EQ(notified, 3);
}

TEST_F(ConnectionTest, TheReconnectRetriesAfterAnExceptionAndStopsAtAnError) {
  becomeChild();
  EXPECT_TRUE(connect());
  peer_->dropFamilyConnections();
  ASSERT_TRUE(waitUntil([&] { return !service_->isConnected(); }));
  app::LegacyPreferences::set("fcm_token", 5);  // not a text: a format error, an exception
  timers_.advance(milliseconds(5000));
  EXPECT_EQ(timers_.activeCount(), 1);  // scheduled again

  app::LegacyPreferences::setString("fcm_token", "");
  push_.failsWithStateError = true;  // a state error is no exception: the retrying stops
  timers_.advance(milliseconds(5000));
  EXPECT_EQ(timers_.activeCount(), 0);
  EXPECT_TRUE(
      loggedLineStartingWith("FamilyWsService reconnect stopped: Bad state: push platform broken"))
      << logged().join('\n').toStdString();
  timers_.advance(milliseconds(60000));
  EXPECT_EQ(peer_->connectionsSeen(), 1);
}

TEST_F(ConnectionTest, ARoleChangeWhileConnectedClosesTheSocketAndStaysIdle) {
  becomeChild();
  EXPECT_TRUE(connect());
  const app::Completion<bool> photo =
      service_->awaitProfilePhoto("some-child", "request-some-child");
  setRole("parent");
  EXPECT_FALSE(service_->isConnected());
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0);
  ASSERT_TRUE(photo.isCompleted());
  EXPECT_FALSE(runTask(
      [](app::Completion<bool> done) -> QCoro::Task<bool> { co_return co_await done; }(photo)));
  timers_.advance(milliseconds(60000));
  EXPECT_EQ(peer_->connectionsSeen(), 1);

  EXPECT_TRUE(connect());  // the next call opens a socket for the new role
  EXPECT_EQ(framesOf(2, 1)[0]["role"], "parent");
  // Loading the same role again changes nothing.
  setRole("parent");
  EXPECT_TRUE(service_->isConnected());
}

TEST_F(ConnectionTest, AFailedSendClosesTheSocketSoTheReconnectRuns) {
  becomeChild();
  EXPECT_TRUE(connect());
  // A text that is not UTF-8 cannot be encoded: the send fails.
  send({{"type", "child_status_sync"}, {"childId", kChildToken}, {"note", "\xff\xfe"}});
  EXPECT_TRUE(loggedLineStartingWith("FamilyWsService send error: "))
      << logged().join('\n').toStdString();
  EXPECT_FALSE(service_->isConnected());
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0);
  timers_.advance(milliseconds(5000));
  EXPECT_TRUE(waitUntil([&] { return service_->isConnected(); }));
  EXPECT_EQ(peer_->connectionsSeen(), 2);
}

}  // namespace
}  // namespace orvanta::testing
