#include "app/family/remote/pc/windows_remote_control_view.h"

#include <QVBoxLayout>

#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/remote/pc/remote_pc_screen.h"

namespace orvanta::app {

WindowsRemoteControlView::WindowsRemoteControlView(
    LinkedRemoteDevice device, bool hourlyAutoSync,
    std::function<void(LinkedRemoteDevice)> onDeviceChanged, UnlinkCallback onUnlink,
    QWidget* parent)
    : QWidget(parent),
      dialogs_(this),
      state_(RemotePcViewPorts{relay_, store_, dialogs_,
                               [this](const QString& text) { SnackBar::show(this, text); }},
             std::move(device), hourlyAutoSync, std::move(onDeviceChanged)),
      screen_(new RemotePcScreen(state_, std::move(onUnlink), this)) {
  setObjectName(QStringLiteral("remoteControlView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(screen_);
  state_.start();
}

void WindowsRemoteControlView::setDevice(LinkedRemoteDevice device, bool hourlyAutoSync) {
  state_.setConfiguration(std::move(device), hourlyAutoSync);
  screen_->present();
}

QCoro::Task<> WindowsRemoteControlView::openActivityReport() {
  return state_.openActivityReport();
}

}  // namespace orvanta::app
