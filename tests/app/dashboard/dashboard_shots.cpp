// Renders the splash and the dashboard's states, light and dark, for scripts/screenshots.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/daily_quota_banner.h"
#include "app/family/dashboard/kit/dashboard_panel.h"
#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/desktop_kill_switch_button.h"
#include "app/family/dashboard/kit/download_button.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/shell/windows_family_home.h"
#include "app/family/dashboard/shell/windows_splash_screen.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/support/app_support_folder.h"
#include "platform/location/fake_location_provider.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::testing {
namespace {

using app::Json;

// The seconds of the five apps add up to the total: 5400 + 3720 + 1500 + 780 + 420 = 11820, or 3
// hours 17 minutes of the 240 allowed. One app has no display name and one has a blank one, so the
// picture also shows the titles used in their place.
constexpr char kAppsStatus[] = R"({
  "online": true, "pinConfigured": true, "totalSeconds": 11820, "dailyLimitMinutes": 240,
  "apps": [
    {"name": "minecraft.exe", "displayName": "Minecraft", "seconds": 5400},
    {"name": "chrome.exe", "displayName": "Google Chrome", "seconds": 3720},
    {"name": "vlc.exe", "displayName": "vlc", "seconds": 1500},
    {"name": "explorer.exe", "seconds": 780},
    {"name": "notepad.exe", "displayName": "  ", "seconds": 420}
  ]})";

// A plain function pointer is enough because the lambdas in the list capture nothing.
struct Shot {
  const char* name;
  // Sets the dashboard's state; nothing: the state as the first request leaves it.
  void (*prepare)(app::WindowsFamilyHomeState&);
};

// Every shared card on one page: the banner reached and below its limit, stat tiles (one cut
// short), the two kill-switch buttons, a titled card, a metric and a snack bar.
void cardsPage(QWidget& page) {
  // The colours are read once while the page is built, so the theme mode has to be set before this
  // call.
  const app::FamilyColors& c = app::FamilyTheme::instance().colors();
  page.setAutoFillBackground(true);
  auto* column = new QVBoxLayout(&page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  // 1565 minutes is 26 hours 5 minutes, past the limit of 1440, so this banner shows its reached
  // state.
  column->addWidget(new app::DailyQuotaBanner(
      1565, 1440, true, [] {}, [] {}));
  // 95 of 240 minutes is below the limit. The second callback is left out, so this banner has no
  // button for adding time.
  column->addWidget(new app::DailyQuotaBanner(95, 240, false, [] {}));
  auto* tiles = new QHBoxLayout;
  tiles->addWidget(
      new app::DesktopStatCard(app::Glyph::Schedule, "Screen time", "3 hr 17 min", c.primary));
  tiles->addWidget(new app::DesktopStatCard(app::Glyph::Devices, "Connected devices of this family",
                                            "Study PC, Living room PC", c.tertiary));
  tiles->addWidget(new app::Metric(app::Glyph::Apps, "Apps used today", "12"));
  tiles->addStretch(1);
  column->addLayout(tiles);
  auto* buttons = new QWidget;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new app::DesktopKillSwitchButton(true, [] {}));
  // Without a callback the button is disabled, which puts both its states in the picture.
  row->addWidget(new app::DesktopKillSwitchButton(false));
  row->addWidget(new app::OrvantaNestDownloadButton("Android"));
  row->addStretch(1);
  column->addWidget(new app::DesktopCard("Kill switches", buttons));
  column->addWidget(new app::DashboardPanel(std::nullopt,
                                            QStringLiteral("A panel with a subtitle and no title"),
                                            new QLabel("Its content follows without a gap.")));
  column->addStretch(1);
  app::SnackBar::show(&page, "App locked until midnight on this PC.");
}

void render(QWidget& widget) {
  widget.resize(1280, 720);
  widget.show();
  // Showing a widget only queues part of its work. Several rounds are run because handling one
  // event, such as a layout request, can post further ones that the picture needs.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool shoot(const QString& folder, const QString& assets, bool dark) {
  // Set before the first widget is made, since widgets take their colours from the shared theme.
  // Later steps stop at the first picture that cannot be saved.
  app::FamilyTheme::instance().setMode(dark ? app::ThemeMode::Dark : app::ThemeMode::Light);
  const char* suffix = dark ? "-dark" : "-light";
  {
    // Each page lives in its own block, so it is gone before the next is shown.
    app::WindowsSplashScreen splash(assets);
    render(splash);
    if (!SaveShot(splash, folder, (std::string("splash") + suffix).c_str())) return false;
  }
  {
    // The folder does not exist, so this splash has to draw itself without its asset files.
    app::WindowsSplashScreen fallback(QStringLiteral("/nonexistent"));
    render(fallback);
    if (!SaveShot(fallback, folder, (std::string("splash-fallback") + suffix).c_str()))
      return false;
  }
  {
    QWidget cards;
    cardsPage(cards);
    render(cards);
    if (!SaveShot(cards, folder, (std::string("cards") + suffix).c_str())) return false;
  }
  const Shot shots[] = {
      {"dashboard-loading", nullptr},
      {"dashboard-unavailable",
       [](app::WindowsFamilyHomeState& state) {
         // Both values are changed before the caller asks for a rebuild, so the picture does not
         // show an unavailable status that is still loading.
         state.setStatus(Json{{"online", false}, {"locationAvailable", false}});
         state.setLoading(false);
       }},
      {"dashboard-online-apps",
       [](app::WindowsFamilyHomeState& state) {
         // The status is meant for a parent session, so a token is set along with it.
         state.setSessionToken(QString(64, QLatin1Char('a')));
         state.setStatus(Json::parse(kAppsStatus));
         state.setLoading(false);
       }},
  };
  for (const Shot& shot : shots) {
    // The first request never answers, so the state stays as the shot sets it.
    ScriptedServicePort service;
    // A reply that came in during render would overwrite the status just set. Each shot has its
    // own service, so no request carries over from the one before.
    service.setDefault("--status", ScriptedServicePort::Reply::heldUntilRelease("{}"));
    ScriptedRelayPort relay;
    platform::FakeLocationProvider location;
    // Declared after the service, relay and location it is given, so it is destroyed before them.
    app::WindowsFamilyHome home({service, relay, location, assets}, app::ThemeMode::System, {});
    if (shot.prepare) {
      shot.prepare(home.state());
      // The home was built from the state as it stood at construction; this makes it draw the one
      // just prepared. The loading shot skips it and keeps the first state.
      home.state().rebuild();
    }
    render(home);
    if (!SaveShot(home, folder, (std::string(shot.name) + suffix).c_str())) return false;
  }
  return true;
}

}  // namespace
}  // namespace orvanta::testing

int main(int argc, char** argv) {
  return orvanta::testing::RunWidgetShots(argc, argv, [](const QString& folder) {
    QTemporaryDir appFolder;
    // The support folder is redirected before a widget exists, so the run does not read or write
    // the user's own settings. The temporary folder is a local of this callback and lasts until
    // both themes are drawn.
    orvanta::app::AppSupportFolder::set(appFolder.path());
    const QString assets = QStringLiteral(ORVANTA_BUNDLE_DIR "/data/assets");
    // Light comes first; if one of its pictures fails, the dark ones are not tried and the run
    // reports failure.
    return orvanta::testing::shoot(folder, assets, false) &&
           orvanta::testing::shoot(folder, assets, true);
  });
}
