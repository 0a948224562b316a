// The service's log over a PIN, token and relay flow: refusals and failures leave a line, and no
// PIN, token or relayed secret ever reaches it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "service/rules/parent_pin_store.h"
#include "tests/service/relay/live_server_fixture.h"
#include "tests/support/common/captured_standard_error.h"
#include "tests/support/common/session_scope.h"

namespace orvanta::service {
namespace {

constexpr const char* kPin = "730419";
constexpr const char* kWrongPin = "555831";
constexpr const char* kRelayedPin = "918273";
constexpr uid_t kStrangerUid = 61029;

class ServiceLogTest : public LiveServerTest {};

TEST_F(ServiceLogTest, RefusalsAreLoggedWithoutAnySecret) {
  std::optional<orvanta::testing::ScratchSessionScope> scope;
  scope.emplace(::getpid(), 62);
  if (!scope->Available()) GTEST_SKIP() << "no scratch login session: " << scope->Reason();
  ASSERT_TRUE(ParentPinStore(DatabasePath()).SavePin(kPin, false));
  orvanta::testing::CapturedStandardError captured(folder_.File("stderr.log"));
  StartServer();

  const auto unlocked = Client({"--unlock-dashboard"}, std::string(kPin) + "\n");
  ASSERT_TRUE(unlocked && unlocked->starts_with("session ")) << unlocked.value_or("(none)");
  const std::string token = unlocked->substr(8);
  EXPECT_EQ(Client({"--unlock-dashboard"}, std::string(kWrongPin) + "\n"), "wrong_pin");
  EXPECT_TRUE(Request("dashboard\t" + token));
  EXPECT_EQ(Request("kill_switch_save\t" + token + "\tsomegame\t4\t0"), "ok");
  EXPECT_EQ(Request("schedule_save\t" + std::string(kWrongPin) + "\tsomegame\t600\t900"), "denied");
  EXPECT_TRUE(Request("rule\tsomegame\t" + std::string(kWrongPin) + "\t30"));
  EXPECT_EQ(Request(std::string(kPin)), "denied");  // a PIN where the verb belongs
  EXPECT_EQ(Request("pairing\t" + std::string(64, 'f')), "denied");
  EXPECT_EQ(bridge_->Relay(std::string("pin\t") + kRelayedPin), R"({"ok":true})");
  EXPECT_EQ(Request(std::string("relay\tpin\t") + kRelayedPin), "denied");
  const auto stranger = ClientAs(kStrangerUid, {"--unlock-dashboard"}, std::string(kPin) + "\n");
  EXPECT_EQ(stranger, "denied");
  server_.reset();
  const std::string log = captured.Release();

  EXPECT_NE(log.find("denied uid 61021 verb \"schedule_save\""), std::string::npos) << log;
  EXPECT_NE(log.find("denied uid 61021 no known verb"), std::string::npos) << log;
  EXPECT_NE(log.find("refused uid 61029"), std::string::npos) << log;
  EXPECT_NE(log.find("stopped"), std::string::npos) << log;
  for (const std::string& secret : {std::string(kPin), std::string(kWrongPin),
                                    std::string(kRelayedPin), token, std::string(64, 'f')}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
  }
}

}  // namespace
}  // namespace orvanta::service
