#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/core/health_reminder.h"

namespace orvanta::app {

// The records an alarm reads when it fires, one set per alarm id: "reminder_<id>" (the
// reminder or slot armed under it), "rule_<id>" (its rule) and "last_sched_<id>" (the time last
// armed by the alarm entry).
class ReminderSnapshots {
 public:
  static QString reminderKey(std::int64_t id);
  static QString ruleKey(std::int64_t id);
  static QString lastScheduledKey(std::int64_t id);

  // The reminder and its effective rule.
  static void persistHeadlessSnapshot(const HealthReminder& reminder);
  static void write(const HealthReminder& reminder, const RecurrenceRule& rule);
  // Removes the reminder and rule records, and the last armed time when asked.
  static void remove(std::int64_t id, bool lastScheduledToo);
};

}  // namespace orvanta::app
