// The questions the phone view's app controls ask, behind one port so that tests can answer
// them; the view asks them with the kit's dialogs.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "app/family/dashboard/kit/kill_switch_apps.h"

namespace orvanta::app {

// The allowed-hours dialog's answer: minutes of the day while restricted.
struct AppHoursChoice {
  bool enabled = false;
  int startMinute = 540;
  int endMinute = 1320;
  bool operator==(const AppHoursChoice&) const = default;
};

class PhoneScreenDialogs {
 public:
  virtual ~PhoneScreenDialogs() = default;
  // "Time Limit • <label>": the typed text, or none for "Cancel".
  virtual QCoro::Task<std::optional<QString>> askAppLimit(QString label, QString initial) = 0;
  // "Allowed Schedule • <label>": none for "Cancel".
  virtual QCoro::Task<std::optional<AppHoursChoice>> askAppHours(QString label,
                                                                 AppHoursChoice initial) = 0;
  // "Add a kill switch?" with the phone's byte limit; none for "Save rule only".
  virtual QCoro::Task<std::optional<RuleKillSwitchChoice>> pickRuleKillSwitch(
      KillSwitchAppList apps, QString phoneName, int events) = 0;
  virtual QCoro::Task<std::optional<AppKillSwitchChoice>> editKillSwitch(QString label,
                                                                         QString phoneName,
                                                                         std::int64_t lockedUntil,
                                                                         int triggers) = 0;
};

// The kit's dialogs over `parent`.
class WidgetPhoneScreenDialogs final : public PhoneScreenDialogs {
 public:
  explicit WidgetPhoneScreenDialogs(QWidget* parent) : parent_(parent) {}
  QCoro::Task<std::optional<QString>> askAppLimit(QString label, QString initial) override;
  QCoro::Task<std::optional<AppHoursChoice>> askAppHours(QString label,
                                                         AppHoursChoice initial) override;
  QCoro::Task<std::optional<RuleKillSwitchChoice>> pickRuleKillSwitch(KillSwitchAppList apps,
                                                                      QString phoneName,
                                                                      int events) override;
  QCoro::Task<std::optional<AppKillSwitchChoice>> editKillSwitch(QString label, QString phoneName,
                                                                 std::int64_t lockedUntil,
                                                                 int triggers) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace orvanta::app
