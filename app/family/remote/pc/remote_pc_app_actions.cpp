// One app's rule, allowed hours and kill switch on the remote PC, and the kill-switch chooser
// that the daily limit and bedtime share.
#include "app/family/remote/pc/remote_pc_dialogs.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"
#include "app/family/remote/pc/windows_app_title.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"

namespace orvanta::app {
namespace {

Json appsOf(const Json& app) {
  return Json::array({app});
}

}  // namespace

// The gate that the three editors below await first. It yields nothing, and says nothing, while a
// command is under way, for an app that may not be restricted, or when the app has no name. Only a
// name the relay cannot carry is explained to the parent, and this returns once that message is
// closed.
QCoro::Task<std::optional<QString>> WindowsRemoteControlViewState::sendableAppName(Json app) {
  if (busy_ || !canRestrictWindowsApp(app)) co_return std::nullopt;
  const QString name = textMemberOr(app, "name", QString());
  if (name.isEmpty()) co_return std::nullopt;
  const std::optional<QString> refusal = relayedAppNameRefusal(name);
  if (!refusal) co_return name;
  RemotePcDialogs& dialogs = ports_.dialogs;
  QString heading = QStringLiteral("Cannot change ") + windowsAppTitle(app);
  co_await dialogs.tellRefusal(std::move(heading), *refusal);
  co_return std::nullopt;
}

// Sends a rule or schedule command, first offering a kill switch when `killSwitchTriggers` is not
// 0. It passes no confirmation text, so `sendAction` does not check the reply and simply reloads
// the status.
QCoro::Task<> WindowsRemoteControlViewState::sendAppCommand(QString command, Json extra, Json app,
                                                            int killSwitchTriggers) {
  if (killSwitchTriggers != 0) {
    // Taken before the chooser opens and tested after it closes, because the view may have moved
    // on while the parent was deciding.
    const WaitGuard guard = currentGuard();
    std::optional<Json> offered = std::move(app);
    const std::optional<RuleKillSwitchChoice> choice =
        co_await pickWindowsRuleKillSwitch(killSwitchTriggers, std::move(offered));
    if (!guard) co_return;
    // Without a choice the key is left out and the command still goes, so declining a kill switch
    // does not lose the rule.
    if (choice) extra["killSwitchApps"] = textArray(choice->apps);
  }
  co_await sendAction(std::move(command), std::nullopt, std::move(extra));
}

// With an app, only that app can be offered; without one, the candidates come from all the apps in
// the snapshot.
QCoro::Task<std::optional<RuleKillSwitchChoice>>
WindowsRemoteControlViewState::pickWindowsRuleKillSwitch(int triggers, std::optional<Json> app) {
  const Json apps = app ? appsOf(*app) : snapshot_.value("apps", Json());
  KillSwitchAppList candidates;
  // A program name the PC cannot take is never offered, so it is never sent.
  for (const KillSwitchApp& candidate : windowsKillSwitchApps(apps)) {
    if (!relayedAppNameRefusal(candidate.id)) candidates.append(candidate);
  }
  // A single app with no usable candidate skips the chooser, and the caller goes on as if the
  // parent had declined. For the whole list the chooser opens even when it is empty.
  if (app && candidates.isEmpty()) co_return std::nullopt;
  RemotePcDialogs& dialogs = ports_.dialogs;
  QString name = device_.name;
  co_return co_await dialogs.pickRuleKillSwitch(std::move(candidates), std::move(name), triggers);
}

QCoro::Task<> WindowsRemoteControlViewState::editAppRule(Json app) {
  const WaitGuard guard = currentGuard();
  RemotePcDialogs& dialogs = ports_.dialogs;
  const std::optional<QString> name = co_await sendableAppName(app);
  if (!name || !guard) co_return;
  const QString title = windowsAppTitle(app);
  // A missing rule counts as 0, which the rule dialog opens at 30 minutes.
  const int rule = static_cast<int>(integerOf(app, "ruleMinutes").value_or(0));
  const std::optional<int> minutes = co_await dialogs.editRule(title, rule);
  if (!minutes || !guard) co_return;
  // Only a limit that can run out during a day offers a kill switch: 60 does, while -1 (block), 0
  // (no limit) and 1440 (the whole day) give 0 and go straight to sending.
  const int triggers = *minutes >= 1 && *minutes <= 1439 ? kAppDailyLimitReached : 0;
  Json extra{{"app", toUtf8(*name)}, {"minutes", *minutes}};
  const QString command = QStringLiteral("set_rule");
  // `app` is moved only here, after the title and the old rule have been read from it.
  co_await sendAppCommand(command, std::move(extra), std::move(app), triggers);
}

QCoro::Task<> WindowsRemoteControlViewState::editAppSchedule(Json app) {
  const WaitGuard guard = currentGuard();
  RemotePcDialogs& dialogs = ports_.dialogs;
  const std::optional<QString> name = co_await sendableAppName(app);
  if (!name || !guard) co_return;
  const QString title = windowsAppTitle(app);
  const AllowedHours shown =
      allowedHoursOf(integerOf(app, "scheduleStartMinute"), integerOf(app, "scheduleEndMinute"));
  const std::optional<AllowedHours> hours = co_await dialogs.editAllowedHours(title, shown);
  if (!hours || !guard) co_return;
  // Lifting the restriction is sent as -1 for both ends.
  const int start = hours->restricted ? hours->startMinute : -1;
  const int end = hours->restricted ? hours->endMinute : -1;
  // Equal ends, such as 540 and 540, describe no span of time. They are refused before anything is
  // sent, and the parent has to open the dialog again.
  if (hours->restricted && start == end) {
    showSnackBar(guard, QStringLiteral("Choose different start and end times."));
    co_return;
  }
  const int triggers = hours->restricted ? kOutsideAllowedHours : 0;
  Json extra{{"app", toUtf8(*name)}, {"startMinute", start}, {"endMinute", end}};
  const QString command = QStringLiteral("set_schedule");
  co_await sendAppCommand(command, std::move(extra), std::move(app), triggers);
}

// Unlike the rule and schedule editors this calls `sendAction` directly: the kill switch is itself
// the subject, so no further chooser follows. The confirmation text makes `sendAction` require a
// confirming reply.
QCoro::Task<> WindowsRemoteControlViewState::editWindowsKillSwitch(Json app) {
  const WaitGuard guard = currentGuard();
  RemotePcDialogs& dialogs = ports_.dialogs;
  const std::optional<QString> name = co_await sendableAppName(app);
  if (!name || !guard) co_return;
  const QString title = windowsAppTitle(app);
  const int triggers = static_cast<int>(integerOf(app, "killSwitchTriggers").value_or(0));
  const std::int64_t lockedUntil = integerOf(app, "killSwitchLockedUntil").value_or(0);
  // Copied before the wait, so the dialog and the confirmation name the same PC.
  const QString pcName = device_.name;
  const std::optional<AppKillSwitchChoice> choice =
      co_await dialogs.editAppKillSwitch(title, pcName, lockedUntil, triggers);
  if (!choice || !guard) co_return;
  // An immediate lock takes precedence in the message, even when triggers were saved along with
  // it.
  const QString confirmation =
      (choice->activateNow ? QStringLiteral("App locked until midnight on ")
                           : QStringLiteral("Kill switch triggers saved on ")) +
      pcName + QLatin1Char('.');
  Json extra{
      {"app", toUtf8(*name)}, {"triggers", choice->triggers}, {"activateNow", choice->activateNow}};
  const QString command = QStringLiteral("set_app_kill_switch");
  co_await sendAction(command, confirmation, std::move(extra));
}

}  // namespace orvanta::app
