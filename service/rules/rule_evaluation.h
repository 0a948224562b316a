#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace orvanta::service {

// The evaluation word for a program: allow, kill_switch, bedtime, daily_limit, schedule,
// limit, blocked or database. Also updates the program's kill-switch state.
std::string EvaluateApp(sqlite3* db, std::string_view program);

}  // namespace orvanta::service
