#include "app/backend/api_info.h"
#include "app/family/family_relay_protocol.h"
#include "app/family/remote_device_relay_client.h"
#include "app/family/windows_family_relay_protocol.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {
namespace {

class RelayUrlTest : public RelayPeerTest {
 protected:
  void configure(const char* url) {
    app::AppSettings settings = app::AppConfig::current();
    settings.windowsFamilyRelayUrl = QString::fromUtf8(url);
    folder_.setSettings(settings);
  }
};

TEST_F(RelayUrlTest, AcceptsOnlyAPlainWssUrlOfTheWindowsFamilyPath) {
  const std::pair<const char*, bool> cases[] = {
      {"wss://relay.example/windows-family", true},
      {"wss://relay.example:9443/windows-family", true},
      {"wss://relay.example/windows-family?x=1", false},
      {"wss://relay.example/windows-family?", false},
      {"wss://relay.example/windows-family/", false},
      {"wss://relay.example/windows-family#top", false},
      {"wss://user@relay.example/windows-family", false},
      {"ws://relay.example/windows-family", false},
      {"https://relay.example/windows-family", false},
      {"wss:///windows-family", false},
      {"", false},
  };
  for (const auto& [url, accepted] : cases) {
    configure(url);
    EXPECT_EQ(app::parseWindowsFamilyRelay().has_value(), accepted) << url;
  }
}

TEST_F(RelayUrlTest, WithoutAUsableUrlNeitherOperationConnects) {
  configure("ws://127.0.0.1/windows-family");
  const Outcome unconfigured = stateError("Relay URL not configured");
  EXPECT_EQ(outcomeOf([]() -> QCoro::Task<> {
              // Named: GCC 12 destroys a braced temporary it never built inside a co_await.
              const app::LinkedRemoteDevice device;
              co_await app::RemoteDeviceRelayClient::sendCommand(QStringLiteral("status"), device);
            }()),
            unconfigured);
  // The URL is checked before the code, even an empty one.
  EXPECT_EQ(outcomeOf([]() -> QCoro::Task<> {
              co_await app::RemoteDeviceRelayClient::claimWithCode(QStringLiteral("a"), QString(),
                                                                   QString());
            }()),
            unconfigured);
  EXPECT_EQ(peer_->connectionsSeen(), 0);
}

TEST_F(RelayUrlTest, FamilyEndpointCarriesTheEncodedAccessKeyWithoutTheConfigurationAsset) {
  const QUrl url = runTask(app::FamilyRelayProtocol::_androidFamilyEndpoint());
  EXPECT_EQ(url.toString(QUrl::FullyEncoded),
            QStringLiteral("wss://") + peer_->host() +
                QStringLiteral("?authKey=peer%2Bkey%2Fwith%3Dsigns"));
  EXPECT_EQ(app::ApiInfo::getAuthKey(), QLatin1String(kAccessKey));
}

}  // namespace
}  // namespace orvanta::testing
