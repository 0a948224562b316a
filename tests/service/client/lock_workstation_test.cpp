// `--lock-workstation` without a system bus: the lock goes to loginctl, and its result decides.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/fs/files.h"
#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

TEST(LockWorkstation, FallsBackToLoginctlAndReportsItsResult) {
  ScratchFolder scratch;
  ASSERT_EQ(
      ::symlink(ORVANTA_TEST_SOURCE_DIR "/stand_in_program.sh", scratch.File("loginctl").c_str()),
      0);
  const char* path = ::getenv("PATH");
  struct Case {
    const char* loginctl_exit;
    int exit_code;
  };
  for (const Case& c : {Case{"0", 0}, Case{"1", 1}}) {
    const std::string record = scratch.File(std::string("record-") + c.loginctl_exit);
    ProgramRun run;
    run.arguments = {"--lock-workstation"};
    run.input = std::string();
    // No bus reachable, so the desktop session running these tests is never locked.
    run.set_environment = {
        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + scratch.File("no-bus")},
        {"PATH", scratch.Path() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
        {"STAND_IN_EXIT", c.loginctl_exit},
        {"STAND_IN_RECORD", record}};
    const ProgramResult result = RunServiceProgram(run);
    EXPECT_EQ(result.exit_code, c.exit_code) << "loginctl exit " << c.loginctl_exit;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(platform::ReadWholeFile(record), "lock-session\n");
  }
}

}  // namespace
}  // namespace orvanta::testing
