// Every relayed sub-command's reply and effect, as plain requests from the bridge's account.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "service/rules/rules_database.h"
#include "service/rules/status_replies.h"
#include "tests/service/relay/relay_fixture.h"

namespace orvanta::service {
namespace {

constexpr const char* kOk = R"({"ok":true})";
constexpr const char* kInvalid = R"({"error":"invalid"})";

struct ReplyCase {
  const char* name;
  const char* command;
  const char* reply;
  // What the database holds afterwards; nothing to check when empty.
  std::function<void(RelayTest&)> check;
};
void PrintTo(const ReplyCase& c, std::ostream* os) {
  *os << c.name;
}

class RelayReplyTest : public RelayTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(RelayReplyTest, AnswersAndStores) {
  const ReplyCase& c = GetParam();
  EXPECT_EQ(Relay(c.command), c.reply);
  if (c.check) c.check(*this);
}

auto Limit(std::optional<std::int64_t> minutes) {
  return [minutes](RelayTest& t) { EXPECT_EQ(t.Setting("daily_limit_minutes"), minutes); };
}
auto Rule(std::optional<int> minutes) {
  return [minutes](RelayTest& t) { EXPECT_EQ(t.RuleMinutes("somegame"), minutes); };
}
auto NoKillSwitch() {
  return [](RelayTest& t) { EXPECT_EQ(t.Triggers("somegame"), 0); };
}
auto Bedtime(std::optional<std::int64_t> enabled, std::optional<std::int64_t> start) {
  return [=](RelayTest& t) {
    EXPECT_EQ(t.Setting("downtime_enabled"), enabled);
    EXPECT_EQ(t.Setting("downtime_start_minute"), start);
  };
}
auto NoSchedule() {
  return [](RelayTest& t) { EXPECT_FALSE(t.Schedule("somegame")); };
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RelayReplyTest,
    ::testing::Values(
        ReplyCase{"KillSwitchReplacesTriggers", "app_kill_switch\tsomegame\t3\t0", kOk,
                  [](RelayTest& t) { EXPECT_EQ(t.Triggers("somegame"), 3); }},
        ReplyCase{"KillSwitchTriggersSixteen", "app_kill_switch\tsomegame\t16\t0", kInvalid,
                  NoKillSwitch()},
        ReplyCase{"KillSwitchNegativeTriggers", "app_kill_switch\tsomegame\t-1\t0", kInvalid,
                  NoKillSwitch()},
        ReplyCase{"KillSwitchLockFlagTwo", "app_kill_switch\tsomegame\t3\t2", kInvalid,
                  NoKillSwitch()},
        ReplyCase{"KillSwitchWithoutLockFlag", "app_kill_switch\tsomegame\t3", kInvalid,
                  NoKillSwitch()},
        ReplyCase{"KillSwitchEmptyTriggers", "app_kill_switch\tsomegame\t\t1", kInvalid,
                  NoKillSwitch()},
        ReplyCase{"KillSwitchTriggersWithTab", "app_kill_switch\tsomegame\t1\t2\t1", kInvalid,
                  NoKillSwitch()},
        ReplyCase{
            "KillSwitchPhoneCompanion", "app_kill_switch\tphoneexperiencehost\t1\t0", kInvalid, {}},
        ReplyCase{"KillSwitchWhatsApp", "app_kill_switch\tWhatsApp\t1\t0", kInvalid, {}},
        ReplyCase{"DailyLimitZeroMeansNone", "daily_limit\t0", kOk, Limit(0)},
        ReplyCase{"DailyLimitWholeDay", "daily_limit\t1440", kOk, Limit(1440)},
        ReplyCase{"DailyLimitPastTheDay", "daily_limit\t1441", kInvalid, Limit(std::nullopt)},
        ReplyCase{"DailyLimitNegative", "daily_limit\t-1", kInvalid, Limit(std::nullopt)},
        ReplyCase{"DailyLimitEmpty", "daily_limit\t", kInvalid, Limit(std::nullopt)},
        ReplyCase{"DailyLimitPlus", "daily_limit\t+5", kInvalid, Limit(std::nullopt)},
        ReplyCase{"DailyLimitBlank", "daily_limit\t 5", kInvalid, Limit(std::nullopt)},
        ReplyCase{"DailyLimitOverflow", "daily_limit\t4294967356", kInvalid, Limit(std::nullopt)},
        ReplyCase{"BedtimeOn", "downtime\t1\t1320\t420", kOk, Bedtime(1, 1320)},
        ReplyCase{"BedtimeOnWithVersion", "downtime\t1\t1320\t420\t1700000000000", kOk,
                  Bedtime(1, 1320)},
        ReplyCase{"BedtimeOnEqualBounds", "downtime\t1\t600\t600", kInvalid,
                  Bedtime(std::nullopt, std::nullopt)},
        ReplyCase{"BedtimeOffEqualBounds", "downtime\t0\t600\t600", kOk, Bedtime(0, 600)},
        ReplyCase{"BedtimeStartPastTheDay", "downtime\t1\t1440\t420", kInvalid,
                  Bedtime(std::nullopt, std::nullopt)},
        ReplyCase{"BedtimeEnabledTwo", "downtime\t2\t1320\t420", kInvalid,
                  Bedtime(std::nullopt, std::nullopt)},
        ReplyCase{"BedtimeNegativeVersion", "downtime\t1\t1320\t420\t-1", kInvalid,
                  Bedtime(std::nullopt, std::nullopt)},
        ReplyCase{"BedtimeFiveFields", "downtime\t1\t1320\t420\t1\t1", kInvalid,
                  Bedtime(std::nullopt, std::nullopt)},
        ReplyCase{"BedtimeTwoFields", "downtime\t1\t1320", kInvalid,
                  Bedtime(std::nullopt, std::nullopt)},
        ReplyCase{"WebsiteBlock",
                  "website_set\tblock\texample.org",
                  R"({"ok":true,"systemWide":false})",
                  {}},
        ReplyCase{"WebsiteBadDomain",
                  "website_set\tblock\tnot a host",
                  R"({"error":"invalid_domain"})",
                  {}},
        ReplyCase{"RuleLimit", "rule\tsomegame\t60", kOk, Rule(60)},
        ReplyCase{"RuleBlock", "rule\tsomegame\t-1", kOk, Rule(-1)},
        ReplyCase{"RuleWholeDay", "rule\tsomegame\t1440", kOk, Rule(1440)},
        ReplyCase{"RulePastTheDay", "rule\tsomegame\t1441", kInvalid, Rule(std::nullopt)},
        ReplyCase{"RuleBelowBlock", "rule\tsomegame\t-2", kInvalid, Rule(std::nullopt)},
        ReplyCase{"RuleWithoutMinutes", "rule\tsomegame", kInvalid, Rule(std::nullopt)},
        ReplyCase{"RuleForOwnProgram", "rule\torvanta_family_service\t30", kInvalid, {}},
        ReplyCase{"Schedule", "schedule\tsomegame\t600\t900", kOk,
                  [](RelayTest& t) { EXPECT_EQ(t.Schedule("somegame"), std::pair(600, 900)); }},
        ReplyCase{"ScheduleEqualBounds", "schedule\tsomegame\t600\t600", kInvalid, NoSchedule()},
        ReplyCase{"ScheduleTwoFields", "schedule\tsomegame\t600", kInvalid, NoSchedule()},
        ReplyCase{"ScheduleFourFields", "schedule\tsomegame\t600\t900\t1", kInvalid, NoSchedule()},
        ReplyCase{"PinTooShort", "pin\t12345", R"({"error":"pin_change_failed"})", {}},
        ReplyCase{"PinWithLetters", "pin\t12345a", R"({"error":"pin_change_failed"})", {}},
        ReplyCase{"LockWithoutCollector", "lock", R"({"error":"collector_offline"})", {}},
        ReplyCase{"LocationWhileRemoteLocationOff",
                  "location_start\t0123456789abcdef0123456789abcdef",
                  R"({"error":"remote_location_off"})",
                  {}},
        ReplyCase{"UnknownCommand", "reboot", kInvalid, {}},
        ReplyCase{"StatusWithSuffix", "status\t", kInvalid, {}},
        ReplyCase{"EmptyCommand", "", kInvalid, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelayTest, KillSwitchLockHoldsUntilMidnight) {
  EXPECT_EQ(Relay("app_kill_switch\tsomegame\t3\t1"), kOk);
  const KillSwitchState state = ReadKillSwitch(state_.db(), "somegame");
  EXPECT_EQ(state.triggers, 3);
  EXPECT_EQ(state.lockedUntil, NextLocalMidnight());
}

TEST_F(RelayTest, StatusAndWebsiteListAreTheStatusReplies) {
  EXPECT_EQ(Relay("status"), BuildDashboardJson(state_.db(), false, false, std::nullopt));
  EXPECT_EQ(Relay("website_list"), BuildWebsiteListJson(state_.db(), false));
  Heartbeat();
  EXPECT_EQ(Relay("status"), BuildDashboardJson(state_.db(), true, false, false));
  clock_.Advance(15000);
  EXPECT_EQ(Relay("status"), BuildDashboardJson(state_.db(), false, false, std::nullopt));
}

TEST_F(RelayTest, QueuedLockGoesToOneHeartbeatWithinFifteenSeconds) {
  Heartbeat();
  EXPECT_EQ(Relay("lock"), R"({"ok":true,"queued":true})");
  clock_.Advance(5000);
  EXPECT_EQ(Relay("lock"), R"({"ok":true,"queued":true})");
  clock_.Advance(14000);  // past the first deadline, within the second
  EXPECT_EQ(SendInSession("idle"), "lock");
  EXPECT_EQ(SendInSession("idle"), "ok");

  EXPECT_EQ(Relay("lock"), R"({"ok":true,"queued":true})");
  clock_.Advance(15000);
  EXPECT_EQ(SendInSession("idle"), "ok");
}

TEST_F(RelayTest, RelayedPinReplacesTheParentPin) {
  const std::string token = UnlockDashboard();
  EXPECT_EQ(Relay("pin\t13579024"), kOk);
  EXPECT_FALSE(state_.pins.CheckSession(kSession, token));
  EXPECT_EQ(state_.pins.VerifyPin("13579024"), "ok");
  EXPECT_EQ(state_.pins.VerifyPin(kPin), "wrong_pin");
}

TEST_F(RelayTest, OnlyTheBridgeAccountMayRelay) {
  for (const char* command : {"daily_limit\t30", "lock", "status", "pin\t123456"}) {
    EXPECT_EQ(SendInSession("relay\t" + std::string(command)), "denied") << command;
  }
  EXPECT_EQ(Send("relay\tdaily_limit\t30", MakeCaller(0, 0)), "denied");
  EXPECT_EQ(Setting("daily_limit_minutes"), std::nullopt);
}

TEST_F(RelayTest, RelayedCommandIsWipedFromTheRequest) {
  std::string request = "relay\tpin\t12345";
  HandleRequest(state_, request, LocalService());
  EXPECT_EQ(request, std::string(request.size(), '\0'));
}

TEST_F(RelayTest, LocalKillSwitchSaveRunsTheRelayedCommand) {
  const std::string token = UnlockDashboard();
  EXPECT_EQ(SendInSession("kill_switch_save\t" + token + "\tsomegame\t12\t0"), "ok");
  EXPECT_EQ(Triggers("somegame"), 12);
  EXPECT_EQ(SendInSession("kill_switch_save\t" + token + "\tsomegame\t16\t0"), "invalid");
  EXPECT_EQ(SendInSession("kill_switch_save\t" + token + "\tphoneexperiencehost\t1\t0"), "invalid");
  EXPECT_EQ(SendInSession("kill_switch_save\tbadtoken\tsomegame\t1\t0"), "denied");
  EXPECT_EQ(SendInSession("kill_switch_save\t" + token), "denied");
  EXPECT_EQ(Triggers("somegame"), 12);
}

}  // namespace
}  // namespace orvanta::service
