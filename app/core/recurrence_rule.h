#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

enum class RecurrenceKind {
  none,
  once,
  daily,
  everyNDays,
  weekly,
  monthlyByDate,
  yearly,
  patternCycle
};

QString recurrenceKindName(RecurrenceKind kind);

// How a reminder repeats. Every field but `kind` may be absent.
struct RecurrenceRule {
  RecurrenceKind kind = RecurrenceKind::none;
  std::optional<std::int64_t> intervalDays{};
  std::optional<QList<std::int64_t>> weekdays{};  // 1 = Monday to 7 = Sunday
  std::optional<bool> lastDayFallback{};          // absent counts as true
  std::optional<QList<std::int64_t>> gapsPatternDays{};
  std::optional<std::int64_t> patternIndex{};  // absent counts as 0
  std::optional<QDateTime> until{};
  std::optional<std::int64_t> count{};  // occurrences left, the current one included

  // Every key is written, null for an absent field, in a fixed order.
  Json toMap() const;
  // FormatError when "kind" names no member or a field has the wrong type.
  static RecurrenceRule fromMap(const Json& map);

  bool operator==(const RecurrenceRule&) const = default;
};

}  // namespace orvanta::app
