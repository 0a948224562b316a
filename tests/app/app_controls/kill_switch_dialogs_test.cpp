// Both kill-switch dialogs on the offscreen platform, each through its one awaited call.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/family/dashboard/kit/app_kill_switch_dialog.h"
#include "app/family/dashboard/kit/rule_kill_switch_dialog.h"
#include "platform/clock/fake_clock.h"
#include "tests/app/app_controls/dialog_driver.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::openDialog;
using testing::part;

// Opens each kill-switch dialog through its awaited function, works it by object name and then
// runs the task to read the choice. The app dialog returns a lock-now flag with a trigger mask;
// the rule chooser returns app ids with a trigger mask. Both give no value when the parent backs
// out or saves the rule alone. Triggers are the bits 1, 2, 4 and 8, and these numbers are also
// part of the check box names. The fake clock decides whether a lock is still running.
class KillSwitchDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureWidgetApplication(); }
  static void click(QWidget* dialog, const char* name) {
    QTest::mouseClick(part<QPushButton>(dialog, name), Qt::LeftButton);
  }
  // Toggles instead of setting, so a second call unticks the box. A disabled box ignores click().
  static void tick(QWidget* dialog, const QString& name) { part<QCheckBox>(dialog, name)->click(); }

  platform::FakeClock clock_;
  // Declared after clock_, which it refers to: it is built later and destroyed first.
  platform::ScopedClock scoped_{clock_};
};

TEST_F(KillSwitchDialogsTest, AppDialogLocksNowOnlyWhileNotLocked) {
  const std::int64_t now = clock_.UnixMilliseconds();
  // A lock that ended one millisecond ago counts as not locked, so locking now is on offer. The
  // mask 5 is 1 | 4, which ticks the first and third trigger box.
  auto task = showAppKillSwitchDialog(nullptr, "Game", "This PC", now - 1, 5);
  QWidget* dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Kill switch for Game");
  EXPECT_EQ(part<QLabel>(dialog, "lockStateText")->text(),
            "Manual activation locks until local midnight. Bedtime and allowed-hours triggers "
            "auto-deactivate when their window ends.");
  auto* activate = part<QCheckBox>(dialog, "activateNowBox");
  EXPECT_TRUE(activate->isEnabled());
  EXPECT_FALSE(activate->isChecked());
  for (const int bit : {1, 2, 4, 8}) {
    EXPECT_EQ(part<QCheckBox>(dialog, QStringLiteral("triggerBox%1").arg(bit))->isChecked(),
              (5 & bit) != 0);
  }
  auto* save = part<QPushButton>(dialog, "saveKillSwitchButton");
  EXPECT_EQ(save->text(), "Save triggers");
  // The button text follows this box, telling the parent whether saving also locks the app.
  activate->click();
  EXPECT_EQ(save->text(), "Lock until midnight");
  tick(dialog, "triggerBox8");
  tick(dialog, "triggerBox1");
  click(dialog, "saveKillSwitchButton");
  // 5 with 8 ticked and 1 unticked leaves 4 | 8 = 12.
  EXPECT_EQ(testing::runTask(std::move(task)), (AppKillSwitchChoice{true, 12}));
}

// With a lock running, the activate box is disabled and the save label stays at triggers, so the
// flag in the result is false.
TEST_F(KillSwitchDialogsTest, AppDialogForALockedAppSavesTriggersOnly) {
  const std::int64_t lockedUntil = clock_.UnixMilliseconds() + 60'000;
  // 16 and above are no trigger: masked away, so the save is not refused for them.
  auto task = showAppKillSwitchDialog(nullptr, "Game", "Den PC", lockedUntil, 15 | 16 | 64);
  QWidget* dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(part<QLabel>(dialog, "lockStateText")->text(),
            "This app is currently locked by its kill switch.");
  EXPECT_FALSE(part<QCheckBox>(dialog, "activateNowBox")->isEnabled());
  EXPECT_EQ(part<QPushButton>(dialog, "saveKillSwitchButton")->text(), "Save triggers");
  // The boxes all start ticked, so one click on each clears them. Saving with no trigger is
  // allowed here and gives 0, unlike in the rule chooser.
  for (const int bit : {1, 2, 4, 8}) tick(dialog, QStringLiteral("triggerBox%1").arg(bit));
  click(dialog, "saveKillSwitchButton");
  EXPECT_EQ(testing::runTask(std::move(task)), (AppKillSwitchChoice{false, 0}));

  // Saved untouched, to show the masking in the result: 15 | 16 | 64 is 95, and 95 & 15 is 15. A
  // lock time of 0 means not locked.
  auto masked = showAppKillSwitchDialog(nullptr, "Game", "Den PC", 0, 15 | 16 | 64);
  click(openDialog<AppKillSwitchDialog>("appKillSwitchDialog"), "saveKillSwitchButton");
  EXPECT_EQ(testing::runTask(std::move(masked)), (AppKillSwitchChoice{false, 15}));

  auto cancelled = showAppKillSwitchDialog(nullptr, "Game", "Den PC", 0, 3);
  dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
  // Changes the mask from 3 to 7 before cancelling, so the empty result shows that edits are
  // dropped.
  tick(dialog, "triggerBox4");
  click(dialog, "cancelButton");
  EXPECT_EQ(testing::runTask(std::move(cancelled)), std::nullopt);
}

// With no event to offer there is nothing to ask. The task ends with the same empty answer that
// saving only the rule gives.
TEST_F(KillSwitchDialogsTest, RuleChooserWithoutEventsGivesNoneWithoutADialog) {
  auto task =
      pickRuleKillSwitch(nullptr, {{"game.exe", "Game"}}, "Den PC", 0, kWindowsKillSwitchAppsBytes);
  EXPECT_EQ(openDialog<RuleKillSwitchDialog>("ruleKillSwitchDialog"), nullptr);
  EXPECT_EQ(testing::runTask(std::move(task)), std::nullopt);
}

TEST_F(KillSwitchDialogsTest, RuleChooserWithOneAppCanSaveAtOnce) {
  auto task =
      pickRuleKillSwitch(nullptr, {{"game.exe", "Game"}}, "Den PC", 8, kWindowsKillSwitchAppsBytes);
  QWidget* dialog = openDialog<RuleKillSwitchDialog>("ruleKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(part<QLabel>(dialog, "deviceNameText")->text(), "Den PC");
  EXPECT_EQ(part<QLabel>(dialog, "event8Text")->text(),
            QString::fromUtf8("When the device’s daily screen-time limit is reached"));
  // Uses findChild directly because part() would fail the test for a missing child, and missing is
  // what is wanted: a lone event is plain text, as is a lone app, and both count as chosen from
  // the start.
  EXPECT_EQ(dialog->findChild<QCheckBox*>("event8Box"), nullptr);
  EXPECT_EQ(part<QLabel>(dialog, "onlyAppText")->text(), "Game");
  EXPECT_TRUE(part<QPushButton>(dialog, "saveWithKillSwitchButton")->isEnabled());
  click(dialog, "saveWithKillSwitchButton");
  EXPECT_EQ(testing::runTask(std::move(task)), (RuleKillSwitchChoice{{"game.exe"}, 8}));
}

// Offered events start ticked and apps start unticked; saving needs at least one of each. Apps
// come back in the order they were ticked, so c.exe stands before a.exe although the list shows it
// last.
TEST_F(KillSwitchDialogsTest, RuleChooserWithSeveralAppsAndEvents) {
  auto task = pickRuleKillSwitch(nullptr, {{"a.exe", "A"}, {"b.exe", "B"}, {"c.exe", "C"}},
                                 "Den PC", 2 | 8, kWindowsKillSwitchAppsBytes);
  QWidget* dialog = openDialog<RuleKillSwitchDialog>("ruleKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  auto* save = part<QPushButton>(dialog, "saveWithKillSwitchButton");
  EXPECT_TRUE(part<QCheckBox>(dialog, "event2Box")->isChecked());
  EXPECT_TRUE(part<QCheckBox>(dialog, "event8Box")->isChecked());
  EXPECT_FALSE(save->isEnabled());  // no app chosen yet
  tick(dialog, "appBox:c.exe");
  tick(dialog, "appBox:a.exe");
  EXPECT_TRUE(save->isEnabled());
  tick(dialog, "event2Box");
  tick(dialog, "event8Box");
  EXPECT_FALSE(save->isEnabled());  // no event left
  tick(dialog, "event8Box");
  click(dialog, "saveWithKillSwitchButton");
  EXPECT_EQ(testing::runTask(std::move(task)), (RuleKillSwitchChoice{{"c.exe", "a.exe"}, 8}));

  auto empty = pickRuleKillSwitch(nullptr, {}, "Den PC", 2, kWindowsKillSwitchAppsBytes);
  dialog = openDialog<RuleKillSwitchDialog>("ruleKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(part<QLabel>(dialog, "noAppsText")->text(), "Sync this device to load its app list.");
  EXPECT_FALSE(part<QPushButton>(dialog, "saveWithKillSwitchButton")->isEnabled());
  // Without apps the kill switch cannot be saved, but the rule still can: this button ends the
  // task with no choice.
  click(dialog, "saveRuleOnlyButton");
  EXPECT_EQ(testing::runTask(std::move(empty)), std::nullopt);
}

// At each target's limit the last box that fits can be ticked; one byte more and it is disabled.
TEST_F(KillSwitchDialogsTest, RuleChooserDisablesAppsBeyondTheTargetsByteLimit) {
  for (const std::size_t limit : {kAndroidKillSwitchAppsBytes, kWindowsKillSwitchAppsBytes}) {
    // Ids are counted with one separator byte between them. 1000 + 1 + (limit - 1001) is exactly
    // the limit, and the third id makes it limit + 1. Plain ASCII letters keep characters and
    // bytes equal.
    const QString first(1000, QLatin1Char('a'));
    const QString fits(static_cast<int>(limit) - 1001, QLatin1Char('b'));
    const QString tooLong(static_cast<int>(limit) - 1000, QLatin1Char('c'));
    auto task =
        pickRuleKillSwitch(nullptr, {{first, "A"}, {fits, "B"}, {tooLong, "C"}}, "Phone", 4, limit);
    QWidget* dialog = openDialog<RuleKillSwitchDialog>("ruleKillSwitchDialog");
    ASSERT_NE(dialog, nullptr);
    tick(dialog, "appBox:" + first);
    EXPECT_TRUE(part<QCheckBox>(dialog, "appBox:" + fits)->isEnabled()) << limit;
    // This id is shorter than the limit by itself. It is the first id, already ticked, that leaves
    // too little room.
    EXPECT_FALSE(part<QCheckBox>(dialog, "appBox:" + tooLong)->isEnabled()) << limit;
    tick(dialog, "appBox:" + fits);
    // A ticked app must stay enabled at the full limit, or the parent could not make room for
    // another.
    EXPECT_TRUE(part<QCheckBox>(dialog, "appBox:" + first)->isEnabled());  // can be unticked
    click(dialog, "saveWithKillSwitchButton");
    EXPECT_EQ(testing::runTask(std::move(task)), (RuleKillSwitchChoice{{first, fits}, 4}));
  }
}

}  // namespace
}  // namespace orvanta::app
