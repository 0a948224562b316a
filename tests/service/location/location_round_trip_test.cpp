// A remote location request across processes: the bridge starts it, the agent's heartbeat takes
// it, the app's --location-result from that session answers it, and the bridge polls it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "service/location/location_request.h"
#include "service/rules/rules_database.h"
#include "tests/service/relay/live_server_fixture.h"
#include "tests/support/common/session_scope.h"

namespace orvanta::service {
namespace {

using orvanta::testing::ScratchSessionScope;

const std::string kId = "00112233445566778899aabbccddeeff";
constexpr std::uint32_t kAgentSession = 51;
constexpr std::uint32_t kOtherSession = 52;

class LocationRoundTripTest : public LiveServerTest {
 protected:
  void SetUp() override {
    LiveServerTest::SetUp();
    if (IsSkipped()) return;
    {
      DatabaseHandle db = OpenDatabase(DatabasePath());
      ASSERT_TRUE(db && SaveRemoteLocationSetting(db.get(), true));
    }
    StartServer();
  }
  // Children of this process are in `session` while the scope lives.
  void EnterSession(std::uint32_t session) {
    scope_.reset();
    scope_.emplace(::getpid(), session);
  }
  bool SessionsAvailable() const { return scope_ && scope_->Available(); }

  std::optional<ScratchSessionScope> scope_;
};

TEST_F(LocationRoundTripTest, ResultFromTheAgentsSessionReachesTheBridge) {
  EnterSession(kAgentSession);
  if (!SessionsAvailable()) GTEST_SKIP() << "no scratch login session: " << scope_->Reason();
  ASSERT_EQ(Request("idle"), "ok");
  ASSERT_EQ(bridge_->Relay("location_start\t" + kId), R"({"pending":true})");
  EXPECT_EQ(Request("idle"), "location\t" + kId);
  EXPECT_EQ(Request("idle"), "ok");

  const std::string line = "52.520008\t13.404954\t25.0\n";
  EnterSession(kOtherSession);
  ASSERT_TRUE(SessionsAvailable());
  EXPECT_EQ(Client({"--location-result", kId}, line), "denied");
  EXPECT_EQ(bridge_->Relay("location_poll\t" + kId), R"({"pending":true})");

  EnterSession(kAgentSession);
  ASSERT_TRUE(SessionsAvailable());
  EXPECT_EQ(Client({"--location-result", kId}, line), "ok");
  EXPECT_EQ(bridge_->Relay("location_poll\t" + kId),
            R"({"ok":true,"latitude":52.520008,"longitude":13.404954,"accuracyMeters":25.000000})");
}

TEST_F(LocationRoundTripTest, UnansweredRequestTimesOutAtTheDeadline) {
  EnterSession(kAgentSession);
  if (!SessionsAvailable()) GTEST_SKIP() << "no scratch login session: " << scope_->Reason();
  ASSERT_EQ(Request("idle"), "ok");
  ASSERT_EQ(bridge_->Relay("location_start\t" + kId), R"({"pending":true})");
  clock_.Advance(LocationRequest::kLifetimeMs);
  EXPECT_EQ(Request("idle"), "ok");
  EXPECT_EQ(bridge_->Relay("location_poll\t" + kId), R"({"error":"location_timeout"})");
}

}  // namespace
}  // namespace orvanta::service
