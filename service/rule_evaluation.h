#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "service/parent_pin_store.h"

namespace orvanta::service {

// Whether the service judges this program at all (protected and system programs never are).
bool IsRestrictableApp(std::string_view program);
bool IsWhatsAppName(std::string_view program);

// The evaluation word for a program: allow, kill_switch, bedtime, daily_limit, schedule,
// limit, blocked or database. Also updates the program's kill-switch state.
std::string EvaluateApp(sqlite3* db, std::string_view program);
void SweepKillSwitches(sqlite3* db);

// The `rule` and `unlock` verbs: the whole request text, is_rule false for unlock.
std::string HandleRuleRequest(ParentPinStore& pins, sqlite3* db, std::string_view request, bool is_rule);

bool SaveAppRule(sqlite3* db, std::string_view program, int minutes);
bool SaveAppSchedule(sqlite3* db, std::string_view program, int start_minute, int end_minute);
bool SaveKillSwitch(sqlite3* db, std::string_view program, int triggers, bool lock_now, bool merge);
// version: milliseconds since the Unix epoch; 0 or less means now.
bool SaveDowntime(sqlite3* db, int enabled, int start_minute, int end_minute, std::int64_t version);

}  // namespace orvanta::service
