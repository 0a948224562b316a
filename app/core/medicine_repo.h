#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/core/medicine.h"

namespace orvanta::app {

// The medicines and their dose events in the app's local database. Holds no state: every
// operation first obtains the database, and fails with its error when it cannot be opened.
class MedicineRepo {
 public:
  // Active medicines by id.
  QCoro::Task<QList<Medicine>> listActive();
  QCoro::Task<std::optional<Medicine>> get(std::int64_t medicineId);
  // Inserts the medicine, or replaces the row of its id; the row id.
  QCoro::Task<std::int64_t> upsertMedicine(Medicine medicine);
  QCoro::Task<> updateStock(std::int64_t medicineId, double stock);
  QCoro::Task<> setPaused(std::int64_t medicineId, bool paused);
  QCoro::Task<> setEndDate(std::int64_t medicineId, std::optional<QString> endDate);

  // Inserts a dose event; its row id.
  QCoro::Task<std::int64_t> insertDose(DoseEvent dose);
  QCoro::Task<std::optional<DoseEvent>> getDoseById(std::int64_t doseId);
  QCoro::Task<> updateDose(DoseEvent dose);
  // The new stock and the dose's new row together, or neither when either write fails.
  QCoro::Task<> updateStockAndDose(std::int64_t medicineId, double stock, DoseEvent dose);
  // Open doses from now on, earliest first.
  QCoro::Task<QList<DoseEvent>> listUpcoming(std::int64_t medicineId);
  // The amount of all taken doses, by medicine id.
  QCoro::Task<QMap<std::int64_t, double>> takenAmounts();
  // The latest doses first.
  QCoro::Task<QList<DoseEvent>> history(std::int64_t medicineId, int limit = 100);
};

}  // namespace orvanta::app
