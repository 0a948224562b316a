// The remote PC view's dialogs on the offscreen platform, each through the call the view uses.
#include "app/family/remote/pc/remote_pc_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "app/family/dashboard/device_controls/bedtime_dialog.h"
#include "app/family/dashboard/kit/app_kill_switch_dialog.h"
#include "app/family/dashboard/kit/rule_kill_switch_dialog.h"
#include "app/family/remote/pc/remote_allowed_hours_dialog.h"
#include "app/family/remote/pc/remote_app_rule_dialog.h"
#include "app/family/remote/reports/share_report_sheet.h"
#include "platform/clock/fake_clock.h"
#include "tests/app/app_controls/dialog_driver.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::openDialog;
using testing::part;

class RemotePcDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureWidgetApplication(); }
  static void click(QWidget* dialog, const char* name) {
    QTest::mouseClick(part<QPushButton>(dialog, name), Qt::LeftButton);
  }

  // Declared before dialogs_, which is built with its address; members are set up in this order
  // and torn down in reverse.
  QWidget anchor_;
  WidgetRemotePcDialogs dialogs_{&anchor_};
};

TEST_F(RemotePcDialogsTest, RuleDialogResults) {
  // The field opens at 30 for an app without a limit (0 or -1). On saving, text that is no whole
  // number gives 30, and numbers are held to 1 to 1440: 0 and -20 become 1, 5000 becomes 1440. The
  // digits too long for an integer also end at 1440 and not at 30. Allow and Block ignore the
  // field and return 0 and -1.
  const struct {
    int ruleMinutes;
    const char* field;  // shown at first
    const char* typed;  // nullptr: left as it is
    const char* button;
    std::optional<int> result;
  } cases[] = {
      {0, "30", nullptr, "saveLimitButton", 30},
      {-1, "30", nullptr, "saveLimitButton", 30},
      {45, "45", nullptr, "saveLimitButton", 45},
      {0, "30", "", "saveLimitButton", 30},
      {0, "30", "abc", "saveLimitButton", 30},
      {0, "30", "1.5", "saveLimitButton", 30},
      {0, "30", " 90 ", "saveLimitButton", 90},
      {0, "30", "0", "saveLimitButton", 1},
      {0, "30", "-20", "saveLimitButton", 1},
      {0, "30", "5000", "saveLimitButton", 1440},
      {0, "30", "99999999999999999999999", "saveLimitButton", 1440},
      {90, "90", "abc", "allowButton", 0},
      {90, "90", nullptr, "blockButton", -1},
      {90, "90", nullptr, "", std::nullopt},  // closed without an action
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed ? c.typed : "-") + " " + c.button);
    // The name holds markup on purpose: the title must show the tag as typed, so its label has to
    // be plain text.
    auto task = dialogs_.editRule(QStringLiteral("Game <b>"), c.ruleMinutes);
    auto* dialog = openDialog<RemoteAppRuleDialog>("remoteAppRuleDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Rule • Game <b>");
    EXPECT_EQ(part<QLabel>(dialog, "dialogTitle")->textFormat(), Qt::PlainText);
    auto* field = part<QLineEdit>(dialog, "ruleMinutesField");
    EXPECT_EQ(field->text(), c.field);
    if (c.typed) {
      field->clear();
      QTest::keyClicks(field, c.typed);
    }
    if (*c.button) {
      click(dialog, c.button);
    } else {
      // No button name stands for closing the dialog, which must give no result and not 0, since 0
      // means allow.
      dialog->reject();
    }
    EXPECT_EQ(testing::runTask(std::move(task)), c.result);
  }
}

TEST_F(RemotePcDialogsTest, AllowedHoursOpenAtTheAppsHoursOrNineToTen) {
  const struct {
    std::optional<std::int64_t> start, end;
    AllowedHours shown;
  } cases[] = {
      {std::nullopt, std::nullopt, {false, 540, 1320}},
      {-1, -1, {false, 540, 1320}},
      {480, std::nullopt, {false, 480, 1320}},
      {480, -1, {false, 480, 1320}},
      {480, 1080, {true, 480, 1080}},
      {1320, 360, {true, 1320, 360}},
  };
  // The hours are on only if both ends are set, and -1 counts as unset. Each end falls back by
  // itself: 480 with no end gives 480 to 1320, switched off.
  for (const auto& c : cases) EXPECT_EQ(allowedHoursOf(c.start, c.end), c.shown);
}

TEST_F(RemotePcDialogsTest, AllowedHoursDialogResults) {
  // The time picker answers from a list, in order.
  std::deque<std::optional<QTime>> picks;
  // Stands in for the time picker; an empty list answers like a cancelled pick. The coroutine
  // reaches picks through the lambda object, so both are locals of the test that outlive the
  // dialogs below.
  const auto picker = [&picks](QWidget*, QTime) -> QCoro::Task<std::optional<QTime>> {
    std::optional<QTime> next;
    if (!picks.empty()) {
      next = picks.front();
      picks.pop_front();
    }
    co_return next;
  };
  // Off at first: no rows; turned on, saved as shown.
  {
    // No picks are queued, as the rows are only looked at here and the times are saved as they
    // opened.
    auto task = editRemoteAllowedHours(&anchor_, "Game", {false, 540, 1320}, picker);
    auto* dialog = openDialog<RemoteAllowedHoursDialog>("remoteAllowedHoursDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Allowed Schedule • Game");
    EXPECT_FALSE(part<QPushButton>(dialog, "startTimeRow")->isVisible());
    // Switching the hours on is what brings up the time rows; 540 and 1320 then read 9:00 AM and
    // 10:00 PM.
    part<QCheckBox>(dialog, "restrictHoursSwitch")->click();
    EXPECT_TRUE(part<QPushButton>(dialog, "startTimeRow")->isVisible());
    EXPECT_TRUE(part<QPushButton>(dialog, "startTimeRow")->text().endsWith("9:00 AM"));
    EXPECT_TRUE(part<QPushButton>(dialog, "endTimeRow")->text().endsWith("10:00 PM"));
    click(dialog, "saveButton");
    EXPECT_EQ(testing::runTask(std::move(task)), (AllowedHours{true, 540, 1320}));
  }
  // Picked times replace the shown ones; a cancelled pick keeps them.
  {
    // One answer per click below: 22:00 for the start, a cancelled pick for the end, then 6:00 for
    // the end. Saved as minutes, these are 22 × 60 = 1320 and 6 × 60 = 360.
    picks = {QTime(22, 0), std::nullopt, QTime(6, 0)};
    auto task = editRemoteAllowedHours(&anchor_, "Game", {true, 600, 900}, picker);
    auto* dialog = openDialog<RemoteAllowedHoursDialog>("remoteAllowedHoursDialog");
    click(dialog, "startTimeRow");
    click(dialog, "endTimeRow");
    // Lets the picks finish before the row is read; the end still shows 3:00 PM, which is the 900
    // it opened with.
    testing::drainEvents();
    EXPECT_TRUE(part<QPushButton>(dialog, "endTimeRow")->text().endsWith("3:00 PM"));
    click(dialog, "endTimeRow");
    testing::drainEvents();
    click(dialog, "saveButton");
    EXPECT_EQ(testing::runTask(std::move(task)), (AllowedHours{true, 1320, 360}));
  }
  // Cancel gives none.
  {
    auto task = editRemoteAllowedHours(&anchor_, "Game", {true, 600, 900}, picker);
    click(openDialog<RemoteAllowedHoursDialog>("remoteAllowedHoursDialog"), "cancelButton");
    EXPECT_EQ(testing::runTask(std::move(task)), std::nullopt);
  }
}

TEST_F(RemotePcDialogsTest, DowntimeDialogNamesThePcAndShowsItsTimesWhileOff) {
  auto task = dialogs_.editDowntime(QStringLiteral("Study <i>PC</i>"), {false, 1320, 360});
  auto* dialog = openDialog<BedtimeDialog>("bedtimeDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Scheduled Downtime • Study <i>PC</i>");
  EXPECT_EQ(part<QLabel>(dialog, "dialogTitle")->textFormat(), Qt::PlainText);
  // The times stay visible with the switch off, unlike in the allowed hours dialog, where the rows
  // are hidden until it is on.
  EXPECT_TRUE(part<QPushButton>(dialog, "startTimeRow")->isVisible());
  // Only the switch is touched, so the times must come back as they went in.
  part<QCheckBox>(dialog, "downtimeEnabledSwitch")->click();
  click(dialog, "saveButton");
  EXPECT_EQ(testing::runTask(std::move(task)), (BedtimeValues{true, 1320, 360}));
}

TEST_F(RemotePcDialogsTest, KillSwitchDialogShowsALockedAppAsLocked) {
  // The dialog compares the end of the lock with the current time, so the test fixes the clock
  // instead of racing the real one.
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  for (const bool locked : {false, true}) {
    // One minute ahead counts as locked, one millisecond ago as over.
    const std::int64_t until = clock.UnixMilliseconds() + (locked ? 60'000 : -1);
    auto task =
        dialogs_.editAppKillSwitch(QStringLiteral("Game"), QStringLiteral("Study PC"), until, 6);
    auto* dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(part<QCheckBox>(dialog, "activateNowBox")->isEnabled(), !locked);
    click(dialog, "saveKillSwitchButton");
    // The same for both rounds: saving without ticking the box returns false and the 6 triggers
    // the dialog opened with, even for a locked app.
    EXPECT_EQ(testing::runTask(std::move(task)), (AppKillSwitchChoice{false, 6}));
  }
}

TEST_F(RemotePcDialogsTest, TheRuleKillSwitchChooserKeepsToThePcsByteLimit) {
  // Two apps whose names together pass what one relayed request of the PC can carry.
  const QString longA = QString(1000, QLatin1Char('a')) + ".exe";
  // Each name is 1004 bytes, so one fits in a request but the two together, 2008, don't.
  const QString longB = QString(1000, QLatin1Char('b')) + ".exe";
  auto task = dialogs_.pickRuleKillSwitch({{longA, "A"}, {longB, "B"}}, "Study PC", 8);
  auto* dialog = openDialog<RuleKillSwitchDialog>("ruleKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  const auto boxes = dialog->findChildren<QCheckBox*>();
  QList<QCheckBox*> apps;
  for (QCheckBox* box : boxes) {
    // Picked out by label, so any other check box in the dialog isn't mistaken for an app.
    if (box->text() == "A" || box->text() == "B") apps << box;
  }
  ASSERT_EQ(apps.size(), 2);
  // Ticking one app must disable the other at once. findChildren decides which comes first, so the
  // test checks how many were chosen and not which.
  apps[0]->click();
  EXPECT_FALSE(apps[1]->isEnabled());
  click(dialog, "saveWithKillSwitchButton");
  const auto choice = testing::runTask(std::move(task));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->apps.size(), 1);
}

TEST_F(RemotePcDialogsTest, ARefusalSaysWhyAsPlainText) {
  // The markup in the title and the plain text format belong together: text from an app's name
  // must not be rendered.
  auto task = dialogs_.tellRefusal(QStringLiteral("Cannot change <b>x</b>"),
                                   QStringLiteral("This app's name holds a control character"));
  auto* box = openDialog<QMessageBox>("refusalDialog");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->windowTitle(), "Cannot change <b>x</b>");
  click(box, "refusalOk");
  testing::runTask(std::move(task));
}

TEST_F(RemotePcDialogsTest, TheActivityReportOpensTheShareSheetWithTheSnapshotsValues) {
  const QList<AppRuleRecord> apps = {{"game.exe", "Game", "Windows", 90, 59, 0, false, 0}};
  // The limit of 150 and today's 120 minutes differ, so a mix-up of the two numbers would show
  // below.
  auto task = dialogs_.showActivityReport(apps, {}, 150, QStringLiteral("Study PC"), 120);
  auto* sheet = openDialog<ShareReportSheet>("shareReportSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->windowTitle(), "Share Activity Report - Study PC");
  EXPECT_EQ(sheet->apps(), apps);
  EXPECT_EQ(sheet->dailyLimitMinutes(), 150);
  EXPECT_EQ(sheet->todayMinutes(), 120);
  // The sheet has to be closed before the task is run, as the task waits for it.
  sheet->reject();
  testing::runTask(std::move(task));
}

TEST_F(RemotePcDialogsTest, NothingOpensOnceTheAnchorIsGone) {
  auto* anchor = new QWidget;
  WidgetRemotePcDialogs dialogs(anchor);
  // The dialogs object outlives its anchor here, as when the view closes while a command is still
  // on its way.
  delete anchor;
  // Both calls must finish by themselves with no result, since there is no dialog for the test to
  // close.
  EXPECT_EQ(testing::runTask(dialogs.editRule("Game", 0)), std::nullopt);
  EXPECT_EQ(testing::runTask(dialogs.pickParentPin("Study PC")), std::nullopt);
  EXPECT_EQ(openDialog<QDialog>("remoteAppRuleDialog"), nullptr);
}

}  // namespace
}  // namespace orvanta::app
