#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "app/family/dashboard/device_controls/bedtime_dialog.h"
#include "app/family/dashboard/device_controls/device_controls_section.h"
#include "app/family/dashboard/device_controls/linked_parents.h"
#include "app/family/dashboard/kit/time_of_day_picker.h"
#include "app/family/dashboard/location/windows_location.h"

namespace orvanta::app {

class ChildPinDialog;
class DashboardController;
class EncryptedBackupDialog;
class WindowsFamilyHomeState;

// The device controls' actions on the dashboard's state and service. Every action that sends
// the session token stops quietly when, after a wait, the page is gone or the dashboard holds
// another token. Dialogs and snack bars go over the window of `anchor`.
class DeviceControlsController : public QObject {
  Q_OBJECT

 public:
  DeviceControlsController(DashboardController& dashboard, QWidget* anchor);

  // What the page shows now.
  DeviceControlsView view() const;
  // The page's requests reach the actions.
  void attach(DeviceControlsSection* section);
  // The parents list follows each applied refresh and a pairing change.
  void pairingChanged();
  void setTimePicker(BedtimeDialog::TimePicker picker) { pickTime_ = std::move(picker); }
  void setLocationLimits(LocationLimits limits) { locationLimits_ = limits; }

  // `_pairing` without regeneration: the pairing state, or one of its two error states.
  QCoro::Task<Json> pairing();
  // `_openPairing` (false) and `_openDeviceCode` (true).
  QCoro::Task<> openPairing(bool deviceCodeMode);
  QCoro::Task<WindowsLocation> windowsLocation();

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
  // The list of linked parents changed.
  void changed();

 private:
  struct BackupChoice;
  void press(DeviceControlsItems::Button button);
  void refreshApplied();
  QString tokenNow() const;
  void showSnackBar(const QString& text);
  QCoro::Task<> checkChildPin(ChildPinDialog* dialog);
  QCoro::Task<> downloadBackup(EncryptedBackupDialog* dialog, std::shared_ptr<BackupChoice> choice);
  QCoro::Task<> selectBackupFile(EncryptedBackupDialog* dialog,
                                 std::shared_ptr<BackupChoice> choice);
  QCoro::Task<> restoreBackup(EncryptedBackupDialog* dialog, std::shared_ptr<BackupChoice> choice);

  DashboardController& dashboard_;
  WindowsFamilyHomeState& state_;
  QPointer<QWidget> anchor_;
  LinkedParentsFeed parents_;
  BedtimeDialog::TimePicker pickTime_ = pickTimeOfDay;
  LocationLimits locationLimits_;
  bool childPinChecking_ = false;
};

}  // namespace orvanta::app
