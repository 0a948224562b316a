// The mode table over argument vectors: a command line no mode accepts exits 2 at once,
// writes nothing and leaves standard input unread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

const std::string kOrigin = ORVANTA_BROWSER_EXTENSION_ORIGIN;

struct Case {
  const char* name;
  std::vector<std::string> arguments;
};

TEST(DispatchCommandLine, RefusesWhatNoModeAcceptsWithoutReadingOrWriting) {
  ScratchFolder scratch;
  const Case cases[] = {
      {"no argument without a package identity", {}},
      {"unknown option", {"--help"}},
      {"other letter case", {"--STATUS"}},
      {"equals form", {"--status=Test"}},
      {"prefix of an option", {"--unlock"}},
      {"origin with another case", {std::string("CHROME") + kOrigin.substr(6)}},
      {"status with a fourth argument", {"--status", "Test", "x"}},
      {"service with three arguments", {"--service", "S-1-5-21-1-2-3-1000"}},
      {"console without suffix", {"--console", scratch.File("rules.sqlite3")}},
      {"session with an argument", {"--session", "x"}},
      {"rule with one argument too many", {"--set-app-rule", "supertuxkart", "30", "x"}},
      {"rule with one argument too few", {"--set-app-rule", "supertuxkart"}},
      {"unlock with an argument", {"--unlock-dashboard", "123456"}},
      {"dashboard status with the token as argument", {"--dashboard-status", "token"}},
      {"schedule with one argument too many", {"--set-app-schedule", "a", "1", "2", "3"}},
      {"location result without id", {"--location-result"}},
      {"relay bridge with an argument", {"--relay-bridge", "status"}},
      {"lock workstation with an argument", {"--lock-workstation", "now"}},
      {"enrollment dialog without SID", {"--configure-package-enrollment"}},
      {"verify uninstall with the PIN as argument", {"--verify-uninstall", "123456"}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.arguments = c.arguments;
    run.input = std::nullopt;  // a pipe never written: a read would hang until the time limit
    run.unset_environment = {"SNAP_NAME"};
    run.set_environment = {{"ORVANTA_PIPE_DIR", scratch.File("pipes")}};
    run.time_limit_ms = 5000;
    const ProgramResult result = RunServiceProgram(run);
    EXPECT_FALSE(result.killed_at_time_limit) << c.name << ": standard input was read";
    EXPECT_EQ(result.exit_code, 2) << c.name;
    EXPECT_EQ(result.output, "") << c.name;
  }
}

TEST(DispatchCommandLine, ExtensionOriginSelectsTheHostWhateverFollows) {
  // The host answers empty input with 1, a refused command line would be 2.
  ProgramRun run;
  run.arguments = {kOrigin, "--parent-window=1234"};
  run.input = std::string();
  EXPECT_EQ(RunServiceProgram(run).exit_code, 1);
}

}  // namespace
}  // namespace orvanta::testing
