// The app controls section on the offscreen platform over a scripted service: what each row
// shows and offers, the search, and the rule and kill-switch flows with their requests.
#include "app/family/dashboard/app_controls/app_controls_section.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/family/dashboard/app_controls/app_rule_dialog.h"
#include "app/family/dashboard/kit/app_kill_switch_dialog.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "platform/clock/fake_clock.h"
#include "platform/location/fake_location_provider.h"
#include "tests/app/app_controls/dialog_driver.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/app/settle.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::openDialog;
using testing::part;
using Reply = testing::ScriptedServicePort::Reply;

const QString kToken(64, QLatin1Char('a'));

class AppControlsSectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureWidgetApplication(); }

  void SetUp() override {
    window_.resize(900, 1400);
    section_ = new AppControlsSection(controller_, &window_);
    section_->resize(900, 1400);
    window_.show();
  }

  void showApps(const std::string& apps, bool session = true) {
    WindowsFamilyHomeState& state = controller_.state();
    state.setSessionToken(session ? std::optional(kToken) : std::nullopt);
    state.setStatus(parseJson(R"({"online":true,"apps":)" + apps + "}"));
    section_->showState(state);
  }
  QStringList shownNames() const {
    QCoreApplication::processEvents();  // a card added to a shown list shows on the next turn
    QStringList names;
    for (QWidget* card : section_->findChildren<QWidget*>()) {
      if (card->objectName().startsWith("appRow:") && card->isVisibleTo(section_)) {
        names << card->objectName().mid(7);
      }
    }
    return names;
  }
  QWidget* card(const QString& name) const {
    return part<QWidget>(section_, QStringLiteral("appRow:") + name);
  }
  QStringList calls(const QString& option) const {
    QStringList seen;
    for (const auto& call : service_.calls()) {
      if (call.options.value(0) == option)
        seen << call.options.join(' ') + " | " + call.line.value_or("");
    }
    return seen;
  }
  void search(const QString& text) {
    auto* field = part<QLineEdit>(section_, "appSearchEdit");
    field->clear();
    QTest::keyClicks(field, text);
  }

  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{clock_};
  testing::ScriptedServicePort service_;
  platform::FakeLocationProvider location_;
  DashboardController controller_{service_, location_};
  QWidget window_;
  AppControlsSection* section_ = nullptr;
};

TEST_F(AppControlsSectionTest, WithoutAppsOnlyTheEmptyTextShows) {
  for (const std::string status : {R"({"online":true})", R"({"online":true,"apps":[]})",
                                   R"({"online":true,"apps":{"a":1}})"}) {
    controller_.state().setStatus(parseJson(status));
    section_->showState(controller_.state());
    EXPECT_TRUE(part<QLabel>(section_, "noAppsText")->isVisible()) << status;
    EXPECT_EQ(part<QLabel>(section_, "noAppsText")->text(),
              "Apps appear here after Windows records their usage.");
    EXPECT_FALSE(part<QLineEdit>(section_, "appSearchEdit")->isVisible());
    EXPECT_TRUE(shownNames().isEmpty());
  }
}

TEST_F(AppControlsSectionTest, RowsShowTitleRuleUsageAndWhatTheyOffer) {
  const std::string ahead = std::to_string(clock_.UnixMilliseconds() + 60'000);
  showApps(R"([
    {"name":"chrome.exe","displayName":"Google Chrome","seconds":3661,"canRestrict":true,"ruleMinutes":90},
    {"name":"WhatsApp.exe","seconds":60,"canRestrict":true},
    {"name":"phoneexperiencehost.exe","seconds":0,"canRestrict":true,"ruleMinutes":-1},
    {"name":"game.exe","seconds":90000.5,"canRestrict":true,"killSwitchLockedUntil":)" +
           ahead + R"(},
    {"name":"BRINDLE_APP.EXE","canRestrict":false},
    "not a row"
  ])");
  EXPECT_EQ(shownNames(), QStringList({"chrome.exe", "WhatsApp.exe", "phoneexperiencehost.exe",
                                       "game.exe", "BRINDLE_APP.EXE"}));
  const struct {
    const char* name;
    const char* title;
    const char* subtitle;
    const char* usage;
    bool ruleButton;
    bool killSwitch;
  } rows[] = {
      {"chrome.exe", "Google Chrome", "chrome.exe · 1 hr 30 min daily limit", "1 hr 1 min 1 sec",
       true, true},
      {"WhatsApp.exe", "WhatsApp.exe", "WhatsApp.exe · Essential app", "1 min", false, false},
      {"phoneexperiencehost.exe", "phoneexperiencehost.exe", "phoneexperiencehost.exe · Blocked",
       "0 sec", true, false},
      {"game.exe", "game.exe", "game.exe · Locked until midnight", "1 d 1 hr", true, true},
      {"BRINDLE_APP.EXE", "Orvanta Nest", "BRINDLE_APP.EXE", "0 sec", false, false},
  };
  for (const auto& row : rows) {
    QWidget* shown = card(row.name);
    EXPECT_EQ(part<QLabel>(shown, "appTitle")->text(), row.title) << row.name;
    EXPECT_EQ(part<QLabel>(shown, "appSubtitle")->text(), QString::fromUtf8(row.subtitle));
    EXPECT_EQ(part<QLabel>(shown, "appUsage")->text(), row.usage) << row.name;
    auto* manage = part<QToolButton>(shown, "manageRuleButton");
    EXPECT_EQ(manage->toolTip(), "Manage app rule");
    EXPECT_EQ(manage->isEnabled(), row.ruleButton) << row.name;
    auto* killSwitch = shown->findChild<QPushButton*>("killSwitchButton");
    EXPECT_EQ(killSwitch != nullptr, row.killSwitch) << row.name;
    if (killSwitch) {
      EXPECT_EQ(killSwitch->text(), "Kill switch");
    }
  }
}

TEST_F(AppControlsSectionTest, SearchFiltersAndSurvivesEveryRefresh) {
  showApps(R"([{"name":"chrome.exe"},{"name":"explorer.exe"},{"name":"notepad.exe"}])");
  auto* field = part<QLineEdit>(section_, "appSearchEdit");
  EXPECT_EQ(field->placeholderText(), "Search apps...");
  QAction* clear = section_->findChild<QAction*>("clearSearchAction");
  ASSERT_NE(clear, nullptr);
  EXPECT_FALSE(clear->isVisible());

  search("  CHROME ");
  EXPECT_EQ(shownNames(), QStringList({"chrome.exe"}));
  EXPECT_EQ(controller_.state().appSearchText(), "  CHROME ");
  EXPECT_TRUE(clear->isVisible());
  EXPECT_EQ(clear->toolTip(), "Clear search");

  search("file explorer");
  EXPECT_EQ(shownNames(), QStringList({"explorer.exe"}));
  showApps(R"([{"name":"chrome.exe"},{"name":"explorer.exe"},{"name":"paint.exe"}])");
  EXPECT_EQ(field->text(), "file explorer");  // a refresh keeps the typed text
  EXPECT_EQ(shownNames(), QStringList({"explorer.exe"}));

  search("zzz");
  EXPECT_TRUE(shownNames().isEmpty());
  EXPECT_TRUE(part<QLabel>(section_, "noMatchingAppsText")->isVisible());
  EXPECT_TRUE(field->isVisible());

  clear->trigger();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(controller_.state().appSearchText(), "");
  EXPECT_FALSE(clear->isVisible());
  EXPECT_FALSE(part<QLabel>(section_, "noMatchingAppsText")->isVisible());
  EXPECT_EQ(shownNames(), QStringList({"chrome.exe", "explorer.exe", "paint.exe"}));

  // A section built later shows the search text the state kept.
  controller_.state().setAppSearchText("paint");
  AppControlsSection later(controller_);
  EXPECT_EQ(part<QLineEdit>(&later, "appSearchEdit")->text(), "paint");
}

TEST_F(AppControlsSectionTest, RuleSaveSendsTheRuleThenItsHoursAndRefreshes) {
  showApps(R"([{"name":"game.exe","displayName":"Game","canRestrict":true,"ruleMinutes":90,
                "scheduleStartMinute":-1,"scheduleEndMinute":600}])");
  service_.queue("--set-app-rule", Reply{"wrong_pin"});
  service_.queue("--set-app-rule", Reply{"ok"});
  service_.queue("--set-app-schedule", Reply{"ok"});
  service_.setDefault("--dashboard-status", Reply{R"({"online":true,"apps":[]})"});

  QTest::mouseClick(part<QToolButton>(card("game.exe"), "manageRuleButton"), Qt::LeftButton);
  AppRuleDialog* dialog = openDialog<AppRuleDialog>("appRuleDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Game");
  EXPECT_FALSE(part<QCheckBox>(dialog, "allowedHoursSwitch")->isChecked())
      << "a negative start counts as no allowed hours";
  QTest::keyClicks(part<QLineEdit>(dialog, "parentPinEdit"), "111111");
  QTest::mouseClick(part<QPushButton>(dialog, "saveRuleButton"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return part<QLabel>(dialog, "errorText")->text() == "Incorrect Parent PIN."; }, 2000));
  EXPECT_TRUE(calls("--set-app-schedule").isEmpty());

  QTest::keyClicks(part<QLineEdit>(dialog, "parentPinEdit"), "123456");
  QTest::mouseClick(part<QPushButton>(dialog, "saveRuleButton"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return service_.count("--dashboard-status") == 1; }, 2000));
  EXPECT_EQ(calls("--set-app-rule"), QStringList({"--set-app-rule game.exe 90 | 111111",
                                                  "--set-app-rule game.exe 90 | 123456"}));
  EXPECT_EQ(calls("--set-app-schedule"),
            QStringList({"--set-app-schedule game.exe -1 -1 | 123456"}));
}

TEST_F(AppControlsSectionTest, KillSwitchSavesWithTheTokenAndTellsTheOutcome) {
  showApps(
      R"([{"name":"game.exe","displayName":"Game","canRestrict":true,"killSwitchTriggers":4}])");
  service_.queue("--set-app-kill-switch", Reply{"ok"});
  service_.queue("--set-app-kill-switch", Reply{"ok"});
  service_.queue("--set-app-kill-switch", Reply{"invalid"});
  service_.setDefault("--dashboard-status",
                      Reply{R"({"online":true,"apps":[{"name":"game.exe","canRestrict":true}]})"});

  const struct {
    bool activateNow;
    const char* request;
    const char* message;
  } saves[] = {
      {true, "--set-app-kill-switch game.exe 4 1", "App locked until midnight on this PC."},
      {false, "--set-app-kill-switch game.exe 4 0", "Kill switch triggers saved on this PC."},
      {false, "--set-app-kill-switch game.exe 4 0",
       "Could not save the kill switch. Check the Windows service and dashboard."},
  };
  int refreshes = 0;
  for (const auto& save : saves) {
    showApps(
        R"([{"name":"game.exe","displayName":"Game","canRestrict":true,"killSwitchTriggers":4}])");
    QTest::mouseClick(part<QPushButton>(card("game.exe"), "killSwitchButton"), Qt::LeftButton);
    QWidget* dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Kill switch for Game");
    if (save.activateNow) part<QCheckBox>(dialog, "activateNowBox")->setChecked(true);
    QTest::mouseClick(part<QPushButton>(dialog, "saveKillSwitchButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return SnackBar::shownText(section_) == QString::fromUtf8(save.message); }, 2000));
    EXPECT_EQ(calls("--set-app-kill-switch").last(), QString(save.request) + " | " + kToken);
    refreshes += save.message[0] != 'C';
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return service_.count("--dashboard-status") == refreshes; }, 2000));
  }
}

TEST_F(AppControlsSectionTest, KillSwitchSendsNothingWithoutTheSameSessionOrAChoice) {
  // The child view: no session, so the button opens nothing.
  showApps(R"([{"name":"game.exe","canRestrict":true}])", false);
  QTest::mouseClick(part<QPushButton>(card("game.exe"), "killSwitchButton"), Qt::LeftButton);
  EXPECT_EQ(openDialog<AppKillSwitchDialog>("appKillSwitchDialog"), nullptr);

  // Dismissed: nothing sent, nothing shown.
  showApps(R"([{"name":"game.exe","canRestrict":true}])");
  QTest::mouseClick(part<QPushButton>(card("game.exe"), "killSwitchButton"), Qt::LeftButton);
  QWidget* dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(part<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
  testing::settle();

  // The dashboard locked while the dialog was open: the choice is dropped.
  QTest::mouseClick(part<QPushButton>(card("game.exe"), "killSwitchButton"), Qt::LeftButton);
  dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  controller_.state().setSessionToken(std::nullopt);
  QTest::mouseClick(part<QPushButton>(dialog, "saveKillSwitchButton"), Qt::LeftButton);
  testing::settle();

  EXPECT_EQ(service_.count("--set-app-kill-switch"), 0);
  EXPECT_EQ(SnackBar::shownText(section_), "");
}

// A section closed while the service still works on its request: the reply finds nothing to
// show and nothing to refresh.
TEST_F(AppControlsSectionTest, ASectionClosedDuringTheKillSwitchSaveIsLeftAlone) {
  showApps(R"([{"name":"game.exe","canRestrict":true}])");
  service_.queue("--set-app-kill-switch", Reply::heldUntilRelease("ok"));
  QTest::mouseClick(part<QPushButton>(card("game.exe"), "killSwitchButton"), Qt::LeftButton);
  QWidget* dialog = openDialog<AppKillSwitchDialog>("appKillSwitchDialog");
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(part<QPushButton>(dialog, "saveKillSwitchButton"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return service_.holding(); }, 2000));
  delete section_;
  section_ = nullptr;
  service_.release();
  testing::settle([&] { return !service_.holding(); });
  EXPECT_EQ(SnackBar::shownText(&window_), "");
  EXPECT_EQ(service_.count("--dashboard-status"), 0);
}

// A rule dialog cancelled changes nothing and refreshes nothing.
TEST_F(AppControlsSectionTest, ACancelledRuleDialogSendsNothing) {
  showApps(R"([{"name":"game.exe","canRestrict":true}])");
  QTest::mouseClick(part<QToolButton>(card("game.exe"), "manageRuleButton"), Qt::LeftButton);
  AppRuleDialog* dialog = openDialog<AppRuleDialog>("appRuleDialog");
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(part<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
  testing::settle();
  EXPECT_TRUE(service_.calls().isEmpty());
}

}  // namespace
}  // namespace orvanta::app
