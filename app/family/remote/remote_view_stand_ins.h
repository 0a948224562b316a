// Until the remote PC view and the phone view are built, the dashboard shows these small
// stand-ins in their place: the device's name with its "Unlink" button. Their report opens the
// real report sheet. The real views replace this file and keep its interface.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/family/app_rule_record.h"
#include "app/family/linked_android_device.h"
#include "app/family/linked_remote_device.h"
#include "app/family/remote/reports/activity_report_service.h"
#include "app/family/remote/reports/share_report_sheet.h"

class QLabel;

namespace orvanta::app {

using UnlinkCallback = std::function<QCoro::Task<>()>;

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

class WindowsAndroidControlView : public DeviceViewStandIn {
 public:
  WindowsAndroidControlView(LinkedAndroidDevice device,
                            std::function<void(LinkedAndroidDevice)> onDeviceChanged,
                            UnlinkCallback onUnlink, QWidget* parent = nullptr);
  void setDevice(LinkedAndroidDevice device);
  const LinkedAndroidDevice& device() const { return device_; }
  QCoro::Task<> openActivityReport();

 private:
  LinkedAndroidDevice device_;
};

}  // namespace orvanta::app
