/*
 * Opens the dialogs of the remote PC view over one anchor widget and returns the parent's answers.
 * The methods are coroutines that stay suspended while their dialog is open, and most simply
 * forward to the function that shows it. They share only the anchor, a guarded pointer that turns
 * null when the widget is destroyed. They test it first and then finish at once with no answer,
 * which callers treat like a closed dialog.
 */
#include "app/family/remote/pc/remote_pc_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/family/dashboard/device_controls/bedtime_dialog.h"
#include "app/family/dashboard/kit/app_kill_switch_dialog.h"
#include "app/family/dashboard/kit/daily_limit_picker.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/rule_kill_switch_dialog.h"
#include "app/family/dashboard/kit/time_of_day_picker.h"
#include "app/family/remote/pc/remote_app_rule_dialog.h"
#include "app/family/remote/pin/remote_parent_pin_dialog.h"
#include "app/family/remote/reports/activity_report_service.h"

namespace orvanta::app {

QCoro::Task<std::optional<int>> WidgetRemotePcDialogs::editRule(QString title, int ruleMinutes) {
  if (!anchor_) co_return std::nullopt;
  co_return co_await editRemoteAppRule(anchor_, std::move(title), ruleMinutes);
}

// The time picker is handed to the hours dialog from here, the same one that `editDowntime` gives
// to the bedtime dialog.
QCoro::Task<std::optional<AllowedHours>> WidgetRemotePcDialogs::editAllowedHours(
    QString title, AllowedHours hours) {
  if (!anchor_) co_return std::nullopt;
  RemoteAllowedHoursDialog::TimePicker picker = pickTimeOfDay;
  co_return co_await editRemoteAllowedHours(anchor_, std::move(title), hours, std::move(picker));
}

// `lockedUntil` and `triggers` are the app's present state; the caller passes 0 for whichever the
// snapshot lacks.
QCoro::Task<std::optional<AppKillSwitchChoice>> WidgetRemotePcDialogs::editAppKillSwitch(
    QString appTitle, QString deviceName, std::int64_t lockedUntil, int triggers) {
  if (!anchor_) co_return std::nullopt;
  co_return co_await showAppKillSwitchDialog(anchor_, std::move(appTitle), std::move(deviceName),
                                             lockedUntil, triggers);
}

QCoro::Task<std::optional<RuleKillSwitchChoice>> WidgetRemotePcDialogs::pickRuleKillSwitch(
    KillSwitchAppList apps, QString deviceName, int triggers) {
  if (!anchor_) co_return std::nullopt;
  // The `app::` is needed: inside this class the bare name would find this method instead of the
  // free function. The last argument is the byte limit for the chosen apps on a PC.
  co_return co_await app::pickRuleKillSwitch(anchor_, std::move(apps), std::move(deviceName),
                                             triggers, kWindowsKillSwitchAppsBytes);
}

QCoro::Task<std::optional<int>> WidgetRemotePcDialogs::pickDailyLimit(int minutes) {
  if (!anchor_) co_return std::nullopt;
  co_return co_await pickDailyLimitDialog(anchor_, minutes);
}

// Reuses the bedtime dialog under its own title and, unlike the forwarding methods, runs it and
// reads its values here.
QCoro::Task<std::optional<BedtimeValues>> WidgetRemotePcDialogs::editDowntime(
    QString deviceName, BedtimeValues values) {
  if (!anchor_) co_return std::nullopt;
  // A guarded pointer, because the dialog is a child of the anchor and is destroyed with it if
  // that happens during the wait.
  QPointer<BedtimeDialog> dialog = new BedtimeDialog(
      values, pickTimeOfDay, anchor_, QStringLiteral("Scheduled Downtime • ") + deviceName);
  const int result = co_await Dialogs::run(dialog);
  // Both tests matter: the dialog must have been accepted and must still exist before its values
  // can be read.
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  co_return dialog->values();
}

QCoro::Task<std::optional<QString>> WidgetRemotePcDialogs::pickParentPin(QString deviceName) {
  if (!anchor_) co_return std::nullopt;
  co_return co_await pickRemoteParentPin(anchor_, std::move(deviceName), true);
}

// Has no result to return; awaiting it only holds the caller until the message is closed.
QCoro::Task<> WidgetRemotePcDialogs::tellRefusal(QString title, QString text) {
  if (!anchor_) co_return;
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, anchor_);
  box->setObjectName(QStringLiteral("refusalDialog"));
  // Qt's default guesses the format and would render text that looks like markup; plain text shows
  // it exactly as given.
  box->setTextFormat(Qt::PlainText);
  // The box is created without standard buttons, so this is its only one and can be given its own
  // object name.
  box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)
      ->setObjectName(QStringLiteral("refusalOk"));
  co_await Dialogs::run(box);
}

// The lists and the name are moved on into the sheet, so the caller's arguments are used up here.
QCoro::Task<> WidgetRemotePcDialogs::showActivityReport(QList<AppRuleRecord> apps,
                                                        QStringList blockedSites,
                                                        int dailyLimitMinutes, QString deviceName,
                                                        int todayMinutes) {
  if (!anchor_) co_return;
  co_await ActivityReportService::showShareReportSheet(anchor_, std::move(apps),
                                                       std::move(blockedSites), dailyLimitMinutes,
                                                       std::move(deviceName), todayMinutes);
}

}  // namespace orvanta::app
