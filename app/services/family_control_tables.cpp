#include "app/services/family_control_tables.h"

namespace orvanta::app {

void createFamilyControlTables(LocalDatabase& db) {
  for (const char* rules : {"app_rules", "self_app_rules"}) {
    db.execute(
        std::string("CREATE TABLE IF NOT EXISTS ") + rules +
        " (package_name TEXT PRIMARY KEY, display_name TEXT NOT NULL,"
        " category TEXT NOT NULL DEFAULT 'General', daily_limit_minutes INTEGER NOT NULL DEFAULT 0,"
        " used_minutes INTEGER NOT NULL DEFAULT 0, extra_minutes INTEGER NOT NULL DEFAULT 0,"
        " is_blocked INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL DEFAULT 0)");
  }
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS family_flags (key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS family_events (
      id INTEGER PRIMARY KEY AUTOINCREMENT, event_type TEXT NOT NULL, title TEXT NOT NULL,
      subtitle TEXT NOT NULL, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS pill_logs (
      id INTEGER PRIMARY KEY AUTOINCREMENT, medicine_name TEXT NOT NULL, action TEXT NOT NULL,
      remaining_qty INTEGER NOT NULL, child_id TEXT NOT NULL, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS blocked_websites (domain TEXT PRIMARY KEY, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS app_schedules (schedule_key TEXT PRIMARY KEY, schedule_json TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS app_unblock_requests (
      id INTEGER PRIMARY KEY AUTOINCREMENT, child_id TEXT NOT NULL, title TEXT NOT NULL,
      payload TEXT NOT NULL, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS claimed_commands (command_id TEXT PRIMARY KEY, claimed_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS parent_histories (history_key TEXT PRIMARY KEY, days_json TEXT NOT NULL);
  )sql");
}

}  // namespace orvanta::app
