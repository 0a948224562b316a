/*
 * Wraps one SQLite connection and carries rows as JSON objects. Queries, inserts, updates and
 * deletes go through step, which prepares, binds, runs and finalizes one statement; execute
 * without arguments uses sqlite3_exec instead. open creates or upgrades the schema inside
 * transaction before it hands the database out. Change counts and the last row id belong to the
 * connection, so they are read right after their statement, before another one runs on it.
 */
#include "app/services/local_database.h"

#include <sqlite3.h>

#include <QFile>

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

// Reads the connection's latest error, so it must run before another call on db replaces it.
// SQLite gives a null handle when it cannot allocate one, hence the fallback text.
[[noreturn]] void fail(sqlite3* db, const char* what) {
  throw StateError(
      QStringLiteral("Local database %1 failed: %2")
          .arg(QLatin1String(what), QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory")));
}

std::string quoted(const std::string& name) {
  return '"' + name + '"';
}

void bind(sqlite3* db, sqlite3_stmt* stmt, const Json& args) {
  // SQLite numbers parameters from 1, so args must follow the order of the question marks. A
  // parameter without an argument stays NULL, while one argument too many fails the bind.
  int index = 1;
  for (const Json& value : args) {
    int rc = SQLITE_OK;
    if (value.is_null()) {
      rc = sqlite3_bind_null(stmt, index);
    } else if (value.is_boolean()) {
      rc = sqlite3_bind_int64(stmt, index, value.get<bool>() ? 1 : 0);
    } else if (value.is_number_integer()) {
      rc = sqlite3_bind_int64(stmt, index, truncatedInteger(value, "argument"));
    } else if (value.is_number_float()) {
      rc = sqlite3_bind_double(stmt, index, value.get<double>());
    } else if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      // The explicit length keeps text with embedded NULs whole. SQLITE_TRANSIENT makes SQLite
      // take its own copy, so the statement does not depend on the JSON value's lifetime.
      rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
    } else {
      throw ArgumentError(QStringLiteral("Unsupported database value: %1").arg(textForm(value)));
    }
    if (rc != SQLITE_OK) fail(db, "bind");
    ++index;
  }
}

Json column(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    case SQLITE_NULL:
      return nullptr;
    default: {
      // Fetched before the byte count, because reading a value as text may convert it and change
      // its length. Blobs come this way as well.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
  }
}

}  // namespace

std::shared_ptr<LocalDatabase> LocalDatabase::open(const QString& path, int version,
                                                   const CreateHook& onCreate,
                                                   const UpgradeHook& onUpgrade) {
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Wrapped before the result is checked: SQLite can hand back a handle even when opening fails,
  // and the destructor then closes it.
  std::shared_ptr<LocalDatabase> db(new LocalDatabase(handle));
  if (rc != SQLITE_OK) fail(handle, "open");
  // Waits up to 5 seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(handle, 5000);
  const int stored = db->version();
  if (stored != version) {
    db->transaction([&] {
      // A new file has user_version 0 and goes to onCreate. A stored 2 with a wanted 3 calls
      // onUpgrade with 2 and 3.
      if (stored == 0) {
        if (onCreate) onCreate(*db, version);
      } else if (onUpgrade) {
        onUpgrade(*db, stored, version);
      }
      db->execute("PRAGMA user_version = " + std::to_string(version));
    });
  }
  return db;
}

LocalDatabase::~LocalDatabase() {
  sqlite3_close_v2(handle_);
}

void LocalDatabase::execute(const std::string& sql, const Json& args) {
  // With arguments the text is prepared, and preparing takes only the first statement;
  // sqlite3_exec below runs them all.
  if (!args.empty()) {
    step(sql, args, nullptr);
    return;
  }
  char* message = nullptr;
  if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied out before sqlite3_free releases the message.
    const QString text = QString::fromUtf8(message ? message : "unknown");
    sqlite3_free(message);
    throw StateError(QStringLiteral("Local database statement failed: ") + text);
  }
}

std::vector<Json> LocalDatabase::rawQuery(const std::string& sql, const Json& args) {
  std::vector<Json> rows;
  step(sql, args, &rows);
  return rows;
}

std::int64_t LocalDatabase::rawUpdate(const std::string& sql, const Json& args) {
  step(sql, args, nullptr);
  return sqlite3_changes64(handle_);
}

std::int64_t LocalDatabase::insert(const std::string& table, const Json& row) {
  std::string columns;
  std::string marks;
  Json args = Json::array();
  // Names, marks and arguments grow in one loop so that their positions match: a row with "at" and
  // "ml" gives ("at", "ml") VALUES (?, ?). A null for an INTEGER PRIMARY KEY column lets SQLite
  // choose the id.
  for (const auto& [name, value] : row.items()) {
    columns += (columns.empty() ? "" : ", ") + quoted(name);
    marks += marks.empty() ? "?" : ", ?";
    args.push_back(value);
  }
  step("INSERT INTO " + quoted(table) + " (" + columns + ") VALUES (" + marks + ")", args, nullptr);
  return sqlite3_last_insert_rowid(handle_);
}

std::int64_t LocalDatabase::update(const std::string& table, const Json& values,
                                   const std::string& where, const Json& whereArgs) {
  std::string assignments;
  Json args = Json::array();
  for (const auto& [name, value] : values.items()) {
    assignments += (assignments.empty() ? "" : ", ") + quoted(name) + " = ?";
    args.push_back(value);
  }
  // The SET marks come first in the text, so these follow: with two columns set and one condition,
  // the values bind as 1 and 2 and the condition's argument as 3.
  for (const Json& value : whereArgs) args.push_back(value);
  return rawUpdate("UPDATE " + quoted(table) + " SET " + assignments + " WHERE " + where, args);
}

std::int64_t LocalDatabase::remove(const std::string& table, const std::string& where,
                                   const Json& whereArgs) {
  return rawUpdate("DELETE FROM " + quoted(table) + " WHERE " + where, whereArgs);
}

void LocalDatabase::transaction(const std::function<void()>& work) {
  // Takes the write lock at once, so a busy database is met before work has run. SQLite does not
  // nest BEGIN, so work must not call transaction itself.
  execute("BEGIN IMMEDIATE");
  try {
    work();
    execute("COMMIT");
  } catch (...) {
    // A failed COMMIT comes here too. The rollback's own result is ignored, so the caller sees the
    // first error.
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

int LocalDatabase::version() {
  const auto rows = rawQuery("PRAGMA user_version");
  return rows.empty() ? 0 : static_cast<int>(rows.front().begin()->get<std::int64_t>());
}

std::int64_t LocalDatabase::step(const std::string& sql, const Json& args,
                                 std::vector<Json>* rows) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    fail(handle_, "prepare");
  }
  // Finalizes the statement on the way out, also when bind or a step throws.
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> guard(stmt, &sqlite3_finalize);
  bind(handle_, stmt, args);
  std::int64_t count = 0;
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail(handle_, "step");
    ++count;
    // Unwanted rows are still stepped through, since the statement is complete only at
    // SQLITE_DONE.
    if (!rows) continue;
    Json row = Json::object();
    const int columns = sqlite3_column_count(stmt);
    // Two result columns of the same name share one key and the later value stays, so a join needs
    // aliases to keep both.
    for (int i = 0; i < columns; ++i) row[sqlite3_column_name(stmt, i)] = column(stmt, i);
    rows->push_back(std::move(row));
  }
  return count;
}

void LocalDatabase::backupTo(const QString& path) {
  // An older copy at the final path stays untouched while this one is being made.
  const QString partial = path + QStringLiteral(".partial");
  QFile::remove(partial);
  sqlite3* copy = nullptr;
  if (sqlite3_open_v2(partial.toUtf8().constData(), &copy,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(copy);
    fail(nullptr, "backup open");
  }
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", handle_, "main");
  // The -1 asks for all remaining pages in one step. When the backup could not start, its error is
  // on the destination connection.
  int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
  // Another connection writing holds the file for a moment; the copy waits for it.
  for (int tries = 0; backup && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 100;
       ++tries) {
    // At most 100 sleeps of 50 ms, about 5 seconds in total.
    sqlite3_sleep(50);
    rc = sqlite3_backup_step(backup, -1);
  }
  if (backup) sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE) rc = sqlite3_errcode(copy);
  // Read before the close, since the message belongs to the connection.
  const QString failure = QString::fromUtf8(sqlite3_errmsg(copy));
  sqlite3_close(copy);
  if (rc != SQLITE_OK && rc != SQLITE_DONE) {
    QFile::remove(partial);
    throw StateError(QStringLiteral("Local database backup failed: %1").arg(failure));
  }
  // QFile::rename does not replace an existing file, so the older copy has to go first.
  QFile::remove(path);
  if (!QFile::rename(partial, path)) {
    throw StateError(QStringLiteral("Local database backup could not replace %1").arg(path));
  }
}

}  // namespace orvanta::app
