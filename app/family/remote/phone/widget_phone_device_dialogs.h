// The phone view's device dialogs as the kit's widgets: the daily-limit picker, the kill-switch
// chooser over the phone's synced apps, the bedtime dialog and the Parent PIN picker.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/family/dashboard/kit/time_of_day_picker.h"
#include "app/family/remote/phone/phone_device_dialogs.h"

namespace orvanta::app {

class WindowsAndroidControlViewState;

class WidgetPhoneDeviceDialogs final : public PhoneDeviceDialogs {
 public:
  static constexpr int kBedtimeWidth = 340;
  // `state` outlives the dialogs; they open over `parent`.
  WidgetPhoneDeviceDialogs(const WindowsAndroidControlViewState& state, QWidget* parent,
                           TimeOfDayPicker pickTime = pickTimeOfDay);

  QCoro::Task<std::optional<int>> pickDailyLimit(int currentMinutes) override;
  QCoro::Task<std::optional<QStringList>> pickKillSwitchApps(int events) override;
  QCoro::Task<std::optional<BedtimeChoice>> pickBedtime(QString phoneName,
                                                        BedtimeChoice initial) override;
  QCoro::Task<std::optional<QString>> pickParentPin(QString phoneName) override;

 private:
  const WindowsAndroidControlViewState& state_;
  QPointer<QWidget> parent_;
  TimeOfDayPicker pickTime_;
};

}  // namespace orvanta::app
