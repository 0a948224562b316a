#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/clock/fake_clock.h"
#include "service/rules/rules_database.h"
#include "tests/support/common/scoped_time_zone.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service::test {

// A database path in its own scratch folder, with a fake clock installed.
class DatabaseFixture : public ::testing::Test {
 protected:
  void TearDown() override { db_.reset(); }

  sqlite3* Open() {
    db_ = OpenDatabase(path_);
    return db_.get();
  }

  // The first integer of a query, or -999 when it gives no row.
  static std::int64_t QueryInt(sqlite3* db, const std::string& sql) {
    StatementHolder statement(db, sql);
    EXPECT_TRUE(statement) << sql;
    return statement.Step() == SQLITE_ROW ? statement.ColumnInt64(0) : -999;
  }

  orvanta::testing::ScratchFolder folder_;
  std::string path_ = folder_.File("rules.sqlite3");
  DatabaseHandle db_;
  platform::FakeClock clock_;
  platform::ScopedClock scoped_clock_{clock_};
};

using ::orvanta::testing::ScopedTimeZone;

}  // namespace orvanta::service::test
