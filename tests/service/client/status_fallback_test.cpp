// What `--status` prints for each answer of the pipes, with stand-ins in place of the service.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/service/client/program_run.h"
#include "tests/service/client/stand_in_server.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

constexpr char kEnrollmentStatus[] =
    "{\"online\":true,\"locked\":true,\"enrollmentRequired\":true}";

class StatusFallback : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("ORVANTA_PIPE_DIR", scratch_.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("ORVANTA_PIPE_DIR"); }

  static std::string Status(std::vector<std::string> arguments = {"--status"}) {
    ProgramRun run;
    run.arguments = std::move(arguments);
    run.input = std::string();
    const ProgramResult result = RunServiceProgram(run);
    EXPECT_EQ(result.exit_code, 0);
    return result.output;
  }

  ScratchFolder scratch_;
};

TEST_F(StatusFallback, AccountThatIsNotEnrolledIsReportedAsSuch) {
  StandInServer main("OrvantaFamily", "denied");
  ASSERT_TRUE(main.Running());
  EXPECT_EQ(Status(), "{\"online\":true,\"error\":\"not_enrolled\"}\n");
}

TEST_F(StatusFallback, ServiceWaitingForEnrollmentAnswersOnTheEnrollmentPipe) {
  StandInServer enrollment("OrvantaFamily.Enrollment", kEnrollmentStatus);
  ASSERT_TRUE(enrollment.Running());
  EXPECT_EQ(Status(), std::string(kEnrollmentStatus) + "\n");
  EXPECT_EQ(enrollment.Finish(), "status");
}

TEST_F(StatusFallback, SuffixAsksOnlyThatPipe) {
  StandInServer enrollment("OrvantaFamily.Enrollment", kEnrollmentStatus);
  ASSERT_TRUE(enrollment.Running());
  EXPECT_EQ(Status({"--status", "Side"}), "{\"online\":false}\n");
  EXPECT_EQ(enrollment.Finish(), "");
}

}  // namespace
}  // namespace orvanta::testing
