// The request server over its real socket: framing, who may connect, sessions, start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock/fake_clock.h"
#include "platform/identity/identity.h"
#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/rules/rules_database.h"
#include "service/server/pipe_server.h"
#include "tests/service/server/request_server_fixture.h"
#include "tests/support/common/run_as.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/service_account.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/common/time_factor.h"
#include "tests/support/relay_bridge/run_as_with_reply.h"
#include "tests/support/service/request_server_thread.h"

namespace orvanta::service {
namespace {

using platform::ReadOutcome;

constexpr uid_t kEnrolledUid = 61001;
constexpr uid_t kOtherUid = 61002;
constexpr const char* kPipeName = "OrvantaFamily.servertest";
// The status reply before any PIN is set and before any heartbeat has come in, hence locked and
// with no active collector.
constexpr const char* kLocked =
    R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true,"collectorActive":false})";

// The outcome is dropped, so callers can tell a failed connection only by the null pointer.
std::unique_ptr<platform::MessageConnection> Connect() {
  platform::ConnectOutcome outcome{};
  return platform::MessageClient::Connect(kPipeName, 1500, &outcome);
}

// One request, one reply; nothing when no reply came. A refused caller is dropped at once, so
// its write may fail with the refusal already waiting, as for the service's own client.
std::optional<std::string> Transact(std::string_view request) {
  const auto connection = Connect();
  if (!connection) return std::nullopt;
  connection->Write(request, 2000, nullptr);
  std::string reply;
  // Requests with a Parent PIN derive its key before the reply.
  const auto wait = orvanta::testing::ScaledWait(std::chrono::milliseconds(5000));
  // A timeout, a closed connection and a read error all end up as nullopt here; only a whole
  // message counts as a reply.
  if (connection->Read(reply, 65536, static_cast<int>(wait.count()), nullptr) !=
      ReadOutcome::kMessage)
    return std::nullopt;
  return reply;
}

// Runs a real server on its own thread for each test, with its socket and database in a scratch
// folder. The clients are the test process itself, which must be root for ServerAnswers() to get
// "ready", or children forked from it. The server reads the fake clock, so time limits in the
// request rules move only when a test moves clock_, while socket waits run in real time.
class PipeServerSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the server starts, so that it and the clients resolve the same socket folder;
    // forked children inherit the variable.
    ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", folder_.Path().c_str(), 1), 0);
    const std::string sid = platform::SidForUid(kEnrolledUid);
    server_.emplace(sid, folder_.File("rules.sqlite3"), kPipeName);
    ASSERT_TRUE(server_->SocketExists());
  }
  // The server is stopped here, while the folder and the clock it uses still exist.
  void TearDown() override { EXPECT_TRUE(server_->Stop()); }

  // Whether a fresh root client is still served.
  static bool ServerAnswers() { return Transact("pin_setup_status") == "ready"; }

  // Members are destroyed from the last to the first, so the server goes before the clock and the
  // folder it depends on. It is optional because it can only be built in SetUp, once the socket
  // folder is set.
  orvanta::testing::ScratchFolder folder_;
  platform::FakeClock clock_;
  platform::ScopedClock scoped_clock_{clock_};
  std::optional<orvanta::testing::RequestServerThread> server_;
};

TEST_F(PipeServerSocketTest, LongestRequestIsReadWhole) {
  // A first PIN of 2038 digits is read whole and then refused by the PIN form.
  const std::string request = "pin_setup\t" + std::string(2038, '1');
  // The command and its tab take 10 bytes, and 10 + 2038 = 2048, the longest request that still
  // gets a reply.
  ASSERT_EQ(request.size(), 2048u);
  EXPECT_EQ(Transact(request), "unavailable");
}

struct FramingCase {
  const char* name;
  std::string request;
};
void PrintTo(const FramingCase& c, std::ostream* os) {
  *os << c.name;
}

class PipeServerFramingTest : public PipeServerSocketTest,
                              public ::testing::WithParamInterface<FramingCase> {};

// The second check matters as much as the first: a bad message must cost only its own connection,
// not the server's loop.
TEST_P(PipeServerFramingTest, GetsNoReplyAndTheNextClientIsServed) {
  EXPECT_EQ(Transact(GetParam().request), std::nullopt);
  EXPECT_TRUE(ServerAnswers());
}

// The command is 16 bytes, so 16 + 2033 tabs make 2049, one byte over the longest request.
INSTANTIATE_TEST_SUITE_P(Framing, PipeServerFramingTest,
                         ::testing::Values(FramingCase{"TooLong", "pin_setup_status" +
                                                                      std::string(2033, '\t')},
                                           FramingCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one case that waits out the server's real 2000 ms read limit.
TEST_F(PipeServerSocketTest, SilentClientIsDroppedAndTheNextIsServed) {
  const auto silent = Connect();
  ASSERT_TRUE(silent);
  std::string reply;
  // The client waits up to 10000 ms, well past the server's limit, so it is the server that ends
  // this connection.
  EXPECT_EQ(silent->Read(reply, 65536, 10000, nullptr), ReadOutcome::kEmpty);
  EXPECT_TRUE(ServerAnswers());
}

// Both messages are written before the first read, so the second is already on its way when the
// server answers the first. One connection carries one reply, and the client then sees the end of
// the connection instead of an answer to uninstall_status.
TEST_F(PipeServerSocketTest, SecondMessageOnAConnectionIsSwallowed) {
  const auto connection = Connect();
  ASSERT_TRUE(connection);
  ASSERT_TRUE(connection->Write("pin_setup_status", 2000, nullptr));
  ASSERT_TRUE(connection->Write("uninstall_status", 2000, nullptr));
  std::string reply;
  ASSERT_EQ(connection->Read(reply, 65536, 5000, nullptr), ReadOutcome::kMessage);
  EXPECT_EQ(reply, "ready");
  EXPECT_EQ(connection->Read(reply, 65536, 5000, nullptr), ReadOutcome::kEmpty);
  EXPECT_TRUE(ServerAnswers());
}

TEST_F(PipeServerSocketTest, SecondServerOnTheSameNameDoesNotStart) {
  platform::Event stop;
  // The second server gets a database file of its own, which leaves the socket name as the only
  // thing the two share. The call must return false and leave the first server's socket in place.
  EXPECT_FALSE(RunPipeServer(platform::SidForUid(kEnrolledUid), folder_.File("other.sqlite3"),
                             kPipeName, stop));
  EXPECT_TRUE(ServerAnswers());
}

enum class Who { kEnrolled, kOther, kRoot, kServiceAccount };

struct ClassCase {
  const char* name;
  Who who;
  const char* request;
  const char* reply;
};
void PrintTo(const ClassCase& c, std::ostream* os) {
  *os << c.name;
}

class PipeServerCallerTest : public PipeServerSocketTest,
                             public ::testing::WithParamInterface<ClassCase> {};

// Each request comes from a forked child that switched to the caller's uid before connecting.
TEST_P(PipeServerCallerTest, RepliesByPeerCredentials) {
  uid_t uid = 0;
  switch (GetParam().who) {
    case Who::kEnrolled:
      uid = kEnrolledUid;
      break;
    case Who::kOther:
      uid = kOtherUid;
      break;
    case Who::kRoot:
      uid = 0;
      break;
    case Who::kServiceAccount: {
      // The account may be missing and impossible to create on some machines; the case is then
      // skipped, not failed.
      const auto account = orvanta::testing::EnsureServiceAccount();
      if (!account) GTEST_SKIP() << "no service account on this machine and none could be made";
      uid = *account;
      break;
    }
  }
  const std::string request = GetParam().request;
  const std::string expected = GetParam().reply;
  // A failed expectation inside the forked child would not reach this process's test result. The
  // child therefore reports through its exit code, 0 for a match, and prints the reply it got to
  // stderr.
  const int code = orvanta::testing::RunAs(uid, uid, [&] {
    const auto reply = Transact(request);
    if (reply == expected) return 0;
    std::fprintf(stderr, "reply: %s\n", reply ? reply->c_str() : "(none)");
    return 1;
  });
  EXPECT_EQ(code, 0);
}

// The same three requests run for each kind of caller, so the table reads as a grid. The enrolled
// user may ask for status and check but not for PIN setup, and root the other way round. The other
// user and the service account get none of the three when they ask directly. A refusal is still a
// reply, "denied", unlike the framing cases, which get nothing.
INSTANTIATE_TEST_SUITE_P(
    Classes, PipeServerCallerTest,
    ::testing::Values(
        ClassCase{"EnrolledStatus", Who::kEnrolled, "status", kLocked},
        ClassCase{"EnrolledSetupStatus", Who::kEnrolled, "pin_setup_status", "denied"},
        ClassCase{"EnrolledRelay", Who::kEnrolled, "relay\tstatus", "denied"},
        ClassCase{"EnrolledCheck", Who::kEnrolled, "check\tsomegame", "allow"},
        ClassCase{"OtherStatus", Who::kOther, "status", "denied"},
        ClassCase{"OtherSetupStatus", Who::kOther, "pin_setup_status", "denied"},
        ClassCase{"OtherCheck", Who::kOther, "check\tsomegame", "denied"},
        ClassCase{"RootStatus", Who::kRoot, "status", "denied"},
        ClassCase{"RootSetupStatus", Who::kRoot, "pin_setup_status", "ready"},
        ClassCase{"RootCheck", Who::kRoot, "check\tsomegame", "denied"},
        ClassCase{"ServiceStatus", Who::kServiceAccount, "status", "denied"},
        ClassCase{"ServiceSetupStatus", Who::kServiceAccount, "pin_setup_status", "denied"},
        ClassCase{"ServiceCheck", Who::kServiceAccount, "check\tsomegame", "denied"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PipeServerSocketTest, HeartbeatFromAScratchSessionMakesItsCollectorActive) {
  // The scope covers this process, and the child forked below belongs to the same session.
  // Heartbeat and status must come from one session, since the collector is looked up by the
  // caller's own.
  orvanta::testing::ScratchSessionScope scope(::getpid(), 41);
  if (!scope.Available()) GTEST_SKIP() << "no scratch login session: " << scope.Reason();
  // Exit code 1 means the heartbeat was not accepted, and 2 that the status did not show an active
  // collector.
  const int code = orvanta::testing::RunAs(kEnrolledUid, kEnrolledUid, [] {
    if (Transact("idle") != "ok") return 1;
    const auto status = Transact("status");
    return status && status->find(R"("collectorActive":true)") != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
}

// The agent's and the dashboard's requests from a scratch login session, each from a forked
// child of the caller's uid, under the server's injected clock.
class PipeServerSessionTest : public PipeServerSocketTest {
 protected:
  void SetUp() override {
    PipeServerSocketTest::SetUp();
    // Skipping in SetUp keeps the test body from running, but TearDown still runs and stops the
    // server the base class started.
    if (!scope_.Available()) GTEST_SKIP() << "no scratch login session: " << scope_.Reason();
  }

  static std::string As(uid_t uid, const std::string& request) {
    // The request is captured by value. A missing reply becomes "(none)", which matches no
    // expected reply and shows up plainly in a failure message.
    return orvanta::testing::RunAsWithReply(uid, [request] { return Transact(request); })
        .value_or("(none)");
  }
  static std::string Enrolled(const std::string& request) { return As(kEnrolledUid, request); }

  int UsageSeconds(std::string_view program) {
    // Opens a second connection to the file the running server writes, so it sees only what the
    // server has actually stored.
    const auto db = OpenDatabase(folder_.File("rules.sqlite3"));
    return UsageSecondsOf(db.get(), program);
  }

  orvanta::testing::ScratchSessionScope scope_{::getpid(), 42};
};

TEST_F(PipeServerSessionTest, HeartbeatsCountOnlySameProgramAboutFiveSecondsApart) {
  struct Beat {
    std::uint64_t at_ms;
    const char* program;
  };
  // Each case has a game name of its own, because the total is summed per program over the whole
  // database and would otherwise carry over from one case to the next.
  const struct {
    const char* name;
    std::vector<Beat> beats;
    int counted_seconds;
  } cases[] = {
      {"every five seconds", {{0, "game-a"}, {5000, "game-a"}, {10000, "game-a"}}, 10},
      {"too late moves the reference", {{0, "game-b"}, {7001, "game-b"}, {12001, "game-b"}}, 5},
      {"too soon is ignored", {{0, "game-c"}, {3000, "game-c"}, {5000, "game-c"}}, 5},
      {"another program between", {{0, "game-d"}, {5000, "other"}, {10000, "game-d"}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Past the previous case's reference, so each case starts afresh.
    clock_.Advance(60000);
    const std::uint64_t start = clock_.TickMilliseconds();
    for (const Beat& beat : c.beats) {
      // The tick is moved in this process, where the server thread runs. The child only sends the
      // request, so its copy of the clock has no effect on the result.
      clock_.SetTick(start + beat.at_ms);
      EXPECT_EQ(Enrolled(std::string("app ") + beat.program + "\tA Game\t"), "ok")
          << "at " << beat.at_ms;
    }
    EXPECT_EQ(UsageSeconds(c.beats.front().program), c.counted_seconds);
  }
}

TEST_F(PipeServerSessionTest, RelayedLockGoesToOneHeartbeatWithinFifteenSeconds) {
  const auto bridge = orvanta::testing::EnsureServiceAccount();
  if (!bridge) GTEST_SKIP() << "no service account on this machine and none could be made";
  EXPECT_EQ(Enrolled("idle"), "ok");
  EXPECT_EQ(As(*bridge, "relay\tlock"), R"({"ok":true,"queued":true})");
  // 1 ms short of the limit the lock is still handed out, and the next heartbeat at the same tick
  // finds it used up.
  clock_.Advance(14999);
  EXPECT_EQ(Enrolled("idle"), "lock");
  EXPECT_EQ(Enrolled("idle"), "ok");

  EXPECT_EQ(As(*bridge, "relay\tlock"), R"({"ok":true,"queued":true})");
  // At exactly 15000 ms the lock has lapsed without being handed out.
  clock_.Advance(15000);
  EXPECT_EQ(Enrolled("idle"), "ok");
}

TEST_F(PipeServerSessionTest, DashboardSavesKeepTheirFieldRules) {
  constexpr const char* kPin = "246810";
  ASSERT_EQ(As(0, std::string("pin_setup\t") + kPin), "ok");
  const std::string unlocked = Enrolled(std::string("dashboard_unlock\t") + kPin);
  ASSERT_TRUE(unlocked.starts_with("session ")) << unlocked;
  // Drops the 8 characters of "session " and keeps the token.
  const std::string token = unlocked.substr(8);

  // Times are minutes of the day: 1320 to 360 is 22:00 to 06:00, so a bedtime may cross midnight.
  // Equal ends are refused, and so is 1440, since the last minute is 1439. Digits must stand
  // alone, so "+600" and "8h" are refused. A schedule minute that is a number but out of range,
  // such as 2000, gets "invalid" instead of "denied".
  const struct {
    std::string request;
    const char* reply;
  } rows[] = {
      {"downtime_setting\t" + token + "\ton\t1320\t360", "ok"},
      {"downtime_setting\t" + token + "\ton\t600\t600", "denied"},
      {"downtime_setting\t" + token + "\ton\t1440\t360", "denied"},
      {"downtime_setting\t" + token + "\ton\t+600\t700", "denied"},
      {"downtime_setting\t" + token + "\tyes\t600\t700", "denied"},
      {"downtime_setting\t" + std::string(64, 'a') + "\ton\t1320\t360", "denied"},
      {std::string("schedule_save\t") + kPin + "\tsomegame\t480\t1020", "ok"},
      {std::string("schedule_save\t") + kPin + "\tsomegame\t2000\t100", "invalid"},
      {std::string("schedule_save\t") + kPin + "\tsomegame\t8h\t1020", "denied"},
      {std::string("schedule_save\t") + kPin + "\tsomegame\t480", "denied"},
      {"schedule_save\t135790\tsomegame\t480\t1020", "denied"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.request);
    clock_.Advance(1000);  // each bedtime save carries a newer version
    EXPECT_EQ(Enrolled(row.request), row.reply);
  }
  const auto db = OpenDatabase(folder_.File("rules.sqlite3"));
  // The accepted bedtime is the first row, so a refused row that was stored all the same, such as
  // 600 to 700, would show up here in its place.
  const DowntimeSettings saved = ReadDowntimeSettings(db.get());
  EXPECT_TRUE(saved.enabled);
  EXPECT_EQ(saved.startMinute, 1320);
  EXPECT_EQ(saved.endMinute, 360);
}

struct StartCase {
  const char* name;
  std::string sid;
  bool database_opens;
};
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

// Does not build on PipeServerSocketTest, whose running server would already hold the socket name.
class PipeServerStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(PipeServerStartTest, FailsBeforeServing) {
  orvanta::testing::ScratchFolder folder;
  ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", folder.Path().c_str(), 1), 0);
  // The folder "missing" is never created, so SQLite cannot create a file inside it.
  const std::string database = GetParam().database_opens ? folder.File("rules.sqlite3")
                                                         : folder.File("missing/rules.sqlite3");
  platform::Event stop;
  EXPECT_FALSE(RunPipeServer(GetParam().sid, database, kPipeName, stop));
  // The scratch folder is new, so a socket found here could only have been left by the failed
  // start.
  EXPECT_FALSE(std::filesystem::exists(platform::PipePath(kPipeName)));
}

// Each case has one cause of failure: the bad SIDs come with a database that opens, and the
// database that does not open comes with a valid SID.
INSTANTIATE_TEST_SUITE_P(
    Start, PipeServerStartTest,
    ::testing::Values(StartCase{"SidNotASid", "someone", true}, StartCase{"SidEmpty", "", true},
                      StartCase{"DatabaseDoesNotOpen", platform::SidForUid(kEnrolledUid), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::service
