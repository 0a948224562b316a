#pragma once

#include <sqlite3.h>

namespace orvanta::service {

// Evaluates every program with a kill switch, so its matched triggers and lock follow the time.
void SweepKillSwitches(sqlite3* db);

}  // namespace orvanta::service
