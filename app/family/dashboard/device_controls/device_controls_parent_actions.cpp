// The device controls' actions that need the dashboard session: unlinking a parent, this PC's
// bedtime and the Child Login PIN.
#include <QPointer>

#include "app/family/dashboard/device_controls/bedtime_values.h"
#include "app/family/dashboard/device_controls/child_pin_check.h"
#include "app/family/dashboard/device_controls/child_pin_dialog.h"
#include "app/family/dashboard/device_controls/device_controls_controller.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/lock/child_login_pin.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

QCoro::Task<> DeviceControlsController::unlinkParentDevice(QString parentId) {
  const std::optional<QString> token = state_.sessionToken();
  if (!token) co_return;
  const WaitGuard sameToken(this, [this] { return tokenNow(); });
  Confirmation question{QString::fromUtf8("Unlink parent device?"),
                        QString::fromUtf8("This revokes the parent’s access to this Windows PC and "
                                          "removes the link from their Android app."),
                        QString::fromUtf8("Unlink device"), QString::fromUtf8("Cancel")};
  const bool unlink = co_await Dialogs::confirm(anchor_, std::move(question));
  if (!unlink || !sameToken) co_return;
  QStringList options(QString::fromUtf8("--unlink-parent"));
  options.append(parentId);
  const QString reply = co_await dashboard_.service().sendSecret(options, *token);
  if (!sameToken) co_return;
  if (reply.contains(QLatin1String("requested"))) {
    showSnackBar(QString::fromUtf8("Unlink requested. Connected devices will update shortly."));
    parents_.request();
  } else {
    showSnackBar(QString::fromUtf8(
        "Could not unlink this parent device. Check the Parent PIN and try again."));
  }
}

QCoro::Task<> DeviceControlsController::configureLocalWindowsDowntime() {
  if (!state_.sessionToken()) co_return;
  const WaitGuard sameToken(this, [this] { return tokenNow(); });
  QPointer<BedtimeDialog> dialog =
      new BedtimeDialog(BedtimeValues::ofStatus(state_.status()), pickTime_, anchor_);
  const int result = co_await Dialogs::run(dialog.data());
  if (result != QDialog::Accepted || !sameToken || !dialog) co_return;
  const BedtimeValues values = dialog->values();
  std::optional<QString> failure;
  try {
    co_await saveLocalWindowsBedtime(values.enabled, values.startMinute, values.endMinute);
  } catch (const AppError& error) {
    failure = error.message();
  }
  if (sameToken.shown() && failure) showSnackBar(*failure);
}

QCoro::Task<> DeviceControlsController::saveLocalWindowsBedtime(bool enabled, int startMinute,
                                                                int endMinute) {
  const BedtimeValues values{enabled, startMinute, endMinute};
  if (const std::optional<QString> refusal = values.refusal()) throw ArgumentError(*refusal);
  const WaitGuard shown(this);
  const QString reply =
      co_await dashboard_.service().sendSecret(values.downtimeArguments(), tokenNow());
  if (reply != QLatin1String("ok")) {
    throw StateError(QString::fromUtf8(
        "The Windows service could not save bedtime. Unlock the dashboard and try again."));
  }
  if (!shown) co_return;
  dashboard_.refresh();
  showSnackBar(QString::fromUtf8("Bedtime saved on this PC."));
}

QCoro::Task<> DeviceControlsController::setChildLoginPinByParent() {
  if (!state_.sessionToken()) co_return;
  const WaitGuard shown(this);
  QPointer<ChildPinDialog> dialog = new ChildPinDialog(anchor_);
  connect(dialog.data(), &ChildPinDialog::saveRequested, this,
          [this, dialog] { checkChildPin(dialog.data()); });
  // The dialog, and its field with it, is deleted a little after it has closed.
  const int result = co_await Dialogs::run(dialog.data());
  if (result == QDialog::Accepted && shown)
    showSnackBar(QString::fromUtf8("Child Login PIN saved"));
}

QCoro::Task<> DeviceControlsController::checkChildPin(ChildPinDialog* openDialog) {
  QPointer<ChildPinDialog> dialog(openDialog);
  const WaitGuard shown(this);
  if (childPinChecking_ || !dialog) co_return;
  const QString pin = dialog->pin();
  if (!childPinLengthValid(pin)) {
    dialog->showError(QString::fromUtf8("Enter 4–20 characters"));
    co_return;
  }
  const std::optional<QString> token = state_.sessionToken();
  childPinChecking_ = true;
  dialog->setChecking(true);
  // A trial unlock: the service answers "wrong_pin" only for a PIN that is not the Parent PIN.
  const QStringList unlock(QString::fromUtf8("--unlock-dashboard"));
  const QString reply = co_await dashboard_.service().sendSecret(unlock, pin);
  if (!shown) co_return;
  childPinChecking_ = false;
  const ChildPinCheck check = ChildPinCheck::ofReply(reply);
  if (check.outcome == ChildPinCheck::Outcome::MatchesParentPin) {
    // The trial opened a session that replaced the dashboard's own (one per Windows session):
    // the dashboard carries on with it; when the dashboard no longer holds the token it had,
    // nobody wants the new session and it is locked again.
    if (token && state_.sessionToken() == token) {
      state_.setSessionToken(check.sessionToken);
      state_.rebuild();
    } else {
      const QStringList lock(QString::fromUtf8("--lock-dashboard"));
      co_await dashboard_.service().sendSecret(lock, check.sessionToken);
      if (!shown) co_return;
    }
  }
  if (check.outcome == ChildPinCheck::Outcome::Accept) {
    std::optional<QString> failure;
    try {
      co_await ChildLoginPin::save(pin);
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
