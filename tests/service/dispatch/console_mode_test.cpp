// The console mode: a request server in the foreground that the stop signals end normally.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

TEST(ConsoleMode, EachStopSignalEndsTheServerNormally) {
  ScratchFolder scratch;
  ::setenv("ORVANTA_PIPE_DIR", scratch.File("pipes").c_str(), 1);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    ConsoleServer server(scratch.File("rules.sqlite3"), "Console");
    ASSERT_TRUE(server.Ready());
    EXPECT_EQ(server.Stop(signal_number), 0) << "signal " << signal_number;
  }
  ::unsetenv("ORVANTA_PIPE_DIR");
}

TEST(ConsoleMode, ServerThatCannotStartExitsOne) {
  ScratchFolder scratch;
  ::setenv("ORVANTA_PIPE_DIR", scratch.File("pipes").c_str(), 1);
  // A database in a folder that does not exist cannot be opened.
  ProgramRun run;
  run.arguments = {"--console", scratch.File("missing/rules.sqlite3"), "Console"};
  run.input = std::string();
  EXPECT_EQ(RunServiceProgram(run).exit_code, 1);
  ::unsetenv("ORVANTA_PIPE_DIR");
}

}  // namespace
}  // namespace orvanta::testing
