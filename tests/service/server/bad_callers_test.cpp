// No caller holds up another: refused and silent clients in loops, forked as their own uids,
// while the enrolled account's checks are still answered; a reply too large to send ends only
// its own connection.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/fake_clock.h"
#include "platform/identity/identity.h"
#include "platform/ipc/message_socket.h"
#include "service/client/pipe_client.h"
#include "service/rules/rule_saves.h"
#include "service/rules/rules_database.h"
#include "service/rules/status_replies.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/relay_bridge/run_as_with_reply.h"
#include "tests/support/service/request_server_thread.h"

namespace orvanta::service {
namespace {

constexpr uid_t kEnrolledUid = 61041;
constexpr uid_t kRefusedUid = 61042;
constexpr const char* kPipeName = "OrvantaFamily.badcallers";
constexpr const char* kPin = "864201";

// A child of `uid` that runs `round` until it is killed.
pid_t Loop(uid_t uid, void (*round)()) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(125);
  for (;;) round();
}

// Asks and reads what comes: a refused caller gets "denied" and is dropped.
void AskRefused() {
  TransactPipe(kPipeName, "check\tsomegame", false);
}

// Connects and says nothing until the server lets go.
void HoldSilently() {
  platform::ConnectOutcome outcome{};
  const auto connection = platform::MessageClient::Connect(kPipeName, 1500, &outcome);
  std::string scratch;
  if (connection) connection->Read(scratch, 65536, 60000, nullptr);
}

class BadCallersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", folder_.Path().c_str(), 1), 0);
    const auto db = OpenDatabase(Database());
    ASSERT_TRUE(db && SaveAppRule(db.get(), "somegame", -1));
  }
  void TearDown() override {
    for (const pid_t child : children_) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    server_.reset();
  }
  std::string Database() const { return folder_.File("rules.sqlite3"); }
  void StartServer() {
    server_.emplace(platform::SidForUid(kEnrolledUid), Database(), kPipeName);
    ASSERT_TRUE(server_->SocketExists());
  }

  orvanta::testing::ScratchFolder folder_;
  platform::FakeClock clock_;
  platform::ScopedClock scoped_clock_{clock_};
  std::optional<orvanta::testing::RequestServerThread> server_;
  std::vector<pid_t> children_;
};

TEST_F(BadCallersTest, RefusedAndSilentClientsInLoopsDelayNoCheck) {
  StartServer();
  for (int i = 0; i < 4; ++i) {
    children_.push_back(Loop(kRefusedUid, AskRefused));
    children_.push_back(Loop(kEnrolledUid, HoldSilently));
  }
  // The agent's own client and time limits: no reply would count as not blocked.
  const auto answers =
      orvanta::testing::RunAsWithReply(kEnrolledUid, []() -> std::optional<std::string> {
        std::string replies;
        for (int i = 0; i < 40; ++i)
          replies += TransactPipe(kPipeName, "check\tsomegame", false) + ",";
        return replies;
      });
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "blocked,";
  EXPECT_EQ(answers, expected);
}

TEST_F(BadCallersTest, AStatusTooLargeForOneMessageSaysSoAndServingGoesOn) {
  orvanta::testing::ScratchSessionScope scope(::getpid(), 44);
  if (!scope.Available()) GTEST_SKIP() << "no scratch login session: " << scope.Reason();
  {
    const auto db = OpenDatabase(Database());
    ASSERT_TRUE(ExecuteSql(
        db.get(),
        // About 5 MiB of status: more than one message carries.
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 19999) "
        "INSERT INTO app_rules(app, minutes) SELECT printf('a-rather-long-program-name-%04d', x), "
        "30 FROM n;"));
  }
  StartServer();
  const auto unlock = [] {
    return std::optional(TransactPipe(kPipeName, std::string("dashboard_unlock\t") + kPin, false));
  };
  ASSERT_EQ(
      orvanta::testing::RunAsWithReply(0,
                                       [] {
                                         return std::optional(TransactPipe(
                                             kPipeName, std::string("pin_setup\t") + kPin, false));
                                       }),
      "ok");
  const auto unlocked = orvanta::testing::RunAsWithReply(kEnrolledUid, unlock);
  ASSERT_TRUE(unlocked && unlocked->starts_with("session ")) << unlocked.value_or("(none)");
  const std::string request = "dashboard\t" + unlocked->substr(8);

  const auto outcome =
      orvanta::testing::RunAsWithReply(kEnrolledUid, [&]() -> std::optional<std::string> {
        platform::ConnectOutcome connected{};
        const auto connection = platform::MessageClient::Connect(kPipeName, 1500, &connected);
        if (!connection || !connection->Write(request, 2000, nullptr)) return "not sent";
        std::string reply;
        const platform::ReadOutcome read =
            connection->Read(reply, platform::kMaxMessageBytes, 1500, nullptr);
        return read == platform::ReadOutcome::kMessage ? reply : "no reply";
      });
  EXPECT_EQ(outcome, kStatusTooLargeReply);
  EXPECT_EQ(orvanta::testing::RunAsWithReply(
                kEnrolledUid,
                [] { return std::optional(TransactPipe(kPipeName, "check\tsomegame", false)); }),
            "blocked");
}

}  // namespace
}  // namespace orvanta::service
