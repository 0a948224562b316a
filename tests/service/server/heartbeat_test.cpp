// What usage heartbeats count, and the lock they hand out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/service/server/request_server_fixture.h"

namespace orvanta::service {
namespace {

// at_ms counts from the start of the case, not from the beat before it.
struct Beat {
  std::uint64_t at_ms;
  const char* request;
};

struct TimingCase {
  const char* name;
  std::vector<Beat> beats;
  int counted_seconds;
};
void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.name;
}

class HeartbeatTimingTest : public RequestServerTest,
                            public ::testing::WithParamInterface<TimingCase> {};

// Each beat is answered "ok" whether or not it counts, so the stored total is what tells the cases
// apart.
TEST_P(HeartbeatTimingTest, CountsOnlySameProgramAboutFiveSecondsApart) {
  const std::uint64_t start = clock_.TickMilliseconds();
  for (const Beat& beat : GetParam().beats) {
    clock_.SetTick(start + beat.at_ms);
    EXPECT_EQ(SendInSession(beat.request), "ok") << "at " << beat.at_ms;
  }
  EXPECT_EQ(UsageSeconds("somegame"), GetParam().counted_seconds);
}

constexpr const char* kGame = "app somegame\tSome Game\t";

// The first beat only sets a reference. A gap of 7001 ms counts nothing but moves the reference
// there, so the beat at 12001 adds 5. A beat at 3000 leaves the reference at 0, so the one at 5000
// still adds 5. Gaps count in whole seconds, so 4900 ms adds 4, and 7000 ms is the longest gap
// that counts. An idle beat or another program in between breaks the run.
INSTANTIATE_TEST_SUITE_P(
    Timing, HeartbeatTimingTest,
    ::testing::Values(
        TimingCase{"EveryFiveSeconds", {{0, kGame}, {5000, kGame}, {10000, kGame}}, 10},
        TimingCase{"TooLateMovesTheReference", {{0, kGame}, {7001, kGame}, {12001, kGame}}, 5},
        TimingCase{"TooSoonIsIgnored", {{0, kGame}, {3000, kGame}, {5000, kGame}}, 5},
        TimingCase{"LowerBound", {{0, kGame}, {4900, kGame}}, 4},
        TimingCase{"UpperBound", {{0, kGame}, {7000, kGame}}, 7},
        TimingCase{"IdleMovesTheReference", {{0, kGame}, {5000, "idle"}, {10000, kGame}}, 0},
        TimingCase{"OtherProgramBetween", {{0, kGame}, {5000, "app other"}, {10000, kGame}}, 0},
        TimingCase{"OnlyTheProgramNameCounts", {{0, "app somegame"}, {5000, kGame}}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The second session sends a single beat, with no earlier one of its own to count from. The 5
// seconds come from the first session's two beats, 5000 ms apart.
TEST_F(RequestServerTest, SessionsKeepTheirOwnReference) {
  SendInSession(kGame);
  clock_.Advance(3000);
  Send(kGame, Enrolled(kSession + 1));
  clock_.Advance(2000);
  SendInSession(kGame);
  EXPECT_EQ(UsageSeconds("somegame"), 5);
}

struct DetailsCase {
  const char* name;
  const char* request;
  const char* program;
  const char* display_name;  // nullptr: no row
};
void PrintTo(const DetailsCase& c, std::ostream* os) {
  *os << c.name;
}

class HeartbeatDetailsTest : public RequestServerTest,
                             public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(HeartbeatDetailsTest, RecordsDescriptionAndPackage) {
  EXPECT_EQ(SendInSession(GetParam().request), "ok");
  StatementHolder query(state_.db(), "SELECT display_name FROM app_details WHERE app = ?;");
  query.BindText(1, GetParam().program);
  // nullptr expects no row at all, while "" expects a row whose display name is empty, as in
  // PackageOnly.
  if (GetParam().display_name == nullptr) {
    EXPECT_NE(query.Step(), SQLITE_ROW);
  } else {
    ASSERT_EQ(query.Step(), SQLITE_ROW);
    EXPECT_EQ(query.ColumnText(0), GetParam().display_name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Identity, HeartbeatDetailsTest,
    ::testing::Values(DetailsCase{"Full", "app somegame\tSome Game\tcom.games.some", "somegame",
                                  "Some Game"},
                      DetailsCase{"PackageOnly", "app somegame\t\tcom.games.some", "somegame", ""},
                      DetailsCase{"NoSecondTab", "app somegame\tSome Game", "somegame", nullptr},
                      DetailsCase{"NothingAfterName", "app somegame\t\t", "somegame", nullptr},
                      DetailsCase{"EmptyProgram", "app \tSome Game\tpkg", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestServerTest, QueuedLockGoesToOneHeartbeatWithinItsTime) {
  state_.lock_until = clock_.TickMilliseconds() + 15000;
  // Handing out the lock uses it up, so the other session's heartbeat at the same tick gets "ok".
  EXPECT_EQ(Send("idle", Enrolled(kSession + 1)), "lock");
  EXPECT_EQ(SendInSession("idle"), "ok");

  state_.lock_until = clock_.TickMilliseconds() + 15000;
  // The end is exclusive: after 15000 ms the tick equals lock_until and the lock has lapsed.
  clock_.Advance(15000);
  EXPECT_EQ(SendInSession("idle"), "ok");
}

TEST_F(RequestServerTest, CollectorIsTheCallersOwnSessionWithinFifteenSeconds) {
  const auto collector = [&](std::uint32_t session) {
    return Send("status", Enrolled(session)).find(R"("collectorActive":true)") != std::string::npos;
  };
  SendInSession("idle");
  EXPECT_TRUE(collector(kSession));
  EXPECT_FALSE(collector(kSession + 1));
  // The status request at 14999 ms does not renew the heartbeat, or the check 1 ms later would
  // still find the collector active.
  clock_.Advance(14999);
  EXPECT_TRUE(collector(kSession));
  clock_.Advance(1);
  EXPECT_FALSE(collector(kSession));
}

}  // namespace
}  // namespace orvanta::service
