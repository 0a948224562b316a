#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace orvanta::service {

bool SaveAppRule(sqlite3* db, std::string_view program, int minutes);
bool SaveAppSchedule(sqlite3* db, std::string_view program, int start_minute, int end_minute);
// version: milliseconds since the Unix epoch; 0 or less means now.
bool SaveDowntime(sqlite3* db, int enabled, int start_minute, int end_minute, std::int64_t version);

}  // namespace orvanta::service
