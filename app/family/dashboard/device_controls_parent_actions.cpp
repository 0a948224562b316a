// The device controls' actions that need the dashboard session: unlinking a parent, this PC's
// bedtime and the Child Login PIN.
#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

#include "app/family/dashboard/bedtime_values.h"
#include "app/family/dashboard/child_pin_check.h"
#include "app/family/dashboard/child_pin_dialog.h"
#include "app/family/dashboard/device_controls_controller.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

QCoro::Task<> DeviceControlsController::unlinkParentDevice(QString parentId) {
  const std::optional<QString> token = ports_.sessionToken();
  if (!token) co_return;
  QPointer<DeviceControlsController> self(this);
  const bool unlink = co_await ports_.confirm(
      QString::fromUtf8("Unlink parent device?"),
      QString::fromUtf8("This revokes the parent’s access to this Windows PC and removes the link "
                        "from their Android app."),
      QString::fromUtf8("Cancel"), QString::fromUtf8("Unlink device"));
  if (!unlink || !self || ports_.sessionToken() != token) co_return;
  const QString reply = co_await ports_.sendSecret(
      QStringList(QString::fromUtf8("--unlink-parent")) << parentId, *token);
  if (!self || ports_.sessionToken() != token) co_return;
  if (reply.contains(QLatin1String("requested"))) {
    ports_.showSnackBar(
        QString::fromUtf8("Unlink requested. Connected devices will update shortly."));
    parents_.request();
  } else {
    ports_.showSnackBar(QString::fromUtf8(
        "Could not unlink this parent device. Check the Parent PIN and try again."));
  }
}

QCoro::Task<> DeviceControlsController::configureLocalWindowsDowntime() {
  const std::optional<QString> token = ports_.sessionToken();
  if (!token) co_return;
  QPointer<DeviceControlsController> self(this);
  QPointer<BedtimeDialog> dialog =
      new BedtimeDialog(BedtimeValues::ofStatus(ports_.status()), pickTime_, ports_.dialogParent());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  if (result != QDialog::Accepted || !self || !dialog || ports_.sessionToken() != token) co_return;
  const BedtimeValues values = dialog->values();
  std::optional<QString> failure;
  try {
    co_await saveLocalWindowsBedtime(values.enabled, values.startMinute, values.endMinute);
  } catch (const AppError& error) {
    failure = error.message();
  }
  if (self && failure) ports_.showSnackBar(*failure);
}

QCoro::Task<> DeviceControlsController::saveLocalWindowsBedtime(bool enabled, int startMinute,
                                                                int endMinute) {
  const BedtimeValues values{enabled, startMinute, endMinute};
  if (const std::optional<QString> refusal = values.refusal()) throw ArgumentError(*refusal);
  QPointer<DeviceControlsController> self(this);
  const QString reply =
      co_await ports_.sendSecret(values.downtimeArguments(), ports_.sessionToken().value_or(""));
  if (reply != QLatin1String("ok")) {
    throw StateError(QString::fromUtf8(
        "The Windows service could not save bedtime. Unlock the dashboard and try again."));
  }
  if (!self) co_return;
  ports_.startRefresh();
  ports_.showSnackBar(QString::fromUtf8("Bedtime saved on this PC."));
}

QCoro::Task<> DeviceControlsController::setChildLoginPinByParent() {
  if (!ports_.sessionToken()) co_return;
  QPointer<DeviceControlsController> self(this);
  QPointer<ChildPinDialog> dialog = new ChildPinDialog(ports_.dialogParent());
  connect(dialog.data(), &ChildPinDialog::saveRequested, this,
          [this, dialog] { checkChildPin(dialog.data()); });
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  // The field goes a little after the dialog has closed.
  if (dialog) QTimer::singleShot(400, dialog.data(), &QObject::deleteLater);
  if (result == QDialog::Accepted && self) {
    ports_.showSnackBar(QString::fromUtf8("Child Login PIN saved"));
  }
}

QCoro::Task<> DeviceControlsController::checkChildPin(ChildPinDialog* openDialog) {
  QPointer<ChildPinDialog> dialog(openDialog);
  QPointer<DeviceControlsController> self(this);
  if (childPinChecking_) co_return;
  const QString pin = dialog->pin();
  if (!childPinLengthValid(pin)) {
    dialog->showError(QString::fromUtf8("Enter 4–20 characters"));
    co_return;
  }
  const std::optional<QString> token = ports_.sessionToken();
  childPinChecking_ = true;
  dialog->setChecking(true);
  // A trial unlock: the service answers "wrong_pin" only for a PIN that is not the Parent PIN.
  const QString reply =
      co_await ports_.sendSecret(QStringList(QString::fromUtf8("--unlock-dashboard")), pin);
  if (!self) co_return;
  childPinChecking_ = false;
  const ChildPinCheck check = ChildPinCheck::ofReply(reply);
  if (check.outcome == ChildPinCheck::Outcome::MatchesParentPin) {
    // The trial opened a session that replaced the dashboard's own (one per Windows session):
    // the dashboard carries on with it; when the dashboard no longer holds the token it had,
    // nobody wants the new session and it is locked again.
    if (token && ports_.sessionToken() == token) {
      ports_.adoptSessionToken(check.sessionToken);
    } else {
      co_await ports_.sendSecret(QStringList(QString::fromUtf8("--lock-dashboard")),
                                 check.sessionToken);
      if (!self) co_return;
    }
  }
  if (check.outcome == ChildPinCheck::Outcome::Accept) {
    std::optional<QString> failure;
    try {
      co_await ports_.storeChildLoginPin(pin);
    } catch (const AppError& error) {
      failure = error.message();
    }
    if (!dialog) co_return;
    dialog->setChecking(false);
    if (failure) {
      dialog->showError(*failure);
    } else {
      dialog->accept();
    }
    co_return;
  }
  if (!dialog) co_return;
  dialog->setChecking(false);
  dialog->showError(check.error);
}

}  // namespace orvanta::app
