#include <gtest/gtest.h>

#include "tests/service/database/database_fixture.h"

namespace orvanta::service::test {
namespace {

class UsageTest : public DatabaseFixture {
 protected:
  ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(UsageTest, SecondsAccumulatePerLocalDay) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  clock_.SetUnixSeconds(1798757990);  // 2026-12-31 23:59:50 in Berlin
  ASSERT_TRUE(AddUsageSeconds(db, "game", 5));
  ASSERT_TRUE(AddUsageSeconds(db, "game", 4));
  ASSERT_TRUE(AddUsageSeconds(db, "editor", 3));
  clock_.SetUnixSeconds(
      1798758003);  // 2027-01-01 00:00:03: the whole interval counts on the new day
  ASSERT_TRUE(AddUsageSeconds(db, "game", 6));

  EXPECT_EQ(
      QueryInt(db, "SELECT seconds FROM usage_daily WHERE day = '2026-12-31' AND app = 'game';"),
      9);
  EXPECT_EQ(
      QueryInt(db, "SELECT seconds FROM usage_daily WHERE day = '2026-12-31' AND app = 'editor';"),
      3);
  EXPECT_EQ(
      QueryInt(db, "SELECT seconds FROM usage_daily WHERE day = '2027-01-01' AND app = 'game';"),
      6);
  EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM usage_daily;"), 3);
}

TEST_F(UsageTest, FailedInsertIsReported) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE usage_daily;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(AddUsageSeconds(db, "game", 5));
}

TEST_F(UsageTest, AppDetailsUpsertRewritesOnlyChanges) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  UpsertAppDetails(db, "notes", "Notes", "");
  UpsertAppDetails(db, "notes", "Notes Pro", "org.example.Notes");
  StatementHolder row(db,
                      "SELECT display_name, package_family FROM app_details WHERE app = 'notes';");
  ASSERT_EQ(row.Step(), SQLITE_ROW);
  EXPECT_EQ(row.ColumnText(0), "Notes Pro");
  EXPECT_EQ(row.ColumnText(1), "org.example.Notes");

  const int before = sqlite3_total_changes(db);
  UpsertAppDetails(db, "notes", "Notes Pro", "org.example.Notes");
  EXPECT_EQ(sqlite3_total_changes(db), before);
}

TEST_F(UsageTest, OverrideIsActiveUntilItsSecond) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO app_rules VALUES('game', 30, 1800000000);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  struct Case {
    std::int64_t now;
    const char* program;
    bool active;
  };
  const Case cases[] = {
      {1799999999, "game", true},
      {1800000000, "game", false},
      {1800000001, "game", false},
      {1799999999, "other", false},
  };
  for (const Case& c : cases) {
    clock_.SetUnixSeconds(c.now);
    EXPECT_EQ(IsOverrideActive(db, c.program), c.active) << c.program << " at " << c.now;
  }
}

}  // namespace
}  // namespace orvanta::service::test
