// Relayed commands over the real socket: from the bridge's account they are carried out, from the
// enrolled account they are refused, and the client's --relay-bridge carries one command line.
#include <gtest/gtest.h>

#include "service/rules_database.h"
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
