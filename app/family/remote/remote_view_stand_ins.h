// Until the remote PC view is built, the dashboard shows this small stand-in in its place: the
// PC's name with its "Unlink" button. Its report opens the real report sheet. The real view
// replaces this file and keeps its interface.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/family/app_rule_record.h"
#include "app/family/linked_remote_device.h"
#include "app/family/remote/reports/activity_report_service.h"
#include "app/family/remote/reports/share_report_sheet.h"
#include "app/family/remote/unlink_action.h"

class QLabel;

namespace orvanta::app {

// A linked device's name and its "Unlink" button, which calls onUnlink without asking again.
// The stand-ins load no status, so they never call onDeviceChanged.
class DeviceViewStandIn : public QWidget {
 public:
  DeviceViewStandIn(const QString& objectName, UnlinkCallback onUnlink, QWidget* parent);
  void setName(const QString& name);
  const QString& name() const { return name_; }

 private:
  void unlink();

  UnlinkCallback onUnlink_;
  QString name_;
  QLabel* nameLabel_;
};

class WindowsRemoteControlView : public DeviceViewStandIn {
 public:
  WindowsRemoteControlView(LinkedRemoteDevice device, bool hourlyAutoSync,
                           std::function<void(LinkedRemoteDevice)> onDeviceChanged,
                           UnlinkCallback onUnlink, QWidget* parent = nullptr);
  // The same view shown for a newer record of its PC or for another PC.
  void setDevice(LinkedRemoteDevice device, bool hourlyAutoSync);
  const LinkedRemoteDevice& device() const { return device_; }
  // The PC's report sheet; completes when it closes.
  QCoro::Task<> openActivityReport();

 private:
  LinkedRemoteDevice device_;
};

}  // namespace orvanta::app
