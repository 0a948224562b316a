#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/family/dashboard/windows_location.h"
#include "app/support/json.h"

class QWidget;

namespace orvanta::app {

// What the device controls need of the dashboard around them: its state, the service, the
// dialogs and the snack bar. The dashboard implements it; tests script it.
class DeviceControlsPorts {
 public:
  virtual ~DeviceControlsPorts() = default;

  virtual std::optional<QString> sessionToken() const = 0;
  // Replaces the dashboard's session token (see the Child Login PIN check).
  virtual void adoptSessionToken(const QString& token) = 0;
  virtual Json status() const = 0;
  virtual void setStatus(Json status) = 0;
  virtual bool locationAvailable() const = 0;
  virtual void setLocationAvailable(bool available) = 0;
  virtual bool hourlyAutoSync() const = 0;
  virtual void setHourlyAutoSync(bool enabled) = 0;
  // Starts a dashboard refresh without waiting for it.
  virtual void startRefresh() = 0;
  virtual void showSection(int section) = 0;
  virtual void showSnackBar(const QString& text) = 0;

  // A request with an input line; "" when the service could not be reached.
  virtual QCoro::Task<QString> sendSecret(QStringList options, QString line) = 0;
  // `--lock-workstation` run to completion within 5 s: true for exit code 0.
  virtual QCoro::Task<bool> lockWorkstation() = 0;
  // The pairing state without regeneration.
  virtual QCoro::Task<Json> pairing() = 0;
  virtual QCoro::Task<WindowsLocation> windowsLocation() = 0;

  // A confirmation: true for `accept`, false for `cancel` or a dismissed dialog.
  virtual QCoro::Task<bool> confirm(QString title, QString text, QString cancel,
                                    QString accept) = 0;
  virtual QWidget* dialogParent() = 0;
  // The path of the backup file the user picked; "" when cancelled.
  virtual QCoro::Task<QString> pickBackupFile() = 0;
  // Stores the Child Login PIN record for `pin`.
  virtual QCoro::Task<> storeChildLoginPin(QString pin) = 0;
};

}  // namespace orvanta::app
