#include "app/family/remote_device_relay_client.h"
#include "app/family/windows_family_relay_protocol.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {
namespace {

using app::LinkedRemoteDevice;
using app::RemoteDeviceRelayClient;

const char* const kCodeError =
    "Enter the Device Code (deviceId:token) or Pairing JSON from Get device code.";

struct CodeCase {
  const char* code;
  const char* deviceId;
  const char* token;
};

TEST(DeviceCodeTest, ReadsDeviceCodesAndPairingData) {
  const CodeCase cases[] = {
      {" PC-1 : abc:def ", "PC-1", "abc:def"},
      {"PC-1:tok", "PC-1", "tok"},
      {":abc", ":abc", ""},
      {"PC-4:", "PC-4", ""},
      {"12345", "12345", ""},
      {"", "", ""},
      {"   ", "", ""},
      {R"( {"type":"orvanta_windows_pair_v1","deviceId":" PC-2 ","token":" t:2 ","endpoint":"x"} )",
       "PC-2", "t:2"},
      {R"({"deviceId":"PC-3"})", "PC-3", ""},
      {R"({"deviceId":7,"token":"x"})", "7", "x"},
      {R"({"token":"x"})", "", "x"},
  };
  for (const CodeCase& c : cases) {
    const app::DeviceCode parsed = app::parseDeviceCode(QString::fromUtf8(c.code));
    EXPECT_EQ(parsed.deviceId, QString::fromUtf8(c.deviceId)) << c.code;
    EXPECT_EQ(parsed.token, QString::fromUtf8(c.token)) << c.code;
  }
}

class ClaimTest : public RelayPeerTest {
 protected:
  Outcome claim(const char* code, LinkedRemoteDevice* device = nullptr,
                const char* name = "  Den PC ") {
    return outcomeOf([=]() -> QCoro::Task<> {
      auto claimed = co_await RemoteDeviceRelayClient::claimWithCode(
          QStringLiteral("win_admin_1"), QString::fromUtf8(code), QString::fromUtf8(name));
      if (device) *device = claimed;
    }());
  }
};

TEST_F(ClaimTest, BadCodesFailBeforeAnyConnection) {
  const std::pair<const char*, Outcome> cases[] = {
      {"", argumentError("Device code is required")},
      {":abc", argumentError(kCodeError)},
      {"12345", argumentError(kCodeError)},
      {R"({"type":"orvanta_windows_pair_v1","deviceId":"PC-2"})", argumentError(kCodeError)},
  };
  for (const auto& [code, outcome] : cases) EXPECT_EQ(claim(code), outcome) << code;
  EXPECT_EQ(peer_->connectionsSeen(), 0);
}

TEST_F(ClaimTest, SendsTheClaimAndBuildsTheRecordFromAnEmptyReply) {
  LinkedRemoteDevice device;
  ASSERT_EQ(claim(" PC-1 : abc:def ", &device, "   "), okOutcome());
  ASSERT_EQ(peer_->received().size(), 1);
  EXPECT_EQ(
      peer_->received()[0].frame.dump(),
      R"({"type":"claim","deviceId":"PC-1","token":"abc:def","parentId":"win_admin_1","parentName":"Desktop Admin"})");
  LinkedRemoteDevice expected;
  expected.deviceId = QStringLiteral("PC-1");
  expected.name = QStringLiteral("PC-1");
  expected.token = QStringLiteral("abc:def");
  expected.adminId = QStringLiteral("win_admin_1");
  expected.online = true;
  EXPECT_EQ(device, expected);
}

TEST_F(ClaimTest, TakesTokenAndParentFromTheReply) {
  peer_->onClaim = [](const PeerJson&) {
    return PeerReply::text(R"({"token":"t2","parentId":"p2","error":null})");
  };
  LinkedRemoteDevice device;
  ASSERT_EQ(claim("PC-1:abc", &device), okOutcome());
  EXPECT_EQ(device.name, QStringLiteral("Den PC"));
  EXPECT_EQ(device.token, QStringLiteral("t2"));
  EXPECT_EQ(device.adminId, QStringLiteral("p2"));
}

TEST_F(ClaimTest, RelayFailuresTable) {
  const std::pair<PeerReply, Outcome> cases[] = {
      {PeerReply::text(R"({"error":"already claimed","token":"t"})"),
       stateError("already claimed")},
      {PeerReply::text("5"), stateError("Unexpected relay reply")},
      {PeerReply::text("{oops"), formatError()},
      {PeerReply::binary("{}"), stateError("Invalid relay response")},
      {PeerReply::close(), stateError("No response from relay")},
      {PeerReply::silence(), timeoutError()},
  };
  for (const auto& [reply, outcome] : cases) {
    peer_->onClaim = [reply](const PeerJson&) { return reply; };
    EXPECT_EQ(claim("PC-1:abc"), outcome) << reply.payload.toStdString();
  }
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0);
  EXPECT_EQ(peer_->connectionsSeen(), 6);
}

}  // namespace
}  // namespace orvanta::testing
