// The command-line client against a real request server process, driven as the app drives it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/ipc/message_socket.h"
#include "platform/service_control/service_unit.h"
#include "service/client/pipe_client.h"
#include "service/rules/rules_database.h"
#include "tests/service/client/program_run.h"
#include "tests/support/common/run_as.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::testing {
namespace {

using ::testing::HasSubstr;

constexpr char kPin[] = "123456";
constexpr std::uint32_t kSessionId = 4242;

std::string LockedStatus(bool pin_configured, bool pin_setup_available) {
  return std::string("{\"online\":true,\"locked\":true,\"pinConfigured\":") +
         (pin_configured ? "true" : "false") +
         ",\"pinSetupAvailable\":" + (pin_setup_available ? "true" : "false") +
         ",\"collectorActive\":false}\n";
}

class ClientEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1);
    server_.emplace(scratch_.File("rules.sqlite3"), "");
    ASSERT_TRUE(server_->Ready()) << "the console server did not start";
  }
  void TearDown() override {
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0) << "the console server should end normally on SIGTERM";
    }
    ::unsetenv("ORVANTA_PIPE_DIR");
  }

  static ProgramResult Client(std::vector<std::string> arguments,
                              std::optional<std::string> input = std::nullopt) {
    ProgramRun run;
    run.arguments = std::move(arguments);
    run.input = input ? std::move(input) : std::string();
    return RunServiceProgram(run);
  }

  // A first Parent PIN, as an elevated administrator sets it.
  static void SetFirstPin() {
    ASSERT_EQ(service::TransactPipe(service::kMainPipeName, std::string("pin_setup\t") + kPin,
                                    false, orvanta::testing::PinReplyWait()),
              "ok");
  }

  // Puts this process, and the clients it starts, into a scratch login session.
  void EnterSession() {
    session_.emplace(::getpid(), kSessionId);
    if (!session_->Available()) GTEST_SKIP() << "no scratch login session: " << session_->Reason();
  }
  void LeaveSession() { session_.reset(); }

  std::string Unlock() {
    const ProgramResult unlocked = Client({"--unlock-dashboard"}, std::string(kPin) + "\r\n");
    EXPECT_EQ(unlocked.exit_code, 0);
    EXPECT_TRUE(std::regex_match(unlocked.output, std::regex("session [0-9a-f]{64}\n")))
        << unlocked.output;
    return unlocked.output.size() == 73 ? unlocked.output.substr(8, 64) : "";
  }

  static nlohmann::json Dashboard(const std::string& token) {
    const ProgramResult status = Client({"--dashboard-status"}, token + "\n");
    EXPECT_EQ(status.exit_code, 0);
    return nlohmann::json::parse(status.output, nullptr, false);
  }

  ScratchFolder scratch_;
  std::optional<ConsoleServer> server_;
  std::optional<ScratchSessionScope> session_;
};

// Programs `first` to `first + count - 1` used today, each with a daily limit, so that the status
// lists them all.
void AddRuledPrograms(const std::string& database, int first, int count) {
  service::DatabaseHandle db = service::OpenDatabase(database);
  ASSERT_TRUE(db);
  ASSERT_EQ(sqlite3_exec(db.get(), "BEGIN;", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int i = first; i < first + count; ++i) {
    const std::string program = "program" + std::to_string(i) + ".exe";
    service::UpsertAppDetails(db.get(), program, "Program number " + std::to_string(i), "");
    service::StatementHolder rule(
        db.get(), "INSERT INTO app_rules(app, minutes, override_until) VALUES(?1, 90, 0);");
    ASSERT_TRUE(service::AddUsageSeconds(db.get(), program, 60 + i % 600));
    ASSERT_TRUE(rule.BindText(1, program) && rule.Run());
  }
  ASSERT_EQ(sqlite3_exec(db.get(), "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(ClientEndToEnd, LargeStatusesCrossInOneReplyOrSayTheyAreTooLarge) {
  SetFirstPin();
  EnterSession();
  const std::string token = Unlock();
  ASSERT_FALSE(token.empty());
  // 5,000 programs are far above 64 KiB; 30,000 are above what one message carries.
  struct Row {
    int added;
    bool fits;
  };
  int programs = 0;
  for (const Row& row : {Row{5000, true}, Row{25000, false}}) {
    AddRuledPrograms(scratch_.File("rules.sqlite3"), programs, row.added);
    programs += row.added;
    const ProgramResult status = Client({"--dashboard-status"}, token + "\n");
    EXPECT_EQ(status.exit_code, 0) << programs;
    if (row.fits) {
      EXPECT_GT(status.output.size(), 65536u);
      EXPECT_LE(status.output.size(), platform::kMaxMessageBytes + 1);
      const nlohmann::json dashboard = nlohmann::json::parse(status.output, nullptr, false);
      ASSERT_TRUE(dashboard.is_object()) << programs;
      EXPECT_EQ(dashboard["apps"].size(), static_cast<std::size_t>(programs));
    } else {
      // Compared as a truth value: a failure must not print megabytes.
      EXPECT_TRUE(status.output == "too_large\n") << programs << " " << status.output.size();
    }
  }
}

TEST_F(ClientEndToEnd, StatusShowsTheFirstPinAndUninstallRequiresIt) {
  EXPECT_EQ(Client({"--status"}).output, LockedStatus(false, true));
  EXPECT_EQ(Client({"--uninstall-status"}).output, "not_required\n");
  SetFirstPin();

  const ProgramResult status = Client({"--status"});
  EXPECT_EQ(status.exit_code, 0);
  EXPECT_EQ(status.output, LockedStatus(true, false));
  EXPECT_EQ(Client({"--uninstall-status"}).output, "required\n");

  ProgramRun verify;
  verify.arguments = {"--verify-uninstall"};
  verify.set_environment = {{"ORVANTA_UNINSTALL_PIN", kPin}};
  const ProgramResult verified = RunServiceProgram(verify);
  EXPECT_EQ(verified.exit_code, 0);
  EXPECT_EQ(verified.output, "ok\n");
}

TEST_F(ClientEndToEnd, DashboardSessionCarriesEverySettingThroughTheService) {
  SetFirstPin();
  EnterSession();
  const std::string token = Unlock();
  ASSERT_FALSE(token.empty());

  nlohmann::json dashboard = Dashboard(token);
  ASSERT_TRUE(dashboard.is_object());
  EXPECT_EQ(dashboard.value("online", false), true);
  EXPECT_FALSE(dashboard.contains("locked"));

  EXPECT_EQ(Client({"--set-app-rule", "supertuxkart", "30"}, std::string(kPin) + "\n").output,
            "ok\n");
  EXPECT_EQ(
      Client({"--set-app-schedule", "supertuxkart", "600", "720"}, std::string(kPin) + "\n").output,
      "ok\n");
  EXPECT_EQ(Client({"--set-app-kill-switch", "supertuxkart", "4", "0"}, token + "\n").output,
            "ok\n");
  EXPECT_EQ(Client({"--remote-location", "on"}, token + "\n").output, "ok\n");
  EXPECT_EQ(Client({"--downtime", "on", "1320", "360"}, token + "\n").output, "ok\n");
  const ProgramResult website = Client({"--website-set", "block", "example.com"}, token + "\n");
  EXPECT_EQ(website.exit_code, 0);
  EXPECT_EQ(website.output, "{\"ok\":true,\"systemWide\":false}\n");

  dashboard = Dashboard(token);
  ASSERT_TRUE(dashboard.is_object());
  EXPECT_EQ(dashboard["remoteLocationEnabled"], true);
  EXPECT_EQ(dashboard["downtimeEnabled"], true);
  EXPECT_EQ(dashboard["downtimeStartMin"], 1320);
  EXPECT_EQ(dashboard["downtimeEndMin"], 360);
  ASSERT_EQ(dashboard["apps"].size(), 1u);
  const nlohmann::json& app = dashboard["apps"][0];
  EXPECT_EQ(app["name"], "supertuxkart");
  EXPECT_EQ(app["ruleMinutes"], 30);
  EXPECT_EQ(app["scheduleStartMinute"], 600);
  EXPECT_EQ(app["scheduleEndMinute"], 720);
  EXPECT_EQ(app["killSwitchTriggers"], 4);

  const nlohmann::json websites =
      nlohmann::json::parse(Client({"--website-list"}, token + "\n").output, nullptr, false);
  ASSERT_TRUE(websites.is_object());
  EXPECT_EQ(websites["domains"], nlohmann::json::array({"example.com"}));

  EXPECT_EQ(Client({"--lock-dashboard"}, token + "\n").output, "ok\n");
  EXPECT_EQ(Client({"--dashboard-status"}, token + "\n").output, LockedStatus(true, false));
}

TEST_F(ClientEndToEnd, OutsideALoginSessionTheDashboardStaysLockedAndChangesAreDenied) {
  SetFirstPin();
  EnterSession();
  const std::string token = Unlock();
  LeaveSession();

  EXPECT_EQ(Client({"--dashboard-status"}, token + "\n").output, LockedStatus(true, false));
  const ProgramResult denied = Client({"--lock-dashboard"}, token + "\n");
  EXPECT_EQ(denied.output, "denied\n");
  EXPECT_EQ(denied.exit_code, 0);
  // Only the relay bridge's account may relay commands.
  EXPECT_EQ(Client({"--relay-bridge"}, "status\n").output, "denied\n");
}

TEST_F(ClientEndToEnd, AnAccountOtherThanTheServedOneIsDenied) {
  ProgramRun stranger;
  stranger.arguments = {"--unlock-dashboard"};
  stranger.input = std::string(kPin) + "\n";
  stranger.uid = 43210;
  const ProgramResult denied = RunServiceProgram(stranger);
  EXPECT_EQ(denied.output, "denied\n");
  EXPECT_EQ(denied.exit_code, 0);

  stranger.arguments = {"--status"};
  stranger.input = std::string();
  EXPECT_EQ(RunServiceProgram(stranger).output, "{\"online\":true,\"error\":\"not_enrolled\"}\n");
}

TEST_F(ClientEndToEnd, AnotherAccountsStatusSaysNotEnrolledWhileThatAccountFloodsThePipe) {
  constexpr uid_t kStranger = 43211;
  std::vector<pid_t> loops;
  for (int i = 0; i < 8; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (!orvanta::testing::DropTo(kStranger, kStranger)) ::_exit(125);
      for (;;) service::TransactPipe(service::kMainPipeName, "status", false);
    }
    loops.push_back(pid);
  }
  ProgramRun stranger;
  stranger.arguments = {"--status"};
  stranger.input = std::string();
  stranger.uid = kStranger;
  std::vector<std::string> outputs;
  for (int i = 0; i < 10; ++i) outputs.push_back(RunServiceProgram(stranger).output);
  for (const pid_t pid : loops) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  EXPECT_EQ(outputs,
            std::vector<std::string>(10, "{\"online\":true,\"error\":\"not_enrolled\"}\n"));
}

TEST_F(ClientEndToEnd, WrongPinsFromAnyOptionLeadToTheLockOut) {
  SetFirstPin();
  EnterSession();
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ProgramResult wrong = Client({"--unlock-dashboard"}, "654321\n");
    EXPECT_EQ(wrong.output, "wrong_pin\n") << "attempt " << attempt;
    EXPECT_EQ(wrong.exit_code, 0);
  }
  // The fifth failure comes through the allowed-hours save, which answers only "denied".
  EXPECT_EQ(Client({"--set-app-schedule", "supertuxkart", "600", "720"}, "654321\n").output,
            "denied\n");
  EXPECT_EQ(Client({"--unlock-dashboard"}, std::string(kPin) + "\n").output, "pin_wait\n");
}

TEST_F(ClientEndToEnd, InputLineEndsAreStrippedAndAMissingLineSendsNothing) {
  SetFirstPin();
  EnterSession();
  EXPECT_THAT(Client({"--unlock-dashboard"}, std::string(kPin) + "\r\r\n").output,
              ::testing::StartsWith("session "));
  EXPECT_THAT(Client({"--unlock-dashboard"}, std::string(kPin) +
                                                 std::string("\0"
                                                             "999",
                                                             4) +
                                                 "\n")
                  .output,
              ::testing::StartsWith("session "));

  const ProgramResult no_line = Client({"--unlock-dashboard"}, "");
  EXPECT_EQ(no_line.exit_code, 2);
  EXPECT_EQ(no_line.output, "");
  // An empty line is a field of its own: a PIN that is wrong.
  EXPECT_EQ(Client({"--unlock-dashboard"}, "\r\n").output, "wrong_pin\n");
}

TEST_F(ClientEndToEnd, ParentPinDialogModeTrustsOnlyTheRunningServicesPipe) {
  SetFirstPin();
  if (platform::QueryServiceState() == platform::ServiceState::kRunning) {
    GTEST_SKIP() << "the installed service is running here; its pid wins over the pid file";
  }
  // Without the service's pid on record the pipe's server is a stranger: no answer is trusted.
  EXPECT_EQ(Client({"--configure-parent-pin"}).exit_code, 1);
  ASSERT_TRUE(platform::WriteFileSynced(platform::ServicePidFilePath(),
                                        std::to_string(server_->Pid()) + "\n"));
  // The PIN is set already, so no dialog is shown.
  EXPECT_EQ(Client({"--configure-parent-pin"}).exit_code, 0);
}

TEST_F(ClientEndToEnd, ConsoleSuffixServesItsOwnPipe) {
  ConsoleServer side(scratch_.File("side.sqlite3"), "Test");
  ASSERT_TRUE(side.Ready());
  EXPECT_EQ(Client({"--status", "Test"}).output, LockedStatus(false, true));
  EXPECT_EQ(side.Stop(), 0);
}

class ClientWithoutServer : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1); }
  void TearDown() override { ::unsetenv("ORVANTA_PIPE_DIR"); }
  ScratchFolder scratch_;
};

TEST_F(ClientWithoutServer, RequestsReportNoReplyAndStatusFallsBack) {
  ProgramRun rule;
  rule.arguments = {"--set-app-rule", "supertuxkart", "30"};
  rule.input = std::string(kPin) + "\n";
  const ProgramResult no_reply = RunServiceProgram(rule);
  EXPECT_EQ(no_reply.exit_code, 1);
  EXPECT_EQ(no_reply.output, "\n");

  ProgramRun status;
  status.arguments = {"--status"};
  const ProgramResult offline = RunServiceProgram(status);
  EXPECT_EQ(offline.exit_code, 0);
  EXPECT_EQ(offline.output, "{\"online\":false}\n");
}

TEST_F(ClientWithoutServer, UninstallPinOutsideOneToFifteenCharactersIsABadCommandLine) {
  for (const char* pin : {"", "1234567890123456"}) {
    ProgramRun verify;
    verify.arguments = {"--verify-uninstall"};
    verify.set_environment = {{"ORVANTA_UNINSTALL_PIN", pin}};
    const ProgramResult refused = RunServiceProgram(verify);
    EXPECT_EQ(refused.exit_code, 2) << "PIN of " << std::string(pin).size() << " characters";
    EXPECT_EQ(refused.output, "");
  }
  ProgramRun missing;
  missing.arguments = {"--verify-uninstall"};
  missing.unset_environment = {"ORVANTA_UNINSTALL_PIN"};
  EXPECT_EQ(RunServiceProgram(missing).exit_code, 2);
}

}  // namespace
}  // namespace orvanta::testing
