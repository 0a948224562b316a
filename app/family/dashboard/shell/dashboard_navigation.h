// What the dashboard's frame does when the user moves around it: sections, linked devices,
// the device views' callbacks and the activity report. The layout itself keeps no state; every
// choice lives in the dashboard state, the linked devices in the device directory.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

#include "app/family/app_rule_record.h"
#include "app/family/linked_android_device.h"
#include "app/family/linked_remote_device.h"
#include "app/support/json.h"

class QWidget;

namespace orvanta::app {

class DeviceDirectory;
class WindowsAndroidControlView;
class WindowsFamilyHomeState;
class WindowsRemoteControlView;

class DashboardNavigation : public QObject {
 public:
  DashboardNavigation(WindowsFamilyHomeState& state, DeviceDirectory& directory, QWidget* screen);

  // Unlocked: a parent session whose status is not locked.
  static bool unlocked(const WindowsFamilyHomeState& state);
  // The linked PC (phone) the selection names, if it is in the directory's list.
  std::optional<LinkedRemoteDevice> shownPc() const;
  std::optional<LinkedAndroidDevice> shownPhone() const;
  // This PC's apps as the report sheet takes them.
  static QList<AppRuleRecord> thisPcReportApps(const QList<Json>& rows);

  void chooseSection(int section);
  void chooseRemote(const QString& deviceId);
  void chooseAndroid(const QString& token);

  // The device views' callbacks: a fresher record in the directory's memory only; unlinking
  // the shown device from the stored list, then, while the screen lives, from the screen.
  void onRemoteDeviceChanged(const LinkedRemoteDevice& device);
  void onAndroidDeviceChanged(const LinkedAndroidDevice& device);
  QCoro::Task<> onRemoteUnlink();
  QCoro::Task<> onAndroidUnlink();

  // The views the content area shows now (the views' keys); none when not shown.
  void setDeviceViews(WindowsRemoteControlView* remote, WindowsAndroidControlView* android);

  // The app bar's report action: the shown device's report, else this PC's.
  QCoro::Task<> openWindowsActivityReport();

 private:
  WindowsFamilyHomeState& state_;
  DeviceDirectory& directory_;
  QPointer<QWidget> screen_;
  QPointer<WindowsRemoteControlView> remoteView_;
  QPointer<WindowsAndroidControlView> androidView_;
};

}  // namespace orvanta::app
