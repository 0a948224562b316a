#include "app/core/medicine_controller.h"

#include <chrono>

#include "app/core/native_medicine_bridge.h"
#include "app/support/app_messenger.h"
#include "app/support/app_timers.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

constexpr double kLowStock = 2;

void showError(const QString& text) {
  SnackBar bar;
  bar.text = text;
  bar.error = true;
  AppMessenger::show(bar);
}

}  // namespace

MedicineController::MedicineController(MedicineRepo repo, PillInventoryReports* reports)
    : repo_(repo), reports_(reports) {}

QCoro::Task<> MedicineController::load() {
  active_ = co_await repo_.listActive();
  const QList<Medicine> listed = active_;
  for (const Medicine& medicine : listed) {
    const std::int64_t id = medicine.id.value_or(0);
    upcoming_.insert(id, co_await repo_.listUpcoming(id));
    recent_.insert(id, co_await repo_.history(id));
  }
  emit changed();
}

QCoro::Task<> MedicineController::markTaken(DoseEvent dose) {
  const auto medicine = co_await repo_.get(dose.medicineId);
  if (!medicine) co_return;
  // The stored dose decides: a second take of the same dose would lower the stock again.
  const auto stored = dose.id ? co_await repo_.getDoseById(*dose.id) : std::nullopt;
  if (!stored || stored->status == DoseStatus::taken) co_return;
  if (medicine->stock <= 0) {
    showError(QStringLiteral("Stock not available"));
    co_return;
  }
  const double newStock = medicine->stock - dose.amount;
  if (newStock < 0) {
    showError(QStringLiteral("Insufficient stock"));
    co_return;
  }
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds());
  co_await repo_.updateStockAndDose(dose.medicineId, newStock,
                                    dose.withStatus(DoseStatus::taken, now));
  if (newStock <= kLowStock) {
    co_await NativeMedicineBridge::notifyCaregiver(medicine->name, QStringLiteral("stock"));
  }
  co_await NativeMedicineBridge::extendMedicine(dose.medicineId);
  co_await load();
  PillInventoryReports* reports = reports_ ? reports_ : PillInventoryReports::installed();
  if (!reports) co_return;
  co_await reports->sendPillInventoryUpdate(QStringLiteral("Pill Taken"), medicine->name,
                                            static_cast<std::int64_t>(newStock));
}

QCoro::Task<> MedicineController::markSkipped(DoseEvent dose) {
  const auto medicine = co_await repo_.get(dose.medicineId);
  if (!medicine) co_return;
  co_await delayFor(std::chrono::seconds(1));
  co_await repo_.updateDose(dose.withStatus(DoseStatus::skipped, std::nullopt));
  co_await NativeMedicineBridge::extendMedicine(dose.medicineId);
  if (co_await NativeMedicineBridge::shouldEscalate(dose.medicineId)) {
    co_await NativeMedicineBridge::notifyCaregiver(medicine->name, QStringLiteral("skip"));
  }
  co_await load();
}

QCoro::Task<> MedicineController::setPaused(std::int64_t medicineId, bool paused) {
  co_await repo_.setPaused(medicineId, paused);
  co_await load();
}

QCoro::Task<> MedicineController::setEndDate(std::int64_t medicineId,
                                             std::optional<QString> endDate) {
  co_await repo_.setEndDate(medicineId, endDate);
  co_await load();
}

}  // namespace orvanta::app
