// Which caller may use which verb, through plain calls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/service/server/request_server_fixture.h"

namespace orvanta::service {
namespace {

constexpr const char* kLocked =
    R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true,"collectorActive":false})";

enum class Who { kEnrolledSession0, kEnrolledInteractive, kOther, kRoot, kLocalService };

struct CallerCase {
  const char* name;
  Who who;
  const char* request;
  const char* reply;
};
void PrintTo(const CallerCase& c, std::ostream* os) {
  *os << c.name;
}

class CallerClassTest : public RequestServerTest, public ::testing::WithParamInterface<CallerCase> {
 protected:
  Caller CallerOf(Who who) {
    switch (who) {
      case Who::kEnrolledSession0:
        return Enrolled(0);
      case Who::kEnrolledInteractive:
        return Enrolled(kSession);
      case Who::kOther:
        return MakeCaller(kOtherUid, kSession);
      case Who::kRoot:
        return MakeCaller(0, kSession);
      case Who::kLocalService:
        return LocalService();
    }
    return {};
  }
};

TEST_P(CallerClassTest, RepliesByCallerClass) {
  EXPECT_EQ(Send(GetParam().request, CallerOf(GetParam().who)), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, CallerClassTest,
    ::testing::Values(
        CallerCase{"StatusEnrolledSession0", Who::kEnrolledSession0, "status", kLocked},
        CallerCase{"StatusEnrolled", Who::kEnrolledInteractive, "status", kLocked},
        CallerCase{"StatusOther", Who::kOther, "status", "denied"},
        CallerCase{"StatusRoot", Who::kRoot, "status", "denied"},
        CallerCase{"StatusLocalService", Who::kLocalService, "status", "denied"},
        CallerCase{"SetupStatusEnrolled", Who::kEnrolledInteractive, "pin_setup_status", "denied"},
        CallerCase{"SetupStatusRoot", Who::kRoot, "pin_setup_status", "ready"},
        CallerCase{"SetupStatusLocalService", Who::kLocalService, "pin_setup_status", "denied"},
        CallerCase{"PinSetupEnrolled", Who::kEnrolledInteractive, "pin_setup\t123456", "denied"},
        CallerCase{"RelayFromEnrolled", Who::kEnrolledInteractive, "relay\tstatus", "denied"},
        CallerCase{"RelayFromRoot", Who::kRoot, "relay\tstatus", "denied"},
        CallerCase{"CheckEnrolledSession0", Who::kEnrolledSession0, "check\tsomegame", "allow"},
        CallerCase{"CheckEnrolled", Who::kEnrolledInteractive, "check\tsomegame", "allow"},
        CallerCase{"CheckOther", Who::kOther, "check\tsomegame", "denied"},
        CallerCase{"CheckRoot", Who::kRoot, "check\tsomegame", "denied"},
        CallerCase{"IdleEnrolledSession0", Who::kEnrolledSession0, "idle", "denied"},
        CallerCase{"AppEnrolledSession0", Who::kEnrolledSession0, "app somegame", "denied"},
        CallerCase{"IdleEnrolled", Who::kEnrolledInteractive, "idle", "ok"},
        CallerCase{"BrowserRulesSession0", Who::kEnrolledSession0, "browser_rules", "denied"},
        CallerCase{"UnlockSession0", Who::kEnrolledSession0, "dashboard_unlock\t123456", "denied"},
        CallerCase{"UnlockWithoutPin", Who::kEnrolledInteractive, "dashboard_unlock\t123456",
                   "pin_not_set"},
        CallerCase{"VerbWithoutItsTab", Who::kEnrolledInteractive, "check", "denied"},
        CallerCase{"StatusWithField", Who::kEnrolledInteractive, "status\tx", "denied"},
        CallerCase{"UnknownVerb", Who::kEnrolledInteractive, "reboot", "denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// The administrator verbs against the PIN file, in the order a setup and an uninstall meet them.
TEST_F(RequestServerTest, SetupAndUninstallVerbsFollowThePinFile) {
  const Caller root = MakeCaller(0, 0);
  EXPECT_EQ(Send("uninstall_status", root), "not_required");
  EXPECT_EQ(Send("uninstall_verify\t123456", root), "not_required");
  EXPECT_EQ(Send("pin_setup\t12345", root), "unavailable");
  EXPECT_EQ(Send(std::string("pin_setup\t") + kPin, root), "ok");
  EXPECT_EQ(Send("pin_setup_status", root), "already_configured");
  EXPECT_EQ(Send("pin_setup\t135790", root), "already_configured");
  EXPECT_EQ(Send("uninstall_status", root), "required");
  EXPECT_EQ(Send("uninstall_verify\t135790", root), "wrong_pin");
  EXPECT_EQ(Send(std::string("uninstall_verify\t") + kPin, root), "ok");
}

TEST_F(RequestServerTest, DashboardNeedsAnInteractiveCallerAndItsOwnToken) {
  const std::string token = UnlockDashboard();
  const auto is_locked = [](const std::string& reply) {
    return reply.find(R"("locked":true)") != std::string::npos;
  };
  EXPECT_TRUE(is_locked(Send("dashboard\t" + token, Enrolled(0))));
  EXPECT_TRUE(is_locked(Send("dashboard\t" + token, Enrolled(kSession + 1))));
  EXPECT_TRUE(is_locked(SendInSession("dashboard\t" + std::string(64, '0'))));

  const std::string dashboard = SendInSession("dashboard\t" + token);
  EXPECT_FALSE(is_locked(dashboard)) << dashboard;
  EXPECT_NE(dashboard.find(R"("pinConfigured":true)"), std::string::npos) << dashboard;

  EXPECT_EQ(SendInSession("dashboard_lock\t" + std::string(64, '0')), "ok");
  EXPECT_FALSE(is_locked(SendInSession("dashboard\t" + token)));
  EXPECT_EQ(SendInSession("dashboard_lock\t" + token), "ok");
  EXPECT_TRUE(is_locked(SendInSession("dashboard\t" + token)));
}

// The extension counts as connected for 90 s after a browser_rules request that got a list.
TEST_F(RequestServerTest, ExtensionContactLastsNinetySeconds) {
  const std::string token = UnlockDashboard();
  const auto connected = [&] {
    return SendInSession("website_list\t" + token).starts_with(R"({"connected":true)");
  };
  EXPECT_FALSE(connected());
  ASSERT_TRUE(SendInSession("browser_rules").starts_with(R"({"connected":true)"));
  clock_.Advance(89999);
  EXPECT_TRUE(connected());
  clock_.Advance(1);
  EXPECT_FALSE(connected());
  EXPECT_EQ(SendInSession("website_list\tnot-a-token"), "denied");
  EXPECT_EQ(SendInSession("website_set\t" + token), "denied");
}

struct WipeCase {
  const char* name;
  bool enrolled;
  const char* request;
  bool wiped;
};
void PrintTo(const WipeCase& c, std::ostream* os) {
  *os << c.name;
}

class RequestWipeTest : public RequestServerTest, public ::testing::WithParamInterface<WipeCase> {};

// Requests that may carry a PIN, a token or a relayed command do not outlive their handling,
// whether or not the caller was accepted.
TEST_P(RequestWipeTest, SecretsAreZeroedAfterHandling) {
  std::string request = GetParam().request;
  HandleRequest(state_, request,
                GetParam().enrolled ? Enrolled(kSession) : MakeCaller(kOtherUid, kSession));
  EXPECT_EQ(request.find_first_not_of('\0') == std::string::npos, GetParam().wiped) << request;
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, RequestWipeTest,
    ::testing::Values(
        WipeCase{"Unlock", true, "dashboard_unlock\t123456", true},
        WipeCase{"UnlockRefused", false, "dashboard_unlock\t123456", true},
        WipeCase{"Rule", true, "rule\tsomegame\t30\t123456", true},
        WipeCase{"Relay", true, "relay\tpin\t123456", true},
        WipeCase{"ScheduleSave", true, "schedule_save\t123456\tsomegame\t1\t2", true},
        WipeCase{"Dashboard", true, "dashboard\tfeedc0de", true},
        WipeCase{"DashboardLock", true, "dashboard_lock\tfeedc0de", true},
        WipeCase{"WebsiteList", true, "website_list\tfeedc0de", true},
        WipeCase{"WebsiteSet", true, "website_set\tfeedc0de\tblock\texample.org", true},
        WipeCase{"LocationSetting", true, "location_setting\tfeedc0de\ton", true},
        WipeCase{"DowntimeSetting", true, "downtime_setting\tfeedc0de\ton\t1\t2", true},
        WipeCase{"Pairing", true, "pairing\tfeedc0de", true},
        WipeCase{"PairNew", true, "pair_new\tfeedc0de", true},
        WipeCase{"ParentUnlink", true, "parent_unlink\tfeedc0de\t0123", true},
        WipeCase{"KillSwitchSave", true, "kill_switch_save\tfeedc0de\tsomegame\t4\t0", true},
        WipeCase{"DashboardRefused", false, "dashboard\tfeedc0de", true},
        WipeCase{"Status", true, "status", false},
        WipeCase{"Check", true, "check\tsomegame", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The token goes back to the dashboard once; the server's copy of the reply does not stay.
TEST_F(RequestServerTest, UnlockReplyIsWipedAndOtherRepliesAreKept) {
  UnlockDashboard();
  std::string request = std::string("dashboard_unlock\t") + kPin;
  std::string reply = HandleRequest(state_, request, Enrolled(kSession));
  ASSERT_TRUE(reply.starts_with("session ")) << reply;
  WipeSecretReply(reply);
  EXPECT_EQ(reply.find_first_not_of('\0'), std::string::npos) << reply;
  std::string status = "ok";
  WipeSecretReply(status);
  EXPECT_EQ(status, "ok");
}

}  // namespace
}  // namespace orvanta::service
