// Renders the remote PC view to PNG for review, light and dark: loading, offline with the cached
// snapshot, online with twelve apps and a position on the map (tiles from a loopback server),
// and a search. Usage: remote_pc_shots <folder>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/family/desktop_device_store.h"
#include "app/family/remote/map/map_view.h"
#include "app/family/remote/pc/remote_pc_screen.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "tests/app/dashboard_support/shot_apps.h"
#include "tests/app/remote_map/tile_peer.h"
#include "tests/app/remote_pc/scripted_pc_ports.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/family_shots.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_relay_port.h"

namespace orvanta::app {
namespace {

using testing::ScriptedRelayPort;

// Twelve programs of a school day, a week of history, rules and a position.
Json twelveApps() {
  const testing::ShotApp apps[] = {{"chrome.exe", "Google Chrome", 5400, 120},
                                   {"minecraft.exe", "Minecraft", 4200, 60},
                                   {"code.exe", "Visual Studio Code", 3000, 0},
                                   {"discord.exe", "Discord", 2400, 45},
                                   {"spotify.exe", "Spotify", 1800, 0},
                                   {"explorer.exe", "", 900, 0},
                                   {"whatsapp.exe", "WhatsApp", 780, 0},
                                   {"vlc.exe", "", 600, 0},
                                   {"steam.exe", "Steam", 420, -1},
                                   {"phoneexperiencehost.exe", "Phone Link", 300, 0},
                                   {"calc.exe", "Calculator", 120, 0},
                                   {"zoom.exe", "Zoom", 0, 30}};
  // The same total is used for today's history entry and for totalSeconds, so the chart and the
  // day's figure agree.
  auto [rows, total] = testing::shotAppRows(apps);
  for (Json& row : rows) {
    // Gives one program allowed hours: minute 540 is 9:00 and minute 1260 is 21:00.
    if (row["name"] == "spotify.exe") {
      row["scheduleStartMinute"] = 540;
      row["scheduleEndMinute"] = 1260;
    }
  }
  Json history = Json::array();
  const int week[] = {12600, 9000, 15300, 7200, 0, 18000};
  // Runs from the oldest day to yesterday: back = 6 reads week[0] and back = 1 reads week[5]. The
  // 0 at week[4] falls two days ago and gives the chart a day without use. Today is added after
  // the loop.
  for (int back = 6; back >= 1; --back) {
    // Dates are counted back from the current day, so the history ends today whenever the pictures
    // are made.
    history.push_back(
        {{"date", QDate::currentDate().addDays(-back).toString("yyyy-MM-dd").toStdString()},
         {"seconds", week[6 - back]}});
  }
  history.push_back(
      {{"date", QDate::currentDate().toString("yyyy-MM-dd").toStdString()}, {"seconds", total}});
  return {{"online", true},           {"totalSeconds", total}, {"history", history}, {"apps", rows},
          {"dailyLimitMinutes", 240}, {"lat", 48.1374},        {"lng", 11.5755}};
}

// The id must equal the key that renderScheme uses for the cache, or the offline picture would
// find no snapshot.
LinkedRemoteDevice studyPc(bool online) {
  return {"pc-study", "Study PC", "t1", "win_admin_a", 7380, online};
}

// One view with its own ports, state and window. The ports are declared before the state that uses
// them, and the window after it. Destruction runs in reverse, so the screen goes first, then the
// state, then the ports.
struct Scene {
  ScriptedRelayPort relay;
  testing::RecordingPcStore store;
  testing::ScriptedPcDialogs dialogs;
  std::unique_ptr<WindowsRemoteControlViewState> state;
  QWidget window;
  RemotePcScreen* screen = nullptr;

  explicit Scene(LinkedRemoteDevice pc) {
    // The last callback hands a changed device record back to the view, as the owner of the device
    // list would. It reads the state member when it is called, because that pointer is still empty
    // while make_unique runs. It also captures this, so a Scene must not be moved.
    state = std::make_unique<WindowsRemoteControlViewState>(
        RemotePcViewPorts{relay, store, dialogs, [](const QString&) {}}, std::move(pc), true,
        [this](LinkedRemoteDevice device) { state->setConfiguration(device, true); });
    window.setObjectName(QStringLiteral("shotWindow"));
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(24, 20, 24, 24);
    // The window owns the screen as its parent; the member is just a pointer for lookups.
    screen = new RemotePcScreen(
        *state, []() -> QCoro::Task<> { co_return; }, &window);
    layout->addWidget(screen);
    // The stretch takes the spare height, so the screen is not pulled out to the full 1700 pixels.
    layout->addStretch(1);
    window.resize(1100, 1700);
  }

  bool shoot(const QString& folder, const QString& name) {
    window.show();
    // Gives the map time to ask for tiles. Before that its pending count would be 0 as well, and
    // the wait below would end too early.
    testing::runFor(300);
    // The map's tiles come from the loopback server, the charts animate for 1.5 s.
    const auto* map = screen->findChild<MapView*>();
    // Without a map the condition holds at once. If tiles are still pending after 5 seconds, the
    // shot fails and no picture is written.
    if (!QTest::qWaitFor([map] { return !map || map->tiles().pending() == 0; }, 5000)) return false;
    testing::runFor(1700);
    // The content has settled by now, so the window can take the height it asks for. The short run
    // after it lets the new layout be applied.
    window.resize(window.width(), window.sizeHint().height());
    testing::runFor(100);
    return testing::SaveShot(window, folder, qPrintable(name));
  }
};

// Each scene has its own block, so it is gone before the next one starts. shoot() stands to the
// left of && ok, so a failed picture does not stop the later ones from being made.
bool renderScheme(const QString& folder, const QString& scheme) {
  bool ok = true;
  {
    Scene loading(studyPc(false));
    loading.relay.queue("status", ScriptedRelayPort::Answer::of(Json::object()).heldUntilRelease());
    loading.state->start();
    ok = loading.shoot(folder, "pc-view-loading-" + scheme) && ok;
    // Ends the held request while the scene still exists.
    loading.relay.release();
    testing::runFor(50);
  }
  {
    // The snapshot has to be stored before the view starts, because the failed request brings no
    // data of its own.
    testing::runTask(DesktopDeviceStore::saveRemoteCache("pc-study", twelveApps()));
    Scene offline(studyPc(false));
    offline.relay.queue("status", ScriptedRelayPort::Answer::failure("relay_unreachable"));
    offline.state->start();
    ok = offline.shoot(folder, "pc-view-offline-" + scheme) && ok;
    // Empties the cache again, so the online scene gets its figures from the relay reply.
    testing::runTask(DesktopDeviceStore::saveRemoteCache("pc-study", Json::object()));
  }
  {
    Scene online(studyPc(true));
    // A default answer is set here because this scene stays alive for two pictures and may ask
    // more than once.
    online.relay.setDefault("status", ScriptedRelayPort::Answer::of(twelveApps()));
    online.state->start();
    ok = online.shoot(folder, "pc-view-online-" + scheme) && ok;
    // setText() on a line edit does not emit textEdited, so the state gets the search text
    // directly too. "mine" leaves Minecraft.
    online.state->setSearchText(QStringLiteral("mine"));
    online.screen->findChild<QLineEdit*>("pcAppSearch")->setText(QStringLiteral("mine"));
    ok = online.shoot(folder, "pc-view-search-" + scheme) && ok;
  }
  return ok;
}

}  // namespace
}  // namespace orvanta::app

int main(int argc, char** argv) {
  return orvanta::testing::RunFamilyShots(argc, argv, [](const QString& folder) {
    // The server must be running before its address is put in the environment, and it has to
    // outlive the rendering below.
    orvanta::testing::TilePeer tiles;
    qputenv("ORVANTA_TILE_URL", tiles.urlTemplate().toUtf8());
    orvanta::testing::ScratchAppFolder appFolder;  // its settings read the tile address
    return orvanta::testing::renderLightAndDark(
        [&folder](const QString& scheme) { return orvanta::app::renderScheme(folder, scheme); });
  });
}
