#include "app/family/dashboard/app_controls/app_rule_actions.h"

#include <QStringList>

#include "app/family/dashboard/app_controls/app_rule_dialog.h"
#include "app/family/dashboard/app_controls/app_rule_rows.h"
#include "app/family/dashboard/kit/app_kill_switch_dialog.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/ports/service_port.h"
#include "app/family/dashboard/state/dashboard_controller.h"

namespace orvanta::app {
namespace {

QString ruleReplyMessage(const QString& reply) {
  if (reply == QLatin1String("wrong_pin")) return QStringLiteral("Incorrect Parent PIN.");
  if (reply == QLatin1String("pin_wait")) {
    return QStringLiteral("Too many attempts. Try again in 30 seconds.");
  }
  if (reply == QLatin1String("pin_not_set")) {
    return QStringLiteral("Set a Parent PIN in Orvanta Nest first.");
  }
  if (reply == QLatin1String("protected_app")) {
    return QStringLiteral("Windows needs this app to stay available.");
  }
  return QStringLiteral("Could not save the rule. Check the Windows service and try again.");
}

// A minute of the day, none when missing or negative.
std::optional<int> minuteOfDay(const Json& row, const char* key) {
  const std::int64_t minute = rowNumberOr(row, key, -1);
  return minute < 0 ? std::nullopt : std::optional(static_cast<int>(minute));
}

}  // namespace

QCoro::Task<std::optional<QString>> saveAppRule(ServicePort& service, QString program,
                                                int ruleMinutes, std::optional<int> startMinute,
                                                std::optional<int> endMinute, QString pin) {
  const QStringList rule{QStringLiteral("--set-app-rule"), program, QString::number(ruleMinutes)};
  const QString ruleReply = co_await service.sendSecret(rule, pin);
  if (ruleReply != QLatin1String("ok")) co_return ruleReplyMessage(ruleReply);
  const QStringList schedule{QStringLiteral("--set-app-schedule"), program,
                             QString::number(startMinute.value_or(-1)),
                             QString::number(endMinute.value_or(-1))};
  const QString scheduleReply = co_await service.sendSecret(schedule, pin);
  if (scheduleReply == QLatin1String("ok")) co_return std::nullopt;
  co_return QStringLiteral("The app rule was saved, but its allowed hours could not be saved.");
}

QCoro::Task<> editAppRule(QWidget* screen, DashboardController& controller, Json row) {
  const WaitGuard shown(screen);
  const QString program = rowName(row);
  ServicePort& service = controller.service();
  auto* dialog = new AppRuleDialog(
      WindowsFamilyHomeState::appTitle(row), static_cast<int>(rowNumberOr(row, "ruleMinutes", 0)),
      minuteOfDay(row, "scheduleStartMinute"), minuteOfDay(row, "scheduleEndMinute"),
      [&service, program](int minutes, std::optional<int> start, std::optional<int> end,
                          QString pin) {
        return saveAppRule(service, program, minutes, start, end, std::move(pin));
      },
      screen);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || !shown) co_return;
  co_await controller.refresh();
}

QCoro::Task<> editLocalKillSwitch(QWidget* screen, DashboardController& controller, Json row) {
  WindowsFamilyHomeState& state = controller.state();
  const std::optional<QString> token = state.sessionToken();
  if (!token || !offersKillSwitch(row)) co_return;
  const WaitGuard guard(screen, [&state] { return state.sessionToken().value_or(QString()); });
  const QString label = WindowsFamilyHomeState::appTitle(row);
  const QString device = QStringLiteral("This PC");
  const std::optional<AppKillSwitchChoice> choice = co_await showAppKillSwitchDialog(
      screen, label, device, rowNumberOr(row, "killSwitchLockedUntil", 0),
      static_cast<int>(rowNumberOr(row, "killSwitchTriggers", 0)));
  if (!choice || !guard) co_return;

  const QStringList options{QStringLiteral("--set-app-kill-switch"), rowName(row),
                            QString::number(choice->triggers),
                            choice->activateNow ? QStringLiteral("1") : QStringLiteral("0")};
  const QString reply = co_await controller.service().sendSecret(options, *token);
  if (!guard) co_return;
  const bool saved = reply == QLatin1String("ok");
  SnackBar::show(screen, !saved ? QStringLiteral("Could not save the kill switch. "
                                                 "Check the Windows service and dashboard.")
                         : choice->activateNow
                             ? QStringLiteral("App locked until midnight on this PC.")
                             : QStringLiteral("Kill switch triggers saved on this PC."));
  if (saved) co_await controller.refresh();
}

}  // namespace orvanta::app
