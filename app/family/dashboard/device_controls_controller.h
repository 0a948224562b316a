#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "app/family/dashboard/bedtime_dialog.h"
#include "app/family/dashboard/device_controls_ports.h"
#include "app/family/dashboard/device_controls_section.h"
#include "app/family/dashboard/linked_parents.h"

namespace orvanta::app {

class ChildPinDialog;
class EncryptedBackupDialog;

// The device controls' actions and their own state (busy flags and messages). Every action
// that sends the session token stops quietly when, after a wait, the controller is gone or the
// dashboard holds another token.
class DeviceControlsController : public QObject {
  Q_OBJECT

 public:
  explicit DeviceControlsController(DeviceControlsPorts& ports, QObject* parent = nullptr);

  // What the page shows now.
  DeviceControlsView view() const;
  // Connects a page: it shows every change and its requests reach the actions.
  void attach(DeviceControlsSection* section);

  // The dashboard applied a status refresh; the parents list follows it.
  void statusRefreshed();
  // The dashboard was locked: both messages go.
  void dashboardLocked();
  // The pairing state may have changed (a pairing dialog closed).
  void pairingChanged();
  void setTimePicker(BedtimeDialog::TimePicker picker) { pickTime_ = std::move(picker); }

  QCoro::Task<> setRemoteLocation(bool enable);
  QCoro::Task<> testLocation();
  QCoro::Task<> testLock();
  QCoro::Task<> setHourlyAutoSync(bool enable);
  QCoro::Task<> unlinkParentDevice(QString parentId);
  QCoro::Task<> configureLocalWindowsDowntime();
  // Fails with the message to show.
  QCoro::Task<> saveLocalWindowsBedtime(bool enabled, int startMinute, int endMinute);
  QCoro::Task<> setChildLoginPinByParent();
  QCoro::Task<> openEncryptedBackupDialog();

 signals:
  void changed();
  // The buttons that open dialogs of the dashboard.
  void pairingRequested();
  void deviceCodeRequested();

 private:
  void press(DeviceControlsItems::Button button);
  QCoro::Task<> checkChildPin(ChildPinDialog* dialog);
  struct BackupChoice;
  QCoro::Task<> downloadBackup(EncryptedBackupDialog* dialog, std::shared_ptr<BackupChoice> choice);
  QCoro::Task<> selectBackupFile(EncryptedBackupDialog* dialog,
                                 std::shared_ptr<BackupChoice> choice);
  QCoro::Task<> restoreBackup(EncryptedBackupDialog* dialog, std::shared_ptr<BackupChoice> choice);

  DeviceControlsPorts& ports_;
  LinkedParentsFeed parents_;
  BedtimeDialog::TimePicker pickTime_ = pickTimeOfDay;
  bool remoteLocationBusy_ = false;
  bool locationTestBusy_ = false;
  bool lockTestBusy_ = false;
  bool childPinChecking_ = false;
  std::optional<QString> lockTestMessage_;
  std::optional<QString> locationMessage_;
};

}  // namespace orvanta::app
