#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/family/remote/phone/widget_phone_device_dialogs.h"
#include "tests/app/app_controls/dialog_driver.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::testing {
namespace {

class PhoneDeviceDialogsTest : public PhoneViewTest {
 protected:
  static void SetUpTestSuite() { ensureWidgetApplication(); }
  static void type(QWidget* dialog, const char* field, const QString& text) {
    auto* edit = part<QLineEdit>(dialog, field);
    edit->clear();
    QTest::keyClicks(edit, text);
  }
};

TEST_F(PhoneDeviceDialogsTest, TheBedtimeDialogNamesThePhoneAndGivesThePickedTimes) {
  auto& state = show(phone_, false);
  QWidget host;
  const app::TimeOfDayPicker picker = [](QWidget*, QTime) -> QCoro::Task<std::optional<QTime>> {
    co_return QTime(21, 15);
  };
  app::WidgetPhoneDeviceDialogs dialogs(state, &host, picker);
  auto asking = dialogs.pickBedtime("Kid's phone", {true, 1320, 360});
  QDialog* dialog = nullptr;
  ASSERT_TRUE(
      waitUntil([&] { return (dialog = openDialog<QDialog>("bedtimeDialog")) != nullptr; }));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scheduled Downtime • Kid's phone"));
  EXPECT_EQ(dialog->width(), app::WidgetPhoneDeviceDialogs::kBedtimeWidth);
  EXPECT_TRUE(part<QCheckBox>(dialog, "downtimeEnabledSwitch")->isChecked());
  part<QPushButton>(dialog, "startTimeRow")->click();
  QTest::qWait(0);
  part<QCheckBox>(dialog, "downtimeEnabledSwitch")->click();
  part<QPushButton>(dialog, "saveButton")->click();
  EXPECT_EQ(runTask(std::move(asking)), (app::BedtimeChoice{false, 21 * 60 + 15, 360}));
}

TEST_F(PhoneDeviceDialogsTest, TheParentPinPickerTakesFourToTwentyCharactersThatMatch) {
  auto& state = show(phone_, false);
  QWidget host;
  app::WidgetPhoneDeviceDialogs dialogs(state, &host);
  auto asking = dialogs.pickParentPin("Kid's phone");
  QDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] { return (dialog = openDialog<QDialog>("remoteParentPinDialog")) != nullptr; }));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Change Parent PIN for Kid's phone"));
  struct Step {
    const char* pin;
    const char* confirmation;
    const char* pinError;
    const char* confirmError;
  };
  const std::vector<Step> refused = {
      {"abc", "abc", "Enter 4–20 characters.", ""},
      {"abcd", "abce", "", "The PINs must match."},
      {" ab ", "x", "Enter 4–20 characters.", "The PINs must match."},
  };
  for (const Step& step : refused) {
    SCOPED_TRACE(step.pin);
    type(dialog, "newPinField", QString::fromUtf8(step.pin));
    type(dialog, "confirmPinField", QString::fromUtf8(step.confirmation));
    part<QPushButton>(dialog, "savePinButton")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(part<QLabel>(dialog, "newPinError")->text(), QString::fromUtf8(step.pinError));
    EXPECT_EQ(part<QLabel>(dialog, "confirmPinError")->text(),
              QString::fromUtf8(step.confirmError));
  }
  type(dialog, "newPinField", QStringLiteral("  ab cd "));
  type(dialog, "confirmPinField", QStringLiteral("ab cd"));
  part<QPushButton>(dialog, "savePinButton")->click();
  EXPECT_EQ(runTask(std::move(asking)), std::optional<QString>("ab cd"));
}

}  // namespace
}  // namespace orvanta::testing
