// Pairing and unlinking through the service's client and the request server, with the stand-in
// bridge on the other side of the files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "service/rules/parent_pin_store.h"
#include "tests/service/relay/live_server_fixture.h"
#include "tests/support/common/session_scope.h"

namespace orvanta::service {
namespace {

constexpr const char* kPin = "482915";
constexpr const char* kNotConnected = R"({"configured":true,"connected":false})";
constexpr const char* kParentId = "89abcdef0123456789abcdef01234567";

class PairingClientTest : public LiveServerTest {
 protected:
  void SetUp() override {
    LiveServerTest::SetUp();
    // GTEST_SKIP in the base's SetUp returns from that function only, so without this check the
    // set-up would carry on in a skipped test.
    if (IsSkipped()) return;
    scope_.emplace(::getpid(), 61);
    if (!scope_->Available()) GTEST_SKIP() << "no scratch login session: " << scope_->Reason();
    // The PIN is saved straight into the store before the server starts, so that the unlock below
    // has a PIN to match.
    ASSERT_TRUE(ParentPinStore(DatabasePath()).SavePin(kPin, false));
    StartServer();
    const auto unlocked = Client({"--unlock-dashboard"}, std::string(kPin) + "\n");
    ASSERT_TRUE(unlocked && unlocked->starts_with("session ")) << unlocked.value_or("(none)");
    // "session " is eight characters, and the rest of the reply is the token. The newline is added
    // because the tests pass the token as a line of input, just as the PIN was passed above.
    token_ = unlocked->substr(8) + "\n";
  }

  std::optional<orvanta::testing::ScratchSessionScope> scope_;
  std::string token_;
};

TEST_F(PairingClientTest, PairingStatePassesThroughUnchanged) {
  EXPECT_EQ(Client({"--pairing"}, token_), kNotConnected);
  const std::string state =
      R"({"connected":false,"pairingCode":"7Q4K-2M","expiresAt":1767229200000})";
  ASSERT_TRUE(bridge_->WritePairingState(state));
  EXPECT_EQ(Client({"--pairing"}, token_), state);
  // The service keeps no copy: once the bridge's file is gone, so is the state.
  ASSERT_TRUE(bridge_->RemovePairingState());
  EXPECT_EQ(Client({"--pairing"}, token_), kNotConnected);
}

TEST_F(PairingClientTest, NewPairingAndUnlinkLeaveTheirRequestsForTheBridge) {
  EXPECT_EQ(Client({"--new-pairing"}, token_), R"({"configured":true,"requested":true})");
  EXPECT_TRUE(bridge_->TakePairRequest());
  // Taking a request uses it up, so a second take that finds nothing shows that one command left
  // exactly one request.
  EXPECT_FALSE(bridge_->TakePairRequest());

  EXPECT_EQ(Client({"--unlink-parent", kParentId}, token_), R"({"requested":true})");
  EXPECT_EQ(bridge_->TakeUnlinkRequest(), kParentId);
  // The same kind of id in upper case is refused. The earlier request was already taken, so the
  // empty take below shows that the refusal wrote nothing.
  EXPECT_EQ(Client({"--unlink-parent", "89ABCDEF0123456789ABCDEF01234567"}, token_),
            R"({"error":"invalid"})");
  EXPECT_EQ(bridge_->TakeUnlinkRequest(), std::nullopt);
}

TEST_F(PairingClientTest, WithoutAValidTokenEverythingIsDenied) {
  const std::string wrong(64, '0');
  EXPECT_EQ(Client({"--pairing"}, wrong + "\n"), "denied");
  EXPECT_EQ(Client({"--new-pairing"}, wrong + "\n"), "denied");
  EXPECT_EQ(Client({"--unlink-parent", kParentId}, wrong + "\n"), "denied");
  // Drops the newline added in SetUp, since the token is now a field of a raw request. It is the
  // valid token this time, but the request ends there without a parent id and is denied as well.
  token_.pop_back();
  EXPECT_EQ(Request("parent_unlink\t" + token_), "denied");
  // None of the denied calls may have left a file for the bridge, so a refusal has to come before
  // the write.
  EXPECT_FALSE(bridge_->TakePairRequest());
  EXPECT_EQ(bridge_->TakeUnlinkRequest(), std::nullopt);
}

}  // namespace
}  // namespace orvanta::service
