#include "app/family/dashboard/device_controls/device_controls_controller.h"

#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/linking/pairing_dialog.h"
#include "app/family/dashboard/linking/pairing_request.h"
#include "app/family/dashboard/location/location_texts.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/family/desktop_device_store.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

DeviceControlsController::DeviceControlsController(DashboardController& dashboard, QWidget* anchor)
    : QObject(anchor),
      dashboard_(dashboard),
      state_(dashboard.state()),
      anchor_(anchor),
      parents_([this] { return pairing(); }) {
  connect(&parents_, &LinkedParentsFeed::changed, this, &DeviceControlsController::changed);
  connect(&dashboard_, &DashboardController::refreshApplied, this,
          &DeviceControlsController::refreshApplied);
  // Built with a session: the list is asked for now, not only at the next refresh.
  if (state_.sessionToken()) parents_.request();
}

DeviceControlsView DeviceControlsController::view() const {
  DeviceControlsView view;
  view.session = state_.sessionToken().has_value();
  view.locationAvailable = state_.locationAvailable();
  view.status = state_.status();
  view.hourlyAutoSync = state_.hourlyAutoSync();
  view.remoteLocationBusy = state_.remoteLocationBusy();
  view.locationTestBusy = state_.locationTestBusy();
  view.lockTestBusy = state_.lockTestBusy();
  view.lockTestMessage = state_.lockTestMessage();
  view.locationMessage = state_.locationMessage();
  view.parents = parents_.parents();
  return view;
}

void DeviceControlsController::attach(DeviceControlsSection* section) {
  connect(section, &DeviceControlsSection::remoteLocationToggled, this,
          [this](bool enable) { setRemoteLocation(enable); });
  connect(section, &DeviceControlsSection::hourlyAutoSyncToggled, this,
          [this](bool enable) { setHourlyAutoSync(enable); });
  connect(section, &DeviceControlsSection::unlinkRequested, this,
          [this](const QString& id) { unlinkParentDevice(id); });
  connect(section, &DeviceControlsSection::buttonPressed, this, &DeviceControlsController::press);
}

void DeviceControlsController::press(DeviceControlsItems::Button button) {
  using Button = DeviceControlsItems::Button;
  switch (button) {
    case Button::LockDevice:
      testLock();
      return;
    case Button::Downtime:
      configureLocalWindowsDowntime();
      return;
    case Button::KillSwitch:
      // App controls hold the per-app kill switches.
      state_.setSection(WindowsFamilyHomeState::kAppControls);
      state_.rebuild();
      return;
    case Button::CheckLocation:
      testLocation();
      return;
    case Button::LinkAndroidParent:
      openPairing(false);
      return;
    case Button::GetDeviceCode:
      openPairing(true);
      return;
    case Button::SetChildLoginPin:
      setChildLoginPinByParent();
      return;
    case Button::EncryptedBackup:
      openEncryptedBackupDialog();
      return;
  }
}

void DeviceControlsController::refreshApplied() {
  if (state_.sessionToken()) {
    parents_.request();
  } else {
    parents_.clear();
  }
}

void DeviceControlsController::pairingChanged() {
  if (state_.sessionToken()) parents_.request();
}

QString DeviceControlsController::tokenNow() const {
  return state_.sessionToken().value_or("");
}

void DeviceControlsController::showSnackBar(const QString& text) {
  if (anchor_) SnackBar::show(anchor_, text);
}

QCoro::Task<Json> DeviceControlsController::pairing() {
  return requestPairing(dashboard_.service(), state_.sessionToken(), false);
}

QCoro::Task<> DeviceControlsController::openPairing(bool deviceCodeMode) {
  const WaitGuard shown(this);
  co_await openPairingDialog(anchor_, dashboard_, deviceCodeMode);
  // Linking a parent changes the list.
  if (shown) pairingChanged();
}

QCoro::Task<WindowsLocation> DeviceControlsController::windowsLocation() {
  return getWindowsLocation(dashboard_.location(), locationLimits_);
}

QCoro::Task<> DeviceControlsController::setRemoteLocation(bool enable) {
  const std::optional<QString> token = state_.sessionToken();
  if (!token || state_.remoteLocationBusy()) co_return;
  const WaitGuard sameToken(this, [this] { return tokenNow(); });
  state_.setRemoteLocationBusy(true);
  state_.setLocationMessage(std::nullopt);
  state_.rebuild();
  QString message = QString::fromUtf8("The Windows service could not change location sharing.");
  bool success = false;
  bool position = true;
  if (enable) {
    const WindowsLocation location = co_await windowsLocation();
    if (!sameToken.shown()) co_return;
    if (!location.hasPosition) {
      message = location_texts::noPositionMessage(location.errorWord);
      position = false;
    }
  }
  if (position && sameToken) {
    QStringList options(QString::fromUtf8("--remote-location"));
    options.append(enable ? QString::fromUtf8("on") : QString::fromUtf8("off"));
    const QString reply = co_await dashboard_.service().sendSecret(options, *token);
    if (!sameToken.shown()) co_return;
    success = reply == QLatin1String("ok");
    if (success) {
      message = enable ? QString::fromUtf8("Remote location enabled.")
                       : QString::fromUtf8("Remote location disabled.");
    }
  }
  state_.setRemoteLocationBusy(false);
  if (sameToken) {
    state_.setLocationMessage(message);
    if (success) {
      Json status = state_.status();
      status["remoteLocationEnabled"] = enable;
      state_.setStatus(std::move(status));
    }
    // A refused request says nothing about location itself; only a missing position does.
    if (enable && (success || !position)) state_.setLocationAvailable(success);
  }
  state_.rebuild();
}

QCoro::Task<> DeviceControlsController::testLocation() {
  if (state_.locationTestBusy()) co_return;
  const WaitGuard shown(this);
  state_.setLocationTestBusy(true);
  state_.setLocationMessage(std::nullopt);
  state_.rebuild();
  const WindowsLocation location = co_await windowsLocation();
  if (!shown) co_return;
  state_.setLocationTestBusy(false);
  state_.setLocationMessage(
      location.hasPosition ? location_texts::receivedMessage(location.latitude, location.longitude,
                                                             location.accuracyMeters)
                           : location_texts::noPositionMessage(location.errorWord));
  state_.setLocationAvailable(location.hasPosition);
  state_.rebuild();
}

QCoro::Task<> DeviceControlsController::testLock() {
  const WaitGuard shown(this);
  Confirmation question{QString::fromUtf8("Lock this Windows session?"),
                        QString::fromUtf8("You’ll use your Windows sign-in to unlock it."),
                        QString::fromUtf8("Lock now"), QString::fromUtf8("Cancel")};
  const bool lock = co_await Dialogs::confirm(anchor_, std::move(question));
  if (!lock || !shown || state_.lockTestBusy()) co_return;
  state_.setLockTestBusy(true);
  state_.setLockTestMessage(std::nullopt);
  state_.rebuild();
  bool locked = false;
  try {
    const QStringList options(QString::fromUtf8("--lock-workstation"));
    const ServiceRun run =
        co_await dashboard_.service().runToCompletion(options, std::chrono::milliseconds(5000));
    locked = run.exitCode == 0;
  } catch (const AppError&) {
    // Not started, not done within the limit: not locked.
  }
  if (!shown) co_return;
  state_.setLockTestBusy(false);
  state_.setLockTestMessage(locked ? QString::fromUtf8("Windows lock requested.")
                                   : QString::fromUtf8("Windows could not lock this session."));
  state_.rebuild();
}

QCoro::Task<> DeviceControlsController::setHourlyAutoSync(bool enable) {
  const WaitGuard shown(this);
  std::optional<QString> failure;
  try {
    co_await DesktopDeviceStore::setHourlyAutoSyncEnabled(enable);
  } catch (const AppError& error) {
    failure = error.message();
  }
  if (!shown) co_return;
  if (failure) {
    showSnackBar(*failure);
    co_return;
  }
  state_.setHourlyAutoSync(enable);
  state_.rebuild();
}

}  // namespace orvanta::app
