#include "app/family/remote/phone/windows_android_control_view_state.h"

namespace orvanta::app {

QCoro::Task<> WindowsAndroidControlViewState::setAppProtection(QString key, QString reportKey,
                                                               bool value) {
  QPointer<WindowsAndroidControlViewState> self(this);
  const QString token = device_.token;
  const int generation = ++fields_.protectionGeneration;
  const bool forcesFileManagers =
      value && (key == QLatin1String("installApproval") || key == QLatin1String("uninstallLock"));
  const PendingProtectionChange change{key, forcesFileManagers, value, reportKey};
  fields_.pendingProtection = change;
  emit changed();

  Json command = Json::object();
  command["type"] = "set_security_locks";
  command[toUtf8(key)] = value;
  if (forcesFileManagers) command["installApprovalBlockFileManagers"] = true;
  auto sending = sendCommand(std::move(command));
  co_await sending;
  if (!self || !self->shows(token) || self->fields_.pendingProtection != change) co_return;

  Json status = Json::object();
  status["type"] = "request_child_status";
  auto asking = self->sendCommand(std::move(status));
  co_await asking;
  if (!self || !self->shows(token)) co_return;
  // Replacing the timer drops an older change's; the generation guards a change of phone too.
  self->protectionTimer_ =
      startOneShotTimer(kProtectionConfirmLimit, self, [self, token, generation] {
        if (!self || !self->shows(token) || self->fields_.protectionGeneration != generation ||
            !self->fields_.pendingProtection)
          return;
        self->fields_.pendingProtection.reset();
        emit self->changed();
        emit self->snackRequested(QStringLiteral(
            "The child phone did not confirm the change. Check its connection and Orvanta Nest "
            "version."));
      });
}

}  // namespace orvanta::app
