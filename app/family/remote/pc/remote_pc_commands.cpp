// The view's generic command path, the location request, the Parent PIN change and the
// activity report.
#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/remote/pc/remote_pc_dialogs.h"
#include "app/family/remote/pc/remote_pc_replies.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"
#include "app/family/remote/pc/remote_pc_store.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"

namespace orvanta::app {

// The shared path for commands that change something on the PC: mark the view busy, send, check
// the reply if asked to, then reload the status. Application errors end in a message rather than
// reaching the caller, so a caller cannot tell from the return whether the command worked.
QCoro::Task<> WindowsRemoteControlViewState::sendAction(QString command,
                                                        std::optional<QString> confirmation,
                                                        Json extra) {
  const WaitGuard guard = currentGuard();
  // A copy, so the command keeps its target if `device_` changes while it is under way.
  const LinkedRemoteDevice pc = device_;
  RelayPort& relay = ports_.relay;
  setBusy(true);
  try {
    const Json reply = co_await relay.sendCommand(command, pc, extra);
    // If the guard no longer holds, the reply is dropped and the status is not reloaded, though
    // the command itself has been sent.
    if (guard) {
      if (confirmation) {
        // Only callers that pass a confirmation text have the reply checked. For the others the
        // reloaded status is what shows the outcome.
        if (!confirmsCommand(reply, command)) {
          throw StateError(QStringLiteral("The Windows child did not confirm the update."));
        }
        showSnackBar(guard, *confirmation);
      }
      // Awaited before busy is cleared, so the controls do not come back while they still show the
      // old state.
      co_await loadStatus();
    }
  } catch (const AppError& failure) {
    showSnackBar(guard, QStringLiteral("Failed: ") + failure.text());
  }
  if (guard.shown()) setBusy(false);
}

// Asks the PC for its position and merges it into the snapshot, leaving the other members as they
// were. No status reload follows, because the reply already carries what is needed.
QCoro::Task<> WindowsRemoteControlViewState::requestLocation() {
  const WaitGuard guard = currentGuard();
  const LinkedRemoteDevice pc = device_;
  RelayPort& relay = ports_.relay;
  RemotePcStore& store = ports_.store;
  setBusy(true);
  try {
    const QString command = QStringLiteral("location");
    Json noFields = Json::object();
    const Json reply = co_await relay.sendCommand(command, pc, noFields);
    const std::optional<Coordinates> position = coordinatesOf(reply);
    // A reply can arrive and still hold no position; the PC's own error text is shown if there is
    // one, otherwise a general message.
    if (!position) {
      showSnackBar(guard, reply.contains("error")
                              ? QStringLiteral("Location unavailable: ") + textForm(reply["error"])
                              : QStringLiteral("Location request returned no coordinates."));
    } else if (guard) {
      // The position goes into a copy, so `snapshot_` stays untouched until the save is over and
      // the guard has been tested again.
      Json located = snapshot_;
      located["lat"] = position->latitude;
      located["lng"] = position->longitude;
      // Caught separately from the outer errors: a failed cache write is only logged, and the
      // parent still sees the new position.
      try {
        co_await store.saveRemoteCache(pc.deviceId, located);
      } catch (const AppError& failure) {
        qCWarning(lcDashboard) << "Remote PC cache not saved:" << failure.text();
      }
      if (guard) {
        snapshot_ = std::move(located);
        // Emitted after the snapshot is replaced, so listeners read the new position.
        emit changed();
      }
    }
  } catch (const AppError& failure) {
    showSnackBar(guard, QStringLiteral("Location failed: ") + failure.text());
  }
  if (guard.shown()) setBusy(false);
}

// Asks for the new PIN first and marks the view busy only once there is one, so cancelling changes
// nothing.
QCoro::Task<> WindowsRemoteControlViewState::changeRemoteParentPin() {
  const WaitGuard guard = currentGuard();
  const LinkedRemoteDevice pc = device_;
  RelayPort& relay = ports_.relay;
  RemotePcDialogs& dialogs = ports_.dialogs;
  // Prepared ahead because the error branch uses it: the parent gets this one text whatever the
  // cause.
  const QString failed = pc.name + QStringLiteral(" did not confirm the Parent PIN update.");
  const std::optional<QString> pin = co_await dialogs.pickParentPin(pc.name);
  if (!pin || !guard) co_return;
  setBusy(true);
  try {
    const QString command = QStringLiteral("change_pin");
    Json extra{{"pin", toUtf8(*pin)}};
    const Json reply = co_await relay.sendCommand(command, pc, extra);
    // Success is announced only when the reply confirms this very command; a reply without that
    // counts as a failure.
    if (!confirmsCommand(reply, command)) {
      throw StateError(QStringLiteral("PIN change was not confirmed"));
    }
    showSnackBar(guard, QStringLiteral("Parent PIN updated on ") + pc.name + QLatin1Char('.'));
  } catch (const AppError& failure) {
    // The reason is not shown; nor is anything of the PIN logged.
    qCInfo(lcDashboard) << "Remote Parent PIN change failed:" << failure.text();
    showSnackBar(guard, failed);
  }
  if (guard.shown()) setBusy(false);
}

// Works purely from the snapshot and device already held and sends nothing to the PC. It needs
// neither the busy state nor a guard, since no member is touched after the wait.
QCoro::Task<> WindowsRemoteControlViewState::openActivityReport() {
  RemotePcDialogs& dialogs = ports_.dialogs;
  QList<AppRuleRecord> apps = reportRecordsOf(snapshot_);
  const int limit = shownDailyLimit(snapshot_, 0);  // 0: no limit
  const int minutes = reportMinutesOf(snapshot_, device_.screenSeconds);
  QString name = device_.name;
  // The report expects a list of blocked sites; this view passes an empty one.
  QStringList noSites;
  co_await dialogs.showActivityReport(std::move(apps), std::move(noSites), limit, std::move(name),
                                      minutes);
}

}  // namespace orvanta::app
