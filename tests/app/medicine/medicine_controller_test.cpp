#include "app/core/medicine_controller.h"

#include "app/support/app_errors.h"
#include "tests/app/medicine/medicine_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::DoseStatus;

struct TakeCase {
  const char* name;
  double stock;
  double amount;
  DoseStatus stored;
  bool failBetweenWrites;
  double stockAfter;
  DoseStatus statusAfter;
  QStringList snackBars;
  QStringList calls;
};

const QString kExtend = QStringLiteral(R"(extend_medicine {"medicineId":1})");
const QString kLowStock = QStringLiteral(R"(notifyCaregiver {"medId":"Ibuprofen","type":"stock"})");

class MarkTakenTest : public MedicineTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(MarkTakenTest, StockDoseAndCalls) {
  const TakeCase& c = GetParam();
  const std::int64_t id = addMedicine(c.stock);
  const app::DoseEvent taken = addDose(id, c.amount, c.stored);
  if (c.failBetweenWrites) failDoseWrites();
  app::MedicineController controller{repo_};

  if (c.failBetweenWrites) {
    EXPECT_THROW(runTask(controller.markTaken(taken)), app::StateError);
  } else {
    runTask(controller.markTaken(taken));
  }

  EXPECT_DOUBLE_EQ(medicine(id).stock, c.stockAfter);
  EXPECT_EQ(dose(*taken.id).status, c.statusAfter);
  if (c.stored != DoseStatus::taken) {
    EXPECT_EQ(dose(*taken.id).takenAt.has_value(), c.statusAfter == DoseStatus::taken);
  }
  EXPECT_EQ(snackBars_, c.snackBars);
  EXPECT_EQ(medicineCalls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Takes, MarkTakenTest,
    ::testing::Values(
        TakeCase{"LowStockAfter",
                 3,
                 1,
                 DoseStatus::pending,
                 false,
                 2,
                 DoseStatus::taken,
                 {},
                 {kLowStock, kExtend}},
        TakeCase{
            "PlentyLeft", 10, 2, DoseStatus::pending, false, 8, DoseStatus::taken, {}, {kExtend}},
        TakeCase{"LastUnits",
                 1,
                 1,
                 DoseStatus::pending,
                 false,
                 0,
                 DoseStatus::taken,
                 {},
                 {kLowStock, kExtend}},
        TakeCase{"Fractional",
                 3.5,
                 1,
                 DoseStatus::pending,
                 false,
                 2.5,
                 DoseStatus::taken,
                 {},
                 {kExtend}},
        TakeCase{"SkippedDoseTakenLater",
                 5,
                 1,
                 DoseStatus::skipped,
                 false,
                 4,
                 DoseStatus::taken,
                 {},
                 {kExtend}},
        TakeCase{"AlreadyTaken", 3, 1, DoseStatus::taken, false, 3, DoseStatus::taken, {}, {}},
        TakeCase{"NoStock",
                 0,
                 1,
                 DoseStatus::pending,
                 false,
                 0,
                 DoseStatus::pending,
                 {QStringLiteral("Stock not available")},
                 {}},
        TakeCase{"InsufficientStock",
                 1,
                 2,
                 DoseStatus::pending,
                 false,
                 1,
                 DoseStatus::pending,
                 {QStringLiteral("Insufficient stock")},
                 {}},
        TakeCase{"FailureBetweenWrites",
                 3,
                 1,
                 DoseStatus::pending,
                 true,
                 3,
                 DoseStatus::pending,
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MedicineTest, TakingTheSameDoseTwiceLowersTheStockOnce) {
  const std::int64_t id = addMedicine(5);
  const app::DoseEvent pending = addDose(id, 1);
  app::MedicineController controller{repo_};
  runTask(controller.markTaken(pending));
  runTask(controller.markTaken(pending));
  EXPECT_DOUBLE_EQ(medicine(id).stock, 4);
}

TEST_F(MedicineTest, SkipWaitsASecondAndEscalatesOnlyWhenTheNativeSideSaysSo) {
  const std::int64_t id = addMedicine(5);
  const app::DoseEvent first = addDose(id, 1);
  const app::DoseEvent second = addDose(id, 1);
  app::MedicineController controller{repo_};

  auto quiet = controller.markSkipped(first);
  drainEvents();
  EXPECT_EQ(dose(*first.id).status, DoseStatus::pending);
  timers_.advance(std::chrono::seconds(1));
  runTask(std::move(quiet));
  EXPECT_EQ(dose(*first.id).status, DoseStatus::skipped);
  EXPECT_EQ(medicineCalls(), QStringList({kExtend, R"(shouldEscalate {"medicineId":1})"}));

  host_.answer(QStringLiteral("com.brindle.flashlight"), QStringLiteral("shouldEscalate"), true);
  auto escalated = controller.markSkipped(second);
  drainEvents();
  timers_.advance(std::chrono::seconds(1));
  runTask(std::move(escalated));
  EXPECT_EQ(medicineCalls().last(),
            QStringLiteral(R"(notifyCaregiver {"medId":"Ibuprofen","type":"skip"})"));
  EXPECT_DOUBLE_EQ(medicine(id).stock, 5);
}

TEST_F(MedicineTest, LoadListsActiveMedicinesWithTheirOpenAndRecentDoses) {
  const std::int64_t id = addMedicine(5);
  const app::DoseEvent open = addDose(id, 1);
  const app::DoseEvent skipped = addDose(id, 1, DoseStatus::skipped);
  app::Medicine inactive = medicine(addMedicine(2, QStringLiteral("Old")));
  inactive.active = false;
  runTask(repo_.upsertMedicine(inactive));
  app::MedicineController controller{repo_};
  int changes = 0;
  QObject::connect(&controller, &app::MedicineController::changed, [&] { ++changes; });

  runTask(controller.load());

  ASSERT_EQ(controller.active().size(), 1);
  EXPECT_EQ(controller.active().first().name, QStringLiteral("Ibuprofen"));
  ASSERT_EQ(controller.upcoming().value(id).size(), 1);
  EXPECT_EQ(controller.upcoming().value(id).first().id, open.id);
  EXPECT_EQ(controller.recent().value(id).size(), 2);
  EXPECT_EQ(changes, 1);
  (void)skipped;
}

TEST(MedicineRecord, RowFormKeepsItsKeysAndReadsBack) {
  app::Medicine medicine;
  medicine.id = 4;
  medicine.name = QStringLiteral("Vitamin D");
  medicine.scheduleType = app::ScheduleType::interval;
  medicine.times = {QStringLiteral("08:00"), QStringLiteral("20:00")};
  const app::Json row = medicine.toRow();
  QStringList keys;
  for (const auto& [key, value] : row.items()) keys.append(app::toQString(key));
  EXPECT_EQ(keys.join(QLatin1Char(',')),
            QStringLiteral("id,name,notes,total_qty,low_qty_threshold,low_days_threshold,"
                           "schedule_type,times_json,dose_amounts_json,interval_days,"
                           "interval_time,start_date,end_date,is_active,paused,unit"));
  EXPECT_EQ(row["schedule_type"], "interval");
  EXPECT_TRUE(row["dose_amounts_json"].is_null());
  EXPECT_DOUBLE_EQ(medicine.amountPerIntake(), 1);

  medicine.scheduleType = app::ScheduleType::daily;
  medicine.doseAmounts = QList<std::pair<QString, double>>{{QStringLiteral("08:00"), 2.5}};
  const app::Medicine back = app::Medicine::fromRow(medicine.toRow());
  EXPECT_EQ(back.toRow(), medicine.toRow());
  EXPECT_EQ(back.toRow()["schedule_type"], "daily");
  EXPECT_DOUBLE_EQ(back.amountPerIntake(), 2.5);
}

}  // namespace
}  // namespace orvanta::testing
