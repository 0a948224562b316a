#include "app/core/recurrence_engine.h"

#include <algorithm>

#include "app/core/reminder_date_time.h"

namespace orvanta::app {
namespace {

std::int64_t nonNegativeModulo(std::int64_t value, std::int64_t divisor) {
  return ((value % divisor) + divisor) % divisor;
}

// The date `day` of the month after `from`'s; a day past its end carries into the next month.
QDate dayOfNextMonth(QDate from, int day) {
  return QDate(from.year(), from.month(), 1).addMonths(1).addDays(day - 1);
}

QDate weeklyDate(QDate from, const std::optional<QList<std::int64_t>>& weekdays) {
  const QList<std::int64_t> allowed = weekdays.value_or(QList<std::int64_t>{from.dayOfWeek()});
  for (int i = 1; i <= 14; ++i) {
    if (allowed.contains(from.addDays(i).dayOfWeek())) return from.addDays(i);
  }
  return from.addDays(7);
}

QDate monthlyDate(QDate from, const RecurrenceRule& rule) {
  const QDate first = QDate(from.year(), from.month(), 1).addMonths(1);
  if (first.daysInMonth() < from.day() && rule.lastDayFallback.value_or(true)) {
    return QDate(first.year(), first.month(), first.daysInMonth());
  }
  return dayOfNextMonth(from, from.day());
}

QDate yearlyDate(QDate from) {
  return QDate(from.year() + 1, from.month(), 1).addDays(from.day() - 1);
}

std::int64_t patternGap(const RecurrenceRule& rule) {
  const QList<std::int64_t> gaps = rule.gapsPatternDays.value_or(QList<std::int64_t>{28});
  if (gaps.isEmpty()) return 28;
  const std::int64_t index = nonNegativeModulo(rule.patternIndex.value_or(0), gaps.size());
  return std::clamp<std::int64_t>(gaps[index], 1, 3650);
}

}  // namespace

QDateTime RecurrenceEngine::atSameClock_(QDate day, const QDateTime& clock) {
  return localWallTime(day, QTime(clock.time().hour(), clock.time().minute()));
}

std::optional<QDateTime> RecurrenceEngine::candidateAfter_(const QDateTime& from,
                                                           const RecurrenceRule& rule) {
  const QDate day = from.date();
  switch (rule.kind) {
    case RecurrenceKind::none:
    case RecurrenceKind::once:
      return std::nullopt;
    case RecurrenceKind::daily:
      return atSameClock_(day.addDays(1), from);
    case RecurrenceKind::everyNDays:
      return atSameClock_(
          day.addDays(std::clamp<std::int64_t>(rule.intervalDays.value_or(1), 1, 3650)), from);
    case RecurrenceKind::weekly:
      return atSameClock_(weeklyDate(day, rule.weekdays), from);
    case RecurrenceKind::monthlyByDate:
      return atSameClock_(monthlyDate(day, rule), from);
    case RecurrenceKind::yearly:
      return atSameClock_(yearlyDate(day), from);
    case RecurrenceKind::patternCycle:
      return atSameClock_(day.addDays(patternGap(rule)), from);
  }
  return std::nullopt;
}

std::optional<QDateTime> RecurrenceEngine::nextOccurrence(const QDateTime& from,
                                                          const RecurrenceRule& rule) {
  if (rule.until && from > *rule.until) return std::nullopt;
  if (rule.count && *rule.count <= 1) return std::nullopt;
  const std::optional<QDateTime> next = candidateAfter_(from, rule);
  // A series that runs "until" a moment ends there, rather than one step past it.
  if (next && rule.until && *next > *rule.until) return std::nullopt;
  return next;
}

HealthReminder RecurrenceEngine::advanceByRule(const HealthReminder& reminder) {
  const RecurrenceRule rule = reminder.effectiveRule();
  const std::optional<QDateTime> next = nextOccurrence(reminder.dateTime, rule);
  if (!next) return reminder;
  RecurrenceRule moved = rule;
  if (rule.kind == RecurrenceKind::patternCycle) {
    const std::int64_t n = rule.gapsPatternDays ? rule.gapsPatternDays->size() : 0;
    moved.patternIndex = n == 0 ? 0 : nonNegativeModulo(rule.patternIndex.value_or(0) + 1, n);
  }
  if (rule.count) moved.count = *rule.count - 1;
  HealthReminder advanced = reminder;
  advanced.dateTime = *next;
  advanced.recurrence = moved;
  return advanced;
}

HealthReminder RecurrenceEngine::advancePast(HealthReminder reminder, const QDateTime& now) {
  for (int step = 0; step < 100 && reminder.dateTime < now; ++step) {
    const HealthReminder next = advanceByRule(reminder);
    if (next.dateTime == reminder.dateTime) break;
    reminder = next;
  }
  return reminder;
}

}  // namespace orvanta::app
