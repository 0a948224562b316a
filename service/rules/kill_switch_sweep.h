#pragma once

#include <sqlite3.h>

namespace orvanta::service {

// Evaluates every program whose kill switch the time may have changed, so its matched triggers
// and lock are current.
void SweepKillSwitches(sqlite3* db);

}  // namespace orvanta::service
