#include <gtest/gtest.h>

#include <QTcpServer>

#include "app/backend/app_config.h"
#include "app/services/database_helper.h"
#include "app/services/send_notification.h"
#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/thread_names.h"
#include "tests/support/relay_peer/push_peer.h"

namespace orvanta::testing {
namespace {

using app::Json;

class PushSenderTest : public PhoneRelayTest {
 protected:
  PushSenderTest() { useHost(pushPeer_.host()); }
  void useHost(const QString& host) {
    app::AppSettings settings = app::AppConfig::current();
    settings.pushHost = host;
    folder_.setSettings(settings);
  }
  QString sendPush(const Json& data = Json{{"type", "family_command"}, {"family_command", "{}"}}) {
    return runTask(
        app::SendNotification::sendLocationNotification("Body", data, "Title", kChildToken));
  }
  bool expired() {
    const auto device = runTask(app::DatabaseHelper::instance().getChildDeviceByToken(kChildToken));
    return device && device->isExpired;
  }

  PushPeer pushPeer_;
};

TEST_F(PushSenderTest, TheRequestIsAPostOfTheFourKeysInOrderWithTheKeyOnlyForFamilyCommands) {
  EXPECT_EQ(sendPush(), "✅ ok");
  ASSERT_EQ(pushPeer_.requests().size(), 1);
  const PushPeer::Request& request = pushPeer_.requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/workers.js");
  EXPECT_EQ(request.headers.value("content-type"), "application/json");
  EXPECT_EQ(request.headers.value("x-device-api-key"), kAccessKey);
  EXPECT_EQ(
      request.body,
      QByteArray(R"({"token":")") + kChildToken +
          R"(","title":"Title","body":"Body","dataPayload":{"type":"family_command","family_command":"{}"}})");
  EXPECT_TRUE(logged().contains("✅ Location Notification Sent"));

  sendPush({{"type", "location"}});
  ASSERT_EQ(pushPeer_.requests().size(), 2);
  EXPECT_FALSE(pushPeer_.requests()[1].headers.contains("x-device-api-key"));
}

TEST_F(PushSenderTest, RepliesAreDecodedByTheirCharacterSet) {
  pushPeer_.onRequest = [](const PushPeer::Request&) {
    return PushPeer::Response{200, "caf\xe9", "text/plain", {}};  // no charset: Latin-1
  };
  EXPECT_EQ(sendPush(), "✅ café");
  pushPeer_.onRequest = [](const PushPeer::Request&) {
    return PushPeer::Response{200, "caf\xc3\xa9", "application/json; charset=utf-8", {}};
  };
  EXPECT_EQ(sendPush(), "✅ café");
}

TEST_F(PushSenderTest, OtherStatusesFailAndOnlyTheTwoTokenErrorsMarkTheDeviceExpired) {
  struct Row {
    int status;
    const char* body;
    bool marksExpired;
  };
  const Row rows[] = {
      {500, "server is down", false},
      {400, "FCM send error: something else", false},
      {400,
       "{\"error\":\"FCM send error: The registration token is not a valid FCM registration "
       "token\"}",
       true},
      {404, "FCM send error: Requested entity was not found.", true},
  };
  for (const Row& row : rows) {
    database_.addChild(kChildToken);
    pushPeer_.onRequest = [&](const PushPeer::Request&) {
      return PushPeer::Response{row.status, row.body, "text/plain", {}};
    };
    EXPECT_EQ(sendPush(), QStringLiteral("❌ ") + QString::fromUtf8(row.body));
    EXPECT_TRUE(logged().contains(
        QStringLiteral("❌ Notification request failed (HTTP %1)").arg(row.status)));
    EXPECT_EQ(expired(), row.marksExpired) << row.body;
    runTask(app::DatabaseHelper::instance().removeChildDevice(
        runTask(app::DatabaseHelper::instance().getChildDeviceByToken(kChildToken))->id.value()));
  }
}

TEST_F(PushSenderTest, ARefusedConnectionIsReportedAsTheSendError) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  useHost(QStringLiteral("127.0.0.1:%1").arg(closed.serverPort()));
  closed.close();
  const QString result = sendPush();
  EXPECT_EQ(result, "❌ Error sending notification: Connection refused");
  EXPECT_TRUE(logged().contains(result));
}

TEST_F(PushSenderTest, APushStillWaitingWhenItsOwnerGoesIsGivenUpAndItsNetworkThreadEnds) {
  pushPeer_.holdAnswers();
  auto owner = std::make_unique<QObject>();
  std::optional<QString> result;
  const auto send = [&]() -> QCoro::Task<> {
    const Json data = {{"type", "location"}};
    result = co_await app::SendNotification::sendLocationNotification("Body", data, "Title",
                                                                      kChildToken, owner.get());
  };
  auto sending = send();
  ASSERT_TRUE(waitUntil([&] { return !pushPeer_.requests().isEmpty(); }));
  EXPECT_EQ(threadsNamed("QNetworkAccessManager thread"), 1);

  owner.reset();
  EXPECT_EQ(result.value_or(QString()), "❌ Error sending notification: Operation canceled");
  // The thread has ended; the kernel may list it a moment longer.
  EXPECT_TRUE(waitUntil([] { return threadsNamed("QNetworkAccessManager thread") == 0; }, 2000));
  pushPeer_.answerHeld();
  drainEvents();
}

}  // namespace
}  // namespace orvanta::testing
