#include "service/rules/rule_requests.h"

#include "platform/clock/clock.h"
#include "service/app_names/app_names.h"
#include "service/rules/rule_evaluation.h"
#include "service/rules/rule_saves.h"
#include "service/rules/rules_database.h"
#include "service/text/request_fields.h"

namespace orvanta::service {
namespace {

constexpr std::int64_t kUnlockSeconds = 900;

// The text between the first and the second tab, and what follows the second tab.
bool SplitProgram(std::string_view request, std::string_view& program, std::string_view& rest) {
  const std::size_t first = request.find('\t');
  if (first == std::string_view::npos) return false;
  const std::size_t second = request.find('\t', first + 1);
  if (second == std::string_view::npos) return false;
  program = request.substr(first + 1, second - first - 1);
  rest = request.substr(second + 1);
  return true;
}

std::string Unlock(sqlite3* db, std::string_view program) {
  if (EvaluateApp(db, program) == "kill_switch") return "kill_switch";
  // A program without a rule gets a row with minutes 0 that only carries the override.
  StatementHolder statement(
      db,
      "INSERT INTO app_rules(app, minutes, override_until) VALUES (?, 0, ?) "
      "ON CONFLICT(app) DO UPDATE SET override_until = excluded.override_until;");
  const bool saved =
      statement && statement.BindText(1, program) &&
      statement.BindInt64(2, platform::CurrentClock().UnixSeconds() + kUnlockSeconds) &&
      statement.Run();
  return saved ? "ok" : "database";
}

}  // namespace

std::string HandleRuleRequest(ParentPinStore& pins, sqlite3* db, std::string_view request,
                              bool is_rule) {
  std::string_view program;
  std::string_view rest;
  if (!SplitProgram(request, program, rest)) return "invalid";
  if (!IsRestrictableApp(program)) return "protected_app";

  std::string_view pin = rest;
  int minutes = 0;
  if (is_rule) {
    const std::size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) return "invalid";
    const std::optional<int> parsed = ParseWholeDecimal(rest.substr(0, tab));
    if (!parsed || *parsed < -1 || *parsed > 1440) return "invalid";
    minutes = *parsed;
    pin = rest.substr(tab + 1);
  }
  const std::string failure = pins.CheckPin(pin);
  if (!failure.empty()) return failure;
  if (!is_rule) return Unlock(db, program);
  return SaveAppRule(db, program, minutes) ? "ok" : "database";
}

}  // namespace orvanta::service
