// The app rule dialog on the offscreen platform: its start values, its checks before anything
// is saved, the time pickers and what the save callback gets and answers.
#include "app/family/dashboard/app_controls/app_rule_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <utility>

#include "tests/app/app_controls/dialog_driver.h"
#include "tests/support/app/release_gate.h"
#include "tests/support/app/settle.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::part;

struct SaveCall {
  int minutes;
  std::optional<int> start;
  std::optional<int> end;
  QString pin;
  bool operator==(const SaveCall&) const = default;
};

// The save callback's side: records each call and answers, at once or when released.
struct SaveScript {
  QList<SaveCall> calls;
  std::optional<QString> answer;
  bool hold = false;
  testing::ReleaseGate gate;
  void release() { gate.release(); }
};

QCoro::Task<std::optional<QString>> scriptedSave(SaveScript* script, SaveCall call) {
  script->calls.append(call);
  if (script->hold) co_await script->gate;
  co_return script->answer;
}

class AppRuleDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureWidgetApplication(); }

  std::unique_ptr<AppRuleDialog> open(int ruleMinutes, std::optional<int> start = std::nullopt,
                                      std::optional<int> end = std::nullopt) {
    auto dialog = std::make_unique<AppRuleDialog>(
        "Game", ruleMinutes, start, end,
        [this](int minutes, std::optional<int> s, std::optional<int> e, QString pin) {
          return scriptedSave(&script_, {minutes, s, e, std::move(pin)});
        });
    dialog->show();
    return dialog;
  }
  static void chooseMode(QWidget* dialog, const QString& item) {
    auto* box = part<QComboBox>(dialog, "accessRuleBox");
    const int index = box->findText(item);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  static void type(QWidget* dialog, const char* field, const QString& text) {
    auto* edit = part<QLineEdit>(dialog, field);
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  static void save(QWidget* dialog) {
    QTest::mouseClick(part<QPushButton>(dialog, "saveRuleButton"), Qt::LeftButton);
  }
  static QString error(QWidget* dialog) {
    auto* label = part<QLabel>(dialog, "errorText");
    return label->isVisibleTo(dialog) ? label->text() : QString();
  }
  // Picks a time in the time picker that `button` opens.
  static void pickTime(QWidget* dialog, const char* button, QTime time) {
    QTest::mouseClick(part<QPushButton>(dialog, button), Qt::LeftButton);
    QWidget* picker = testing::openDialog<QDialog>("timeOfDayPicker");
    ASSERT_NE(picker, nullptr);
    part<QTimeEdit>(picker, "timeEdit")->setTime(time);
    QTest::mouseClick(part<QPushButton>(picker, "okButton"), Qt::LeftButton);
    const QString shown = timeOfDayText(time);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return part<QPushButton>(dialog, button)->text().endsWith(shown); }, 2000));
  }

  SaveScript script_;
};

TEST_F(AppRuleDialogTest, OpensWithTheAppsRuleAndAllowedHours) {
  const struct {
    int ruleMinutes;
    const char* mode;
    const char* hours;
  } cases[] = {
      {90, "Daily time limit", "1.5"},
      {-1, "Block", "0.5"},
      {0, "Allow", "0.5"},
      {1440, "Daily time limit", "24"},
      {1, "Daily time limit", "0.0167"},
  };
  for (const auto& c : cases) {
    auto dialog = open(c.ruleMinutes);
    EXPECT_EQ(part<QComboBox>(dialog.get(), "accessRuleBox")->currentText(), c.mode);
    auto* hours = part<QLineEdit>(dialog.get(), "hoursPerDayEdit");
    EXPECT_EQ(hours->text(), c.hours) << c.ruleMinutes;
    EXPECT_EQ(hours->isVisible(), c.ruleMinutes >= 1) << c.ruleMinutes;
    EXPECT_FALSE(part<QCheckBox>(dialog.get(), "allowedHoursSwitch")->isChecked());
    EXPECT_FALSE(part<QPushButton>(dialog.get(), "startTimeButton")->isVisible());
  }

  auto dialog = open(30, 1320, 360);
  EXPECT_TRUE(part<QCheckBox>(dialog.get(), "allowedHoursSwitch")->isChecked());
  EXPECT_EQ(part<QPushButton>(dialog.get(), "startTimeButton")->text(), "From 10:00 PM");
  EXPECT_EQ(part<QPushButton>(dialog.get(), "endTimeButton")->text(), "Until 6:00 AM");
  auto* pin = part<QLineEdit>(dialog.get(), "parentPinEdit");
  EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
  EXPECT_EQ(pin->maxLength(), 20);

  auto without = open(30);
  part<QCheckBox>(without.get(), "allowedHoursSwitch")->setChecked(true);
  EXPECT_EQ(part<QPushButton>(without.get(), "startTimeButton")->text(), "From 9:00 AM");
  EXPECT_EQ(part<QPushButton>(without.get(), "endTimeButton")->text(), "Until 9:00 PM");
}

TEST_F(AppRuleDialogTest, ChecksHoursPinAndTimesBeforeSaving) {
  auto dialog = open(90);
  const struct {
    const char* hours;
    const char* pin;
    const char* error;
  } refused[] = {
      {"0", "123456", "Enter a limit from 0.0167 to 24 hours."},
      {"25", "123456", "Enter a limit from 0.0167 to 24 hours."},
      {"abc", "123456", "Enter a limit from 0.0167 to 24 hours."},
      {"1,5", "12345", "Enter the Parent PIN."},
      {"1,5", "", "Enter the Parent PIN."},
  };
  for (const auto& c : refused) {
    type(dialog.get(), "hoursPerDayEdit", c.hours);
    type(dialog.get(), "parentPinEdit", c.pin);
    save(dialog.get());
    EXPECT_EQ(error(dialog.get()), c.error) << c.hours << " " << c.pin;
  }
  EXPECT_TRUE(script_.calls.isEmpty());

  chooseMode(dialog.get(), "Block");  // a change of mode clears the error
  EXPECT_EQ(error(dialog.get()), "");
  type(dialog.get(), "parentPinEdit", "      ");  // six of any kind pass
  save(dialog.get());                             // the unreadable hours are ignored in this mode
  ASSERT_EQ(script_.calls.size(), 1);
  EXPECT_EQ(script_.calls[0], (SaveCall{-1, std::nullopt, std::nullopt, "      "}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->result() == QDialog::Accepted; }, 2000));
}

TEST_F(AppRuleDialogTest, EqualTimesAreRefusedInEveryModeAndOvernightHoursAccepted) {
  auto dialog = open(0, 480, 600);
  pickTime(dialog.get(), "endTimeButton", QTime(8, 0));
  type(dialog.get(), "parentPinEdit", "123456");
  save(dialog.get());
  EXPECT_EQ(error(dialog.get()), "Choose different start and end times.");
  EXPECT_TRUE(script_.calls.isEmpty());

  pickTime(dialog.get(), "startTimeButton", QTime(22, 0));
  EXPECT_EQ(error(dialog.get()), "");  // a picked time clears the error
  pickTime(dialog.get(), "endTimeButton", QTime(6, 0));
  chooseMode(dialog.get(), "Daily time limit");
  type(dialog.get(), "hoursPerDayEdit", "1,5");
  type(dialog.get(), "parentPinEdit", "123456");
  save(dialog.get());
  ASSERT_EQ(script_.calls.size(), 1);
  EXPECT_EQ(script_.calls[0], (SaveCall{90, 1320, 360, "123456"}));
}

TEST_F(AppRuleDialogTest, SwitchingAllowedHoursOffSendsNoneForBoth) {
  auto dialog = open(-1, 540, 1260);
  part<QCheckBox>(dialog.get(), "allowedHoursSwitch")->setChecked(false);
  type(dialog.get(), "parentPinEdit", "123456");
  QTest::keyClick(part<QLineEdit>(dialog.get(), "parentPinEdit"), Qt::Key_Return);  // Enter saves
  ASSERT_EQ(script_.calls.size(), 1);
  EXPECT_EQ(script_.calls[0], (SaveCall{-1, std::nullopt, std::nullopt, "123456"}));
}

TEST_F(AppRuleDialogTest, ACallbackErrorKeepsTheDialogOpenWithAnEmptyPin) {
  auto dialog = open(90, 540, 1260);
  script_.hold = true;
  script_.answer = "Incorrect Parent PIN.";
  type(dialog.get(), "parentPinEdit", "123456");
  save(dialog.get());

  // While saving: every input is off, Cancel and Escape do nothing and nothing is sent twice.
  auto* saveButton = part<QPushButton>(dialog.get(), "saveRuleButton");
  EXPECT_EQ(saveButton->text(), QString::fromUtf8("Saving…"));
  for (const char* name :
       {"accessRuleBox", "hoursPerDayEdit", "allowedHoursSwitch", "startTimeButton",
        "endTimeButton", "parentPinEdit", "cancelButton", "saveRuleButton"}) {
    EXPECT_FALSE(part<QWidget>(dialog.get(), name)->isEnabled()) << name;
  }
  dialog->reject();
  QTest::keyClick(part<QLineEdit>(dialog.get(), "parentPinEdit"), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(script_.calls.size(), 1);

  script_.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return saveButton->isEnabled(); }, 2000));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(error(dialog.get()), "Incorrect Parent PIN.");
  EXPECT_EQ(part<QLineEdit>(dialog.get(), "parentPinEdit")->text(), "");
  EXPECT_EQ(part<QLineEdit>(dialog.get(), "hoursPerDayEdit")->text(), "1.5");
  EXPECT_EQ(saveButton->text(), "Save rule");

  script_.hold = false;
  script_.answer = std::nullopt;
  type(dialog.get(), "parentPinEdit", "654321");
  save(dialog.get());
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->result() == QDialog::Accepted; }, 2000));
  EXPECT_EQ(script_.calls.size(), 2);
}

TEST_F(AppRuleDialogTest, ADialogClosedDuringTheSaveIsLeftAlone) {
  auto dialog = open(90);
  script_.hold = true;
  type(dialog.get(), "parentPinEdit", "123456");
  save(dialog.get());
  dialog.reset();
  script_.release();
  testing::settle();  // the callback's end finds no dialog and touches nothing
  EXPECT_EQ(script_.calls.size(), 1);
}

}  // namespace
}  // namespace orvanta::app
