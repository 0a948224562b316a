#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta::service {

struct DatabaseCloser {
  void operator()(sqlite3* db) const;
};
// One open connection to a rules database; empty when it could not be opened.
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

// Opens (creating when missing) the rules database, creates the seven tables and adds the
// later columns. Empty when the file cannot be opened, the script or a migration fails.
DatabaseHandle OpenDatabase(const std::string& path);

// One error line with SQLite's own message of the connection's last failure.
void LogDatabaseFailure(sqlite3* db, std::string_view what);

// Runs one or more statements without results; a failure is logged.
bool ExecuteSql(sqlite3* db, const std::string& sql);

// True when the column exists or was added.
bool EnsureColumn(sqlite3* db, std::string_view table, std::string_view column,
                  std::string_view declaration);

// One statement of a connection, prepared on its first use and kept until the connection
// closes; released, it is reset for the next holder. Empty when it could not be prepared.
class StatementHolder {
 public:
  StatementHolder(sqlite3* db, std::string_view sql);
  ~StatementHolder();
  StatementHolder(const StatementHolder&) = delete;
  StatementHolder& operator=(const StatementHolder&) = delete;

  explicit operator bool() const { return statement_ != nullptr; }
  sqlite3_stmt* get() const { return statement_; }

  // Binds are 1-based; texts are bound as transient copies.
  bool BindText(int index, std::string_view text);
  bool BindInt(int index, int value);
  bool BindInt64(int index, std::int64_t value);
  // sqlite3_step's result code.
  int Step();
  // Steps to the end; true when the statement completed (SQLITE_DONE).
  bool Run();

  int ColumnInt(int column) const;
  std::int64_t ColumnInt64(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  bool cached_ = false;  // kept by the connection rather than finalized here
};

// The reads of one decision in one read transaction, unless the caller has one open already.
class ReadTransaction {
 public:
  explicit ReadTransaction(sqlite3* db);
  ~ReadTransaction() { End(); }
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;
  // Ends it before the decision's writes.
  void End();

 private:
  sqlite3* db_;
  bool open_ = false;
};

struct DowntimeSettings {
  bool enabled = false;
  std::int32_t startMinute = 1320;
  std::int32_t endMinute = 360;
  bool configured = false;
};

// The value of one device_settings row; nothing when the row is missing or cannot be read.
std::optional<std::int64_t> ReadDeviceSetting(sqlite3* db, std::string_view name);
// Inserts or replaces one device_settings row; true when the statement completed.
bool WriteDeviceSetting(sqlite3* db, std::string_view name, std::int64_t value);

std::int32_t ReadDailyLimitMinutes(sqlite3* db);
bool IsRemoteLocationEnabled(sqlite3* db);
bool SaveRemoteLocationSetting(sqlite3* db, bool on);
DowntimeSettings ReadDowntimeSettings(sqlite3* db);

// The local date of the current clock, "%04u-%02u-%02u", in the service's own time zone.
std::string TodayText();
// Unix seconds of the next local midnight after the current clock; 0 when it cannot be computed.
std::int64_t NextLocalMidnight();

// True when the program's override_until is later than the current Unix second.
bool IsOverrideActive(sqlite3* db, std::string_view program);
void UpsertAppDetails(sqlite3* db, std::string_view program, std::string_view display_name,
                      std::string_view package_family);
bool AddUsageSeconds(sqlite3* db, std::string_view program, std::int32_t seconds);

}  // namespace orvanta::service
