// Renders the phone view's Websites, Medicine and Location tabs (loopback tiles) and its bedtime
// and Parent PIN dialogs, light and dark, for scripts/screenshots; not a test.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/backend/app_config.h"
#include "app/family/dashboard/device_controls/bedtime_dialog.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/remote/map/map_view.h"
#include "app/family/remote/phone/phone_location_tab.h"
#include "app/family/remote/phone/phone_medicine_tab.h"
#include "app/family/remote/phone/phone_websites_tab.h"
#include "app/family/remote/phone/widget_phone_device_dialogs.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "app/family/remote/pin/remote_parent_pin_dialog.h"
#include "app/support/app_support_folder.h"
#include "tests/app/remote_map/tile_peer.h"
#include "tests/app/remote_phone/unreachable_relay.h"
#include "tests/support/app/run_task.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::testing {
namespace {

using app::Json;

void render(QWidget& widget, QSize size) {
  widget.resize(size);
  widget.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void fill(app::PhoneViewFields& f) {
  f.blockedWebsites = {"games.example", "videos.example"};
  f.recentWebsites = Json::array();
  const char* visits[] = {"school.example",  "news.example",       "games.example",
                          "maps.example",    "dictionary.example", "weather.example",
                          "music.example",   "library.example",    "sports.example",
                          "recipes.example", "museum.example",     "science.example"};
  std::int64_t time = 1765000000000;
  for (const char* domain : visits) {
    f.recentWebsites.push_back({{"domain", domain}, {"timestamp", std::to_string(time)}});
    time += 7 * 60 * 1000;
  }
  f.medicines = Json::array({{{"name", "Iron tablets"}, {"totalQty", 2}, {"takenQty", 8}},
                             {{"name", "Vitamin D"},
                              {"totalQty", 18},
                              {"takenQty", 12},
                              {"unit", "drop"},
                              {"dosePerIntake", 2}},
                             {{"name", "Inhaler"},
                              {"totalQty", 40},
                              {"takenQty", 20},
                              {"times", "08:00, 20:00"},
                              {"unit", "puff"}}});
  f.lat = 48.1372;
  f.lng = 11.5756;
  f.safeZones =
      Json::array({{{"name", "Home"}, {"lat", 48.1390}, {"lng", 11.5700}, {"radiusM", 220}},
                   {{"name", "School"}, {"lat", 48.1345}, {"lng", 11.5810}},
                   {{"name", "Old club"}, {"lat", 48.14}, {"lng", 11.58}, {"enabled", false}}});
}

// Paints until the map's tiles have come, at most a few seconds.
void settle(app::MapView& map) {
  map.grab();
  QElapsedTimer waited;
  waited.start();
  while (map.tiles().pending() > 0 && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool shoot(const QString& folder, bool dark, app::WindowsAndroidControlViewState& state,
           const TilePeer& tiles) {
  app::FamilyTheme::instance().setMode(dark ? app::ThemeMode::Dark : app::ThemeMode::Light);
  const std::string suffix = dark ? "-dark" : "-light";
  {
    app::PhoneWebsitesTab tab(state);
    render(tab, {760, 640});
    if (!SaveShot(tab, folder, ("phone-websites" + suffix).c_str())) return false;
  }
  {
    app::PhoneMedicineTab tab(state);
    render(tab, {760, 560});
    if (!SaveShot(tab, folder, ("phone-medicine" + suffix).c_str())) return false;
  }
  for (const bool fall : {false, true}) {
    state.updateFields([fall](app::PhoneViewFields& f) { f.fallAlert = fall; });
    app::PhoneLocationTab tab(state, app::TileServerSettings{tiles.urlTemplate(), QString()});
    render(tab, {760, 420});
    settle(tab.map());
    const std::string name = std::string("phone-location") + (fall ? "-fall" : "") + suffix;
    if (!SaveShot(tab, folder, name.c_str())) return false;
  }
  {
    // Switched on with equal times: Save then gives the bedtime's one refusal.
    app::BedtimeDialog dialog(
        app::BedtimeValues{true, 1320, 1320},
        [](QWidget*, QTime) -> QCoro::Task<std::optional<QTime>> { co_return std::nullopt; },
        nullptr, QStringLiteral("Scheduled Downtime • Kid's phone"));
    dialog.setFixedWidth(app::WidgetPhoneDeviceDialogs::kBedtimeWidth);
    render(dialog, {app::WidgetPhoneDeviceDialogs::kBedtimeWidth, 260});
    if (!SaveShot(dialog, folder, ("phone-bedtime-dialog" + suffix).c_str())) return false;
  }
  {
    app::RemoteParentPinDialog dialog(QStringLiteral("Kid's phone"), false);
    render(dialog, {360, 300});
    dialog.findChild<QLineEdit*>("newPinField")->setText(QStringLiteral("abc"));
    dialog.findChild<QLineEdit*>("confirmPinField")->setText(QStringLiteral("abd"));
    dialog.findChild<QPushButton*>("savePinButton")->click();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    if (!SaveShot(dialog, folder, ("phone-pin-dialog-errors" + suffix).c_str())) return false;
  }
  return true;
}

}  // namespace
}  // namespace orvanta::testing

int main(int argc, char** argv) {
  namespace app = orvanta::app;
  namespace testing = orvanta::testing;
  return testing::RunWidgetShots(argc, argv, [](const QString& folder) {
    qputenv("TZ", "UTC");
    QTemporaryDir appFolder;
    app::AppSupportFolder::set(appFolder.path());
    testing::TilePeer tiles;
    testing::UnreachableRelay relay;
    app::DesktopPhoneStore store;
    app::WindowsAndroidControlViewState state(
        app::PhoneViewPorts{relay, store},
        app::LinkedAndroidDevice{QStringLiteral("phone-token-shots"), QStringLiteral("Kid's phone"),
                                 0, false});
    testing::drainEvents();
    state.updateFields(testing::fill);
    const bool saved =
        testing::shoot(folder, false, state, tiles) && testing::shoot(folder, true, state, tiles);
    state.dispose();
    app::AppSupportFolder::set(QString());
    return saved;
  });
}
