#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace orvanta::service {

// Kill-switch trigger bits.
inline constexpr int kTriggerOutsideHours = 1;
inline constexpr int kTriggerBedtime = 2;
inline constexpr int kTriggerAppLimit = 4;
inline constexpr int kTriggerDeviceLimit = 8;

struct KillSwitchState {
  int triggers = 0;
  std::int64_t lockedUntil = 0;
  int matchedTriggers = 0;
  std::int64_t hoursDeferUntil = 0;
};

// The program's row; an absent row (or a failed read) is the zero state.
KillSwitchState ReadKillSwitch(sqlite3* db, std::string_view program);

// Stores newly matched bits. A newly matched bit 4 or 8 locks an unlocked program until the next
// local midnight. Returns whether the program is locked afterwards.
bool RecordMatchedTriggers(sqlite3* db, std::string_view program, const KillSwitchState& stored,
                           int matched, std::int64_t now);

// Sets the program's triggers (0..15); with lock_now it is locked until the next local midnight.
// With merge the triggers are added to the stored ones. Neither mode unlocks.
bool SaveKillSwitch(sqlite3* db, std::string_view program, int triggers, bool lock_now, bool merge);
// "app TAB triggers TAB lock" (lock "0" or "1"): the program's kill switch, replacing its
// triggers. False when the fields are malformed or the save failed.
bool SaveKillSwitchFields(sqlite3* db, std::string_view fields);

}  // namespace orvanta::service
