#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock/fake_clock.h"
#include "platform/identity/identity.h"
#include "service/rules/rules_database.h"
#include "service/server/caller.h"
#include "service/server/request_dispatch.h"
#include "service/server/request_server_state.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service {

// All seconds counted for a program, over every day; -1 when the query fails.
inline int UsageSecondsOf(sqlite3* db, std::string_view program) {
  StatementHolder query(db, "SELECT COALESCE(SUM(seconds), 0) FROM usage_daily WHERE app = ?;");
  query.BindText(1, program);
  return query.Step() == SQLITE_ROW ? query.ColumnInt(0) : -1;
}

// A request server's state on a scratch database, driven by plain calls under a fake clock.
class RequestServerTest : public ::testing::Test {
 protected:
  static constexpr uid_t kEnrolledUid = 61001;
  static constexpr uid_t kOtherUid = 61002;
  static constexpr std::uint32_t kSession = 3;
  static constexpr const char* kPin = "246810";

  RequestServerTest()
      : scoped_clock_(clock_),
        state_(platform::SidForUid(kEnrolledUid), OpenDatabase(folder_.File("rules.sqlite3")),
               folder_.File("rules.sqlite3")) {}

  std::string Send(std::string request, const Caller& caller) {
    return HandleRequest(state_, request, caller);
  }
  std::string SendInSession(std::string request) {
    return Send(std::move(request), Enrolled(kSession));
  }

  static Caller Enrolled(std::uint32_t session_id) {
    Caller caller = MakeCaller(kEnrolledUid, session_id);
    caller.administrator = false;  // a scratch uid has no account to read groups from
    return caller;
  }
  static Caller LocalService() {
    Caller caller;
    caller.uid = 61003;
    caller.sid = std::string(platform::kLocalServiceSid);
    return caller;
  }

  // Sets the Parent PIN and opens a dashboard session in kSession; returns its token.
  std::string UnlockDashboard() {
    EXPECT_TRUE(state_.pins.SavePin(kPin, false));
    const std::string reply = state_.pins.OpenDashboardSession(kSession, kPin);
    EXPECT_TRUE(reply.starts_with("session ")) << reply;
    return reply.substr(8);
  }

  int UsageSeconds(std::string_view program) { return UsageSecondsOf(state_.db(), program); }

  orvanta::testing::ScratchFolder folder_;
  platform::FakeClock clock_;
  platform::ScopedClock scoped_clock_;
  RequestServerState state_;
};

}  // namespace orvanta::service
