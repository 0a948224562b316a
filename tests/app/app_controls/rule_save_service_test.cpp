// The two-step rule save against the real request server, from a scratch login session, as the
// dashboard runs it: the rule with the Parent PIN, then its allowed hours.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>

#include "app/family/dashboard/app_controls/app_rule_actions.h"
#include "app/family/dashboard/ports/service_command_channel.h"
#include "service/client/pipe_client.h"
#include "tests/service/client/program_run.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::app {
namespace {

// Saves app rules through the dashboard's command channel against a console server started per
// test on a scratch database. save() returns no value on success and otherwise the text for the
// parent; appInStatus() then reads back what the service kept. A PIN has to be set before a save
// can succeed, and a run of wrong PINs blocks the right one too, so the order of steps within a
// test matters.
const QString kPin = QStringLiteral("246813");
constexpr std::uint32_t kSessionId = 4717;

class RuleSaveServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureCoreApplication();
    // Comes before the server starts, so that server and clients agree on the pipe folder.
    ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1), 0);
    server_.emplace(scratch_.File("rules.sqlite3"), "");
    ASSERT_TRUE(server_->Ready()) << "the console server did not start";
    session_.emplace(::getpid(), kSessionId);
    // A skip or a failed ASSERT in SetUp leaves out the test body, but TearDown still runs.
    if (!session_->Available()) GTEST_SKIP() << "no scratch login session: " << session_->Reason();
  }
  // Undoes SetUp in reverse. Resetting an empty optional does nothing, so it also works after an
  // early exit or when the test has stopped the server itself.
  void TearDown() override {
    session_.reset();
    server_.reset();
    ::unsetenv("ORVANTA_PIPE_DIR");
  }

  // Talks to the pipe directly instead of using the channel. The ASSERT ends just this helper; the
  // calling test goes on.
  static void setFirstPin() {
    ASSERT_EQ(service::TransactPipe(service::kMainPipeName, "pin_setup\t" + kPin.toStdString(),
                                    false, orvanta::testing::PinReplyWait()),
              "ok");
  }
  std::optional<QString> save(const QString& program, int minutes, std::optional<int> start,
                              std::optional<int> end, const QString& pin = kPin) {
    return testing::runTask(saveAppRule(channel_, program, minutes, start, end, pin), 30000);
  }
  // The program's entry in the dashboard status of a fresh session.
  Json appInStatus(const QString& program) {
    // The PIN buys a session token, and the token then opens the status. The reply has the form
    // "session <token>", so mid(8) cuts off the word and its space.
    const QString unlocked =
        testing::runTask(channel_.sendSecret({QStringLiteral("--unlock-dashboard")}, kPin));
    EXPECT_TRUE(unlocked.startsWith("session ")) << unlocked.toStdString();
    const QString token = unlocked.mid(8);
    const Json status = parseJson(
        testing::runTask(channel_.sendSecret({QStringLiteral("--dashboard-status")}, token)));
    for (const Json& app : status.value("apps", Json::array())) {
      if (app.value("name", "") == program.toStdString()) return app;
    }
    // A null Json tells that the program is not in the status.
    return Json();
  }

  // Declared first so that it is destroyed last, after the server and the channel that work with
  // its files.
  testing::ScratchFolder scratch_;
  std::optional<testing::ConsoleServer> server_;
  std::optional<testing::ScratchSessionScope> session_;
  ServiceCommandChannel channel_{
      [] { return QString::fromStdString(testing::ServiceProgramPath()); }};
};

TEST_F(RuleSaveServiceTest, RuleAndHoursAreSavedAndShowInTheNextStatus) {
  // The same save is made before and after the PIN exists. The hours run overnight: 1320 is 22:00
  // and 360 is 06:00.
  EXPECT_EQ(save("supertuxkart", 90, 1320, 360), "Set a Parent PIN in Orvanta Nest first.");
  setFirstPin();
  EXPECT_EQ(save("supertuxkart", 90, 1320, 360), std::nullopt);
  Json app = appInStatus("supertuxkart");
  // The fallback 0 differs from the expected numbers, so a missing field fails as well.
  EXPECT_EQ(app.value("ruleMinutes", 0), 90);
  EXPECT_EQ(app.value("scheduleStartMinute", 0), 1320);
  EXPECT_EQ(app.value("scheduleEndMinute", 0), 360);

  // Allowed hours switched off remove them.
  EXPECT_EQ(save("supertuxkart", -1, std::nullopt, std::nullopt), std::nullopt);
  app = appInStatus("supertuxkart");
  EXPECT_EQ(app.value("ruleMinutes", 0), -1);
  EXPECT_EQ(app.value("scheduleStartMinute", 0), -1);
  EXPECT_EQ(app.value("scheduleEndMinute", 0), -1);
}

TEST_F(RuleSaveServiceTest, EveryRefusalHasItsOwnTextAndAFailedSecondStepKeepsTheRule) {
  setFirstPin();
  EXPECT_EQ(save("supertuxkart", 30, 600, 720), std::nullopt);
  EXPECT_EQ(save("explorer.exe", 30, std::nullopt, std::nullopt),
            "Windows needs this app to stay available.");
  // Equal bounds are refused by the service's allowed-hours save, after the rule was taken.
  EXPECT_EQ(save("supertuxkart", 45, 600, 600),
            "The app rule was saved, but its allowed hours could not be saved.");
  // The rule step had already stored 45 when the equal bounds were refused, so the new minutes
  // stand beside the earlier hours, 600 to 720.
  const Json app = appInStatus("supertuxkart");
  EXPECT_EQ(app.value("ruleMinutes", 0), 45);
  EXPECT_EQ(app.value("scheduleStartMinute", 0), 600);
  EXPECT_EQ(app.value("scheduleEndMinute", 0), 720);

  // Five wrong PINs start the wait, and the next save is refused although its PIN is right. Saves
  // that have to succeed must therefore come before this loop.
  for (int attempt = 0; attempt < 5; ++attempt) {
    EXPECT_EQ(save("supertuxkart", 60, std::nullopt, std::nullopt, "135799"),
              "Incorrect Parent PIN.")
        << attempt;
  }
  EXPECT_EQ(save("supertuxkart", 60, std::nullopt, std::nullopt),
            "Too many attempts. Try again in 30 seconds.");

  // With the server gone the answer is the connection text, not the waiting text from the step
  // before.
  ASSERT_EQ(server_->Stop(), 0);
  server_.reset();
  EXPECT_EQ(save("supertuxkart", 60, std::nullopt, std::nullopt),
            "Could not save the rule. Check the Windows service and try again.");
}

}  // namespace
}  // namespace orvanta::app
