#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/clock/fake_clock.h"
#include "service/rules/rules_database.h"
#include "tests/service/database/database_fixture.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service::test {

// A fresh rules database on disk, a fake clock and a fixed local zone five hours behind UTC, so
// a mix-up of local and UTC time shows in the results.
class RulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = OpenDatabase(path_);
    ASSERT_TRUE(db_);
    // Durability is not under test here; skipping the flushes keeps each case short.
    Exec("PRAGMA synchronous = OFF;");
    SetLocalTime(2026, 3, 10, 12, 0);
  }
  void TearDown() override { db_.reset(); }

  sqlite3* db() { return db_.get(); }

  static std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
  }
  void SetLocalTime(int year, int month, int day, int hour, int minute) {
    clock_.SetUnixSeconds(LocalSeconds(year, month, day, hour, minute));
  }
  // Same day as the fixture's date.
  void SetMinuteOfDay(int minute) { SetLocalTime(2026, 3, 10, minute / 60, minute % 60); }
  std::int64_t Now() const { return clock_.UnixSeconds(); }

  void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << error;
  }
  // The first integer of a query, or -999 without a row.
  std::int64_t QueryInt(const std::string& sql) {
    StatementHolder statement(db(), sql);
    EXPECT_TRUE(statement) << sql;
    return statement.Step() == SQLITE_ROW ? statement.ColumnInt64(0) : -999;
  }
  void AddUsageToday(const std::string& program, int seconds) {
    Exec("INSERT INTO usage_daily VALUES('" + TodayText() + "', '" + program + "', " +
         std::to_string(seconds) +
         ") ON CONFLICT(day, app) DO UPDATE SET seconds = excluded.seconds;");
  }

  ScopedTimeZone zone_{"EST5"};
  orvanta::testing::ScratchFolder folder_;
  std::string path_ = folder_.File("rules.sqlite3");
  platform::FakeClock clock_;
  platform::ScopedClock scoped_clock_{clock_};
  DatabaseHandle db_;
};

}  // namespace orvanta::service::test
