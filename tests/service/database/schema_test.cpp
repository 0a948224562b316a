#include <gtest/gtest.h>

#include "tests/service/database/database_fixture.h"

namespace orvanta::service::test {
namespace {

using SchemaTest = DatabaseFixture;

// The tables as they were before override_until, matched_triggers and hours_defer_until.
constexpr const char* kOldSchema =
    "CREATE TABLE usage_daily(day TEXT NOT NULL, app TEXT NOT NULL, seconds INTEGER NOT NULL, "
    "PRIMARY KEY(day, app));"
    "CREATE TABLE app_rules(app TEXT PRIMARY KEY, minutes INTEGER NOT NULL);"
    "CREATE TABLE app_kill_switches(app TEXT PRIMARY KEY, triggers INTEGER NOT NULL, "
    "locked_until INTEGER NOT NULL DEFAULT 0);"
    "INSERT INTO usage_daily VALUES('2025-05-01', 'game', 120);"
    "INSERT INTO app_rules VALUES('game', 30);"
    "INSERT INTO app_kill_switches VALUES('game', 5, 1700000000);";

TEST_F(SchemaTest, OldFileGainsLaterColumnsAndKeepsItsRows) {
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
    DatabaseHandle old(raw);
    ASSERT_EQ(sqlite3_exec(raw, kOldSchema, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(QueryInt(db, "SELECT minutes FROM app_rules WHERE app = 'game';"), 30);
  EXPECT_EQ(QueryInt(db, "SELECT override_until FROM app_rules WHERE app = 'game';"), 0);
  EXPECT_EQ(QueryInt(db, "SELECT locked_until FROM app_kill_switches WHERE app = 'game';"),
            1700000000);
  EXPECT_EQ(QueryInt(db, "SELECT matched_triggers FROM app_kill_switches WHERE app = 'game';"), 0);
  EXPECT_EQ(QueryInt(db, "SELECT hours_defer_until FROM app_kill_switches WHERE app = 'game';"), 0);
  EXPECT_EQ(QueryInt(db, "SELECT seconds FROM usage_daily WHERE app = 'game';"), 120);
  // The tables the old file lacked are there too.
  EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';"), 7);
}

TEST_F(SchemaTest, ReopeningChangesNothing) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(SaveRemoteLocationSetting(db_.get(), true));
  db_.reset();
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(IsRemoteLocationEnabled(db));
  EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM pragma_table_info('app_kill_switches');"), 5);
}

TEST_F(SchemaTest, EnsureColumnAddsOnceAndFailsOnMissingTable) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(EnsureColumn(db, "app_rules", "minutes", "INTEGER NOT NULL DEFAULT 0"));
  EXPECT_TRUE(EnsureColumn(db, "app_details", "extra", "INTEGER NOT NULL DEFAULT 0"));
  EXPECT_TRUE(EnsureColumn(db, "app_details", "extra", "INTEGER NOT NULL DEFAULT 0"));
  EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM pragma_table_info('app_details');"), 4);
  // table_info of a missing table yields no rows, so the ALTER is what fails.
  EXPECT_FALSE(EnsureColumn(db, "no_such_table", "x", "INTEGER"));
}

TEST_F(SchemaTest, UnopenablePathGivesEmptyHandle) {
  path_ = folder_.File("missing/rules.sqlite3");
  EXPECT_EQ(Open(), nullptr);
}

TEST_F(SchemaTest, FileThatIsNotADatabaseGivesEmptyHandle) {
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("this is not an SQLite file, just some text that is long enough......", file);
  std::fclose(file);
  EXPECT_EQ(Open(), nullptr);
}

}  // namespace
}  // namespace orvanta::service::test
