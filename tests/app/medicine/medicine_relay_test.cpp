#include <gtest/gtest.h>

#include "app/core/medicine_controller.h"
#include "app/family/phone/child_report_sources.h"
#include "app/family/phone/medicine_report_source.h"
#include "tests/app/phone_connected/connected_phone_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;

// A child phone takes a dose: its caregiver hears of the low stock and its parents get the
// new stock through the relay.
class MedicineRelayTest : public ConnectedPhoneTest {
 protected:
  void SetUp() override {
    host_.answer(kFlashlight, "notifyCaregiver", nullptr);
    host_.answer(kFlashlight, "extend_medicine", nullptr);
    app::useMedicineStoreForReports();
    connectAsChild();
  }
  void TearDown() override {
    app::ChildReportSources::set({});
    ConnectedPhoneTest::TearDown();
  }
};

TEST_F(MedicineRelayTest, TakenDoseCallsTheCaregiverAndReportsTheStock) {
  app::MedicineRepo repo;
  app::Medicine medicine;
  medicine.name = QStringLiteral("Ibuprofen");
  medicine.stock = 3;
  medicine.unit = QStringLiteral("tablet");
  medicine.doseAmounts = QList<std::pair<QString, double>>{{QStringLiteral("08:00"), 1.0}};
  const std::int64_t id = runTask(repo.upsertMedicine(medicine));
  app::DoseEvent dose;
  dose.medicineId = id;
  dose.scheduledAt = QDateTime::fromSecsSinceEpoch(1767254400);
  dose.id = runTask(repo.insertDose(dose));
  app::MedicineController controller{repo, service_.get()};

  runTask(controller.markTaken(dose));

  bool caregiverCalled = false;
  for (const auto& call : host_.calls()) {
    if (call.method == QLatin1String("notifyCaregiver")) {
      caregiverCalled = true;
      EXPECT_EQ(call.arguments, Json({{"medId", "Ibuprofen"}, {"type", "stock"}}));
    }
  }
  EXPECT_TRUE(caregiverCalled);
  const Json report = sentFrames(1).back();
  EXPECT_EQ(report["type"], "pill_inventory_update");
  EXPECT_EQ(report["medicineName"], "Ibuprofen");
  EXPECT_EQ(report["action"], "Pill Taken");
  EXPECT_EQ(report["remainingQty"], 2);
  EXPECT_EQ(report["medicines"], Json::parse(R"([{"name":"Ibuprofen","totalQty":2.0,
      "takenQty":1.0,"dosePerIntake":1.0,"unit":"tablet"}])"));
}

}  // namespace
}  // namespace orvanta::testing
