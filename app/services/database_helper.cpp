#include "app/services/database_helper.h"

#include <QDir>

#include "app/services/database_factory.h"
#include "app/services/family_control_tables.h"
#include "app/services/phone_feature_tables.h"

namespace orvanta::app {

DatabaseHelper& DatabaseHelper::instance() {
  static DatabaseHelper helper;
  return helper;
}

QCoro::Task<std::shared_ptr<LocalDatabase>> DatabaseHelper::database() {
  if (!database_) database_ = _open();
  // A copy: QCoro moves from an lvalue given to co_return, which would drop the open database.
  std::shared_ptr<LocalDatabase> db = database_;
  co_return db;
}

QCoro::Task<> DatabaseHelper::close() {
  database_.reset();
  co_return;
}

QCoro::Task<> DatabaseHelper::reopen() {
  co_await close();
  co_await database();
}

std::shared_ptr<LocalDatabase> DatabaseHelper::_open() {
  DatabaseFactory& factory = DatabaseFactory::current();
  const QString path = QDir(factory.getDatabasesPath()).filePath(QLatin1String(kFileName));
  auto db = factory.openDatabase(path, kSchemaVersion, &DatabaseHelper::_createDB,
                                 &DatabaseHelper::_onUpgrade);
  // These tables came after the schema's last version: every open makes sure they exist.
  createPhoneFeatureTables(*db);
  return db;
}

// Every statement tolerates existing tables, so an upgrade runs the same script and gains
// whatever tables and indexes the older schema lacked.
void DatabaseHelper::_createDB(LocalDatabase& db, int) {
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS child_devices (
      id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, token TEXT NOT NULL,
      phone TEXT NOT NULL DEFAULT '', is_expired INTEGER NOT NULL DEFAULT 0,
      created_at INTEGER, updated_at INTEGER);
    CREATE TABLE IF NOT EXISTS water_entries (
      id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT NULL, ml INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS weight_entries (
      id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT NULL, weightKg REAL NOT NULL, bodyFatPct REAL);
    CREATE TABLE IF NOT EXISTS places (
      id INTEGER PRIMARY KEY AUTOINCREMENT, label TEXT NOT NULL, address TEXT NOT NULL,
      lat REAL NOT NULL, lng REAL NOT NULL);
    CREATE TABLE IF NOT EXISTS travel_records (
      id INTEGER PRIMARY KEY AUTOINCREMENT, from_loc TEXT NOT NULL, to_loc TEXT NOT NULL,
      vehicle TEXT NOT NULL, date_time TEXT NOT NULL, reached INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS emergency_contacts (
      id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, phoneNumber TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS local_emergency_numbers (
      id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, phoneNumber TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS notifications (
      id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, body TEXT NOT NULL,
      dataJson TEXT, receivedAt INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS location_points (
      id INTEGER PRIMARY KEY AUTOINCREMENT, latitude REAL NOT NULL, longitude REAL NOT NULL,
      activity_type TEXT, timestamp INTEGER NOT NULL, recorded_at TEXT NOT NULL);
  )sql");
  createFamilyControlTables(db);
  _createIndexes(db);
}

void DatabaseHelper::_onUpgrade(LocalDatabase& db, int, int newVersion) {
  _createDB(db, newVersion);
}

void DatabaseHelper::_createIndexes(LocalDatabase& db) {
  db.execute(R"sql(
    CREATE INDEX IF NOT EXISTS child_devices_token ON child_devices (token);
    CREATE INDEX IF NOT EXISTS emergency_contacts_phone ON emergency_contacts (phoneNumber);
    CREATE INDEX IF NOT EXISTS location_points_time ON location_points (timestamp);
  )sql");
}

}  // namespace orvanta::app
