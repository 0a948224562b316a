// The remote Parent PIN picker: both rules, both checks at once, trimmed result.
#include "app/family/remote/pin/remote_parent_pin_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/app/app_controls/dialog_driver.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::openDialog;
using testing::part;

TEST(RemoteParentPinChecksTest, PinRules) {
  // The flag picks the rule: 6 to 12 digits, or 4 to 20 characters of any kind. Both ends of each
  // range are accepted and one step beyond is refused.
  const struct {
    const char* pin;
    bool digitsOnly;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"12345", true, "Enter 6–12 digits."},
      {"123456", true, nullptr},
      {"123456789012", true, nullptr},
      {"1234567890123", true, "Enter 6–12 digits."},
      {"12345a", true, "Enter 6–12 digits."},
      {"123 456", true, "Enter 6–12 digits."},
      {"١٢٣٤٥٦", true, "Enter 6–12 digits."},  // digits of another script
      {"", true, "Enter 6–12 digits."},
      {"abc", false, "Enter 4–20 characters."},
      {"a b!", false, nullptr},
      {"12345678901234567890", false, nullptr},
      {"123456789012345678901", false, "Enter 4–20 characters."},
      {"ééé😀", false, nullptr},  // four characters, five UTF-16 units
  };
  for (const auto& c : cases) {
    const auto refusal = RemoteParentPinDialog::pinRefusal(QString::fromUtf8(c.pin), c.digitsOnly);
    if (c.refusal) {
      EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.pin;
    } else {
      EXPECT_EQ(refusal, std::nullopt) << c.pin;
    }
  }
}

class RemoteParentPinDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureWidgetApplication(); }
  static void type(QWidget* dialog, const char* field, const QString& text) {
    // keyClicks types into whatever the field already holds, so a second round of typing needs it
    // emptied first.
    auto* edit = part<QLineEdit>(dialog, field);
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  static QString error(QWidget* dialog, const char* line) {
    auto* label = part<QLabel>(dialog, line);
    // A hidden line reads as empty, so the tests see what the user sees and not text kept in a
    // label that isn't shown.
    return label->isVisible() ? label->text() : QString();
  }
};

TEST_F(RemoteParentPinDialogTest, SaveChecksBothFieldsAndKeepsTheDialogOpenUntilTheyPass) {
  QWidget anchor;
  anchor.show();
  // The call opens the dialog and hands back a task that ends with it, so the test works the
  // widgets in between and collects the result last.
  auto task = pickRemoteParentPin(&anchor, QStringLiteral("Study PC"), true);
  auto* dialog = openDialog<RemoteParentPinDialog>("remoteParentPinDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Change Parent PIN for Study PC");
  EXPECT_EQ(dialog->width(), 360);
  auto* pin = part<QLineEdit>(dialog, "newPinField");
  EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(pin->inputMethodHints() & Qt::ImhDigitsOnly);
  EXPECT_TRUE(pin->inputMethodHints() & Qt::ImhNoPredictiveText);
  EXPECT_EQ(part<QLineEdit>(dialog, "confirmPinField")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(error(dialog, "newPinError"), "") << "nothing is checked before the first press";

  // Five digits break the length rule and the other field differs, so one press has to show both
  // errors. Stopping at the first would leave the second line empty.
  type(dialog, "newPinField", "12345");
  type(dialog, "confirmPinField", "54321");
  QTest::mouseClick(part<QPushButton>(dialog, "savePinButton"), Qt::LeftButton);
  EXPECT_EQ(error(dialog, "newPinError"), "Enter 6–12 digits.");
  EXPECT_EQ(error(dialog, "confirmPinError"), "The PINs must match.");
  EXPECT_TRUE(dialog->isVisible());

  // The spaces around the PIN differ between the fields, yet they match and the result has none:
  // trimming comes before the rule and the comparison. A space inside a PIN is still refused when
  // digits are required, as "123 456" shows above.
  type(dialog, "newPinField", "  246801 ");
  type(dialog, "confirmPinField", "246801  ");
  QTest::mouseClick(part<QPushButton>(dialog, "savePinButton"), Qt::LeftButton);
  EXPECT_EQ(testing::runTask(std::move(task)), QStringLiteral("246801"));
}

TEST_F(RemoteParentPinDialogTest, APhonePinTakesCharactersAndCancelGivesNone) {
  QWidget anchor;
  anchor.show();
  auto task = pickRemoteParentPin(&anchor, QStringLiteral("Phone"), false);
  auto* dialog = openDialog<RemoteParentPinDialog>("remoteParentPinDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(part<QLineEdit>(dialog, "newPinField")->inputMethodHints() & Qt::ImhDigitsOnly);
  // The fields agree but are one character short, so the length error appears alone and the
  // matching error stays empty.
  type(dialog, "newPinField", "abc");
  type(dialog, "confirmPinField", "abc");
  QTest::mouseClick(part<QPushButton>(dialog, "savePinButton"), Qt::LeftButton);
  EXPECT_EQ(error(dialog, "newPinError"), "Enter 4–20 characters.");
  EXPECT_EQ(error(dialog, "confirmPinError"), "");
  // Cancelling after a refused save still ends the task, and the refused text isn't handed out as
  // a PIN.
  QTest::mouseClick(part<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
  EXPECT_EQ(testing::runTask(std::move(task)), std::nullopt);
}

}  // namespace
}  // namespace orvanta::app
