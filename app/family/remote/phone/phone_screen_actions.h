// What the phone view's controls do: the lock and pause toggles, the app controls (allowed
// switch, time limit, allowed hours, kill switch) and the "+15 min" of the daily limit. Each
// operation notes the phone it started for and stops after a wait when another one is shown.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/support/json.h"

namespace orvanta::app {

class PhoneScreenDialogs;
class WindowsAndroidControlViewState;

class PhoneScreenActions : public QObject {
 public:
  using Snack = std::function<void(const QString&)>;

  // `state` and `dialogs` outlive the actions.
  PhoneScreenActions(WindowsAndroidControlViewState& state, PhoneScreenDialogs& dialogs,
                     Snack snack, QObject* parent = nullptr);

  // Flips the shown state at once; an undelivered command flips it back and says so.
  QCoro::Task<> toggleLock();
  QCoro::Task<> togglePause();
  QCoro::Task<> setAppAllowed(QString packageName, bool allowed);
  QCoro::Task<> editAppLimit(QString packageName);
  QCoro::Task<> editAppHours(QString packageName);
  QCoro::Task<> editKillSwitch(QString packageName, QString label);
  // Raises the custom daily limit by 15 minutes for good (at most 1440).
  QCoro::Task<> addFifteenMinutes();

  // The limit the time-limit dialog's text stands for: an integer clamped to 0..1440, else 0.
  static int limitFromText(const QString& text);
  // "Add a kill switch?" for `events`: over the one app, or over all apps when none is given;
  // none without a dialog when the one app may not get a kill switch.
  QCoro::Task<std::optional<RuleKillSwitchChoice>> pickAndroidRuleKillSwitch(
      int events, std::optional<Json> app = std::nullopt);

 private:
  QCoro::Task<> toggleFlag(bool lock);
  // The entry of `packageName` in the synced apps; none when it is gone.
  std::optional<Json> appEntry(const QString& packageName) const;
  // Changes the entry of `packageName` in place and redraws.
  void changeApp(const QString& packageName, const std::function<void(Json&)>& change);
  bool shows(const QString& token) const;

  WindowsAndroidControlViewState& state_;
  PhoneScreenDialogs& dialogs_;
  Snack snack_;
};

}  // namespace orvanta::app
