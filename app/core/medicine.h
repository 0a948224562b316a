#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/support/json.h"

namespace orvanta::app {

enum class ScheduleType { daily, interval };
// `pending`: a scheduled dose that is neither taken nor skipped yet.
enum class DoseStatus { taken, skipped, pending };

QString doseStatusName(DoseStatus status);

// One medicine the user keeps, with its stock and dose schedule.
struct Medicine {
  std::optional<std::int64_t> id;
  QString name;
  std::optional<QString> notes;
  double stock = 0;
  double lowStockThreshold = 0;
  std::int64_t lowDaysThreshold = 0;
  ScheduleType scheduleType = ScheduleType::daily;
  QStringList times;  // the day's dose times, "HH:mm"
  // Amount per intake by dose time; none when the medicine has no amounts.
  std::optional<QList<std::pair<QString, double>>> doseAmounts;
  std::int64_t intervalDays = 0;
  std::optional<QString> intervalTime;
  std::optional<QString> startDate;
  std::optional<QString> endDate;
  bool active = true;
  bool paused = false;
  QString unit;

  // The 16 keys of its database row, in row order.
  Json toRow() const;
  // FormatError for a row of another shape.
  static Medicine fromRow(const Json& row);
  // What the child's status report sends: the first dose amount, 1 without any.
  double amountPerIntake() const;
};

// One scheduled dose of a medicine.
struct DoseEvent {
  std::optional<std::int64_t> id;
  std::int64_t medicineId = 0;
  QDateTime scheduledAt;
  std::optional<QDateTime> takenAt;
  DoseStatus status = DoseStatus::pending;
  double amount = 1;

  Json toRow() const;
  static DoseEvent fromRow(const Json& row);
  // The same dose with a new status and taken time.
  DoseEvent withStatus(DoseStatus newStatus, std::optional<QDateTime> newTakenAt) const;
};

// The ISO-8601 text of a date-time: local times to the millisecond, UTC times with a Z.
QString isoDateTimeText(const QDateTime& at);

}  // namespace orvanta::app
