#pragma once

#include <QDateTime>
#include <optional>

#include "app/core/health_reminder.h"
#include "app/core/recurrence_rule.h"

namespace orvanta::app {

// Steps a reminder through its series. Days are local calendar days, so a daylight-saving
// change keeps the clock time; seconds and fractions of the result are zero.
class RecurrenceEngine {
 public:
  // The occurrence after `from`, or none when the series ends there. Nothing later than the
  // rule's `until` is ever produced.
  static std::optional<QDateTime> nextOccurrence(const QDateTime& from, const RecurrenceRule& rule);

  // The reminder moved to its next occurrence with its rule moved along (`count` and
  // `patternIndex`); the same reminder when the series has ended.
  static HealthReminder advanceByRule(const HealthReminder& reminder);

  // Steps the reminder while it lies before `now`, at most 100 steps and not past the end of its
  // series; the result may still lie in the past.
  static HealthReminder advancePast(HealthReminder reminder, const QDateTime& now);

 private:
  static QDateTime atSameClock_(QDate day, const QDateTime& clock);
  static std::optional<QDateTime> candidateAfter_(const QDateTime& from,
                                                  const RecurrenceRule& rule);
};

}  // namespace orvanta::app
