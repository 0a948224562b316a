#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "app/core/medicine.h"
#include "app/core/medicine_repo.h"
#include "app/support/app_messenger.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/scripted_host.h"

namespace orvanta::testing {

// Medicines in a database on disk, a native side that answers the medicine calls, fake time
// and the snack bars that would show.
class MedicineTest : public ::testing::Test {
 protected:
  MedicineTest();
  ~MedicineTest() override;

  std::int64_t addMedicine(double stock, const QString& name = QStringLiteral("Ibuprofen"));
  app::DoseEvent addDose(std::int64_t medicineId, double amount,
                         app::DoseStatus status = app::DoseStatus::pending);
  app::Medicine medicine(std::int64_t id);
  app::DoseEvent dose(std::int64_t id);
  // The calls of the native medicine methods as "method argument-json".
  QStringList medicineCalls() const;
  // Makes the next write of a dose row fail inside SQLite.
  void failDoseWrites();

  ScratchAppFolder folder_;
  FakeTimers timers_;
  ScratchDiskDatabase database_;
  ScriptedHost host_;
  app::MedicineRepo repo_;
  QStringList snackBars_;
};

}  // namespace orvanta::testing
