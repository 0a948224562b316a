#include "app/family/remote/phone/widget_phone_device_dialogs.h"

#include "app/family/dashboard/device_controls/bedtime_dialog.h"
#include "app/family/dashboard/kit/daily_limit_picker.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/rule_kill_switch_dialog.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "app/family/remote/pin/remote_parent_pin_dialog.h"

namespace orvanta::app {
namespace {

// The synced apps that may get a kill switch, labelled by name, else by package id.
KillSwitchAppList killSwitchApps(const Json& apps) {
  KillSwitchAppList list;
  for (const Json& app : apps) {
    const QString id = textMemberOr(app, "packageName", QString());
    if (id.isEmpty() || !canChooseAndroidKillSwitch(id)) continue;
    if (std::any_of(list.cbegin(), list.cend(), [&](const KillSwitchApp& k) { return k.id == id; }))
      continue;
    QString label = textMemberOr(app, "appName", QString());
    if (label.isEmpty()) label = id;
    list.append({id, label});
  }
  return list;
}

}  // namespace

WidgetPhoneDeviceDialogs::WidgetPhoneDeviceDialogs(const WindowsAndroidControlViewState& state,
                                                   QWidget* parent, TimeOfDayPicker pickTime)
    : state_(state), parent_(parent), pickTime_(std::move(pickTime)) {}

QCoro::Task<std::optional<int>> WidgetPhoneDeviceDialogs::pickDailyLimit(int currentMinutes) {
  return pickDailyLimitDialog(parent_, currentMinutes);
}

QCoro::Task<std::optional<QStringList>> WidgetPhoneDeviceDialogs::pickKillSwitchApps(int events) {
  auto picking = pickRuleKillSwitch(parent_, killSwitchApps(state_.fields().apps),
                                    state_.device().name, events, kAndroidKillSwitchAppsBytes);
  const std::optional<RuleKillSwitchChoice> choice = co_await picking;
  if (!choice) co_return std::nullopt;
  co_return QStringList(choice->apps);
}

QCoro::Task<std::optional<BedtimeChoice>> WidgetPhoneDeviceDialogs::pickBedtime(
    QString phoneName, BedtimeChoice initial) {
  QPointer<BedtimeDialog> dialog =
      new BedtimeDialog({initial.enabled, initial.startMinute, initial.endMinute}, pickTime_,
                        parent_, QStringLiteral("Scheduled Downtime • ") + phoneName);
  dialog->setFixedWidth(kBedtimeWidth);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  const BedtimeValues values = dialog->values();
  co_return BedtimeChoice{values.enabled, values.startMinute, values.endMinute};
}

QCoro::Task<std::optional<QString>> WidgetPhoneDeviceDialogs::pickParentPin(QString phoneName) {
  return pickRemoteParentPin(parent_, std::move(phoneName), false);
}

}  // namespace orvanta::app
