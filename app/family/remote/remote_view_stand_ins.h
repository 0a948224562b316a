// Until the remote PC view, the phone view and the report service are built, the dashboard
// shows these small stand-ins in their place: the device's name with its "Unlink" button, and a
// report sheet whose share actions say that exporting is not available yet. The real ones
// replace this file and keep its interface.
#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/family/app_rule_record.h"
#include "app/family/linked_android_device.h"
#include "app/family/linked_remote_device.h"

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

// The report sheet as the dashboard opens it; it keeps what it was asked to report.
class ShareReportSheet : public QDialog {
  Q_OBJECT

 public:
  ShareReportSheet(QList<AppRuleRecord> apps, QStringList blockedSites, int dailyLimitMinutes,
                   const QString& deviceName, int todayMinutes, QWidget* parent);
  const QList<AppRuleRecord>& apps() const { return apps_; }
  int todayMinutes() const { return todayMinutes_; }
  int dailyLimitMinutes() const { return dailyLimitMinutes_; }
  const QStringList& blockedSites() const { return blockedSites_; }

 private:
  QList<AppRuleRecord> apps_;
  QStringList blockedSites_;
  int dailyLimitMinutes_;
  int todayMinutes_;
};

class ActivityReportService {
 public:
  // Opens the modal sheet "Share Activity Report - <device>"; completes when it closes.
  static QCoro::Task<> showShareReportSheet(QWidget* context, QList<AppRuleRecord> apps,
                                            QStringList blockedSites, int dailyLimitMinutes,
                                            QString deviceName, int todayMinutes);
};

}  // namespace orvanta::app
