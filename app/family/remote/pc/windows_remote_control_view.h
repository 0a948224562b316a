// The remote PC view as the dashboard hosts it: the PC's header and device buttons, its figures,
// charts, position and apps, rebuilt from the view's state whenever that changes.
#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/linked_remote_device.h"
#include "app/family/remote/pc/remote_pc_dialogs.h"
#include "app/family/remote/pc/remote_pc_store.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "app/family/remote/remote_view_stand_ins.h"

class QLabel;
class QProgressBar;

namespace orvanta::app {

class DesktopCard;
class MapView;
class OutlinedBox;
class RemotePcAppList;
class RemotePcHeader;
class RemotePcSummary;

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
  void present_();
  void showPosition_(const std::optional<GeoPoint>& position);
  void showMostUsed_(const QList<Json>& usedApps);
  // Starts one of the state's operations; it reports its own failures.
  void run_(QCoro::Task<> task);

  // The view's own ports until the dashboard hands a relay port down.
  RemoteDeviceRelayPort relay_;
  DesktopRemotePcStore store_;
  WidgetRemotePcDialogs dialogs_;
  WindowsRemoteControlViewState state_;
  UnlinkCallback onUnlink_;

  RemotePcHeader* header_;
  OutlinedBox* errorCard_;
  QLabel* errorText_;
  QProgressBar* progress_;
  QWidget* body_;
  RemotePcSummary* summary_;
  DesktopCard* locationCard_;
  MapView* map_;
  std::optional<GeoPoint> mapPosition_;
  QWidget* mostUsed_ = nullptr;
  QString mostUsedShown_;
  DesktopCard* appCard_;
  RemotePcAppList* appList_;
};

}  // namespace orvanta::app
