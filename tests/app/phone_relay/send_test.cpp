#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "app/backend/app_config.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/thread_names.h"
#include "tests/support/relay_peer/push_peer.h"

namespace orvanta::testing {
namespace {

using app::Json;
using std::chrono::milliseconds;

class SendTest : public PhoneRelayTest {
 protected:
  void usePushPeer() {
    app::AppSettings settings = app::AppConfig::current();
    settings.pushHost = pushPeer_.host();
    folder_.setSettings(settings);
  }
  QString pending(const Json& sent) const {
    return app::LegacyPreferences::getString(
               QStringLiteral("family_pending_policy_") +
               QString::fromStdString(sent["commandId"].get<std::string>()))
        .value_or(QString());
  }
  // No push request within a short real-time wait.
  bool noPushFollows() {
    return !waitUntil([&] { return !pushPeer_.requests().isEmpty(); }, 300);
  }

  PushPeer pushPeer_;
};

TEST_F(SendTest, MissingIdsAndTimesAreStampedAndGivenOnesKept) {
  becomeChild();
  timers_.clock().SetUnixSeconds(1'800'000'000);
  const Json stamped =
      send({{"type", "family_chat_message"}, {"commandId", nullptr}, {"message", "hi"}});
  EXPECT_TRUE(
      QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
          .match(QString::fromStdString(stamped["commandId"].get<std::string>()))
          .hasMatch())
      << stamped.dump();
  EXPECT_EQ(stamped["timestamp"], 1'800'000'000'000);
  const Json kept =
      send({{"type", "family_chat_message"}, {"commandId", "mine"}, {"timestamp", 5.0}});
  EXPECT_EQ(kept["commandId"], "mine");
  EXPECT_EQ(kept["timestamp"].dump(), "5.0");
  const auto frames = framesOf(1, 3);
  ASSERT_EQ(frames.size(), 3);
  EXPECT_EQ(frames[1], stamped);
  EXPECT_EQ(frames[2].dump(), kept.dump());
}

TEST_F(SendTest, AnOfflineParentPolicyIsKeptPendingNotQueuedAndGoesOutOnTheNextConnect) {
  usePushPeer();
  database_.addChild(kChildToken);
  becomeParent();
  relayUnreachable();
  const Json sent =
      send({{"type", "set_daily_limit"}, {"childId", kChildToken}, {"limitMinutes", 90}});
  EXPECT_EQ(pending(sent), QString::fromStdString(sent.dump()));
  EXPECT_TRUE(outbox().isEmpty());
  EXPECT_TRUE(noPushFollows());  // the receiver's push entry would drop a policy copy

  relayReachable();
  timers_.advance(milliseconds(5000));
  const auto frames = framesOf(1, 4);
  EXPECT_EQ(typesOf(frames), (QStringList{"register", "register_parent", "request_child_status",
                                          "set_daily_limit"}));
  EXPECT_EQ(frames.value(3), sent);
}

TEST_F(SendTest, APolicyThatCannotBeStoredFailsBeforeAnythingIsSent) {
  database_.addChild(kChildToken);
  becomeParent();
  // A folder where the store writes its next file makes every write fail.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("preferences.json.new"));
  try {
    send({{"type", "set_app_limit"}, {"childId", kChildToken}, {"packageName", "a.b"}});
    FAIL() << "no error";
  } catch (const app::StateError& e) {
    EXPECT_EQ(e.text(), "Bad state: Could not save the pending child policy.");
  }
  EXPECT_EQ(peer_->connectionsSeen(), 0);
  ASSERT_TRUE(QDir(folder_.path()).rmdir("preferences.json.new"));
}

TEST_F(SendTest, OfflineCommandsWaitInTheOutboxAfterTheRegisterFramesAndThe101stEvictsTheOldest) {
  database_.addChild(kChildToken);
  becomeParent();
  relayUnreachable();
  for (int i = 0; i <= 100; ++i)
    send({{"type", "lock_phone"},
          {"childId", kChildToken},
          {"commandId", "lock-" + std::to_string(i)},
          {"timestamp", i}});
  send({{"type", "set_app_kill_switch"},
        {"childId", kChildToken},
        {"packageName", "a.b"}});  // never waits
  const QStringList stored = outbox();
  ASSERT_EQ(stored.size(), 100);
  EXPECT_TRUE(stored.first().contains("\"lock-1\""));
  EXPECT_TRUE(stored.last().contains("\"lock-100\""));

  relayReachable();
  timers_.advance(milliseconds(5000));
  const auto frames = framesOf(1, 103);
  ASSERT_EQ(frames.size(), 103);
  EXPECT_EQ(typesOf(frames.mid(0, 3)),
            (QStringList{"register", "register_parent", "request_child_status"}));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(frames[3 + i], Json::parse(stored[i].toStdString()));
  EXPECT_TRUE(waitUntil([&] { return outbox().isEmpty(); }));
}

TEST_F(SendTest, AFrameOf204800CharactersGoesOutAndOneMoreIsDroppedWithoutDisconnecting) {
  becomeChild();
  ASSERT_TRUE(connect());
  auto sized = [](int length, const char* id) {
    Json message = {
        {"type", "family_chat_message"}, {"commandId", id}, {"timestamp", 1}, {"message", ""}};
    const int base = static_cast<int>(message.dump().size());
    message["message"] = std::string(static_cast<size_t>(length - base), 'x');
    EXPECT_EQ(static_cast<int>(message.dump().size()), length);
    return message;
  };
  send(sized(204800, "at-limit"));
  send(sized(204801, "over-limit"));
  send({{"type", "family_chat_message"}, {"commandId", "after"}});
  const auto frames = framesOf(1, 3);
  ASSERT_EQ(frames.size(), 3);
  EXPECT_EQ(frames[1]["commandId"], "at-limit");
  EXPECT_EQ(frames[2]["commandId"], "after");
  EXPECT_TRUE(service_->isConnected());
  EXPECT_TRUE(logged().contains("FamilyWsService skipped oversized payload (204801 bytes)"))
      << logged().join('\n').toStdString();
  EXPECT_EQ(peer_->connectionsSeen(), 1);
}

TEST_F(SendTest, APushCopyGoesOnlyForTheLinkMessagesThePushEntryActsOn) {
  usePushPeer();
  struct Row {
    const char* role;
    Json message;
    const char* pushedTo;  // nullptr: no copy
  };
  const std::string long21(21, 'c');
  const std::string exactly20(20, 'c');
  const Row rows[] = {
      {"parent", {{"type", "device_linked"}, {"childId", long21}}, long21.c_str()},
      {"parent", {{"type", "device_unlinked"}, {"childId", long21}}, long21.c_str()},
      {"parent", {{"type", "device_linked"}, {"childId", exactly20}}, nullptr},
      {"parent", {{"type", "lock_phone"}, {"childId", long21}}, nullptr},
      {"parent", {{"type", "push_parent_pin"}, {"childId", long21}, {"newPinHash", "h"}}, nullptr},
      {"child", {{"type", "child_unlinked_parent"}, {"parentId", "p"}}, "p"},
      {"child", {{"type", "child_unlinked_parent"}}, nullptr},
      {"child",
       {{"type", "family_chat_message"}, {"parentId", long21}, {"message", "hi"}},
       nullptr},
  };
  app::LegacyPreferences::setString("fcm_token", kChildToken);
  for (const Row& row : rows) {
    setRole(row.role);
    const int before = static_cast<int>(pushPeer_.requests().size());
    const Json sent = send(row.message);
    if (!row.pushedTo) {
      EXPECT_FALSE(waitUntil([&] { return pushPeer_.requests().size() > before; }, 300))
          << row.message.dump();
      continue;
    }
    ASSERT_TRUE(waitUntil([&] { return pushPeer_.requests().size() > before; }))
        << row.message.dump();
    const PushPeer::Request& request = pushPeer_.requests().last();
    EXPECT_EQ(request.path, "/api/workers.js");
    const Json body = Json::parse(request.body.toStdString());
    EXPECT_EQ(body.dump(),
              Json({{"token", row.pushedTo},
                    {"title", "Family Update"},
                    {"body", "Syncing family settings"},
                    {"dataPayload", {{"type", "family_command"}, {"family_command", sent.dump()}}}})
                  .dump());
    EXPECT_EQ(request.headers.value("x-device-api-key"), kAccessKey);
  }
}

TEST_F(SendTest, LinkingAChildRegistersForItFirstAndNamesTheParent) {
  usePushPeer();
  app::LegacyPreferences::setString("owner_name", "Sam");
  becomeParent();
  ASSERT_TRUE(connect());
  const Json sent = send({{"type", "device_linked"}, {"childId", kChildToken}});
  EXPECT_EQ(sent["parentId"], kParentToken);
  EXPECT_EQ(sent["parentName"], "Sam");
  const auto frames = framesOf(1, 3);
  EXPECT_EQ(frames.value(1).dump(), Json({{"type", "register_parent"},
                                          {"parentId", kParentToken},
                                          {"parentName", "Sam"},
                                          {"childId", kChildToken}})
                                        .dump());
  EXPECT_EQ(frames.value(2), sent);
}

TEST_F(SendTest, APushCopyStillOnItsWayEndsWithTheConnection) {
  usePushPeer();
  pushPeer_.holdAnswers();
  becomeParent();
  ASSERT_TRUE(connect());
  send({{"type", "device_linked"}, {"childId", kChildToken}});
  ASSERT_TRUE(waitUntil([&] { return !pushPeer_.requests().isEmpty(); }));

  service_.reset();
  // The thread has ended; the kernel may list it a moment longer.
  EXPECT_TRUE(waitUntil([] { return threadsNamed("QNetworkAccessManager thread") == 0; }, 2000));
  EXPECT_TRUE(logged().contains("❌ Error sending notification: Operation canceled"));
}

TEST_F(SendTest, AChildUnlinkingNamesItselfAndTheParentAsText) {
  becomeChild();
  ASSERT_TRUE(connect());
  const Json sent =
      send({{"type", "child_unlinked_parent"}, {"parentId", 42}, {"childId", "someone"}});
  EXPECT_EQ(sent["parentId"], "42");
  EXPECT_EQ(sent["childId"], kChildToken);
}

}  // namespace
}  // namespace orvanta::testing
