// Renders the app controls section and its dialogs to PNG for review, light and dark.
// Usage: app_controls_shots <folder>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "app/family/dashboard/app_controls/app_controls_section.h"
#include "app/family/dashboard/app_controls/app_rule_dialog.h"
#include "app/family/dashboard/kit/app_kill_switch_dialog.h"
#include "app/family/dashboard/kit/daily_limit_picker.h"
#include "app/family/dashboard/kit/rule_kill_switch_dialog.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "platform/clock/clock.h"
#include "platform/location/fake_location_provider.h"
#include "tests/support/app/family_shots.h"
#include "tests/support/app/scripted_service_port.h"

namespace orvanta::app {
namespace {

// Twelve apps: one blocked, one locked by its kill switch, one essential, limits and hours.
std::string twelveApps() {
  const std::string lockedUntil =
      std::to_string(platform::CurrentClock().UnixMilliseconds() + 3 * 3600 * 1000);
  return R"({"online":true,"apps":[
    {"name":"chrome.exe","displayName":"Google Chrome","seconds":7440,"canRestrict":true,"ruleMinutes":120},
    {"name":"minecraft.exe","displayName":"Minecraft","seconds":5400,"canRestrict":true,"ruleMinutes":-1},
    {"name":"roblox.exe","displayName":"Roblox","seconds":3725,"canRestrict":true,"ruleMinutes":60,"killSwitchTriggers":4,"killSwitchLockedUntil":)" +
         lockedUntil + R"(},
    {"name":"whatsapp.exe","displayName":"WhatsApp","seconds":2710,"canRestrict":true},
    {"name":"explorer.exe","seconds":1820,"canRestrict":false},
    {"name":"discord.exe","displayName":"Discord","seconds":1500,"canRestrict":true,"temporarilyAllowed":true},
    {"name":"spotify.exe","displayName":"Spotify","seconds":1260,"canRestrict":true,"ruleMinutes":90,"scheduleStartMinute":540,"scheduleEndMinute":1260},
    {"name":"vlc.exe","seconds":905,"canRestrict":true},
    {"name":"phoneexperiencehost.exe","displayName":"Phone Link","seconds":640,"canRestrict":true},
    {"name":"winword.exe","displayName":"Microsoft Word","seconds":420,"canRestrict":true,"ruleMinutes":1440},
    {"name":"brindle_app.exe","seconds":95,"canRestrict":false},
    {"name":"steam.exe","displayName":"Steam","seconds":0,"canRestrict":true,"ruleMinutes":30}
  ]})";
}

bool shoot(QWidget& widget, const QString& folder, const QString& name) {
  widget.show();
  widget.adjustSize();
  QCoreApplication::processEvents();
  widget.adjustSize();
  QCoreApplication::processEvents();
  return testing::SaveShot(widget, folder, qPrintable(name));
}

bool renderScheme(const QString& folder, const QString& scheme) {
  testing::ScriptedServicePort service;
  platform::FakeLocationProvider location;
  DashboardController controller(service, location);
  controller.state().setStatus(parseJson(twelveApps()));

  QWidget page;
  page.setFixedWidth(820);
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(24, 24, 24, 24);
  auto* section = new AppControlsSection(controller, &page);
  layout->addWidget(section);
  bool ok = shoot(page, folder, "app-controls-" + scheme);
  section->findChild<QLineEdit*>("appSearchEdit")->setText("mi");
  ok = shoot(page, folder, "app-controls-search-" + scheme) && ok;
  section->findChild<QLineEdit*>("appSearchEdit")->setText("zzz");
  ok = shoot(page, folder, "app-controls-no-match-" + scheme) && ok;

  AppRuleDialog rule("Google Chrome", 120, 540, 1260, {});
  rule.findChild<QPushButton*>("saveRuleButton")->click();  // no PIN typed
  ok = shoot(rule, folder, "app-rule-dialog-error-" + scheme) && ok;

  DailyLimitPicker picker(300);
  ok = shoot(picker, folder, "daily-limit-picker-" + scheme) && ok;

  AppKillSwitchDialog killSwitch("Roblox", "This PC", 0, 4);
  killSwitch.findChild<QCheckBox*>("activateNowBox")->setChecked(true);
  ok = shoot(killSwitch, folder, "app-kill-switch-dialog-" + scheme) && ok;

  RuleKillSwitchDialog chooser({{"chrome.exe", "Google Chrome"},
                                {"minecraft.exe", "Minecraft"},
                                {"roblox.exe", "Roblox"},
                                {"steam.exe", "Steam"}},
                               "Living room PC", kDuringBedtime | kDeviceDailyLimitReached,
                               kWindowsKillSwitchAppsBytes);
  chooser.findChild<QCheckBox*>("appBox:roblox.exe")->setChecked(true);
  ok = shoot(chooser, folder, "rule-kill-switch-dialog-" + scheme) && ok;
  return ok;
}

}  // namespace
}  // namespace orvanta::app

int main(int argc, char** argv) {
  return orvanta::testing::RunFamilyShots(argc, argv, [](const QString& folder) {
    return orvanta::testing::renderLightAndDark(
        [&folder](const QString& scheme) { return orvanta::app::renderScheme(folder, scheme); });
  });
}
