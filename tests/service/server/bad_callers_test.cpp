// No caller holds up another: refused and silent clients in loops, started as their own uids,
// and the enrolled account's own request loops, while an agent-like client's checks are still
// answered; refusals are logged once and then counted; a reply too large to send ends only its
// own connection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock/fake_clock.h"
#include "platform/fs/files.h"
#include "platform/identity/identity.h"
#include "service/rules/rule_saves.h"
#include "service/rules/rules_database.h"
#include "service/rules/status_replies.h"
#include "tests/service/server/bad_caller_program.h"
#include "tests/support/common/captured_standard_error.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/service/request_server_thread.h"

namespace orvanta::service {
namespace {

constexpr uid_t kEnrolledUid = 61041;
constexpr uid_t kRefusedUid = 61042;
constexpr const char* kPipeName = "OrvantaFamily.badcallers";
constexpr const char* kPin = "864201";

// The caller program's loops, each described in bad_caller_child.cpp.
constexpr const char* kAskRefused = "ask-refused";
constexpr const char* kHoldSilently = "hold-silently";
constexpr const char* kHoldManySilently = "hold-many-silently";
constexpr const char* kAskStatus = "ask-status";
constexpr const char* kConnectAndLeave = "connect-and-leave";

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
  // A caller of `uid` that runs `kind` until it is killed.
  void Loop(uid_t uid, const char* kind) {
    const pid_t child = callers_.Start(uid, {kind});
    ASSERT_GT(child, 0) << kind;
    children_.push_back(child);
  }
  // `count` checks of the blocked program, one every 250 ms as the agent's client makes them.
  std::optional<std::string> PacedChecks(int count) const {
    return callers_.Run(kEnrolledUid, {"checks", std::to_string(count), "250"});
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
  const orvanta::testing::BadCallerProgram callers_{folder_.Path(), kPipeName};
  std::vector<pid_t> children_;
};

TEST_F(BadCallersTest, RefusedAndSilentClientsInLoopsDelayNoCheck) {
  StartServer();
  for (int i = 0; i < 4; ++i) {
    Loop(kRefusedUid, kAskRefused);
    Loop(kEnrolledUid, kHoldSilently);
  }
  // The agent's own client and time limits: no reply would count as not blocked.
  const auto answers = callers_.Run(kEnrolledUid, {"checks", "40", "0"});
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "blocked,";
  EXPECT_EQ(answers, expected);
}

TEST_F(BadCallersTest, NoLoadOfAnyAccountCostsACheckItsAnswer) {
  struct Case {
    const char* name;
    std::vector<std::pair<uid_t, const char*>> loops;
  };
  const Case cases[] = {
      {"32 request loops of the child's own account",
       std::vector<std::pair<uid_t, const char*>>(32, {kEnrolledUid, kAskStatus})},
      {"one process of the child's account holding silent connections",
       {{kEnrolledUid, kHoldManySilently}, {kEnrolledUid, kAskStatus}, {kEnrolledUid, kAskStatus}}},
      {"a connect flood of another account",
       [] {
         std::vector<std::pair<uid_t, const char*>> loops(8, {kRefusedUid, kConnectAndLeave});
         loops.insert(loops.end(), 8, {kRefusedUid, kAskRefused});
         return loops;
       }()},
  };
  StartServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [uid, kind] : c.loops) Loop(uid, kind);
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
  EXPECT_EQ(callers_.Run(kRefusedUid, {"refused-then-check", std::to_string(kRefusals)}), "denied");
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
  ASSERT_EQ(callers_.Run(0, {"ask-with-pin-wait", std::string("pin_setup\t") + kPin}), "ok");
  const auto unlocked =
      callers_.Run(kEnrolledUid, {"ask-with-pin-wait", std::string("dashboard_unlock\t") + kPin});
  ASSERT_TRUE(unlocked && unlocked->starts_with("session ")) << unlocked.value_or("(none)");
  const std::string request = "dashboard\t" + unlocked->substr(8);

  EXPECT_EQ(callers_.Run(kEnrolledUid, {"one-message", request}), kStatusTooLargeReply);
  EXPECT_EQ(callers_.Run(kEnrolledUid, {"ask", "check\tsomegame"}), "blocked");
}

}  // namespace
}  // namespace orvanta::service
