#include "app/family/remote/phone/windows_android_control_view_state.h"

#include "app/family/remote/phone/phone_alert_watcher.h"

namespace orvanta::app {

WindowsAndroidControlViewState::WindowsAndroidControlViewState(PhoneViewPorts ports,
                                                               LinkedAndroidDevice device,
                                                               PhoneAlertWatcher* alerts,
                                                               QObject* parent)
    : QObject(parent), ports_(ports), alerts_(alerts), device_(std::move(device)) {
  if (alerts_) {
    connect(alerts_, &PhoneAlertWatcher::alertForShownPhone, this,
            &WindowsAndroidControlViewState::onWatcherAlert);
    alerts_->setShownPhone(device_.token);
  }
  // From the event loop, so that whoever made the state has connected to it first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        loadQueued_ = false;
        loadThenSync();
      },
      Qt::QueuedConnection);
}

WindowsAndroidControlViewState::~WindowsAndroidControlViewState() {
  dispose();
}

void WindowsAndroidControlViewState::showDevice(LinkedAndroidDevice device) {
  if (disposed_) return;
  if (device.token == device_.token) {
    device_ = std::move(device);
    return;
  }
  resetState();
  device_ = std::move(device);
  if (alerts_) alerts_->setShownPhone(device_.token);
  emit changed();
  if (!loadQueued_) loadThenSync();  // else the queued start loads this phone
}

void WindowsAndroidControlViewState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  reconnectTimer_.reset();
  answerChecks_.clear();
  dropChannel();
  if (alerts_) alerts_->setShownPhone(QString());
}

void WindowsAndroidControlViewState::updateFields(
    const std::function<void(PhoneViewFields&)>& change) {
  change(fields_);
  emit changed();
}

void WindowsAndroidControlViewState::resetState() {
  reconnectTimer_.reset();
  dropChannel();
  fields_ = fields_.afterReset();
}

void WindowsAndroidControlViewState::dropChannel() {
  if (subscription_) subscription_->disconnect(this);
  subscription_ = nullptr;
  // A channel is closed when it is replaced or dropped, whether or not it ever stood.
  if (channel_) channel_->close();
  channel_ = nullptr;
}

void WindowsAndroidControlViewState::reportOffline() {
  device_ = device_.copyWith(false);
  emit deviceChanged(device_);
}

}  // namespace orvanta::app
