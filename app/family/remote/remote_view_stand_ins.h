// Until the phone view is built, the dashboard shows this small stand-in in its place: the
// phone's name with its "Unlink" button. Its report opens the real report sheet. The real view
// replaces this file and keeps its interface.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/family/app_rule_record.h"
#include "app/family/linked_android_device.h"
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
