// Answers of the phone view's device dialogs, set by the test, with what each was asked.
#pragma once

#include <QList>

#include "app/family/remote/phone/phone_device_dialogs.h"

namespace orvanta::testing {

class ScriptedDeviceDialogs : public app::PhoneDeviceDialogs {
 public:
  std::optional<int> dailyLimit;
  std::optional<QStringList> killSwitchApps;
  std::optional<app::BedtimeChoice> bedtime;
  std::optional<QString> pin;

  QList<int> dailyLimitOpenedAt;
  QList<int> killSwitchEvents;
  QList<app::BedtimeChoice> bedtimeOpenedAt;
  QStringList pinAskedFor;

  QCoro::Task<std::optional<int>> pickDailyLimit(int currentMinutes) override {
    dailyLimitOpenedAt.append(currentMinutes);
    co_return dailyLimit;
  }
  QCoro::Task<std::optional<QStringList>> pickKillSwitchApps(int events) override {
    killSwitchEvents.append(events);
    co_return killSwitchApps;
  }
  QCoro::Task<std::optional<app::BedtimeChoice>> pickBedtime(QString,
                                                             app::BedtimeChoice initial) override {
    bedtimeOpenedAt.append(initial);
    co_return bedtime;
  }
  QCoro::Task<std::optional<QString>> pickParentPin(QString phoneName) override {
    pinAskedFor.append(phoneName);
    co_return pin;
  }
};

}  // namespace orvanta::testing
