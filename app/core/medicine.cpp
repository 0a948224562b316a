#include "app/core/medicine.h"

#include <array>

#include "app/core/enum_names.h"
#include "app/services/row_values.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr std::array<const char*, 3> kDoseStatusNames{"taken", "skipped", "pending"};

Json optionalText(const std::optional<QString>& text) {
  return text ? Json(toUtf8(*text)) : Json(nullptr);
}

std::optional<QString> optionalTextColumn(const Json& row, const char* column) {
  const auto it = row.find(column);
  if (it == row.end() || it->is_null()) return std::nullopt;
  return textColumn(row, column);
}

bool flagColumn(const Json& row, const char* column) {
  return integerColumn(row, column) == 1;
}

QDateTime isoColumn(const Json& row, const char* column) {
  const QDateTime at = QDateTime::fromString(textColumn(row, column), Qt::ISODateWithMs);
  if (!at.isValid()) {
    throw FormatError(QStringLiteral("Column %1 holds no date-time").arg(QLatin1String(column)));
  }
  return at;
}

}  // namespace

QString doseStatusName(DoseStatus status) {
  return memberName(kDoseStatusNames, status);
}

QString isoDateTimeText(const QDateTime& at) {
  if (at.timeSpec() == Qt::UTC) return at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
  return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

Json Medicine::toRow() const {
  Json amounts = nullptr;
  if (doseAmounts) {
    Json map = Json::object();
    for (const auto& [key, amount] : *doseAmounts) map[toUtf8(key)] = amount;
    amounts = dumpJson(map);
  }
  return Json{{"id", nullableInteger(id)},
              {"name", toUtf8(name)},
              {"notes", optionalText(notes)},
              {"total_qty", stock},
              {"low_qty_threshold", lowStockThreshold},
              {"low_days_threshold", lowDaysThreshold},
              {"schedule_type", scheduleType == ScheduleType::interval ? "interval" : "daily"},
              {"times_json", dumpJson(textArray(times))},
              {"dose_amounts_json", amounts},
              {"interval_days", intervalDays},
              {"interval_time", optionalText(intervalTime)},
              {"start_date", optionalText(startDate)},
              {"end_date", optionalText(endDate)},
              {"is_active", active ? 1 : 0},
              {"paused", paused ? 1 : 0},
              {"unit", toUtf8(unit)}};
}

Medicine Medicine::fromRow(const Json& row) {
  Medicine medicine;
  medicine.id = optionalIntegerColumn(row, "id");
  medicine.name = textColumn(row, "name");
  medicine.notes = optionalTextColumn(row, "notes");
  medicine.stock = realColumn(row, "total_qty");
  medicine.lowStockThreshold = realColumn(row, "low_qty_threshold");
  medicine.lowDaysThreshold = integerColumn(row, "low_days_threshold");
  medicine.scheduleType = textColumn(row, "schedule_type") == QLatin1String("interval")
                              ? ScheduleType::interval
                              : ScheduleType::daily;
  for (const Json& time : parseJson(textColumn(row, "times_json"))) {
    medicine.times.append(requireText(time, "dose time"));
  }
  if (const auto amounts = optionalTextColumn(row, "dose_amounts_json")) {
    medicine.doseAmounts.emplace();
    const Json parsed = parseJson(*amounts);
    for (const auto& [key, amount] : parsed.items()) {
      if (!amount.is_number()) throw FormatError(QStringLiteral("A dose amount is not a number"));
      medicine.doseAmounts->append({toQString(key), amount.get<double>()});
    }
  }
  medicine.intervalDays = integerColumn(row, "interval_days");
  medicine.intervalTime = optionalTextColumn(row, "interval_time");
  medicine.startDate = optionalTextColumn(row, "start_date");
  medicine.endDate = optionalTextColumn(row, "end_date");
  medicine.active = flagColumn(row, "is_active");
  medicine.paused = flagColumn(row, "paused");
  medicine.unit = textColumn(row, "unit");
  return medicine;
}

double Medicine::amountPerIntake() const {
  if (!doseAmounts || doseAmounts->isEmpty()) return 1;
  return doseAmounts->first().second;
}

Json DoseEvent::toRow() const {
  return Json{{"id", nullableInteger(id)},
              {"medicine_id", medicineId},
              {"scheduled_at", toUtf8(isoDateTimeText(scheduledAt))},
              {"scheduled_at_ms", scheduledAt.toMSecsSinceEpoch()},
              {"taken_at", takenAt ? Json(toUtf8(isoDateTimeText(*takenAt))) : Json(nullptr)},
              {"status", toUtf8(doseStatusName(status))},
              {"amount", amount}};
}

DoseEvent DoseEvent::fromRow(const Json& row) {
  DoseEvent dose;
  dose.id = optionalIntegerColumn(row, "id");
  dose.medicineId = integerColumn(row, "medicine_id");
  dose.scheduledAt = isoColumn(row, "scheduled_at");
  if (optionalTextColumn(row, "taken_at")) dose.takenAt = isoColumn(row, "taken_at");
  const auto status = memberNamed<DoseStatus>(kDoseStatusNames, textColumn(row, "status"));
  if (!status) throw FormatError(QStringLiteral("Unknown dose status"));
  dose.status = *status;
  dose.amount = realColumn(row, "amount");
  return dose;
}

DoseEvent DoseEvent::withStatus(DoseStatus newStatus, std::optional<QDateTime> newTakenAt) const {
  DoseEvent dose = *this;
  dose.status = newStatus;
  dose.takenAt = std::move(newTakenAt);
  return dose;
}

}  // namespace orvanta::app
