#include "app/family/remote/pc/windows_remote_control_view.h"

#include "app/family/dashboard/kit/snack_bar.h"

namespace orvanta::app {

WindowsRemoteControlView::WindowsRemoteControlView(
    LinkedRemoteDevice device, bool hourlyAutoSync,
    std::function<void(LinkedRemoteDevice)> onDeviceChanged, UnlinkCallback onUnlink,
    QWidget* parent)
    : DeviceViewStandIn(QStringLiteral("remoteControlView"), std::move(onUnlink), parent),
      dialogs_(this),
      state_(RemotePcViewPorts{relay_, store_, dialogs_,
                               [this](const QString& text) { SnackBar::show(this, text); }},
             std::move(device), hourlyAutoSync, std::move(onDeviceChanged)) {
  setName(state_.device().name);
  connect(&state_, &WindowsRemoteControlViewState::changed, this,
          [this] { setName(state_.device().name); });
  state_.start();
}

void WindowsRemoteControlView::setDevice(LinkedRemoteDevice device, bool hourlyAutoSync) {
  state_.setConfiguration(std::move(device), hourlyAutoSync);
  setName(state_.device().name);
}

QCoro::Task<> WindowsRemoteControlView::openActivityReport() {
  return state_.openActivityReport();
}

}  // namespace orvanta::app
