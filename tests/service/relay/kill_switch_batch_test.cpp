// "rule_kill_switch": a rule change and the kill-switch bit of its apps, as one transaction.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/service/relay/relay_fixture.h"

namespace orvanta::service {
namespace {

constexpr const char* kOk = R"({"ok":true})";
constexpr const char* kInvalid = R"({"error":"invalid"})";
constexpr const char* kDatabase = R"({"error":"database"})";

struct BatchCase {
  const char* name;
  std::string command;
  const char* reply;
  int game_triggers;   // somegame's kill-switch triggers afterwards
  int other_triggers;  // othergame's
  std::optional<int> game_rule;
  std::optional<std::int64_t> daily_limit;
};
void PrintTo(const BatchCase& c, std::ostream* os) {
  *os << c.name;
}

class KillSwitchBatchTest : public RelayTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(KillSwitchBatchTest, ChangesRuleAndKillSwitchesTogetherOrNothing) {
  const BatchCase& c = GetParam();
  EXPECT_EQ(Relay(c.command), c.reply);
  EXPECT_EQ(Triggers("somegame"), c.game_triggers);
  EXPECT_EQ(Triggers("othergame"), c.other_triggers);
  EXPECT_EQ(RuleMinutes("somegame"), c.game_rule);
  EXPECT_EQ(Setting("daily_limit_minutes"), c.daily_limit);
}

const std::string kBatch = "rule_kill_switch\t";

INSTANTIATE_TEST_SUITE_P(
    Batches, KillSwitchBatchTest,
    ::testing::Values(
        BatchCase{"AppLimitFollowsItsRule", kBatch + "4\tsomegame\nrule\tsomegame\t60", kOk, 4, 0,
                  60, std::nullopt},
        BatchCase{"AppLimitForAnotherProgram",
                  kBatch + "4\tsomegame\tothergame\nrule\tsomegame\t60", kInvalid, 0, 0,
                  std::nullopt, std::nullopt},
        BatchCase{"DeviceLimitForAnyApps", kBatch + "8\tsomegame\tothergame\ndaily_limit\t120", kOk,
                  8, 8, std::nullopt, 120},
        BatchCase{"OnlyWhatsAppKeepsNothing", kBatch + "8\tWhatsApp.EXE\ndaily_limit\t120", kOk, 0,
                  0, std::nullopt, 120},
        BatchCase{"WhatsAppSkippedAmongOthers", kBatch + "8\twhatsapp\tsomegame\ndaily_limit\t5",
                  kOk, 8, 0, std::nullopt, 5},
        BatchCase{"SubCommandRefused", kBatch + "4\tsomegame\nrule\tsomegame\t1441", kInvalid, 0, 0,
                  std::nullopt, std::nullopt},
        BatchCase{"PrefixOfAnotherBit", kBatch + "8\tsomegame\nrule\tsomegame\t60", kInvalid, 0, 0,
                  std::nullopt, std::nullopt},
        BatchCase{"UnknownBit", kBatch + "3\tsomegame\ndaily_limit\t60", kInvalid, 0, 0,
                  std::nullopt, std::nullopt},
        BatchCase{"NoLineFeed", kBatch + "8\tsomegame\tdaily_limit\t60", kInvalid, 0, 0,
                  std::nullopt, std::nullopt},
        BatchCase{"NoTabAfterBit", kBatch + "8 somegame\ndaily_limit\t60", kInvalid, 0, 0,
                  std::nullopt, std::nullopt},
        BatchCase{"TooShort", kBatch + "8\t\n", kInvalid, 0, 0, std::nullopt, std::nullopt},
        BatchCase{"EmptyAppItem", kBatch + "8\tsomegame\t\ndaily_limit\t60", kInvalid, 0, 0,
                  std::nullopt, std::nullopt},
        BatchCase{"PhoneCompanionApp", kBatch + "8\tphoneexperiencehost\ndaily_limit\t60", kInvalid,
                  0, 0, std::nullopt, std::nullopt},
        BatchCase{"ProtectedApp", kBatch + "8\torvanta_family_service\ndaily_limit\t60", kInvalid,
                  0, 0, std::nullopt, std::nullopt},
        BatchCase{"BedtimeMustBeOn", kBatch + "2\tsomegame\ndowntime\t0\t1320\t420", kInvalid, 0, 0,
                  std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelayTest, BatchMergesTheBitIntoExistingTriggers) {
  ASSERT_EQ(Relay("app_kill_switch\tsomegame\t1\t0"), kOk);
  EXPECT_EQ(Relay(kBatch + "4\tsomegame\nrule\tsomegame\t30"), kOk);
  EXPECT_EQ(Triggers("somegame"), 5);
}

TEST_F(RelayTest, AllowedHoursFollowTheirProgram) {
  EXPECT_EQ(Relay(kBatch + "1\tsomegame\nschedule\tsomegame\t600\t900"), kOk);
  EXPECT_EQ(Triggers("somegame"), 1);
  EXPECT_EQ(Schedule("somegame"), std::pair(600, 900));
  EXPECT_EQ(Relay(kBatch + "1\tothergame\nschedule\tsomegame\t600\t1000"), kInvalid);
  EXPECT_EQ(Schedule("somegame"), std::pair(600, 900));
}

TEST_F(RelayTest, BedtimeNoNewerThanTheStoredOneAddsNoBit) {
  ASSERT_EQ(Relay("downtime\t1\t1320\t420\t5000"), kOk);
  EXPECT_EQ(Relay(kBatch + "2\tsomegame\ndowntime\t1\t1300\t400\t5000"), kOk);
  EXPECT_EQ(Triggers("somegame"), 0);
  EXPECT_EQ(Setting("downtime_start_minute"), 1320);
  EXPECT_EQ(Relay(kBatch + "2\tsomegame\ndowntime\t1\t1300\t400\t5001"), kOk);
  EXPECT_EQ(Triggers("somegame"), 2);
  EXPECT_EQ(Setting("downtime_start_minute"), 1300);
}

TEST_F(RelayTest, UnversionedBedtimeIsNeverJudgedByItsEndMinute) {
  // A stored version far above any minute of the day.
  ASSERT_EQ(Relay("downtime\t1\t1320\t420\t5000"), kOk);
  EXPECT_EQ(Relay(kBatch + "2\tsomegame\ndowntime\t1\t1300\t420"), kOk);
  EXPECT_EQ(Triggers("somegame"), 2);
  EXPECT_EQ(Setting("downtime_start_minute"), 1300);
}

// Kill-switch rows that the database refuses to take.
void RefuseKillSwitchRows(sqlite3* db) {
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse_insert BEFORE INSERT ON app_kill_switches "
                         "WHEN NEW.app = 'othergame' BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
}

TEST_F(RelayTest, FailedKillSwitchUndoesTheWholeBatch) {
  ASSERT_EQ(Relay("daily_limit\t45"), kOk);
  RefuseKillSwitchRows(state_.db());
  EXPECT_EQ(Relay(kBatch + "8\tsomegame\tothergame\ndaily_limit\t120"), kDatabase);
  EXPECT_EQ(Setting("daily_limit_minutes"), 45);
  EXPECT_EQ(Triggers("somegame"), 0);
  EXPECT_EQ(Count("app_kill_switches"), 0);
  // The connection is usable again: no transaction was left open.
  EXPECT_EQ(Relay(kBatch + "8\tsomegame\ndaily_limit\t120"), kOk);
  EXPECT_EQ(Setting("daily_limit_minutes"), 120);
  EXPECT_TRUE(sqlite3_get_autocommit(state_.db()));
}

}  // namespace
}  // namespace orvanta::service
