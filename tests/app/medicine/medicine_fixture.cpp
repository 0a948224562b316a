#include "tests/app/medicine/medicine_fixture.h"

#include "app/services/database_helper.h"
#include "app/support/host_channel.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

namespace {
const QString kChannel = QLatin1String(app::HostChannel::kFlashlight);
}

MedicineTest::MedicineTest() {
  host_.answer(kChannel, QStringLiteral("notifyCaregiver"), nullptr);
  host_.answer(kChannel, QStringLiteral("extend_medicine"), nullptr);
  host_.answer(kChannel, QStringLiteral("shouldEscalate"), nullptr);
  timers_.clock().SetUnixSeconds(1767254400);  // 2026-01-01 08:00 UTC
  app::AppMessenger::mount([this](const app::SnackBar& bar) {
    EXPECT_TRUE(bar.error);
    EXPECT_EQ(bar.duration, std::chrono::milliseconds(4000));
    snackBars_.append(bar.text);
  });
}

MedicineTest::~MedicineTest() {
  app::AppMessenger::mount({});
}

std::int64_t MedicineTest::addMedicine(double stock, const QString& name) {
  app::Medicine medicine;
  medicine.name = name;
  medicine.stock = stock;
  medicine.times = {QStringLiteral("08:00")};
  medicine.unit = QStringLiteral("tablet");
  return runTask(repo_.upsertMedicine(medicine));
}

app::DoseEvent MedicineTest::addDose(std::int64_t medicineId, double amount,
                                     app::DoseStatus status) {
  app::DoseEvent dose;
  dose.medicineId = medicineId;
  dose.scheduledAt = QDateTime::fromSecsSinceEpoch(1767254400 + 3600);
  dose.status = status;
  dose.amount = amount;
  dose.id = runTask(repo_.insertDose(dose));
  return dose;
}

app::Medicine MedicineTest::medicine(std::int64_t id) {
  return runTask(repo_.get(id)).value();
}

app::DoseEvent MedicineTest::dose(std::int64_t id) {
  return runTask(repo_.getDoseById(id)).value();
}

QStringList MedicineTest::medicineCalls() const {
  QStringList calls;
  for (const auto& call : host_.calls()) {
    if (call.method == QLatin1String("getIanaTimezone")) continue;
    calls.append(call.method + QLatin1Char(' ') + app::toQString(app::dumpJson(call.arguments)));
  }
  return calls;
}

void MedicineTest::failDoseWrites() {
  runTask(app::DatabaseHelper::instance().database())
      ->execute(
          "CREATE TRIGGER dose_write_fails BEFORE UPDATE ON dose_events "
          "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
}

}  // namespace orvanta::testing
