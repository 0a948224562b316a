/*
 * Compares the JSON replies for the dashboard, the locked screen and the website list with exact
 * strings, so key order and spacing are part of what is tested. Where only some values matter, the
 * reply is parsed with nlohmann::json instead. Rows are inserted directly or through the save
 * functions, and dates and lock times follow from the fixture's fake clock. The last tests check
 * JsonQuote by itself, without a database.
 */
#include "service/rules/status_replies.h"

#include <nlohmann/json.hpp>
#include <string>

#include "rules_fixture.h"
#include "service/rules/kill_switches.h"
#include "service/rules/rule_saves.h"
#include "service/text/json_text.h"

namespace orvanta::service::test {
namespace {

class StatusReplies : public RulesFixture {};

// With nothing stored, bedtime is reported as not configured but still carries the default window
// of 1320 to 360 (22:00 to 06:00). The three flags after the database are the collector, the PIN
// and the administrator account.
TEST_F(StatusReplies, NewDatabase) {
  EXPECT_EQ(BuildDashboardJson(db(), false, true, true),
            "{\"online\":true,\"date\":\"2026-03-10\",\"totalSeconds\":0,\"collectorActive\":false,"
            "\"pinConfigured\":true,\"administratorAccount\":true,\"remoteLocationEnabled\":false,"
            "\"dailyLimitMinutes\":0,\"downtimeConfigured\":false,\"downtimeEnabled\":false,"
            "\"downtimeStartMin\":1320,\"downtimeEndMin\":360,\"history\":[],\"apps\":[]}");
}

// The history covers 30 days including today, so 2026-02-09 is its first day and the 7 s of
// 2026-02-08 are left out. Today's total is 120 + 50 + 10 = 180, counting explorer.exe too. The
// rule and schedule stored for explorer.exe are not reported, because it can't be restricted: its
// minutes show as 0 and its schedule as -1. The program chat has no usage today and is listed for
// its schedule and kill switch.
TEST_F(StatusReplies, DashboardFixture) {
  Exec(
      "INSERT INTO usage_daily VALUES('2026-03-10', 'game', 120), ('2026-03-10', 'explorer.exe', "
      "50),"
      " ('2026-03-10', 'reader', 10), ('2026-03-09', 'game', 300), ('2026-02-09', 'game', 5),"
      " ('2026-02-08', 'game', 7);"
      "INSERT INTO app_details VALUES('game', 'Game \"X\"\\\t', ''), ('reader', '', "
      "'org.example.Reader');"
      "INSERT INTO app_rules VALUES('game', 30, " +
      std::to_string(Now() + 100) +
      "), ('explorer.exe', -1, 0);"
      "INSERT INTO app_schedules VALUES('game', 600, 1200), ('chat', 600, 700), ('explorer.exe', "
      "0, 60);"
      "INSERT INTO app_kill_switches VALUES('game', 4, 0, 0, 0), ('chat', 1, 0, 0, 0);"
      "INSERT INTO device_settings VALUES('daily_limit_minutes', 90), ('remote_location', 1),"
      " ('downtime_enabled', 1), ('downtime_start_minute', 1320), ('downtime_end_minute', 360);");
  // At noon chat is outside its hours of 10:00 to 11:40, so trigger 1 applies without a stored
  // lock end. The reply then gives one minute from now, in milliseconds. The program game has used
  // 120 s of its 1800 s, so trigger 4 doesn't apply and its value is 0.
  const std::string chat_hold = std::to_string((Now() + 60) * 1000);
  const std::string expected =
      "{\"online\":true,\"date\":\"2026-03-10\",\"totalSeconds\":180,\"collectorActive\":true,"
      "\"pinConfigured\":false,\"administratorAccount\":null,\"remoteLocationEnabled\":true,"
      "\"dailyLimitMinutes\":90,\"downtimeConfigured\":true,\"downtimeEnabled\":true,"
      "\"downtimeStartMin\":1320,"
      "\"downtimeEndMin\":360,\"history\":[{\"date\":\"2026-02-09\",\"seconds\":5},{\"date\":"
      "\"2026-03-09\","
      "\"seconds\":300},{\"date\":\"2026-03-10\",\"seconds\":180}],\"apps\":["
      "{\"name\":\"game\",\"displayName\":\"Game "
      "\\\"X\\\"\\\\\",\"packageFamily\":\"\",\"ruleMinutes\":30,"
      "\"temporarilyAllowed\":true,\"canRestrict\":true,\"scheduleStartMinute\":600,"
      "\"scheduleEndMinute\":1200,"
      "\"killSwitchTriggers\":4,\"killSwitchLockedUntil\":0,\"seconds\":120},"
      "{\"name\":\"explorer.exe\",\"displayName\":\"\",\"packageFamily\":\"\",\"ruleMinutes\":0,"
      "\"temporarilyAllowed\":false,\"canRestrict\":false,\"scheduleStartMinute\":-1,"
      "\"scheduleEndMinute\":-1,"
      "\"killSwitchTriggers\":0,\"killSwitchLockedUntil\":0,\"seconds\":50},"
      "{\"name\":\"reader\",\"displayName\":\"\",\"packageFamily\":\"org.example.Reader\","
      "\"ruleMinutes\":0,"
      "\"temporarilyAllowed\":false,\"canRestrict\":true,\"scheduleStartMinute\":-1,"
      "\"scheduleEndMinute\":-1,"
      "\"killSwitchTriggers\":0,\"killSwitchLockedUntil\":0,\"seconds\":10},"
      "{\"name\":\"chat\",\"displayName\":\"\",\"packageFamily\":\"\",\"ruleMinutes\":0,"
      "\"temporarilyAllowed\":false,\"canRestrict\":true,\"scheduleStartMinute\":600,"
      "\"scheduleEndMinute\":700,"
      "\"killSwitchTriggers\":1,\"killSwitchLockedUntil\":" +
      chat_hold + ",\"seconds\":0}]}";
  // An empty administrator flag is written as null, distinct from false.
  const std::string reply = BuildDashboardJson(db(), true, false, std::nullopt);
  EXPECT_EQ(reply, expected);
  // The tab at the end of the stored name is dropped, while the quotes and the backslash come back
  // intact after parsing.
  EXPECT_EQ(nlohmann::json::parse(reply)["apps"][0]["displayName"], "Game \"X\"\\");
}

// The database keeps the lock end in seconds and the reply multiplies it by 1000. The program is
// listed although it has neither usage nor a rule.
TEST_F(StatusReplies, LockedProgramReportsItsLockInMilliseconds) {
  ASSERT_TRUE(SaveKillSwitch(db(), "game", 0, true, false));
  const nlohmann::json status =
      nlohmann::json::parse(BuildDashboardJson(db(), false, false, false));
  ASSERT_EQ(status["apps"].size(), 1u);
  EXPECT_EQ(status["apps"][0]["killSwitchLockedUntil"], LocalSeconds(2026, 3, 11, 0, 0) * 1000);
}

// Programs p101 to p140 are used for 1 to 40 s, so the 30 most used are p140 down to p111. The
// ruled program comes on top of these, making 31, and stands first despite having no usage.
TEST_F(StatusReplies, ThirtyMostUsedAfterRuledPrograms) {
  // Appended, not "p" + string: GCC 12 misreads that as overlapping (-Wrestrict).
  for (int i = 1; i <= 40; ++i) AddUsageToday(std::string("p").append(std::to_string(100 + i)), i);
  ASSERT_TRUE(SaveAppRule(db(), "never-used", 15));
  const nlohmann::json apps =
      nlohmann::json::parse(BuildDashboardJson(db(), false, false, false))["apps"];
  ASSERT_EQ(apps.size(), 31u);
  EXPECT_EQ(apps[0]["name"], "never-used");
  EXPECT_EQ(apps[1]["name"], "p140");
  EXPECT_EQ(apps[30]["name"], "p111");
}

// The name ends in a lead byte with nothing after it, and the display name holds an invalid byte,
// an A and a sequence cut short. Each broken piece becomes one U+FFFD, so the reply can still be
// parsed.
TEST_F(StatusReplies, InvalidUtf8NameStillGivesValidJson) {
  Exec(
      "INSERT INTO usage_daily VALUES('2026-03-10', CAST(X'6761C3' AS TEXT), 5);"
      "INSERT INTO app_details VALUES(CAST(X'6761C3' AS TEXT), CAST(X'FF41E282' AS TEXT), '');");
  const std::string reply = BuildDashboardJson(db(), false, false, false);
  const nlohmann::json status = nlohmann::json::parse(reply);
  EXPECT_EQ(status["apps"][0]["name"], "ga\xEF\xBF\xBD");
  // The literal is split before the A because a hex escape takes in every hex digit that follows,
  // and A is one.
  EXPECT_EQ(status["apps"][0]["displayName"],
            "\xEF\xBF\xBD"
            "A\xEF\xBF\xBD");
}

// A failed read gives this short object alone, not a dashboard with an empty program list.
TEST_F(StatusReplies, UnreadableProgramsGiveTheErrorObject) {
  Exec("DROP TABLE app_rules;");
  EXPECT_EQ(BuildDashboardJson(db(), true, true, true), "{\"online\":true,\"error\":\"database\"}");
}

// Needs no fixture, as the reply is made from the three flags alone: PIN configured, PIN setup
// available and collector active.
TEST(LockedStatus, KeysInOrder) {
  EXPECT_EQ(BuildLockedStatusJson(true, false, true),
            "{\"online\":true,\"locked\":true,\"pinConfigured\":true,\"pinSetupAvailable\":false,"
            "\"collectorActive\":true}");
  EXPECT_EQ(BuildLockedStatusJson(false, true, false),
            "{\"online\":true,\"locked\":true,\"pinConfigured\":false,\"pinSetupAvailable\":true,"
            "\"collectorActive\":false}");
}

TEST_F(StatusReplies, WebsiteListInByteOrder) {
  EXPECT_EQ(BuildWebsiteListJson(db(), false),
            "{\"connected\":false,\"systemWide\":false,\"domains\":[]}");
  // Inserted in reverse order, so the sorted result can't simply be the order of insertion.
  Exec("INSERT INTO website_rules VALUES('zeta.example'), ('alpha.example');");
  EXPECT_EQ(
      BuildWebsiteListJson(db(), true),
      "{\"connected\":true,\"systemWide\":false,\"domains\":[\"alpha.example\",\"zeta.example\"]}");
  // A failed read drops the connected flag as well, unlike an empty table, which gives an empty
  // domains list.
  Exec("DROP TABLE website_rules;");
  EXPECT_EQ(BuildWebsiteListJson(db(), true), "{\"error\":\"database\"}");
}

struct QuoteCase {
  std::string bytes;
  std::string quoted;
};

class Quote : public ::testing::TestWithParam<QuoteCase> {};

// Control bytes below 0x20 are removed rather than escaped, so a tab leaves no trace in the
// output. The accept call checks separately that the result is valid JSON, whatever the table
// expects.
TEST_P(Quote, EscapesOnlyQuoteAndBackslash) {
  const std::string quoted = JsonQuote(GetParam().bytes);
  EXPECT_EQ(quoted, GetParam().quoted);
  EXPECT_TRUE(nlohmann::json::accept(quoted));
}

// Well-formed sequences of two, three and four bytes pass unchanged, and so does DEL. A sequence
// that starts correctly but is cut short gives one U+FFFD, as with E2 82. Bytes that can't form a
// character give one each: two for the overlong C0 AF, three for the surrogate ED A0 80 and four
// for F4 90 80 80, which lies above U+10FFFF. In the last row the quote after the broken sequence
// is kept and escaped, not swallowed with it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Quote,
    ::testing::Values(QuoteCase{"", "\"\""}, QuoteCase{"a\"b\\c", "\"a\\\"b\\\\c\""},
                      QuoteCase{"a\tb\nc\x01\x1F", "\"abc\""},
                      QuoteCase{"del\x7F/", "\"del\x7F/\""},
                      QuoteCase{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
                      QuoteCase{"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
                      QuoteCase{"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                      QuoteCase{"x\xE2\x82", "\"x\xEF\xBF\xBD\""},
                      QuoteCase{"\xF4\x90\x80\x80",
                                "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                      QuoteCase{"\xE2\x82\"", "\"\xEF\xBF\xBD\\\"\""}));

}  // namespace
}  // namespace orvanta::service::test
