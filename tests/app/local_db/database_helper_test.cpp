#include "app/services/database_helper.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "app/support/app_errors.h"
#include "platform/clock/fake_clock.h"
#include "tests/app/local_db/in_memory_database_factory.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::app {
namespace {

using testing::runTask;

DatabaseHelper& helper() {
  return DatabaseHelper::instance();
}

ChildDevice device(const QString& name, const QString& token, bool expired = false) {
  return ChildDevice{std::nullopt, name, token, "+1", expired, std::nullopt, std::nullopt};
}

TEST(LocalDatabaseWithoutDriverTest, EveryOperationFailsWithTheStateErrorAndTriesAgain) {
  testing::ensureCoreApplication();
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      runTask(helper().database());
      FAIL() << "no error";
    } catch (const StateError& e) {
      EXPECT_TRUE(e.message().startsWith("databaseFactory not initialized"));
      EXPECT_TRUE(e.text().startsWith("Bad state: databaseFactory not initialized"));
    }
  }
  EXPECT_THROW(runTask(helper().reopen()), StateError);
  EXPECT_THROW(runTask(helper().getChildDevices()), StateError);
  EXPECT_THROW(runTask(helper().insertFromRemoteMessage({})), StateError);
  EXPECT_THROW(runTask(helper().savePointToSqlite(1, 2)), StateError);
  // The id check stands before the database.
  EXPECT_THROW(runTask(helper().updateChildDevice(device("Kid", "t"))), ArgumentError);

  // Nothing was cached by the failed opens: a registered driver is used at once.
  testing::ScopedInMemoryDatabase database;
  EXPECT_TRUE(runTask(helper().getChildDevices()).isEmpty());
}

class DatabaseHelperTest : public ::testing::Test {
 protected:
  std::vector<Json> rows(const std::string& query) { return database_.db().rawQuery(query); }

  testing::ScratchAppFolder folder_;
  platform::FakeClock clock_{
      1, QDateTime(QDate(2026, 3, 1), QTime(18, 5, 9, 250)).toMSecsSinceEpoch()};
  platform::ScopedClock scopedClock_{clock_};
  testing::ScopedInMemoryDatabase database_;
};

TEST_F(DatabaseHelperTest, OpensTheAppDatabaseOnceAtItsVersion) {
  runTask(helper().getChildDevices());
  runTask(helper().getContacts());
  EXPECT_EQ(database_.factory().opens, 1);
  EXPECT_EQ(database_.factory().openedPath, "/databases/brindle_app.db");
  EXPECT_EQ(database_.factory().openedVersion, 43);
  EXPECT_EQ(database_.db().version(), 43);
  runTask(helper().reopen());
  EXPECT_EQ(database_.factory().opens, 2);
}

TEST_F(DatabaseHelperTest, WithDbHandsBackTheActionsResultAndError) {
  const auto count = [](LocalDatabase& db) -> QCoro::Task<std::int64_t> {
    co_return static_cast<std::int64_t>(db.rawQuery("SELECT * FROM child_devices").size());
  };
  EXPECT_EQ(runTask(helper().withDb(count)), 0);
  const auto failing = [](LocalDatabase& db) -> QCoro::Task<std::int64_t> {
    db.execute("SELECT * FROM no_such_table");
    co_return 0;
  };
  EXPECT_THROW(runTask(helper().withDb(failing)), StateError);
}

TEST_F(DatabaseHelperTest, ChildDevicesAddUpdateUpsertAndExpire) {
  const std::int64_t now = clock_.UnixMilliseconds();
  ChildDevice kept = device("Old", "tok-1");
  kept.createdAt = 5;
  const std::int64_t first = runTask(helper().addChildDevice(kept));
  const std::int64_t second = runTask(helper().addChildDevice(device("New", "tok-2")));
  EXPECT_EQ(runTask(helper().getChildDeviceById(first))->createdAt, 5);
  EXPECT_EQ(runTask(helper().getChildDeviceById(second))->createdAt, now);

  clock_.Advance(1000);
  ChildDevice renamed = *runTask(helper().getChildDeviceById(first));
  renamed.name = "Renamed";
  renamed.createdAt = 77;  // never rewritten by an update
  EXPECT_EQ(runTask(helper().updateChildDevice(renamed)), 1);
  const auto updated = *runTask(helper().getChildDeviceById(first));
  EXPECT_EQ(updated.name, "Renamed");
  EXPECT_EQ(updated.createdAt, 5);
  EXPECT_EQ(updated.updatedAt, now + 1000);

  EXPECT_EQ(runTask(helper().upsertChildDeviceByToken(device("Upserted", "tok-2"))), second);
  const std::int64_t third = runTask(helper().upsertChildDeviceByToken(device("Third", "tok-3")));
  EXPECT_EQ(runTask(helper().getChildDeviceByToken("tok-2"))->name, "Upserted");
  EXPECT_EQ(runTask(helper().getChildDevices()).size(), 3);

  EXPECT_EQ(runTask(helper().markChildDeviceExpiredByToken("  tok-3 \n")), 1);
  EXPECT_EQ(runTask(helper().markChildDeviceExpiredByToken("tok-none")), 0);
  const auto expired = runTask(helper().getChildDevices(true));
  ASSERT_EQ(expired.size(), 1);
  EXPECT_EQ(expired[0].id, third);
  EXPECT_EQ(runTask(helper().getChildDevices(false)).size(), 2);
  EXPECT_EQ(runTask(helper().removeChildDevice(third)), 1);
  EXPECT_FALSE(runTask(helper().getChildDeviceByToken("tok-3")));
}

TEST_F(DatabaseHelperTest, PagedDevicesAreNewestFirst) {
  for (int i = 1; i <= 55; ++i)
    runTask(helper().addChildDevice(device(QString::number(i), "t", i % 5 == 0)));
  const auto page = runTask(helper().getChildDevicesPaged());
  ASSERT_EQ(page.size(), 50);
  EXPECT_EQ(page.front().name, "55");
  EXPECT_EQ(page.back().name, "6");
  const auto valid = runTask(helper().getChildDevicesPaged(3, 1, false));
  ASSERT_EQ(valid.size(), 3);
  EXPECT_EQ(valid[0].name, "53");
  EXPECT_FALSE(valid[0].isExpired);
  EXPECT_EQ(runTask(helper().getChildDevicesPaged(50, 0, true)).size(), 11);
}

TEST_F(DatabaseHelperTest, LogsPlacesTravelAndContacts) {
  const std::int64_t at = clock_.UnixMilliseconds();
  runTask(helper().insertWaterEntry({std::nullopt, at, 200}));
  const std::int64_t drop = runTask(helper().insertWaterEntry({std::nullopt, at, 300}));
  EXPECT_EQ(runTask(helper().deleteWaterEntry(drop)), 1);
  EXPECT_EQ(runTask(helper().getWaterEntries()), (QList<WaterEntry>{{1, at, 200}}));
  runTask(helper().replaceAllWeightEntries(
      {{std::nullopt, at, 60, std::nullopt}, {std::nullopt, at, 61, 19.5}}));
  runTask(helper().replaceAllWeightEntries({{std::nullopt, at, 62, std::nullopt}}));
  ASSERT_EQ(runTask(helper().getWeightEntries()).size(), 1);
  EXPECT_EQ(rows("SELECT at FROM weight_entries")[0]["at"], "2026-03-01T18:05:09.250");

  const std::int64_t trip =
      runTask(helper().insertTravelRecord({std::nullopt, "A", "B", "bus", "x", false}));
  EXPECT_EQ(runTask(helper().markTravelRecordReached(trip)), 1);
  EXPECT_TRUE(runTask(helper().getTravelRecords())[0].reached);
  const std::int64_t place =
      runTask(helper().insertPlace({std::nullopt, "Home", "1 Lane", 1.5, 2.5}));
  EXPECT_EQ(runTask(helper().getPlaces()), (QList<Place>{{place, "Home", "1 Lane", 1.5, 2.5}}));

  const std::int64_t gran = runTask(helper().addContact({std::nullopt, "Gran", "+200"}));
  runTask(helper().addLocalEmergencyNumber({std::nullopt, "Police", "112"}));
  EXPECT_EQ(runTask(helper().updateContact({gran, "Granny", "+201"})), 1);
  EXPECT_EQ(runTask(helper().findContactByPhoneNumber("+201"))->name, "Granny");
  EXPECT_FALSE(runTask(helper().findContactByPhoneNumber("112")));  // the other table
  EXPECT_EQ(runTask(helper().getLocalEmergencyNumbers()).size(), 1);
  EXPECT_EQ(runTask(helper().removeContact(gran)), 1);
  EXPECT_TRUE(runTask(helper().getContacts()).isEmpty());
}

TEST_F(DatabaseHelperTest, InboxAndTrackedPoints) {
  runTask(helper().insertFromRemoteMessage({std::nullopt, std::nullopt, Json{{"title", "Hi"}}}));
  clock_.Advance(10);
  const std::int64_t second = runTask(
      helper().insertFromRemoteMessage({QStringLiteral("N"), std::nullopt, Json::object()}));
  const auto inbox = runTask(helper().all());
  ASSERT_EQ(inbox.size(), 2);
  EXPECT_EQ(inbox[0],
            (NotificationEntry{second, "N", "", std::nullopt, clock_.UnixMilliseconds()}));
  EXPECT_EQ(inbox[1].dataJson, QStringLiteral(R"({"title":"Hi"})"));
  EXPECT_EQ(runTask(helper().deleteNotification(second)), 1);
  EXPECT_EQ(runTask(helper().clear()), 1);

  runTask(helper().savePointToSqlite(51.5, -0.1, QStringLiteral("walking")));
  runTask(helper().savePointToSqlite(51.6, -0.2, std::nullopt, 1000));
  const auto points = rows(
      "SELECT latitude, activity_type, timestamp, recorded_at FROM location_points ORDER BY id");
  EXPECT_EQ(points[0].dump(), R"({"latitude":51.5,"activity_type":"walking","timestamp":)" +
                                  std::to_string(clock_.UnixMilliseconds()) +
                                  R"(,"recorded_at":"2026-03-01T18:05:09.260"})");
  EXPECT_EQ(points[1]["timestamp"], 1000);
  EXPECT_TRUE(points[1]["activity_type"].is_null());
}

// An older database file gains the tables it lacks and the current version.
TEST(LocalDatabaseUpgradeTest, OlderFileIsBroughtToTheCurrentSchema) {
  testing::ensureCoreApplication();
  testing::ScratchFolder scratch;
  const QString path = QString::fromStdString(scratch.Path()) + "/brindle_app.db";
  {
    auto old = LocalDatabase::open(
        path, 42,
        [](LocalDatabase& db, int) {
          db.execute(
              "CREATE TABLE child_devices (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT "
              "NULL,"
              " token TEXT NOT NULL, phone TEXT NOT NULL DEFAULT '', is_expired INTEGER NOT NULL "
              "DEFAULT 0,"
              " created_at INTEGER, updated_at INTEGER)");
          db.execute("INSERT INTO child_devices (name, token) VALUES ('Kept', 'tok')");
        },
        nullptr);
  }
  struct OnDisk : app::DatabaseFactory {
    QString folder;
    QString getDatabasesPath() override { return folder; }
    std::shared_ptr<LocalDatabase> openDatabase(const QString& p, int v,
                                                const LocalDatabase::CreateHook& c,
                                                const LocalDatabase::UpgradeHook& u) override {
      return LocalDatabase::open(p, v, c, u);
    }
  };
  auto factory = std::make_shared<OnDisk>();
  factory->folder = QString::fromStdString(scratch.Path());
  DatabaseFactory::set(factory);
  EXPECT_EQ(runTask(helper().getChildDeviceByToken("tok"))->name, "Kept");
  EXPECT_TRUE(runTask(helper().getContacts()).isEmpty());
  EXPECT_EQ(runTask(helper().database())->version(), 43);
  runTask(helper().close());
  DatabaseFactory::set(nullptr);
}

}  // namespace
}  // namespace orvanta::app
