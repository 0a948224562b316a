#include "app/services/phone_feature_tables.h"

#include "app/services/local_database.h"

namespace orvanta::app {

void createPhoneFeatureTables(LocalDatabase& db) {
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS medicines (
      id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, notes TEXT,
      total_qty REAL NOT NULL, low_qty_threshold REAL NOT NULL DEFAULT 0,
      low_days_threshold INTEGER NOT NULL DEFAULT 0, schedule_type TEXT NOT NULL,
      times_json TEXT NOT NULL, dose_amounts_json TEXT, interval_days INTEGER NOT NULL DEFAULT 0,
      interval_time TEXT, start_date TEXT, end_date TEXT, is_active INTEGER NOT NULL DEFAULT 1,
      paused INTEGER NOT NULL DEFAULT 0, unit TEXT NOT NULL DEFAULT '');
    CREATE TABLE IF NOT EXISTS dose_events (
      id INTEGER PRIMARY KEY AUTOINCREMENT, medicine_id INTEGER NOT NULL,
      scheduled_at TEXT NOT NULL, scheduled_at_ms INTEGER NOT NULL, taken_at TEXT,
      status TEXT NOT NULL, amount REAL NOT NULL);
    CREATE INDEX IF NOT EXISTS dose_events_medicine ON dose_events (medicine_id, scheduled_at);
    CREATE TABLE IF NOT EXISTS location_request_log (
      id INTEGER PRIMARY KEY AUTOINCREMENT, day TEXT NOT NULL, ts_ms INTEGER NOT NULL,
      sender TEXT NOT NULL, parent_id TEXT NOT NULL, name TEXT NOT NULL, status TEXT NOT NULL,
      message TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS shared_prefs_json_backup (
      id INTEGER PRIMARY KEY, json TEXT NOT NULL, backup_date TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS daily_health (
      day TEXT PRIMARY KEY, steps INTEGER, sleep_minutes INTEGER);
    CREATE TABLE IF NOT EXISTS native_prefs_backup (
      id INTEGER PRIMARY KEY, prefs_json TEXT NOT NULL, prefixed_prefs_json TEXT NOT NULL,
      backup_date TEXT NOT NULL);
  )sql");
}

}  // namespace orvanta::app
