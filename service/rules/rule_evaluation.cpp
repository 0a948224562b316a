#include "service/rules/rule_evaluation.h"

#include <optional>

#include "platform/clock/clock.h"
#include "service/app_names/app_names.h"
#include "service/rules/kill_switches.h"
#include "service/rules/local_minute.h"
#include "service/rules/rules_database.h"

namespace orvanta::service {
namespace {

constexpr std::int32_t kNoDeviceLimit = 1440;

std::int64_t ReadBedtimeDeferUntil(sqlite3* db) {
  return ReadDeviceSetting(db, "bedtime_kill_defer_until").value_or(0);
}

bool IsDeviceLimitReached(sqlite3* db, const std::string& today) {
  const std::int32_t limit = ReadDailyLimitMinutes(db);
  if (limit < 1 || limit >= kNoDeviceLimit) return false;
  StatementHolder statement(db, "SELECT COALESCE(SUM(seconds), 0) FROM usage_daily WHERE day = ?;");
  return statement && statement.BindText(1, today) && statement.Step() == SQLITE_ROW &&
         statement.ColumnInt64(0) >= static_cast<std::int64_t>(limit) * 60;
}

bool IsOutsideSchedule(sqlite3* db, std::string_view program, int minute) {
  StatementHolder statement(db,
                            "SELECT start_minute, end_minute FROM app_schedules WHERE app = ?;");
  if (!statement || !statement.BindText(1, program) || statement.Step() != SQLITE_ROW) return false;
  const int start = statement.ColumnInt(0);
  const int end = statement.ColumnInt(1);
  const bool valid = IsMinuteOfDay(start) && IsMinuteOfDay(end) && start != end;
  return valid && minute >= 0 && !MinuteInWindow(start, end, minute);
}

struct RuleToday {
  int minutes = 0;
  bool limitReached = false;
  bool overrideActive = false;
};

// Nothing when the rule cannot be read.
std::optional<RuleToday> ReadRuleToday(sqlite3* db, std::string_view program,
                                       const std::string& today, std::int64_t now) {
  StatementHolder statement(db,
                            "SELECT minutes, COALESCE(seconds, 0), override_until FROM app_rules "
                            "LEFT JOIN usage_daily ON usage_daily.app = app_rules.app AND day = ? "
                            "WHERE app_rules.app = ?;");
  if (!statement || !statement.BindText(1, today) || !statement.BindText(2, program))
    return std::nullopt;
  const int step = statement.Step();
  if (step == SQLITE_DONE) return RuleToday{};
  if (step != SQLITE_ROW) return std::nullopt;
  RuleToday rule;
  rule.minutes = statement.ColumnInt(0);
  rule.limitReached =
      rule.minutes >= 1 && statement.ColumnInt64(1) >= static_cast<std::int64_t>(rule.minutes) * 60;
  rule.overrideActive = statement.ColumnInt64(2) > now;
  return rule;
}

}  // namespace

std::string EvaluateApp(sqlite3* db, std::string_view program) {
  if (!IsRestrictableApp(program)) return "allow";
  const std::int64_t now = platform::CurrentClock().UnixSeconds();
  // Every read of this decision sees one state of the database; the one write comes after.
  ReadTransaction reads(db);

  const KillSwitchState kill_switch = ReadKillSwitch(db, program);
  if (kill_switch.lockedUntil > now && kill_switch.triggers == 0) return "kill_switch";

  const int minute = LocalMinuteOfDay(now);
  const std::string today = TodayText();
  const DowntimeSettings bedtime = ReadDowntimeSettings(db);
  const bool bedtime_active = bedtime.enabled && minute >= 0 &&
                              bedtime.startMinute != bedtime.endMinute &&
                              MinuteInWindow(bedtime.startMinute, bedtime.endMinute, minute);
  const bool bedtime_defer_passed = now >= ReadBedtimeDeferUntil(db);
  const bool hours_defer_passed = now >= kill_switch.hoursDeferUntil;
  const bool device_limit_reached = IsDeviceLimitReached(db, today);
  const bool outside_schedule = IsOutsideSchedule(db, program, minute);

  const std::optional<RuleToday> rule = ReadRuleToday(db, program, today, now);
  if (!rule) return "database";
  const bool companion = IsPhoneCompanionHost(program);
  const bool override_asked =
      ((bedtime_active || device_limit_reached) && !companion) || outside_schedule;
  const bool override_active = override_asked && IsOverrideActive(db, program);
  reads.End();

  int candidates = 0;
  if (outside_schedule && hours_defer_passed) candidates |= kTriggerOutsideHours;
  if (bedtime_active && bedtime_defer_passed) candidates |= kTriggerBedtime;
  if (rule->limitReached) candidates |= kTriggerAppLimit;
  if (device_limit_reached) candidates |= kTriggerDeviceLimit;
  const int matched = kill_switch.triggers & candidates;
  const bool locked = RecordMatchedTriggers(db, program, kill_switch, matched, now);

  if (locked || (matched & (kTriggerOutsideHours | kTriggerBedtime)) != 0) return "kill_switch";
  if (bedtime_active && !companion) return override_active ? "allow" : "bedtime";
  if (device_limit_reached && !companion) return override_active ? "allow" : "daily_limit";
  if (outside_schedule) return override_active ? "allow" : "schedule";
  if (rule->overrideActive) return "allow";
  if (rule->minutes == -1) return "blocked";
  if (rule->limitReached) return "limit";
  return "allow";
}

}  // namespace orvanta::service
