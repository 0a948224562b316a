// A remote location request through the request server: relay start and poll, the heartbeat
// hand-off, the app's result, and when remote location is switched off.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "service/rules/rules_database.h"
#include "tests/service/relay/relay_fixture.h"

namespace orvanta::service {
namespace {

const std::string kId = "0123456789abcdef0123456789abcdef";
constexpr const char* kPending = R"({"pending":true})";

class LocationRelayTest : public RelayTest {
 protected:
  void SetUp() override { ASSERT_TRUE(SaveRemoteLocationSetting(state_.db(), true)); }

  // Started, and handed to the agent of kSession.
  void StartAndHandOff() {
    Heartbeat();
    ASSERT_EQ(Relay("location_start\t" + kId), kPending);
    ASSERT_EQ(SendInSession("idle"), "location\t" + kId);
  }
  std::string Result(std::string_view line, std::uint32_t session = kSession) {
    return Send("location_result\t" + kId + "\t" + std::string(line), Enrolled(session));
  }
  std::string Poll() { return Relay("location_poll\t" + kId); }
  bool RemoteLocationOn() { return IsRemoteLocationEnabled(state_.db()); }
};

TEST_F(LocationRelayTest, ResultOfTheAgentsSessionReachesTheParent) {
  StartAndHandOff();
  EXPECT_EQ(SendInSession("idle"), "ok");
  EXPECT_EQ(Poll(), kPending);
  EXPECT_EQ(Result("52.520008\t13.404954\t25.0", kSession + 1), "denied");
  EXPECT_EQ(Result("52.520008\t13.404954\t25.0", 0), "denied");
  EXPECT_EQ(Send("location_result\t" + kId, Enrolled(kSession)), "denied");
  EXPECT_EQ(Result("52.520008\t13.404954\t25.0"), "ok");
  EXPECT_EQ(Poll(),
            R"({"ok":true,"latitude":52.520008,"longitude":13.404954,"accuracyMeters":25.000000})");
  EXPECT_EQ(Poll(), R"({"error":"location_unavailable"})");
  EXPECT_TRUE(RemoteLocationOn());
}

TEST_F(LocationRelayTest, NeedsRemoteLocationAndAnActiveCollector) {
  EXPECT_EQ(Relay("location_start\t" + kId), R"({"error":"collector_offline"})");
  Heartbeat();
  clock_.Advance(15000);
  EXPECT_EQ(Relay("location_start\t" + kId), R"({"error":"collector_offline"})");
  ASSERT_TRUE(SaveRemoteLocationSetting(state_.db(), false));
  EXPECT_EQ(Relay("location_start\t" + kId), R"({"error":"remote_location_off"})");
  Heartbeat();
  EXPECT_EQ(Relay("location_start\tnot-an-id"), R"({"error":"remote_location_off"})");
}

TEST_F(LocationRelayTest, QueuedLockGoesFirst) {
  Heartbeat();
  ASSERT_EQ(Relay("lock"), R"({"ok":true,"queued":true})");
  ASSERT_EQ(Relay("location_start\t" + kId), kPending);
  EXPECT_EQ(SendInSession("idle"), "lock");
  EXPECT_EQ(Send("idle", Enrolled(kSession + 1)), "location\t" + kId);
  EXPECT_EQ(Result("52\t13\t25"), "denied");
  EXPECT_EQ(Result("52\t13\t25", kSession + 1), "ok");
}

TEST_F(LocationRelayTest, DeadlinePassesIntoTheTimeoutAnswer) {
  StartAndHandOff();
  clock_.Advance(34999);
  EXPECT_EQ(Poll(), kPending);
  clock_.Advance(1);
  EXPECT_EQ(Result("52\t13\t25"), "denied");
  EXPECT_EQ(Poll(), R"({"error":"location_timeout"})");
  EXPECT_TRUE(RemoteLocationOn());
  Heartbeat();
  EXPECT_EQ(Relay("location_start\t" + kId), kPending);
}

TEST_F(LocationRelayTest, SwitchingRemoteLocationOffDropsTheRequest) {
  const std::string token = UnlockDashboard();
  StartAndHandOff();
  EXPECT_EQ(SendInSession("location_setting\t" + token + "\toff"), "ok");
  EXPECT_EQ(Result("52\t13\t25"), "denied");
  EXPECT_EQ(Poll(), R"({"error":"location_unavailable"})");
  EXPECT_FALSE(RemoteLocationOn());
}

struct SwitchCase {
  const char* name;
  const char* reported;  // the agent's result line
  const char* first_poll;
  bool stays_on;
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class RemoteLocationSwitchTest : public LocationRelayTest,
                                 public ::testing::WithParamInterface<SwitchCase> {};

// Only an answer the agent gave about this PC switches remote location off; the broker's own
// "unavailable" for a finished or unknown request says nothing about the PC.
TEST_P(RemoteLocationSwitchTest, OnlyAReportedFailureSwitchesItOff) {
  const SwitchCase& c = GetParam();
  StartAndHandOff();
  ASSERT_EQ(Result(c.reported), "ok");
  EXPECT_EQ(Poll(), c.first_poll);
  EXPECT_EQ(RemoteLocationOn(), c.stays_on);
  ASSERT_TRUE(SaveRemoteLocationSetting(state_.db(), true));
  EXPECT_EQ(Poll(), R"({"error":"location_unavailable"})");
  EXPECT_EQ(Relay("location_poll\tfedcba9876543210fedcba9876543210"),
            R"({"error":"location_unavailable"})");
  EXPECT_TRUE(RemoteLocationOn());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteLocationSwitchTest,
    ::testing::Values(
        SwitchCase{"Disabled", "location_disabled", R"({"error":"location_disabled"})", false},
        SwitchCase{"NoPermission", "permission_required", R"({"error":"permission_required"})",
                   false},
        SwitchCase{"Unavailable", "location_unavailable", R"({"error":"location_unavailable"})",
                   false},
        SwitchCase{"AppTimedOut", "location_timeout", R"({"error":"location_timeout"})", true},
        SwitchCase{
            "Position", "1\t2\t3",
            R"({"ok":true,"latitude":1.000000,"longitude":2.000000,"accuracyMeters":3.000000})",
            true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::service
