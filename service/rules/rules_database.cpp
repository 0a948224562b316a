/*
 * Opens the SQLite connection behind the usage totals, limits, schedules and device settings, and
 * reads and writes those rows. OpenDatabase creates the tables, then has EnsureColumn add what an
 * older file lacks. The functions that work on rows take the raw connection and go through
 * StatementHolder, which borrows a prepared statement from a cache shared by the whole process and
 * keyed by connection. DatabaseCloser finalizes the cached statements before it closes, so a
 * holder or ReadTransaction must end before its DatabaseHandle does.
 */
#include "service/rules/rules_database.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/local_time.h"
#include "platform/log/log.h"

namespace orvanta::service {
namespace {

constexpr int kBusyTimeoutMs = 3000;

// Runs on every open. IF NOT EXISTS leaves a table that is already there as it is, so a column
// added to this text alone does not reach an older file; it needs a kLaterColumns entry too.
constexpr const char* kCreateScript =
    "CREATE TABLE IF NOT EXISTS usage_daily("
    "day TEXT NOT NULL, app TEXT NOT NULL, seconds INTEGER NOT NULL, PRIMARY KEY(day, app));"
    "CREATE TABLE IF NOT EXISTS app_details("
    "app TEXT PRIMARY KEY, display_name TEXT NOT NULL, package_family TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS app_rules("
    "app TEXT PRIMARY KEY, minutes INTEGER NOT NULL, override_until INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS app_schedules("
    "app TEXT PRIMARY KEY, start_minute INTEGER NOT NULL, end_minute INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS app_kill_switches("
    "app TEXT PRIMARY KEY, triggers INTEGER NOT NULL, locked_until INTEGER NOT NULL DEFAULT 0, "
    "matched_triggers INTEGER NOT NULL DEFAULT 0, hours_defer_until INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS device_settings("
    "name TEXT PRIMARY KEY, enabled INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS website_rules("
    "host TEXT NOT NULL PRIMARY KEY);"
    // Covers every read of a day or a range of days (today's usage, the history, the device
    // limit), so none of them touches the table's rows.
    "CREATE INDEX IF NOT EXISTS usage_daily_by_day ON usage_daily(day, app, seconds);";

struct LaterColumn {
  std::string_view table;
  std::string_view column;
};

// Columns added after the first release; older files get them on open.
constexpr LaterColumn kLaterColumns[] = {
    {"app_rules", "override_until"},
    {"app_kill_switches", "matched_triggers"},
    {"app_kill_switches", "hours_defer_until"},
};
// SQLite adds a NOT NULL column only with a non-null default. Rows already stored then read 0,
// which for override_until means no override, since IsOverrideActive asks for a time later than
// now.
constexpr std::string_view kLaterColumnDeclaration = "INTEGER NOT NULL DEFAULT 0";

// Statements prepared once per connection: a request runs the same few each time, and preparing
// one costs more than running it. An entry in use is never handed out twice.
struct CachedStatement {
  // The lookup key, compared byte for byte: the same query with other spacing gets an entry of its
  // own.
  std::string sql;
  sqlite3_stmt* statement = nullptr;
  bool in_use = false;
};
// Guards the map and the in_use flags of all connections. Binding and stepping happen outside it;
// in_use is what reserves a statement meanwhile.
std::mutex cache_mutex;
// The key is the connection's address, which a later connection may be given again, so an entry
// must not outlive its connection.
std::unordered_map<sqlite3*, std::vector<CachedStatement>> statement_cache;

}  // namespace

void LogDatabaseFailure(sqlite3* db, std::string_view what) {
  std::string message(what);
  message += ": ";
  message += db != nullptr ? sqlite3_errmsg(db) : "no database";
  platform::LogError("database", message);
}

void DatabaseCloser::operator()(sqlite3* db) const {
  {
    const std::lock_guard lock(cache_mutex);
    if (const auto found = statement_cache.find(db); found != statement_cache.end()) {
      // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is left, so the cached
      // ones go first.
      for (const CachedStatement& cached : found->second) sqlite3_finalize(cached.statement);
      statement_cache.erase(found);
    }
  }
  sqlite3_close(db);
}

// Stops at the first statement that fails; the ones before it keep their effect unless the SQL
// opened a transaction.
bool ExecuteSql(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  LogDatabaseFailure(db, "statement failed");
  return false;
}

DatabaseHandle OpenDatabase(const std::string& path) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open(path.c_str(), &raw);
  // Wrapped before the result is checked, because sqlite3_open usually hands out a connection even
  // when it fails: it carries the error message and still has to be closed.
  DatabaseHandle db(raw);
  if (opened != SQLITE_OK) {
    LogDatabaseFailure(db.get(), "cannot open " + path);
    return {};
  }
  // Set before the script, so that a lock held by another connection is waited for up to 3 seconds
  // instead of failing the open at once.
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  if (!ExecuteSql(db.get(), kCreateScript)) return {};
  for (const LaterColumn& later : kLaterColumns) {
    if (!EnsureColumn(db.get(), later.table, later.column, kLaterColumnDeclaration)) return {};
  }
  return db;
}

// Identifiers cannot be bound as parameters, so all three texts become part of the SQL. Pass
// constants, not text from a request.
bool EnsureColumn(sqlite3* db, std::string_view table, std::string_view column,
                  std::string_view declaration) {
  const std::string table_name(table);
  {
    StatementHolder info(db, "PRAGMA table_info(" + table_name + ");");
    if (!info) return false;
    for (;;) {
      const int step = info.Step();
      if (step == SQLITE_DONE) break;
      // An error does not show that the column is absent, so nothing is altered.
      if (step != SQLITE_ROW) return false;
      // Column 1 of table_info is the column's name; column 0 is its position.
      if (info.ColumnText(1) == column) return true;
    }
  }
  return ExecuteSql(db, "ALTER TABLE " + table_name + " ADD COLUMN " + std::string(column) + " " +
                            std::string(declaration) + ";");
}

// Ends in one of three states: a free cached statement is borrowed, a new one is prepared, or
// statement_ stays null and the holder tests false. The lock is held throughout, so two threads
// cannot claim the same entry or add the same text twice.
StatementHolder::StatementHolder(sqlite3* db, std::string_view sql) {
  if (db == nullptr) return;
  const std::lock_guard lock(cache_mutex);
  std::vector<CachedStatement>& cached = statement_cache[db];
  bool known = false;
  for (CachedStatement& entry : cached) {
    if (entry.sql != sql) continue;
    known = true;
    // Nested use of one query: the second holder finds the entry taken, goes on to prepare its own
    // copy and finalizes that when it is destroyed.
    if (entry.in_use) continue;
    entry.in_use = true;
    statement_ = entry.statement;
    cached_ = true;
    return;
  }
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement_, nullptr) != SQLITE_OK) {
    LogDatabaseFailure(db, "statement not prepared");
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    return;
  }
  // Only the first statement of a text enters the cache. A copy made while that one was busy stays
  // out, so a text has at most one entry per connection.
  if (!known) {
    cached.push_back({std::string(sql), statement_, true});
    cached_ = true;
  }
}

// Also runs for an empty holder, whose null statement sqlite3_finalize ignores.
StatementHolder::~StatementHolder() {
  if (!cached_) {
    sqlite3_finalize(statement_);
    return;
  }
  // Ready for the next use: no row held, no value bound.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  // The entry is freed only after the reset, because another thread may take it as soon as in_use
  // drops.
  const std::lock_guard lock(cache_mutex);
  for (CachedStatement& entry : statement_cache[sqlite3_db_handle(statement_)]) {
    if (entry.statement == statement_) entry.in_use = false;
  }
}

// The length is passed along, so the view needs no terminating zero.
bool StatementHolder::BindText(int index, std::string_view text) {
  return statement_ != nullptr && sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                                      SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

bool StatementHolder::BindInt(int index, int value) {
  return statement_ != nullptr && sqlite3_bind_int(statement_, index, value) == SQLITE_OK;
}

bool StatementHolder::BindInt64(int index, std::int64_t value) {
  return statement_ != nullptr && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

// An empty holder yields SQLITE_MISUSE, which is neither a row nor the end: loops over rows stop
// and Run returns false.
int StatementHolder::Step() {
  if (statement_ == nullptr) return SQLITE_MISUSE;
  const int step = sqlite3_step(statement_);
  if (step != SQLITE_ROW && step != SQLITE_DONE) {
    LogDatabaseFailure(sqlite3_db_handle(statement_), "step failed");
  }
  return step;
}

bool StatementHolder::Run() {
  int step = Step();
  while (step == SQLITE_ROW) step = Step();
  return step == SQLITE_DONE;
}

// Autocommit off means a transaction is already open; open_ then stays false and End leaves that
// transaction to its owner. A plain BEGIN is deferred, so the snapshot dates from the first read
// after it, not from here.
ReadTransaction::ReadTransaction(sqlite3* db) : db_(db) {
  if (db_ == nullptr || sqlite3_get_autocommit(db_) == 0) return;
  StatementHolder begin(db_, "BEGIN;");
  open_ = begin.Run();
}

// May be called early and again by the destructor; the second call does nothing. If the commit
// fails, the rollback keeps the connection from staying inside the transaction.
void ReadTransaction::End() {
  if (!open_) return;
  open_ = false;
  StatementHolder commit(db_, "COMMIT;");
  if (!commit.Run()) ExecuteSql(db_, "ROLLBACK;");
}

// Columns count from 0, unlike binds, and hold a value only after Step returned SQLITE_ROW.
int StatementHolder::ColumnInt(int column) const {
  return sqlite3_column_int(statement_, column);
}

std::int64_t StatementHolder::ColumnInt64(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string StatementHolder::ColumnText(int column) const {
  // The text is fetched before its length: the fetch may convert the value, and
  // sqlite3_column_bytes then gives the converted size. NULL reads as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::int64_t> ReadDeviceSetting(sqlite3* db, std::string_view name) {
  StatementHolder statement(db, "SELECT enabled FROM device_settings WHERE name = ?;");
  if (!statement || !statement.BindText(1, name) || statement.Step() != SQLITE_ROW)
    return std::nullopt;
  return statement.ColumnInt64(0);
}

// The column named enabled holds the number of whatever setting the row is for, such as the
// minutes of the daily limit.
bool WriteDeviceSetting(sqlite3* db, std::string_view name, std::int64_t value) {
  StatementHolder statement(db,
                            "INSERT INTO device_settings VALUES (?, ?) "
                            "ON CONFLICT(name) DO UPDATE SET enabled = excluded.enabled;");
  return statement && statement.BindText(1, name) && statement.BindInt64(2, value) &&
         statement.Run();
}

// A missing or unreadable row gives 0, so a caller cannot tell it from a stored 0.
std::int32_t ReadDailyLimitMinutes(sqlite3* db) {
  return static_cast<std::int32_t>(ReadDeviceSetting(db, "daily_limit_minutes").value_or(0));
}

bool IsRemoteLocationEnabled(sqlite3* db) {
  return ReadDeviceSetting(db, "remote_location").value_or(0) != 0;
}

bool SaveRemoteLocationSetting(sqlite3* db, bool on) {
  return WriteDeviceSetting(db, "remote_location", on ? 1 : 0);
}

// Rows that are missing leave the struct's defaults, 1320 (22:00) and 360 (06:00). Only the
// downtime_enabled row sets configured; stored times alone do not.
DowntimeSettings ReadDowntimeSettings(sqlite3* db) {
  StatementHolder statement(
      db,
      "SELECT name, enabled FROM device_settings WHERE name IN "
      "('downtime_enabled', 'downtime_start_minute', 'downtime_end_minute');");
  if (!statement) return {};
  DowntimeSettings read;
  int step = statement.Step();
  for (; step == SQLITE_ROW; step = statement.Step()) {
    const std::string name = statement.ColumnText(0);
    const std::int64_t value = statement.ColumnInt64(1);
    if (name == "downtime_enabled") {
      read.configured = true;
      read.enabled = value != 0;
    } else if (name == "downtime_start_minute") {
      read.startMinute = static_cast<std::int32_t>(value);
    } else if (name == "downtime_end_minute") {
      read.endMinute = static_cast<std::int32_t>(value);
    }
  }
  // A query that broke off reads as nothing stored.
  if (step != SQLITE_DONE) return {};
  return read;
}

// Zero padding makes text order equal date order ("2024-03-09" sorts before "2024-03-10"), which
// day ranges in SQL rely on. Empty when the local time cannot be computed.
std::string TodayText() {
  const auto local = platform::ToLocalTime(platform::CurrentClock().UnixSeconds());
  if (!local) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(local->year),
                static_cast<unsigned>(local->month), static_cast<unsigned>(local->day));
  return text;
}

std::int64_t NextLocalMidnight() {
  return platform::NextLocalMidnightAfter(platform::CurrentClock().UnixSeconds()).value_or(0);
}

// The end is exclusive: an override until 1000 holds at 999 and is over at 1000. A failed read
// counts as no override.
bool IsOverrideActive(sqlite3* db, std::string_view program) {
  StatementHolder statement(db, "SELECT 1 FROM app_rules WHERE app = ? AND override_until > ?;");
  return statement && statement.BindText(1, program) &&
         statement.BindInt64(2, platform::CurrentClock().UnixSeconds()) &&
         statement.Step() == SQLITE_ROW;
}

// The WHERE clause skips the update when both texts are unchanged, so repeated calls do not
// rewrite the row. Failures are logged but not returned.
void UpsertAppDetails(sqlite3* db, std::string_view program, std::string_view display_name,
                      std::string_view package_family) {
  StatementHolder statement(
      db,
      "INSERT INTO app_details VALUES(?, ?, ?) ON CONFLICT(app) DO UPDATE SET "
      "display_name = excluded.display_name, package_family = excluded.package_family "
      "WHERE display_name != excluded.display_name OR "
      "package_family != excluded.package_family;");
  if (statement && statement.BindText(1, program) && statement.BindText(2, display_name) &&
      statement.BindText(3, package_family)) {
    statement.Run();
  }
}

// Adds to the stored count: 60 on file and 5 passed in gives 65. The day is taken at the time of
// the call, so an interval that crosses midnight counts wholly for the new day.
bool AddUsageSeconds(sqlite3* db, std::string_view program, std::int32_t seconds) {
  const std::string day = TodayText();
  if (day.empty()) return false;
  StatementHolder statement(
      db,
      "INSERT INTO usage_daily(day, app, seconds) VALUES(?, ?, ?) "
      "ON CONFLICT(day, app) DO UPDATE SET seconds = seconds + excluded.seconds;");
  return statement && statement.BindText(1, day) && statement.BindText(2, program) &&
         statement.BindInt(3, seconds) && statement.Run();
}

}  // namespace orvanta::service
