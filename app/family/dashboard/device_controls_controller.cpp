#include "app/family/dashboard/device_controls_controller.h"

#include <QPointer>

#include "app/family/dashboard/location_texts.h"
#include "app/family/desktop_device_store.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

DeviceControlsController::DeviceControlsController(DeviceControlsPorts& ports, QObject* parent)
    : QObject(parent), ports_(ports), parents_([this] { return ports_.pairing(); }) {
  connect(&parents_, &LinkedParentsFeed::changed, this, &DeviceControlsController::changed);
}

DeviceControlsView DeviceControlsController::view() const {
  DeviceControlsView view;
  view.session = ports_.sessionToken().has_value();
  view.locationAvailable = ports_.locationAvailable();
  view.status = ports_.status();
  view.hourlyAutoSync = ports_.hourlyAutoSync();
  view.remoteLocationBusy = remoteLocationBusy_;
  view.locationTestBusy = locationTestBusy_;
  view.lockTestBusy = lockTestBusy_;
  view.lockTestMessage = lockTestMessage_;
  view.locationMessage = locationMessage_;
  view.parents = parents_.parents();
  return view;
}

void DeviceControlsController::attach(DeviceControlsSection* section) {
  const auto showView = [this, section] { section->show(view()); };
  connect(this, &DeviceControlsController::changed, section, showView);
  connect(section, &DeviceControlsSection::remoteLocationToggled, this,
          [this](bool enable) { setRemoteLocation(enable); });
  connect(section, &DeviceControlsSection::hourlyAutoSyncToggled, this,
          [this](bool enable) { setHourlyAutoSync(enable); });
  connect(section, &DeviceControlsSection::unlinkRequested, this,
          [this](const QString& id) { unlinkParentDevice(id); });
  connect(section, &DeviceControlsSection::buttonPressed, this, &DeviceControlsController::press);
  showView();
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
      ports_.showSection(1);  // App controls hold the per-app kill switches
      return;
    case Button::CheckLocation:
      testLocation();
      return;
    case Button::LinkAndroidParent:
      emit pairingRequested();
      return;
    case Button::GetDeviceCode:
      emit deviceCodeRequested();
      return;
    case Button::SetChildLoginPin:
      setChildLoginPinByParent();
      return;
    case Button::EncryptedBackup:
      openEncryptedBackupDialog();
      return;
  }
}

void DeviceControlsController::statusRefreshed() {
  if (ports_.sessionToken()) {
    parents_.request();
  } else {
    parents_.clear();
  }
  emit changed();
}

void DeviceControlsController::dashboardLocked() {
  lockTestMessage_.reset();
  locationMessage_.reset();
  parents_.clear();
  emit changed();
}

void DeviceControlsController::pairingChanged() {
  if (ports_.sessionToken()) parents_.request();
}

QCoro::Task<> DeviceControlsController::setRemoteLocation(bool enable) {
  const std::optional<QString> token = ports_.sessionToken();
  if (!token || remoteLocationBusy_) co_return;
  QPointer<DeviceControlsController> self(this);
  remoteLocationBusy_ = true;
  locationMessage_.reset();
  emit changed();
  QString message = QString::fromUtf8("The Windows service could not change location sharing.");
  bool success = false;
  bool send = true;
  if (enable) {
    const WindowsLocation location = co_await ports_.windowsLocation();
    if (!self) co_return;
    if (!location.hasPosition) {
      message = location_texts::noPositionMessage(location.errorWord);
      send = false;
    }
  }
  if (send && ports_.sessionToken() == token) {
    QStringList options(QString::fromUtf8("--remote-location"));
    options.append(enable ? QString::fromUtf8("on") : QString::fromUtf8("off"));
    const QString reply = co_await ports_.sendSecret(options, *token);
    if (!self) co_return;
    success = reply == QLatin1String("ok");
    if (success) {
      message = enable ? QString::fromUtf8("Remote location enabled.")
                       : QString::fromUtf8("Remote location disabled.");
    }
  }
  remoteLocationBusy_ = false;
  if (ports_.sessionToken() == token) {
    locationMessage_ = message;
    if (success) {
      Json status = ports_.status();
      status["remoteLocationEnabled"] = enable;
      ports_.setStatus(std::move(status));
    }
    // A refused request says nothing about location itself; only a missing position does.
    if (enable && !send) ports_.setLocationAvailable(false);
    if (enable && success) ports_.setLocationAvailable(true);
  }
  emit changed();
}

QCoro::Task<> DeviceControlsController::testLocation() {
  if (locationTestBusy_) co_return;
  QPointer<DeviceControlsController> self(this);
  locationTestBusy_ = true;
  locationMessage_.reset();
  emit changed();
  const WindowsLocation location = co_await ports_.windowsLocation();
  if (!self) co_return;
  locationTestBusy_ = false;
  locationMessage_ = location.hasPosition
                         ? location_texts::receivedMessage(location.latitude, location.longitude,
                                                           location.accuracyMeters)
                         : location_texts::noPositionMessage(location.errorWord);
  ports_.setLocationAvailable(location.hasPosition);
  emit changed();
}

QCoro::Task<> DeviceControlsController::testLock() {
  QPointer<DeviceControlsController> self(this);
  const bool lock =
      co_await ports_.confirm(QString::fromUtf8("Lock this Windows session?"),
                              QString::fromUtf8("You’ll use your Windows sign-in to unlock it."),
                              QString::fromUtf8("Cancel"), QString::fromUtf8("Lock now"));
  if (!lock || !self || lockTestBusy_) co_return;
  lockTestBusy_ = true;
  lockTestMessage_.reset();
  emit changed();
  const bool locked = co_await ports_.lockWorkstation();
  if (!self) co_return;
  lockTestBusy_ = false;
  lockTestMessage_ = locked ? QString::fromUtf8("Windows lock requested.")
                            : QString::fromUtf8("Windows could not lock this session.");
  emit changed();
}

QCoro::Task<> DeviceControlsController::setHourlyAutoSync(bool enable) {
  QPointer<DeviceControlsController> self(this);
  std::optional<QString> failure;
  try {
    co_await DesktopDeviceStore::setHourlyAutoSyncEnabled(enable);
  } catch (const AppError& error) {
    failure = error.message();
  }
  if (!self) co_return;
  if (failure) {
    ports_.showSnackBar(*failure);
  } else {
    ports_.setHourlyAutoSync(enable);
  }
  emit changed();
}

}  // namespace orvanta::app
