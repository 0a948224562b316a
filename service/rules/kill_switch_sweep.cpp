#include "service/rules/kill_switch_sweep.h"

#include <string>
#include <vector>

#include "service/rules/rule_evaluation.h"
#include "service/rules/rules_database.h"

namespace orvanta::service {

void SweepKillSwitches(sqlite3* db) {
  std::vector<std::string> programs;
  {
    // Only kill switches an evaluation could change: one with matched bits to clear, or with a
    // bit whose condition can hold now. For any other the evaluation would match nothing and
    // write nothing, so leaving it out changes no reply.
    StatementHolder statement(
        db,
        "SELECT app FROM app_kill_switches AS k WHERE triggers > 0 AND (matched_triggers != 0 "
        "OR ((triggers & 1) != 0 AND EXISTS (SELECT 1 FROM app_schedules AS s WHERE s.app = "
        "k.app)) "
        "OR ((triggers & 2) != 0 AND EXISTS (SELECT 1 FROM device_settings "
        "WHERE name = 'downtime_enabled' AND enabled != 0)) "
        "OR ((triggers & 4) != 0 AND EXISTS (SELECT 1 FROM app_rules AS r JOIN usage_daily AS u "
        "ON u.app = r.app AND u.day = ?1 WHERE r.app = k.app AND r.minutes >= 1 "
        "AND u.seconds >= r.minutes * 60)) "
        "OR ((triggers & 8) != 0 AND EXISTS (SELECT 1 FROM device_settings "
        "WHERE name = 'daily_limit_minutes' AND enabled BETWEEN 1 AND 1439)));");
    if (!statement || !statement.BindText(1, TodayText())) return;
    while (statement.Step() == SQLITE_ROW) programs.push_back(statement.ColumnText(0));
  }
  for (const std::string& program : programs) EvaluateApp(db, program);
}

}  // namespace orvanta::service
