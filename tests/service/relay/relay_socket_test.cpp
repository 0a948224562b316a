// Relayed commands over the real socket: from the bridge's account they are carried out, from the
// enrolled account they are refused, and the client's --relay-bridge carries one command line.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "service/rules/rules_database.h"
#include "tests/service/relay/live_server_fixture.h"

namespace orvanta::service {
namespace {

class RelaySocketTest : public LiveServerTest {
 protected:
  void SetUp() override {
    LiveServerTest::SetUp();
    if (IsSkipped()) return;
    StartServer();
  }
};

TEST_F(RelaySocketTest, BridgeAccountIsServedAndTheEnrolledAccountDenied) {
  EXPECT_EQ(bridge_->Relay("daily_limit\t90"), R"({"ok":true})");
  EXPECT_EQ(bridge_->Relay("rule_kill_switch\t4\tsomegame\nrule\tsomegame\t45"), R"({"ok":true})");
  const auto status = bridge_->Relay("status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find(R"("dailyLimitMinutes":90)"), std::string::npos) << *status;
  EXPECT_NE(status->find(R"("collectorActive":false)"), std::string::npos) << *status;

  EXPECT_EQ(Request("relay\tdaily_limit\t30"), "denied");
  EXPECT_EQ(Request("relay\tstatus"), "denied");
  EXPECT_EQ(bridge_->Relay("lock"), R"({"error":"collector_offline"})");
}

// One accepted and one refused form of every sub-command, with the daily limit's bounds.
TEST_F(RelaySocketTest, EverySubCommandAnswersTheBridgeAndDeniesTheEnrolledAccount) {
  constexpr const char* kOk = R"({"ok":true})";
  constexpr const char* kInvalid = R"({"error":"invalid"})";
  const std::string id = "0123456789abcdef0123456789abcdef";
  const std::pair<std::string, std::string> cases[] = {
      {"app_kill_switch\tsomegame\t3\t0", kOk},
      {"app_kill_switch\tsomegame\t16\t0", kInvalid},
      {"daily_limit\t0", kOk},
      {"daily_limit\t1440", kOk},
      {"daily_limit\t1441", kInvalid},
      {"downtime\t1\t1320\t420", kOk},
      {"downtime\t1\t600\t600", kInvalid},
      {"website_set\tblock\texample.org", R"({"ok":true,"systemWide":false})"},
      {"website_set\tblock\tnot a host", R"({"error":"invalid_domain"})"},
      {"website_list", R"({"connected":false,"systemWide":false,"domains":["example.org"]})"},
      {"rule\tsomegame\t60", kOk},
      {"rule\tsomegame\t1441", kInvalid},
      {"schedule\tsomegame\t600\t900", kOk},
      {"schedule\tsomegame\t600\t600", kInvalid},
      {"rule_kill_switch\t4\tsomegame\nrule\tsomegame\t30", kOk},
      {"rule_kill_switch\t3\tsomegame\ndaily_limit\t60", kInvalid},
      {"pin\t12345", R"({"error":"pin_change_failed"})"},
      {"pin\t246810", kOk},
      {"lock", R"({"error":"collector_offline"})"},
      {"location_start\t" + id, R"({"error":"remote_location_off"})"},
      {"location_poll\t" + id, R"({"error":"location_unavailable"})"},
      {"reboot", kInvalid},
  };
  for (const auto& [command, reply] : cases) {
    EXPECT_EQ(Request("relay\t" + command), "denied") << command;
    EXPECT_EQ(bridge_->Relay(command), reply) << command;
  }
  const auto status = bridge_->Relay("status");
  ASSERT_TRUE(status);
  // The refused 1441 and batch left the last accepted limit in place.
  EXPECT_NE(status->find(R"("dailyLimitMinutes":1440)"), std::string::npos) << *status;
  EXPECT_EQ(Request("relay\tstatus"), "denied");
}

TEST_F(RelaySocketTest, RelayBridgeOptionSendsItsInputLine) {
  EXPECT_EQ(ClientAs(bridge_->Uid(), {"--relay-bridge"}, "daily_limit\t75\n"), R"({"ok":true})");
  EXPECT_EQ(ClientAs(bridge_->Uid(), {"--relay-bridge"}, "daily_limit\t1441\n"),
            R"({"error":"invalid"})");
  EXPECT_EQ(Client({"--relay-bridge"}, "daily_limit\t30\n"), "denied");
  const auto status = bridge_->Relay("status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find(R"("dailyLimitMinutes":75)"), std::string::npos) << *status;
}

}  // namespace
}  // namespace orvanta::service
