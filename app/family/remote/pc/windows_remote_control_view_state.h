// The state of the remote PC view, without widgets: the PC's snapshot, the flags the screen
// disables its controls by, the hourly and 30 s refreshes and every command to the PC. One
// state serves every PC the dashboard shows in turn; each operation captures its PC and, after
// every wait, goes on only while that PC is still the one shown.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/linked_remote_device.h"
#include "app/support/app_timers.h"
#include "app/support/json.h"

namespace orvanta::app {

class RelayPort;
class RemotePcDialogs;
class RemotePcStore;

// What the view reaches outside itself; all of it outlives the state.
struct RemotePcViewPorts {
  RelayPort& relay;
  RemotePcStore& store;
  RemotePcDialogs& dialogs;
  std::function<void(const QString&)> showSnackBar;  // shown for 4 s
};

class WindowsRemoteControlViewState : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kHourlyInterval{3600};
  static constexpr std::chrono::seconds kLimitInterval{30};
  static constexpr int kFirstVisibleApps = 10;

  WindowsRemoteControlViewState(RemotePcViewPorts ports, LinkedRemoteDevice device,
                                bool hourlyAutoSync,
                                std::function<void(LinkedRemoteDevice)> onDeviceChanged,
                                QObject* parent = nullptr);
  ~WindowsRemoteControlViewState() override;

  // The view was first shown: the cached snapshot, then the PC's status; the timers.
  void start();
  // The host shows this view with a new configuration: another PC, or the same PC's newer
  // record, and the hourly setting.
  void setConfiguration(LinkedRemoteDevice device, bool hourlyAutoSync);

  const LinkedRemoteDevice& device() const { return device_; }
  bool hourlyAutoSync() const { return hourlyAutoSync_; }
  bool limitRefreshing() const { return limitRefreshing_; }
  const QString& searchText() const { return searchText_; }
  void setSearchText(const QString& text);
  int visibleApps() const { return visibleApps_; }
  void setVisibleApps(int count);
  bool loading() const { return loading_; }
  bool busy() const { return busy_; }
  const std::optional<QString>& error() const { return error_; }
  const Json& snapshot() const { return snapshot_; }
  bool hourlyTimerActive() const { return hourlyTimer_ && hourlyTimer_->isActive(); }

  // Status, commands and the location; none of them fails: failures go to the screen.
  QCoro::Task<> initLoad();
  QCoro::Task<> loadStatus();
  QCoro::Task<> refreshRemoteDailyLimit();
  QCoro::Task<> sendAction(QString command, std::optional<QString> confirmation = std::nullopt,
                           Json extra = Json::object());
  QCoro::Task<> requestLocation();
  // The activity report of the snapshot; completes when the sheet closes.
  QCoro::Task<> openActivityReport();

  // One app's rule, allowed hours and kill switch.
  QCoro::Task<> editAppRule(Json app);
  QCoro::Task<> editAppSchedule(Json app);
  QCoro::Task<> editWindowsKillSwitch(Json app);
  // The apps to lock when a rule applies: those of `app`, or of the snapshot without one.
  QCoro::Task<std::optional<RuleKillSwitchChoice>> pickWindowsRuleKillSwitch(
      int triggers, std::optional<Json> app = std::nullopt);

  // The device-wide settings.
  QCoro::Task<> setDailyLimit();
  QCoro::Task<> add15MinRemote();
  QCoro::Task<> saveRemoteDailyLimit(int minutes, QStringList killSwitchApps = {});
  QCoro::Task<> setRemoteWindowsDowntime();
  QCoro::Task<> changeRemoteParentPin();

 signals:
  // Rebuild: the state changed.
  void changed();

 private:
  // Holds while this state lives and shows the PC it was made for.
  WaitGuard currentGuard() const;
  void syncTimer();
  void showSnackBar(const WaitGuard& guard, const QString& text);
  void setBusy(bool busy);
  // The app's program name when its dialogs may open: the PC takes rules for it, no command
  // runs, and the name can go into a relayed command (else the parent is told why).
  QCoro::Task<std::optional<QString>> sendableAppName(Json app);
  // A command for one app; with triggers (not 0) the kill-switch chooser for `app` opens first
  // and the chosen apps go with it.
  QCoro::Task<> sendAppCommand(QString command, Json extra, Json app, int killSwitchTriggers);
  // After the queued limit: a flush that includes it, then the status.
  QCoro::Task<> flushThenLoad(WaitGuard guard, bool flushWasRunning);

  RemotePcViewPorts ports_;
  LinkedRemoteDevice device_;
  bool hourlyAutoSync_;
  std::function<void(LinkedRemoteDevice)> onDeviceChanged_;
  bool started_ = false;

  std::unique_ptr<AppTimer> hourlyTimer_;
  std::unique_ptr<AppTimer> limitTimer_;
  bool limitRefreshing_ = false;
  QString searchText_;
  int visibleApps_ = kFirstVisibleApps;
  bool loading_ = false;
  bool busy_ = false;
  std::optional<QString> error_;
  Json snapshot_ = Json::object();
};

}  // namespace orvanta::app
