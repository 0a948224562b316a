#include "service/rules/kill_switch_sweep.h"

#include <string>
#include <vector>

#include "service/rules/rule_evaluation.h"
#include "service/rules/rules_database.h"

namespace orvanta::service {

void SweepKillSwitches(sqlite3* db) {
  std::vector<std::string> programs;
  {
    StatementHolder statement(db, "SELECT app FROM app_kill_switches WHERE triggers > 0;");
    if (!statement) return;
    while (statement.Step() == SQLITE_ROW) programs.push_back(statement.ColumnText(0));
  }
  for (const std::string& program : programs) EvaluateApp(db, program);
}

}  // namespace orvanta::service
