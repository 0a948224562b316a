// Renders the device controls, their dialogs and the location-request window, light and dark,
// for scripts/screenshots.
#include <QApplication>
#include <QTemporaryDir>

#include "app/family/dashboard/device_controls/bedtime_dialog.h"
#include "app/family/dashboard/device_controls/child_pin_dialog.h"
#include "app/family/dashboard/device_controls/device_controls_page.h"
#include "app/family/dashboard/device_controls/encrypted_backup_dialog.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/location/location_request_app.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/support/app_support_folder.h"
#include "platform/location/fake_location_provider.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::testing {
namespace {

using app::Json;

// The downtime of 1290 to 390 is 21:30 to 06:30, the same times as in the bedtime dialog's shot.
constexpr char kStatus[] = R"({"online":true,"administratorAccount":true,
  "remoteLocationEnabled":true,"collectorActive":true,"downtimeConfigured":true,
  "downtimeEnabled":true,"downtimeStartMin":1290,"downtimeEndMin":390})";
constexpr char kPairing[] = R"({"connected":true,"parents":[
  {"parentId":"0123456789abcdef0123456789abcdef","parentName":"Mum's phone","linkedAt":1741111509120},
  {"parentId":"fedcba9876543210fedcba9876543210","parentName":"Dad's PC","linkedAt":1741370000000}]})";

// Handling events can post further layout and paint events, so several rounds run before the
// picture is taken. A widget that is already shown can be passed again with a new size.
void render(QWidget& widget, QSize size) {
  widget.resize(size);
  widget.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Builds a complete dashboard for one picture, either with a parent session or as the child view.
// The service and location are declared before the dashboard and the page that use them, so they
// are destroyed after these.
bool shootPage(const QString& folder, const std::string& name, bool session) {
  QTemporaryDir appFolder;
  // Set before the dashboard is built, so that it works on an empty temporary folder instead of
  // the user's own data.
  app::AppSupportFolder::set(appFolder.path());
  ScriptedServicePort service;
  // The two statuses differ in the account kind: administrator in this one, standard in the next.
  service.setDefault("--dashboard-status", {kStatus});
  service.setDefault("--status", {R"({"online":true,"locked":true,"administratorAccount":false,
    "collectorActive":true})"});
  service.setDefault("--pairing", {kPairing});
  platform::FakeLocationProvider location;
  app::DashboardController dashboard(service, location);
  // The token is in place before the page is built and the refresh runs, so both already see the
  // session.
  if (session) dashboard.state().setSessionToken(QString(64, QLatin1Char('a')));
  app::DeviceControlsPage page(dashboard);
  runTask(dashboard.refresh());
  drainEvents();
  // The messages are set after the refresh has finished, so that nothing it loads can replace
  // them.
  if (session) {
    dashboard.state().setLockTestMessage("Windows lock requested.");
  } else {
    dashboard.state().setChildView(true);
  }
  dashboard.state().setLocationMessage("Location received · 52.52001, 13.40495 (accuracy 12 m)");
  dashboard.state().rebuild();
  // The child view has fewer items, so its picture is lower.
  render(page, {960, session ? 760 : 480});
  const bool saved = SaveShot(page, folder, name.c_str());
  // The temporary folder is deleted on return, and the process-wide path must not keep pointing at
  // it.
  app::AppSupportFolder::set(QString());
  return saved;
}

// The theme is shared by the whole process and is set before the widgets are built. Each block
// destroys its window before the next one starts, and the first shot that fails ends the run with
// false.
bool shoot(const QString& folder, bool dark) {
  app::FamilyTheme::instance().setMode(dark ? app::ThemeMode::Dark : app::ThemeMode::Light);
  const std::string suffix = dark ? "-dark" : "-light";
  if (!shootPage(folder, "device-controls-session" + suffix, true)) return false;
  if (!shootPage(folder, "device-controls-child" + suffix, false)) return false;
  {
    // The dialog needs a time picker, but nothing clicks here, so this one just answers that no
    // time was chosen.
    app::BedtimeDialog dialog(
        app::BedtimeValues{true, 1290, 390},
        [](QWidget*, QTime) -> QCoro::Task<std::optional<QTime>> { co_return std::nullopt; });
    render(dialog, {420, 260});
    if (!SaveShot(dialog, folder, ("downtime-dialog" + suffix).c_str())) return false;
  }
  {
    app::ChildPinDialog dialog;
    dialog.showError("Must be different from Parent PIN");
    render(dialog, {420, 220});
    if (!SaveShot(dialog, folder, ("child-pin-dialog-error" + suffix).c_str())) return false;
  }
  {
    app::EncryptedBackupDialog dialog;
    dialog.showError("Passphrase must be at least 6 characters.");
    render(dialog, {520, 260});
    if (!SaveShot(dialog, folder, ("backup-dialog-create" + suffix).c_str())) return false;
    // The same dialog serves for the second picture. The file name is set directly, without a
    // picker or a real file.
    dialog.setMode(app::EncryptedBackupDialog::Restore);
    dialog.showFileName("orvanta_backup_20250304_180509.obackup");
    render(dialog, {520, 280});
    if (!SaveShot(dialog, folder, ("backup-dialog-restore" + suffix).c_str())) return false;
  }
  {
    // No replies are scripted for these ports, so the text of the second picture is set by hand.
    // The window is declared last and is destroyed before the ports it uses.
    ScriptedServicePort service;
    ScriptedRelayPort relay;
    platform::FakeLocationProvider location;
    app::LocationRequestApp window({service, relay, location, QString()},
                                   "00112233445566778899aabbccddeeff");
    // The answer starts once drawn, 300 ms before it asks; the shots are taken before.
    render(window, {440, 220});
    if (!SaveShot(window, folder, ("location-request" + suffix).c_str())) return false;
    window.setMessage("Location shared with your linked parent.");
    if (!SaveShot(window, folder, ("location-request-shared" + suffix).c_str())) return false;
  }
  return true;
}

}  // namespace
}  // namespace orvanta::testing

int main(int argc, char** argv) {
  using orvanta::testing::shoot;
  // The dark shots are taken only when all the light ones were saved.
  return orvanta::testing::RunWidgetShots(argc, argv, [](const QString& folder) {
    return shoot(folder, false) && shoot(folder, true);
  });
}
