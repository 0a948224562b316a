// No caller holds up another: refused and silent clients in loops, forked as their own uids,
// and the enrolled account's own request loops, while an agent-like client's checks are still
// answered; refusals are logged once and then counted; a reply too large to send ends only its
// own connection.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock/fake_clock.h"
#include "platform/fs/files.h"
#include "platform/identity/identity.h"
#include "platform/ipc/message_socket.h"
#include "service/client/pipe_client.h"
#include "service/rules/rule_saves.h"
#include "service/rules/rules_database.h"
#include "tests/support/common/captured_standard_error.h"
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

// One process holding three times an account's share of silent connections, renewed once the
// server lets the first go.
void HoldManySilently() {
  std::vector<std::unique_ptr<platform::MessageConnection>> held;
  for (int i = 0; i < 24; ++i) {
    platform::ConnectOutcome outcome{};
    if (auto connection = platform::MessageClient::Connect(kPipeName, 1500, &outcome))
      held.push_back(std::move(connection));
  }
  std::string scratch;
  if (!held.empty()) held.front()->Read(scratch, 65536, 60000, nullptr);
}

// The child's own programs asking as fast as they can.
void AskStatus() {
  TransactPipe(kPipeName, "status", false);
}

// Connects and leaves at once, asking nothing.
void ConnectAndLeave() {
  platform::ConnectOutcome outcome{};
  platform::MessageClient::Connect(kPipeName, 1500, &outcome);
}

// `count` checks of the blocked program, one every 250 ms as the agent's client makes them.
std::optional<std::string> PacedChecks(int count) {
  return orvanta::testing::RunAsWithReply(kEnrolledUid, [count]() -> std::optional<std::string> {
    std::string replies;
    for (int i = 0; i < count; ++i) {
      replies += TransactPipe(kPipeName, "check\tsomegame", false) + ",";
      ::usleep(250'000);
    }
    return replies;
  });
}

std::string Repeated(const std::string& reply, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += reply + ",";
  return all;
}

class BadCallersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", folder_.Path().c_str(), 1), 0);
    const auto db = OpenDatabase(Database());
    ASSERT_TRUE(db && SaveAppRule(db.get(), "somegame", -1));
  }
  void TearDown() override {
    StopChildren();
    server_.reset();
  }
  void StopChildren() {
    for (const pid_t child : children_) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    children_.clear();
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

TEST_F(BadCallersTest, NoLoadOfAnyAccountCostsACheckItsAnswer) {
  struct Case {
    const char* name;
    std::vector<std::pair<uid_t, void (*)()>> loops;
  };
  const Case cases[] = {
      {"32 request loops of the child's own account",
       std::vector<std::pair<uid_t, void (*)()>>(32, {kEnrolledUid, AskStatus})},
      {"one process of the child's account holding silent connections",
       {{kEnrolledUid, HoldManySilently}, {kEnrolledUid, AskStatus}, {kEnrolledUid, AskStatus}}},
      {"a connect flood of another account",
       [] {
         std::vector<std::pair<uid_t, void (*)()>> loops(8, {kRefusedUid, ConnectAndLeave});
         loops.insert(loops.end(), 8, {kRefusedUid, AskRefused});
         return loops;
       }()},
  };
  StartServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [uid, round] : c.loops) children_.push_back(Loop(uid, round));
    EXPECT_EQ(PacedChecks(32), Repeated("blocked", 32));
    StopChildren();
  }
}

TEST_F(BadCallersTest, ARefusedLoopIsLoggedOnceThenCountedEachMinute) {
  const std::string log_path = folder_.File("stderr.log");
  orvanta::testing::CapturedStandardError captured(log_path);
  StartServer();
  constexpr int kRefusals = 300;
  // Half a minute of refusals as they come from a loop.
  std::thread minute_hand([this] {
    for (int i = 0; i < 30; ++i) {
      ::usleep(5'000);
      clock_.Advance(1000);
    }
  });
  EXPECT_EQ(orvanta::testing::RunAsWithReply(kRefusedUid,
                                             [] {
                                               for (int i = 1; i < kRefusals; ++i) AskRefused();
                                               return std::optional(TransactPipe(
                                                   kPipeName, "check\tsomegame", false));
                                             }),
            "denied");
  minute_hand.join();
  const auto refusal_lines = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream log(text);
    for (std::string line; std::getline(log, line);)
      if (line.find("refused uid") != std::string::npos) lines.push_back(line);
    return lines;
  };
  // The minute ends with nobody refused any more: its count still comes.
  clock_.Advance(60'000);
  for (int i = 0;
       i < 500 && refusal_lines(platform::ReadWholeFile(log_path).value_or("")).size() < 2; ++i)
    ::usleep(10'000);
  server_.reset();

  const std::string uid = std::to_string(kRefusedUid);
  EXPECT_THAT(refusal_lines(captured.Release()),
              ::testing::ElementsAre(
                  ::testing::EndsWith("refused uid " + uid +
                                      " before its request: not an admitted account"),
                  ::testing::EndsWith("refused uid " + uid + " again in the last minute: " +
                                      std::to_string(kRefusals - 1))));
}

TEST_F(BadCallersTest, ReplyTooLargeToSendEndsOnlyItsConnection) {
  orvanta::testing::ScratchSessionScope scope(::getpid(), 44);
  if (!scope.Available()) GTEST_SKIP() << "no scratch login session: " << scope.Reason();
  {
    const auto db = OpenDatabase(Database());
    ASSERT_TRUE(ExecuteSql(
        db.get(),
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 3999) "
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
        // Ended, not left waiting: the server does not hold a connection it cannot answer.
        return connection->Read(reply, 1 << 20, 1500, nullptr) == platform::ReadOutcome::kEmpty
                   ? "ended"
                   : "other";
      });
  EXPECT_EQ(outcome, "ended");
  EXPECT_EQ(orvanta::testing::RunAsWithReply(
                kEnrolledUid,
                [] { return std::optional(TransactPipe(kPipeName, "check\tsomegame", false)); }),
            "blocked");
}

}  // namespace
}  // namespace orvanta::service
