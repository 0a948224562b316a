// The elevation options through a stand-in elevator: which program it is asked to run and
// how its exit code comes back.
#include <gtest/gtest.h>

#include <string>

#include "platform/fs/files.h"
#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

const std::string kStandIn = std::string(ORVANTA_TEST_SOURCE_DIR) + "/stand_in_program.sh";

ProgramResult SetupParentPin(const std::string& elevator, const std::string& exit_code,
                             const std::string& record) {
  ProgramRun run;
  run.arguments = {"--setup-parent-pin"};
  run.input = std::string();
  run.set_environment = {
      {"ORVANTA_ELEVATOR", elevator}, {"STAND_IN_EXIT", exit_code}, {"STAND_IN_RECORD", record}};
  return RunServiceProgram(run);
}

TEST(RelaunchElevated, PassesTheDialogsExitCodeAndMapsADeclinedPromptToTwo) {
  ScratchFolder scratch;
  struct Case {
    const char* elevator_exit;
    int exit_code;
  };
  const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"255", 255}, {"126", 2}, {"127", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("elevator exit ") + c.elevator_exit);
    const std::string record = scratch.File(std::string("record-") + c.elevator_exit);
    const ProgramResult result = SetupParentPin(kStandIn, c.elevator_exit, record);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(platform::ReadWholeFile(record), ServiceProgramPath() + "\n--configure-parent-pin\n");
  }
}

TEST(RelaunchElevated, AnElevatorThatCannotStartIsAFailure) {
  ScratchFolder scratch;
  EXPECT_EQ(SetupParentPin(scratch.File("no-such-elevator"), "0", scratch.File("record")).exit_code,
            1);
}

TEST(RelaunchElevated, EnrollingAnAccountThatIsNoLoginUserDoesNotElevate) {
  ScratchFolder scratch;
  ProgramRun run;
  run.arguments = {"--enroll-package"};
  run.input = std::string();
  run.set_environment = {{"ORVANTA_ELEVATOR", kStandIn},
                         {"STAND_IN_EXIT", "0"},
                         {"STAND_IN_RECORD", scratch.File("record")}};
  // Root is no person's account, so there is nothing to enroll.
  EXPECT_EQ(RunServiceProgram(run).exit_code, 1);
  EXPECT_EQ(platform::StatPath(scratch.File("record")), platform::PathState::kMissing);
}

}  // namespace
}  // namespace orvanta::testing
