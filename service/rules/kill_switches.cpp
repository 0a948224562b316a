#include "service/rules/kill_switches.h"

#include "platform/clock/clock.h"
#include "service/app_names/app_names.h"
#include "service/rules/rules_database.h"
#include "service/text/request_fields.h"

namespace orvanta::service {

KillSwitchState ReadKillSwitch(sqlite3* db, std::string_view program) {
  KillSwitchState state;
  StatementHolder statement(db,
                            "SELECT triggers, locked_until, matched_triggers, hours_defer_until "
                            "FROM app_kill_switches WHERE app = ?;");
  if (statement && statement.BindText(1, program) && statement.Step() == SQLITE_ROW) {
    state.triggers = statement.ColumnInt(0);
    state.lockedUntil = statement.ColumnInt64(1);
    state.matchedTriggers = statement.ColumnInt(2);
    state.hoursDeferUntil = statement.ColumnInt64(3);
  }
  return state;
}

bool RecordMatchedTriggers(sqlite3* db, std::string_view program, const KillSwitchState& stored,
                           int matched, std::int64_t now) {
  const bool locked = stored.lockedUntil > now;
  if (matched == stored.matchedTriggers) return locked;
  constexpr int kLockingBits = kTriggerAppLimit | kTriggerDeviceLimit;
  const bool newly_locking = (matched & kLockingBits & ~stored.matchedTriggers) != 0;
  const std::int64_t lock_until = !locked && newly_locking ? NextLocalMidnight() : 0;
  StatementHolder statement(db,
                            "UPDATE app_kill_switches SET matched_triggers = ?, "
                            "locked_until = MAX(locked_until, ?) WHERE app = ?;");
  const bool stored_ok = statement && statement.BindInt(1, matched) &&
                         statement.BindInt64(2, lock_until) && statement.BindText(3, program) &&
                         statement.Run();
  return locked || (stored_ok && lock_until > now);
}

bool SaveKillSwitch(sqlite3* db, std::string_view program, int triggers, bool lock_now,
                    bool merge) {
  if (!IsRestrictableApp(program) || IsPhoneCompanionHost(program) || triggers < 0 ||
      triggers > 15) {
    return false;
  }
  const std::int64_t now = platform::CurrentClock().UnixSeconds();
  const std::int64_t lock_until = lock_now ? NextLocalMidnight() : 0;
  if (lock_now && now >= lock_until) return false;
  // Neither mode unlocks: a lock still in force is kept until its time.
  StatementHolder statement(
      db,
      "INSERT INTO app_kill_switches(app, triggers, locked_until) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(app) DO UPDATE SET "
      "triggers = CASE WHEN ?4 THEN triggers | excluded.triggers ELSE excluded.triggers END, "
      "matched_triggers = CASE WHEN ?4 THEN matched_triggers ELSE matched_triggers & "
      "excluded.triggers END, "
      "locked_until = CASE WHEN locked_until > ?5 THEN locked_until ELSE excluded.locked_until "
      "END;");
  return statement && statement.BindText(1, program) && statement.BindInt(2, triggers) &&
         statement.BindInt64(3, lock_until) && statement.BindInt(4, merge ? 1 : 0) &&
         statement.BindInt64(5, now) && statement.Run();
}

bool SaveKillSwitchFields(sqlite3* db, std::string_view fields) {
  const auto app_end = fields.find('\t');
  // The lock flag is the one character after the last TAB.
  if (app_end == std::string_view::npos || fields.size() < app_end + 3 ||
      fields[fields.size() - 2] != '\t') {
    return false;
  }
  const char lock = fields.back();
  const auto triggers =
      ParseWholeDecimal(fields.substr(app_end + 1, fields.size() - 2 - (app_end + 1)));
  if ((lock != '0' && lock != '1') || !triggers) return false;
  return SaveKillSwitch(db, fields.substr(0, app_end), *triggers, lock == '1', false);
}

}  // namespace orvanta::service
