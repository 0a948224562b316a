#include "service/rules/rule_saves.h"

#include "platform/clock/clock.h"
#include "service/app_names/app_names.h"
#include "service/rules/kill_switches.h"
#include "service/rules/local_minute.h"
#include "service/rules/rules_database.h"

namespace orvanta::service {
namespace {

constexpr std::int64_t kNoStoredVersion = -1;

bool IsMinuteOrNone(int minute) {
  return minute == -1 || IsMinuteOfDay(minute);
}

std::int64_t ReadDowntimeVersion(sqlite3* db) {
  return ReadDeviceSetting(db, "downtime_version").value_or(kNoStoredVersion);
}

void ClearMatchedBedtimeAndDefer(sqlite3* db, bool enabled) {
  StatementHolder clear(db,
                        "UPDATE app_kill_switches SET matched_triggers = matched_triggers & ~2;");
  if (clear) clear.Run();
  WriteDeviceSetting(db, "bedtime_kill_defer_until", enabled ? NextLocalMidnight() : 0);
}

}  // namespace

bool SaveAppRule(sqlite3* db, std::string_view program, int minutes) {
  // A new rule ends any running override.
  StatementHolder statement(
      db, minutes != 0 ? "INSERT INTO app_rules (app, minutes) VALUES (?, ?) ON CONFLICT(app) DO "
                         "UPDATE SET minutes = excluded.minutes, override_until = 0;"
                       : "DELETE FROM app_rules WHERE app = ?;");
  if (!statement || !statement.BindText(1, program)) return false;
  if (minutes != 0 && !statement.BindInt(2, minutes)) return false;
  return statement.Run();
}

bool SaveAppSchedule(sqlite3* db, std::string_view program, int start_minute, int end_minute) {
  const bool removal = start_minute == -1 && end_minute == -1;
  if (!IsRestrictableApp(program) || !IsMinuteOrNone(start_minute) || !IsMinuteOrNone(end_minute) ||
      ((start_minute == -1) != (end_minute == -1)) || (!removal && start_minute == end_minute)) {
    return false;
  }
  bool existed = false;
  bool changed = false;
  {
    StatementHolder current(db,
                            "SELECT start_minute, end_minute FROM app_schedules WHERE app = ?;");
    if (current && current.BindText(1, program) && current.Step() == SQLITE_ROW) {
      existed = true;
      changed = current.ColumnInt(0) != start_minute || current.ColumnInt(1) != end_minute;
    }
  }
  StatementHolder statement(
      db, removal ? "DELETE FROM app_schedules WHERE app = ?;"
                  : "INSERT INTO app_schedules(app, start_minute, end_minute) VALUES (?, ?, ?) "
                    "ON CONFLICT(app) DO UPDATE SET start_minute = excluded.start_minute, "
                    "end_minute = excluded.end_minute;");
  if (!statement || !statement.BindText(1, program)) return false;
  if (!removal && !(statement.BindInt(2, start_minute) && statement.BindInt(3, end_minute)))
    return false;
  if (!statement.Run()) return false;
  if (existed && changed) {
    // A changed window must not trip the kill switch before the child could adapt to it.
    StatementHolder defer(db,
                          "UPDATE app_kill_switches SET matched_triggers = matched_triggers & ~1, "
                          "hours_defer_until = ? WHERE app = ?;");
    if (defer && defer.BindInt64(1, removal ? 0 : NextLocalMidnight()) &&
        defer.BindText(2, program))
      defer.Run();
  }
  return true;
}

bool SaveDowntime(sqlite3* db, int enabled, int start_minute, int end_minute,
                  std::int64_t version) {
  if (version <= 0) version = platform::CurrentClock().UnixMilliseconds();
  const std::int64_t stored = ReadDowntimeVersion(db);
  const DowntimeSettings current = ReadDowntimeSettings(db);
  const bool changed =
      stored >= 0 && ((enabled != 0) != current.enabled || start_minute != current.startMinute ||
                      end_minute != current.endMinute);
  // Writes nothing unless the version is newer than the stored one, so an older save is a no-op.
  StatementHolder statement(
      db,
      "INSERT INTO device_settings(name, enabled) SELECT name, value FROM (SELECT "
      "'downtime_enabled' AS name, ? AS "
      "value UNION ALL SELECT 'downtime_start_minute', ? UNION ALL SELECT 'downtime_end_minute', ? "
      "UNION ALL SELECT "
      "'downtime_version', ?4) WHERE ?4 > COALESCE((SELECT enabled FROM device_settings WHERE name "
      "= "
      "'downtime_version'), -1) ON CONFLICT(name) DO UPDATE SET enabled = excluded.enabled;");
  if (!statement || !statement.BindInt(1, enabled) || !statement.BindInt(2, start_minute) ||
      !statement.BindInt(3, end_minute) || !statement.BindInt64(4, version) || !statement.Run()) {
    return false;
  }
  if (stored < version && changed) ClearMatchedBedtimeAndDefer(db, enabled != 0);
  return true;
}

}  // namespace orvanta::service
