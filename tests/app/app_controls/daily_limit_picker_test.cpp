// The daily-limit picker on the offscreen platform: chips follow the field, Apply only on hours.
#include "app/family/dashboard/kit/daily_limit_picker.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/app/app_controls/dialog_driver.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::part;

// Drives the picker through its named child widgets and checks that the hours field, the chips,
// the Apply button and minutes() agree. The first tests build the widget directly; the last goes
// through pickDailyLimitDialog, which shows the dialog and hands back a task that ends with the
// minutes or with nothing. The list holds the hours that have a chip, and the chip object names
// are made from it.
constexpr int kChips[] = {2, 4, 5, 6, 8, 24};

class DailyLimitPickerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureWidgetApplication(); }

  // The hours of the chips shown as selected.
  static QList<int> selectedChips(QWidget* picker) {
    QList<int> selected;
    for (const int hours : kChips) {
      if (part<QPushButton>(picker, QStringLiteral("dailyLimitChip%1").arg(hours))->isChecked()) {
        selected << hours;
      }
    }
    return selected;
  }
  // Sends one key at a time, so the picker also sees the empty field and each prefix: "2.25"
  // passes through "2" and lights that chip on the way.
  static void type(QWidget* picker, const QString& text) {
    auto* field = part<QLineEdit>(picker, "customHoursEdit");
    field->clear();
    QTest::keyClicks(field, text);
  }
};

// Zero and negative minutes mean no limit yet and open at 24 hours. Otherwise the field shows
// minutes / 60: 300 gives 5 and its chip, 90 gives 1.5 and no chip, and 1 gives 0.0167.
TEST_F(DailyLimitPickerTest, OpensAtTheCurrentLimitInHours) {
  const struct {
    int minutes;
    const char* field;
    QList<int> chips;
  } cases[] = {
      {0, "24", {24}}, {-30, "24", {24}}, {300, "5", {5}}, {90, "1.5", {}}, {1, "0.0167", {}},
  };
  for (const auto& c : cases) {
    DailyLimitPicker picker(c.minutes);
    EXPECT_EQ(part<QLineEdit>(&picker, "customHoursEdit")->text(), c.field) << c.minutes;
    EXPECT_EQ(selectedChips(&picker), c.chips) << c.minutes;
    EXPECT_TRUE(part<QPushButton>(&picker, "applyButton")->isEnabled());
  }
}

TEST_F(DailyLimitPickerTest, ChipsFollowTheLastReadableFieldText) {
  DailyLimitPicker picker(90);
  auto* apply = part<QPushButton>(&picker, "applyButton");
  type(&picker, "2");
  EXPECT_EQ(selectedChips(&picker), QList<int>({2}));
  type(&picker, "2.25");
  EXPECT_EQ(selectedChips(&picker), QList<int>());
  EXPECT_EQ(picker.minutes(), 135);
  type(&picker, " 8 ");
  EXPECT_EQ(selectedChips(&picker), QList<int>({8}));
  EXPECT_EQ(picker.minutes(), 480);
  for (const char* unreadable : {"abc", "0", "0.01", "25", "Infinity", "NaN", ""}) {
    // setText replaces the text in one change. Typed key by key, "25" would pass through the
    // readable "2" and move the selection from 8 to 2, hiding what is tested here.
    part<QLineEdit>(&picker, "customHoursEdit")->setText(unreadable);  // one edit each
    EXPECT_FALSE(apply->isEnabled()) << unreadable;
    EXPECT_EQ(selectedChips(&picker), QList<int>({8})) << "the selection stays: " << unreadable;
  }
  type(&picker, "0,5");
  EXPECT_TRUE(apply->isEnabled());
  EXPECT_EQ(picker.minutes(), 30);

  // The link works in both directions: a chip click writes its hours into the field, just as field
  // text selects a chip.
  QTest::mouseClick(part<QPushButton>(&picker, "dailyLimitChip6"), Qt::LeftButton);
  EXPECT_EQ(part<QLineEdit>(&picker, "customHoursEdit")->text(), "6");
  EXPECT_EQ(selectedChips(&picker), QList<int>({6}));
  EXPECT_EQ(part<QPushButton>(&picker, "dailyLimitChip24")->text(), "24h (Default)");
  EXPECT_EQ(part<QPushButton>(&picker, "dailyLimitChip2")->text(), "2 hours");
}

// The dialog is already visible when the call returns, so it can be operated before runTask waits
// for the answer. Each round must close its dialog, because openDialog takes the first visible one
// of that name.
TEST_F(DailyLimitPickerTest, ApplyGivesTheFieldsMinutesAndCancelGivesNone) {
  auto applied = pickDailyLimitDialog(nullptr, 0);
  QWidget* picker = testing::openDialog<DailyLimitPicker>("dailyLimitPicker");
  ASSERT_NE(picker, nullptr);
  type(picker, "2.25");
  QTest::mouseClick(part<QPushButton>(picker, "applyButton"), Qt::LeftButton);
  EXPECT_EQ(testing::runTask(std::move(applied)), 135);

  auto cancelled = pickDailyLimitDialog(nullptr, 300);
  picker = testing::openDialog<DailyLimitPicker>("dailyLimitPicker");
  ASSERT_NE(picker, nullptr);
  // Moves the picker from 5 to 8 hours first, so the empty result shows that Cancel gives neither
  // the new value nor the opening one.
  QTest::mouseClick(part<QPushButton>(picker, "dailyLimitChip8"), Qt::LeftButton);
  QTest::mouseClick(part<QPushButton>(picker, "cancelButton"), Qt::LeftButton);
  EXPECT_EQ(testing::runTask(std::move(cancelled)), std::nullopt);

  auto dismissed = pickDailyLimitDialog(nullptr, 300);
  picker = testing::openDialog<DailyLimitPicker>("dailyLimitPicker");
  ASSERT_NE(picker, nullptr);
  QTest::keyClick(picker, Qt::Key_Escape);
  EXPECT_EQ(testing::runTask(std::move(dismissed)), std::nullopt);
}

}  // namespace
}  // namespace orvanta::app
