#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <cstdint>
#include <optional>

#include "app/core/medicine.h"
#include "app/core/medicine_repo.h"
#include "app/core/pill_inventory_reports.h"

namespace orvanta::app {

// What the medicine screens and the dose actions change medicines through: the stock rules,
// the caregiver calls and the report of a taken dose to the linked parents.
class MedicineController : public QObject {
  Q_OBJECT

 public:
  // `reports`: where a taken dose is reported; none means the installed ones.
  explicit MedicineController(MedicineRepo repo, PillInventoryReports* reports = nullptr);

  const QList<Medicine>& active() const { return active_; }
  const QMap<std::int64_t, QList<DoseEvent>>& upcoming() const { return upcoming_; }
  const QMap<std::int64_t, QList<DoseEvent>>& recent() const { return recent_; }

  QCoro::Task<> load();
  // A dose that is not stored, or already taken, changes nothing.
  QCoro::Task<> markTaken(DoseEvent dose);
  QCoro::Task<> markSkipped(DoseEvent dose);
  QCoro::Task<> setPaused(std::int64_t medicineId, bool paused);
  QCoro::Task<> setEndDate(std::int64_t medicineId, std::optional<QString> endDate);

 signals:
  void changed();

 private:
  MedicineRepo repo_;
  PillInventoryReports* reports_;
  QList<Medicine> active_;
  QMap<std::int64_t, QList<DoseEvent>> upcoming_;
  QMap<std::int64_t, QList<DoseEvent>> recent_;
};

}  // namespace orvanta::app
