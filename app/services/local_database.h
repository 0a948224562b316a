#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/support/json.h"

struct sqlite3;

namespace orvanta::app {

// One open SQLite database of the app. Values are bound, never spliced into the text: a JSON
// null, integer, real, text or truth value (stored as 1 or 0). Failures raise StateError.
class LocalDatabase {
 public:
  using CreateHook = std::function<void(LocalDatabase& db, int version)>;
  using UpgradeHook = std::function<void(LocalDatabase& db, int oldVersion, int newVersion)>;

  // Opens (or creates) the database at `path` (":memory:" keeps it in memory) and brings it to
  // `version` with the hooks, inside one transaction.
  static std::shared_ptr<LocalDatabase> open(const QString& path, int version,
                                             const CreateHook& onCreate,
                                             const UpgradeHook& onUpgrade);
  ~LocalDatabase();
  LocalDatabase(const LocalDatabase&) = delete;
  LocalDatabase& operator=(const LocalDatabase&) = delete;

  // Runs every statement of `sql`; with `args` it must be one statement.
  void execute(const std::string& sql, const Json& args = Json::array());
  // The rows as maps from column name to value, in column order.
  std::vector<Json> rawQuery(const std::string& sql, const Json& args = Json::array());
  // The number of rows the statement changed.
  std::int64_t rawUpdate(const std::string& sql, const Json& args = Json::array());
  // Inserts `row` (column name to value) and returns its row id.
  std::int64_t insert(const std::string& table, const Json& row);
  // Sets `values` on the rows matching `where` (with `whereArgs`); the number changed.
  std::int64_t update(const std::string& table, const Json& values, const std::string& where,
                      const Json& whereArgs = Json::array());
  std::int64_t remove(const std::string& table, const std::string& where,
                      const Json& whereArgs = Json::array());

  // Runs `work` between BEGIN and COMMIT, rolling back when it throws.
  void transaction(const std::function<void()>& work);

  int version();

  // A consistent copy of the whole database at `path`, through SQLite's backup interface,
  // written beside it first and then moved over an older copy.
  void backupTo(const QString& path);

 private:
  explicit LocalDatabase(sqlite3* handle) : handle_(handle) {}
  std::int64_t step(const std::string& sql, const Json& args, std::vector<Json>* rows);

  sqlite3* handle_;
};

}  // namespace orvanta::app
