#include "app/network/relay_channel.h"

#include <QCoroTimer>

#include "app/family/remote_device_relay_client.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/hung_peer.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {
namespace {

using app::RelayChannel;
using Kind = RelayChannel::Frame::Kind;

class RelayChannelTest : public RelayPeerTest {};

TEST_F(RelayChannelTest, FramesThatArriveBetweenWaitsAreKeptInOrder) {
  runTask([&]() -> QCoro::Task<> {
    RelayChannel channel;
    co_await channel.open(peer_->echoUrl(), std::chrono::milliseconds(2000));
    for (int i = 0; i < 3; ++i) channel.send(app::Json{{"n", i}});
    // The echoes come back while nobody waits for them.
    while (peer_->received().size() < 3) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    for (int i = 0; i < 3; ++i) {
      const auto frame = co_await channel.next(QDeadlineTimer(1000));
      EXPECT_EQ(frame.kind, Kind::kText);
      EXPECT_EQ(frame.text, QStringLiteral("{\"n\":%1}").arg(i));
    }
    EXPECT_EQ((co_await channel.next(QDeadlineTimer(30))).kind, Kind::kTimedOut);
    co_await channel.close();
  }());
}

TEST_F(RelayChannelTest, TheSystemAuthoritiesAloneDoNotTrustATestRelay) {
  relaySettings_.extraAuthorityFile.clear();
  apply();
  const Outcome outcome = outcomeOf([]() -> QCoro::Task<> {
    // Named: GCC 12 destroys a braced temporary it never built inside a co_await.
    const app::LinkedRemoteDevice device;
    co_await app::RemoteDeviceRelayClient::sendCommand(QStringLiteral("status"), device);
  }());
  EXPECT_EQ(outcome.kind, Outcome::Kind::kState) << outcome;
  EXPECT_EQ(peer_->connectionsSeen(), 0);
}

TEST_F(RelayChannelTest, AHandshakeThatNeverEndsIsATimeOut) {
  relaySettings_.connect = std::chrono::milliseconds(200);
  apply();
  // A plain TCP listener that accepts and never speaks TLS: the handshake never completes.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  const QUrl url(QStringLiteral("wss://127.0.0.1:%1/").arg(silent.serverPort()));
  EXPECT_EQ(outcomeOf([url]() -> QCoro::Task<> {
              co_await RelayChannel::exchange<void>(
                  url, [](RelayChannel&) -> QCoro::Task<> { co_return; });
            }()),
            timeoutError());
}

TEST_F(RelayChannelTest, CloseGivesUpOnAPeerThatNeverAnswersTheCloseFrame) {
  HungPeer hung;
  relaySettings_.close = std::chrono::milliseconds(100);
  apply();
  runTask([&]() -> QCoro::Task<> {
    RelayChannel channel;
    co_await channel.open(hung.url(), std::chrono::milliseconds(2000));
    co_await channel.close();
  }());
  EXPECT_EQ(hung.waitUntilNoneOpen(), 0);
}

}  // namespace
}  // namespace orvanta::testing
