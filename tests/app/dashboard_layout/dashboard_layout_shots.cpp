// Renders the dashboard to PNG for review, light and dark: the wide layout on each section with
// twelve apps, a week of history, two linked PCs and a phone; a shown PC; the narrow layout; the
// child view; the lock screen. Usage: dashboard_layout_shots <folder>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/shell/windows_family_home.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "platform/location/fake_location_provider.h"
#include "tests/app/dashboard_layout/layout_fixtures.h"
#include "tests/app/dashboard_support/shot_apps.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/family_shots.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::app {
namespace {

// Today's twelve programs, the week before it and the rules a parent might have set.
Json fixtureStatus() {
  const testing::ShotApp apps[] = {{"chrome.exe", "Google Chrome", 5400, 120},
                                   {"minecraft.exe", "Minecraft", 4200, 60},
                                   {"code.exe", "Visual Studio Code", 3000, 0},
                                   {"discord.exe", "Discord", 2400, 45},
                                   {"spotify.exe", "Spotify", 1800, 0},
                                   {"explorer.exe", "", 900, 0},
                                   {"winword.exe", "Microsoft Word", 780, 0},
                                   {"vlc.exe", "", 600, 0},
                                   {"steam.exe", "Steam", 420, -1},
                                   {"notepad.exe", "Notepad", 300, 0},
                                   {"calc.exe", "Calculator", 120, 0},
                                   {"zoom.exe", "Zoom", 60, 30}};
  const auto [rows, total] = testing::shotAppRows(apps);
  const int week[] = {12600, 9000, 15300, 7200, 0, 18000, total};
  Json history = Json::array();
  const QDate today(2026, 6, 10);
  for (int back = 6; back >= 0; --back) {
    if (week[6 - back] == 0) continue;  // a day without use is left out, as the service does
    history.push_back({{"date", today.addDays(-back).toString("yyyy-MM-dd").toStdString()},
                       {"seconds", week[6 - back]}});
  }
  return {{"online", true},       {"pinConfigured", true}, {"collectorActive", true},
          {"date", "2026-06-10"}, {"totalSeconds", total}, {"history", history},
          {"apps", rows}};
}

struct Shot {
  const char* name;
  int width;
  std::function<void(WindowsFamilyHomeState&)> arrange;
};

bool renderAll(const QString& folder) {
  testing::ScratchAppFolder appFolder;
  testing::ScriptedServicePort service;
  service.setDefault("--status", {R"({"online":true,"locked":true,"pinConfigured":true})"});
  service.setDefault("--dashboard-status", {QString::fromStdString(dumpJson(fixtureStatus()))});
  service.setDefault("--pairing", {R"({"connected":true,"parents":[{"parentId":
    "0123456789abcdef0123456789abcdef","parentName":"Mum's phone","linkedAt":1741111509120}]})"});
  testing::ScriptedRelayPort relay;
  platform::FakeLocationProvider location;
  const QString token(64, QLatin1Char('a'));
  const auto parent = [token](WindowsFamilyHomeState& state) {
    state.setSessionToken(token);
    state.setChildView(false);
    state.setStatus(fixtureStatus());
  };
  const Shot shots[] = {
      {"dashboard-overview", 1280,
       [&](auto& s) {
         parent(s);
         s.setSection(0);
       }},
      {"dashboard-app-controls", 1280,
       [&](auto& s) {
         parent(s);
         s.setSection(1);
       }},
      {"dashboard-windows-device", 1280,
       [&](auto& s) {
         parent(s);
         s.setSection(2);
       }},
      {"dashboard-linked-pc", 1280,
       [&](auto& s) {
         parent(s);
         s.setSelectedRemoteId("pc-study");
       }},
      {"dashboard-narrow", 700,
       [&](auto& s) {
         parent(s);
         s.setSection(0);
       }},
      {"dashboard-child-view", 1280,
       [&](auto& s) {
         parent(s);
         s.setSessionToken(std::nullopt);
         s.setChildView(true);
         s.setSection(0);
       }},
      {"dashboard-locked", 1280,
       [&](auto& s) {
         s.setSessionToken(std::nullopt);
         s.setChildView(false);
         s.setStatus(Json{{"online", true}, {"locked", true}, {"pinConfigured", true}});
       }},
  };
  for (const auto& [mode, suffix] :
       {std::pair{ThemeMode::Light, "light"}, std::pair{ThemeMode::Dark, "dark"}}) {
    FamilyTheme::instance().setMode(mode);
    for (const Shot& shot : shots) {
      QWidget window;
      auto* layout = new QVBoxLayout(&window);
      layout->setContentsMargins(0, 0, 0, 0);
      auto* home = new WindowsFamilyHome(
          AppPorts{service, relay, location, QString()}, mode, [](ThemeMode) {}, &window);
      layout->addWidget(home);
      window.resize(shot.width, 860);
      window.show();
      testing::runFor(300);  // the first refresh and the device lists
      // Two linked PCs and a phone; the sidebar lists them in a parent session only.
      testing::storeAndLoad(home->controller().directory(),
                            {{"pc-study", "Study PC", "t1", "win_admin_a", 7380, true},
                             {"pc-lounge", "Living Room Laptop", "t2", "win_admin_a", 0, false}},
                            {{"phone-1", "Mia's Phone", 95, true}});
      WindowsFamilyHomeState& state = home->state();
      state.setLoading(false);
      shot.arrange(state);
      state.rebuild();
      testing::runFor(1800);  // the charts' 1500 ms animation
      const QString name = QString::fromLatin1(shot.name) + "-" + suffix;
      if (!testing::SaveShot(window, folder, name.toUtf8().constData())) return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace orvanta::app

int main(int argc, char** argv) {
  return orvanta::testing::RunFamilyShots(argc, argv, orvanta::app::renderAll);
}
