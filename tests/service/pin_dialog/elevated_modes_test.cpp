// The elevated dialog modes as the elevation starts them: what they ask the service first.
#include <gtest/gtest.h>

#include <string>

#include "service/client/pipe_client.h"
#include "tests/service/client/program_run.h"
#include "tests/service/pin_dialog/checked_service.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::testing {
namespace {

ProgramResult RunElevatedMode(std::vector<std::string> arguments) {
  ProgramRun run;
  run.arguments = std::move(arguments);
  run.input = "";
  // No display of any kind: a dialog, if one were due, cannot be made.
  run.unset_environment = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
  return RunServiceProgram(run);
}

TEST(ElevatedModes, ParentPinModeWithAPinSetEndsWithoutADialog) {
  CheckedService service;
  ASSERT_TRUE(service.Ready());
  ASSERT_EQ(service::TransactPipe(service::kMainPipeName, "pin_setup\t123456", false,
                                  orvanta::testing::PinReplyWait()),
            "ok");
  EXPECT_EQ(RunElevatedMode({"--configure-parent-pin"}).exit_code, 0);
}

TEST(ElevatedModes, ADialogThatCannotBeMadeEndsWithMinusOne) {
  CheckedService service;
  ASSERT_TRUE(service.Ready());
  EXPECT_EQ(RunElevatedMode({"--configure-parent-pin"}).exit_code, 255);
}

TEST(ElevatedModes, EnrollModeRefusesAGroupBeforeAskingTheService) {
  EXPECT_EQ(RunElevatedMode({"--configure-package-enrollment", "S-1-5-32-544"}).exit_code, 1);
}

}  // namespace
}  // namespace orvanta::testing
