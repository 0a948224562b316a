#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/core/recurrence_rule.h"

namespace orvanta::app {

enum class ReminderFrequency { once, daily, weekly, monthly, yearly };
enum class HealthReminderType {
  water,
  medicine,
  sleep,
  meal,
  steps,
  food,
  glucose,
  weight,
  bp,
  period,
  custom
};

QString frequencyName(ReminderFrequency frequency);
QString typeName(HealthReminderType type);
// The text form: the enumeration's name, a point and the member (HealthReminderType.water).
QString frequencyText(ReminderFrequency frequency);
QString typeText(HealthReminderType type);

// The emoji shown for a type name, compared without case.
QString getTypeEmoji(const QString& typeName);
// A reminder notification's title: "💧 WATER Reminder" and the like.
QString reminderTitle(HealthReminderType type);

// One health reminder; `id` is also the identifier of its alarm and notification.
struct HealthReminder {
  std::int64_t id = 0;
  QDateTime dateTime{};  // the next due occurrence
  QString text{};
  QString userId{};
  HealthReminderType type = HealthReminderType::custom;
  ReminderFrequency frequency = ReminderFrequency::once;
  std::optional<RecurrenceRule> recurrence{};
  std::optional<QStringList> timesPerDay{};  // "HH:mm", one per slot

  QString toJson() const;
  // FormatError for a missing or wrong value; a reminder read without a rule gets the one its
  // frequency stands for.
  static HealthReminder fromJson(const QString& text);

  HealthReminder copyWith(QDateTime newDateTime, std::optional<std::int64_t> newId = std::nullopt,
                          std::optional<RecurrenceRule> newRecurrence = std::nullopt) const;

  // The stored rule, else the one the legacy frequency stands for.
  RecurrenceRule effectiveRule() const;

  bool operator==(const HealthReminder&) const = default;
};

}  // namespace orvanta::app
