// Renders the lock screen, the pairing dialog and the linking dialogs to PNG for review, light
// and dark. Usage: lock_screen_shots <folder>
#include <QCoreApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/linking/link_device_dialogs.h"
#include "app/family/dashboard/linking/pairing_dialog.h"
#include "app/family/dashboard/lock/lock_panel.h"
#include "app/family/dashboard/lock/lock_screen_controller.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "platform/clock/fake_clock.h"
#include "platform/location/fake_location_provider.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::app {
namespace {

constexpr std::int64_t kNow = 1'767'225'600'000;

// Shows the widget and lets its layouts and scroll areas settle before the picture.
bool shoot(QWidget& widget, const QString& folder, const QString& name) {
  widget.show();
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  return testing::SaveShot(widget, folder, qPrintable(name));
}

bool lockScreens(const QString& folder, const QString& scheme) {
  testing::ScriptedServicePort port;
  platform::FakeLocationProvider location;
  const struct {
    const char* name;
    const char* status;
    const char* error;
  } shots[] = {
      {"lock-locked", R"({"online":true,"locked":true,"pinConfigured":true})",
       "Incorrect Parent PIN."},
      {"lock-setup",
       R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true})", nullptr},
      {"lock-unavailable", "{}", nullptr},
      {"lock-too-many-programs", R"({"error":"too_large"})", nullptr},
  };
  for (const auto& shot : shots) {
    DashboardController dashboard(port, location);
    QWidget window;
    window.resize(900, 620);
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new LockPanel;
    layout->addWidget(panel);
    new LockScreenController(dashboard, *panel);
    dashboard.state().setStatus(Json::parse(shot.status));
    dashboard.state().setLoading(false);
    if (shot.error) dashboard.state().setLockError(QString::fromUtf8(shot.error));
    dashboard.state().rebuild();
    if (!shoot(window, folder, QLatin1String(shot.name) + scheme)) return false;
  }
  return true;
}

bool pairingDialogs(const QString& folder, const QString& scheme) {
  platform::FakeClock clock(1'000'000, kNow);
  const Json state = Json::parse(
      R"({"connected":true,"paired":false,"deviceId":"3f9a2c71d04b4e8f9b6d2a1c5e7f0b93","invite":"Zk3q-9vLx_2mWp8RtYb4",)"
      R"("expiresAt":1767225900000,"endpoint":{"url":"wss://relay.example/windows-family"}})");
  for (const bool deviceCodeMode : {false, true}) {
    PairingDialog dialog([state](bool) -> QCoro::Task<Json> { co_return state; }, deviceCodeMode,
                         nullptr, clock);
    const QString name =
        deviceCodeMode ? QStringLiteral("pairing-device-code") : QStringLiteral("pairing-android");
    if (!shoot(dialog, folder, name + scheme)) return false;
  }
  return true;
}

bool linkingDialogs(const QString& folder, const QString& scheme) {
  LinkConnectedDeviceDialog pc;
  pc.findChild<QLineEdit*>(QStringLiteral("deviceNameField"))->setText(QStringLiteral("Den PC"));
  pc.findChild<QLineEdit*>(QStringLiteral("deviceCodeField"))
      ->setText(QStringLiteral("3f9a2c71:expired-code"));
  pc.setError(QStringLiteral("Bad state: No response from relay"));
  LinkAndroidDeviceDialog phone;
  phone.findChild<QLineEdit*>(QStringLiteral("deviceNameField"))
      ->setText(QStringLiteral("Mia's phone"));
  phone.findChild<QLineEdit*>(QStringLiteral("androidTokenField"))
      ->setText(QStringLiteral("a1b2c3d4e5"));
  phone.setError(QStringLiteral("Bad state: Cannot write the linked phones"));
  return shoot(pc, folder, QStringLiteral("link-pc-error") + scheme) &&
         shoot(phone, folder, QStringLiteral("link-android-error") + scheme);
}

}  // namespace
}  // namespace orvanta::app

int main(int argc, char** argv) {
  using namespace orvanta::app;
  return orvanta::testing::RunWidgetShots(argc, argv, [](const QString& folder) {
    for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
      FamilyTheme::instance().setMode(mode);
      const QString scheme =
          mode == ThemeMode::Dark ? QStringLiteral("-dark") : QStringLiteral("-light");
      if (!lockScreens(folder, scheme) || !pairingDialogs(folder, scheme) ||
          !linkingDialogs(folder, scheme)) {
        return false;
      }
    }
    return true;
  });
}
