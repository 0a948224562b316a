#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <optional>

namespace orvanta::app {

// Plans the notices of the next predicted cycle starts from the settings the cycle screens keep
// in the preference store, replacing every notice an earlier plan made.
class CycleReminderService {
 public:
  // Stores a new length (only above 0) and next start when given, then plans anew; when the
  // reminders are switched off it only cancels the notices planned before.
  static QCoro::Task<> rescheduleFromSaved(
      std::optional<int> cycleLengthDays = std::nullopt,
      std::optional<QDateTime> updatedNextPeriod = std::nullopt);

 private:
  static QCoro::Task<> scheduleMultiCycle(int cycleLengthDays, int daysBefore, QDateTime nextStart,
                                          bool daily, int hour, int minute);
  static QCoro::Task<> cancelAll();
  static QCoro::Task<> ensureLocalTimezone();
};

}  // namespace orvanta::app
