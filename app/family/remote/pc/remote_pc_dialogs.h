// The dialogs and sheets the remote PC view opens. The widget form opens the real ones over an
// anchor; state tests answer them from a script.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/family/app_rule_record.h"
#include "app/family/dashboard/device_controls/bedtime_values.h"
#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/remote/pc/remote_allowed_hours_dialog.h"

class QWidget;

namespace orvanta::app {

class RemotePcDialogs {
 public:
  virtual ~RemotePcDialogs() = default;

  // "Rule • <title>": -1 block, 0 no limit, 1..1440 a limit; none when closed otherwise.
  virtual QCoro::Task<std::optional<int>> editRule(QString title, int ruleMinutes) = 0;
  // "Allowed Schedule • <title>"; none unless saved.
  virtual QCoro::Task<std::optional<AllowedHours>> editAllowedHours(QString title,
                                                                    AllowedHours hours) = 0;
  virtual QCoro::Task<std::optional<AppKillSwitchChoice>> editAppKillSwitch(
      QString appTitle, QString deviceName, std::int64_t lockedUntil, int triggers) = 0;
  // "Add a kill switch?" within the byte limit of a PC; none for "Save rule only".
  virtual QCoro::Task<std::optional<RuleKillSwitchChoice>> pickRuleKillSwitch(
      KillSwitchAppList apps, QString deviceName, int triggers) = 0;
  virtual QCoro::Task<std::optional<int>> pickDailyLimit(int minutes) = 0;
  // "Scheduled Downtime • <device>"; none unless saved.
  virtual QCoro::Task<std::optional<BedtimeValues>> editDowntime(QString deviceName,
                                                                 BedtimeValues values) = 0;
  // A new Parent PIN of 6 to 12 digits, entered twice; none when cancelled.
  virtual QCoro::Task<std::optional<QString>> pickParentPin(QString deviceName) = 0;
  // Says why an action cannot be taken; completes when closed.
  virtual QCoro::Task<> tellRefusal(QString title, QString text) = 0;
  // The activity report sheet; completes when it closes.
  virtual QCoro::Task<> showActivityReport(QList<AppRuleRecord> apps, QStringList blockedSites,
                                           int dailyLimitMinutes, QString deviceName,
                                           int todayMinutes) = 0;
};

// The real dialogs, window-modal over `anchor`; nothing opens once the anchor is gone.
class WidgetRemotePcDialogs final : public RemotePcDialogs {
 public:
  explicit WidgetRemotePcDialogs(QWidget* anchor) : anchor_(anchor) {}

  QCoro::Task<std::optional<int>> editRule(QString title, int ruleMinutes) override;
  QCoro::Task<std::optional<AllowedHours>> editAllowedHours(QString title,
                                                            AllowedHours hours) override;
  QCoro::Task<std::optional<AppKillSwitchChoice>> editAppKillSwitch(QString appTitle,
                                                                    QString deviceName,
                                                                    std::int64_t lockedUntil,
                                                                    int triggers) override;
  QCoro::Task<std::optional<RuleKillSwitchChoice>> pickRuleKillSwitch(KillSwitchAppList apps,
                                                                      QString deviceName,
                                                                      int triggers) override;
  QCoro::Task<std::optional<int>> pickDailyLimit(int minutes) override;
  QCoro::Task<std::optional<BedtimeValues>> editDowntime(QString deviceName,
                                                         BedtimeValues values) override;
  QCoro::Task<std::optional<QString>> pickParentPin(QString deviceName) override;
  QCoro::Task<> tellRefusal(QString title, QString text) override;
  QCoro::Task<> showActivityReport(QList<AppRuleRecord> apps, QStringList blockedSites,
                                   int dailyLimitMinutes, QString deviceName,
                                   int todayMinutes) override;

 private:
  QPointer<QWidget> anchor_;
};

}  // namespace orvanta::app
