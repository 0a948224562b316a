// The "Encrypted Backup & Restore" dialog's actions.
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

#include "app/family/dashboard/device_controls/backup_file.h"
#include "app/family/dashboard/device_controls/device_controls_controller.h"
#include "app/family/dashboard/device_controls/encrypted_backup_dialog.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "app/family/desktop_device_store.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

// What the dialog holds while it is open: the chosen file's trimmed text, never shown.
struct DeviceControlsController::BackupChoice {
  QString backupText;
  bool busy = false;
};

QCoro::Task<> DeviceControlsController::openEncryptedBackupDialog() {
  QPointer<EncryptedBackupDialog> dialog = new EncryptedBackupDialog(anchor_);
  auto choice = std::make_shared<BackupChoice>();
  connect(dialog.data(), &EncryptedBackupDialog::downloadRequested, this,
          [this, dialog, choice] { downloadBackup(dialog.data(), choice); });
  connect(dialog.data(), &EncryptedBackupDialog::selectFileRequested, this,
          [this, dialog, choice] { selectBackupFile(dialog.data(), choice); });
  connect(dialog.data(), &EncryptedBackupDialog::restoreRequested, this,
          [this, dialog, choice] { restoreBackup(dialog.data(), choice); });
  co_await Dialogs::run(dialog.data());
}

QCoro::Task<> DeviceControlsController::downloadBackup(EncryptedBackupDialog* openDialog,
                                                       std::shared_ptr<BackupChoice> choice) {
  QPointer<EncryptedBackupDialog> dialog(openDialog);
  const WaitGuard shown(this);
  if (choice->busy) co_return;
  choice->busy = true;
  dialog->setBusy(true);
  std::optional<QString> failure;
  QString name;
  try {
    const QString text = co_await DesktopDeviceStore::exportEncryptedBackup(dialog->passphrase());
    name = backup_file::write(text, QDateTime::currentDateTime());
  } catch (const AppError& error) {
    failure = error.message();
  }
  choice->busy = false;
  if (dialog) dialog->setBusy(false);
  if (failure) {
    if (dialog) dialog->showError(*failure);
    co_return;
  }
  if (dialog) dialog->accept();
  if (shown) showSnackBar(QString::fromUtf8("Backup created & downloaded successfully: ") + name);
}

QCoro::Task<> DeviceControlsController::selectBackupFile(EncryptedBackupDialog* openDialog,
                                                         std::shared_ptr<BackupChoice> choice) {
  QPointer<EncryptedBackupDialog> dialog(openDialog);
  const WaitGuard shown(this);
  if (choice->busy) co_return;
  choice->busy = true;
  FileRequest request{QString::fromUtf8("Select Backup File"), QString(),
                      QString::fromUtf8("Orvanta Backup (*.obackup *.txt);;All files (*)"),
                      QString()};
  const std::optional<QString> chosen = co_await Dialogs::openFileName(dialog, std::move(request));
  choice->busy = false;
  const QString path = chosen.value_or(QString()).trimmed();
  if (!shown || !dialog || path.isEmpty()) co_return;
  try {
    choice->backupText = backup_file::read(path);
    dialog->showFileName(QFileInfo(path).fileName());
    dialog->showError(QString());
  } catch (const AppError& error) {
    dialog->showError(QString::fromUtf8("Could not read file: ") + error.message());
  }
}

QCoro::Task<> DeviceControlsController::restoreBackup(EncryptedBackupDialog* openDialog,
                                                      std::shared_ptr<BackupChoice> choice) {
  QPointer<EncryptedBackupDialog> dialog(openDialog);
  const WaitGuard shown(this);
  if (choice->busy) co_return;
  if (choice->backupText.trimmed().isEmpty()) {
    dialog->showError(QString::fromUtf8("Please select a backup file first."));
    co_return;
  }
  choice->busy = true;
  dialog->setBusy(true);
  std::optional<QString> failure;
  Json restored;
  try {
    restored = co_await DesktopDeviceStore::importEncryptedBackup(choice->backupText,
                                                                  dialog->passphrase());
  } catch (const AppError& error) {
    failure = error.message();
  }
  choice->busy = false;
  if (dialog) dialog->setBusy(false);
  if (failure) {
    if (dialog) dialog->showError(QString::fromUtf8("Restore failed: ") + *failure);
    co_return;
  }
  if (shown) {
    state_.setHourlyAutoSync(isTrueMember(restored, "hourlyAutoSync"));
    state_.rebuild();
  }
  if (dialog) dialog->accept();
  if (shown) {
    showSnackBar(
        QString::fromUtf8("Backup restored successfully! Re-link devices to issue fresh tokens."));
  }
}

}  // namespace orvanta::app
