#include <gtest/gtest.h>

#include "tests/service/database/database_fixture.h"

namespace orvanta::service::test {
namespace {

using SettingsTest = DatabaseFixture;

TEST_F(SettingsTest, EmptyTableGivesDefaults) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(ReadDailyLimitMinutes(db), 0);
  EXPECT_FALSE(IsRemoteLocationEnabled(db));
  const DowntimeSettings downtime = ReadDowntimeSettings(db);
  EXPECT_FALSE(downtime.enabled);
  EXPECT_FALSE(downtime.configured);
  EXPECT_EQ(downtime.startMinute, 1320);
  EXPECT_EQ(downtime.endMinute, 360);
}

TEST_F(SettingsTest, StoredRowsAreRead) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO device_settings VALUES('downtime_end_minute', 420);"
                         "INSERT INTO device_settings VALUES('daily_limit_minutes', 90);"
                         "INSERT INTO device_settings VALUES('downtime_enabled', 0);"
                         "INSERT INTO device_settings VALUES('downtime_start_minute', 1260);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(ReadDailyLimitMinutes(db), 90);
  const DowntimeSettings downtime = ReadDowntimeSettings(db);
  EXPECT_FALSE(downtime.enabled);
  EXPECT_TRUE(downtime.configured);
  EXPECT_EQ(downtime.startMinute, 1260);
  EXPECT_EQ(downtime.endMinute, 420);
}

TEST_F(SettingsTest, RemoteLocationSwitchesBothWays) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  ASSERT_TRUE(SaveRemoteLocationSetting(db, true));
  EXPECT_TRUE(IsRemoteLocationEnabled(db));
  ASSERT_TRUE(SaveRemoteLocationSetting(db, false));
  EXPECT_FALSE(IsRemoteLocationEnabled(db));
  EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM device_settings;"), 1);
}

TEST_F(SettingsTest, ClosedOrMissingTablesGiveDefaultsAndFailedWrites) {
  sqlite3* db = Open();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE device_settings;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(ReadDailyLimitMinutes(db), 0);
  EXPECT_EQ(ReadDowntimeSettings(db).startMinute, 1320);
  EXPECT_FALSE(SaveRemoteLocationSetting(db, true));
  EXPECT_FALSE(IsRemoteLocationEnabled(db));
}

}  // namespace
}  // namespace orvanta::service::test
