// The remote PC view as the dashboard hosts it: the view's ports and state, and its screen.
#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/linked_remote_device.h"
#include "app/family/remote/pc/remote_pc_dialogs.h"
#include "app/family/remote/pc/remote_pc_store.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "app/family/remote/unlink_action.h"

namespace orvanta::app {

class RemotePcScreen;

class WindowsRemoteControlView : public QWidget {
 public:
  WindowsRemoteControlView(LinkedRemoteDevice device, bool hourlyAutoSync,
                           std::function<void(LinkedRemoteDevice)> onDeviceChanged,
                           UnlinkCallback onUnlink, QWidget* parent = nullptr);
  // The same view shown for a newer record of its PC or for another PC.
  void setDevice(LinkedRemoteDevice device, bool hourlyAutoSync);
  const LinkedRemoteDevice& device() const { return state_.device(); }
  WindowsRemoteControlViewState& state() { return state_; }
  // The PC's report sheet; completes when it closes.
  QCoro::Task<> openActivityReport();

 private:
  // The view's own ports until the dashboard hands a relay port down.
  RemoteDeviceRelayPort relay_;
  DesktopRemotePcStore store_;
  WidgetRemotePcDialogs dialogs_;
  WindowsRemoteControlViewState state_;
  RemotePcScreen* screen_;
};

}  // namespace orvanta::app
