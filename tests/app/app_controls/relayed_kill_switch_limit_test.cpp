// A PC's kill-switch choice must reach its service: the chooser's byte limit for a PC is what one
// relayed "rule_kill_switch" request can carry at the real request server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "app/family/dashboard/kit/rule_kill_switch_picks.h"
#include "service/client/pipe_client.h"
#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/relay_bridge/stand_in_bridge.h"

namespace orvanta::app {
namespace {

TEST(RelayedKillSwitchLimitTest, TheLongestChoiceForAPcIsTheLongestRequestItsServiceAnswers) {
  testing::ScratchFolder scratch;
  ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", scratch.Path().c_str(), 1), 0);
  const std::string database = scratch.File("rules.sqlite3");
  auto bridge = testing::StandInRelayBridge::Create(service::kMainPipeName, database);
  if (!bridge) GTEST_SKIP() << "the service's account is missing and cannot be made";
  testing::ConsoleServer server(database, "");
  ASSERT_TRUE(server.Ready());

  // The longest rule that carries several apps: a bedtime with a 19-digit version.
  const std::string rule = "downtime\t1\t1439\t1438\t9223372036854775807";
  ASSERT_EQ(rule.size(), kWindowsLongestKillSwitchRuleBytes);
  const std::string first(1000, 'a');
  const int rest = static_cast<int>(kWindowsKillSwitchAppsBytes) - 1000 - 1;
  for (const int length : {rest, rest + 1}) {
    const std::string second(static_cast<std::size_t>(length), 'b');
    RuleKillSwitchPicks picks({{toQString(first), "a"}, {toQString(second), "b"}}, kDuringBedtime,
                              kWindowsKillSwitchAppsBytes);
    picks.setAppChosen(toQString(first), true);
    const bool offered = picks.canToggleApp(toQString(second));

    const std::optional<std::string> reply =
        bridge->Relay("rule_kill_switch\t2\t" + first + "\t" + second + "\n" + rule);
    EXPECT_EQ(offered, reply.has_value()) << length;
    if (reply) {
      EXPECT_EQ(*reply, R"({"ok":true})");
    }
  }
  ::unsetenv("ORVANTA_PIPE_DIR");
}

}  // namespace
}  // namespace orvanta::app
