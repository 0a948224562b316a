#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "app/family/remote/pc/remote_pc_dialogs.h"
#include "app/family/remote/pc/remote_pc_store.h"
#include "app/support/completion.h"

namespace orvanta::testing {

// Dialog answers in order, per kind; a kind without an answer is cancelled. What each dialog
// was opened with is recorded, and `hold()` keeps the next dialog open until `release()`.
class ScriptedPcDialogs : public app::RemotePcDialogs {
 public:
  struct Opened {
    QString kind;     // "rule", "hours", "appKillSwitch", "ruleKillSwitch", "dailyLimit", ...
    QString title;    // the title or device name it was opened with
    app::Json shown;  // what it showed, as JSON
  };
  struct Report {
    QList<app::AppRuleRecord> apps;
    QStringList blockedSites;
    int dailyLimitMinutes = 0;
    QString deviceName;
    int todayMinutes = 0;
  };

  std::deque<std::optional<int>> rules;
  std::deque<std::optional<app::AllowedHours>> hours;
  std::deque<std::optional<app::AppKillSwitchChoice>> appKillSwitches;
  std::deque<std::optional<app::RuleKillSwitchChoice>> ruleKillSwitches;
  std::deque<std::optional<int>> dailyLimits;
  std::deque<std::optional<app::BedtimeValues>> downtimes;
  std::deque<std::optional<QString>> pins;

  void hold() { holdNext_ = true; }
  void release();
  const QList<Opened>& opened() const { return opened_; }
  QStringList kinds() const;
  const QList<Report>& reports() const { return reports_; }

  QCoro::Task<std::optional<int>> editRule(QString title, int ruleMinutes) override;
  QCoro::Task<std::optional<app::AllowedHours>> editAllowedHours(QString title,
                                                                 app::AllowedHours shown) override;
  QCoro::Task<std::optional<app::AppKillSwitchChoice>> editAppKillSwitch(QString appTitle,
                                                                         QString deviceName,
                                                                         std::int64_t lockedUntil,
                                                                         int triggers) override;
  QCoro::Task<std::optional<app::RuleKillSwitchChoice>> pickRuleKillSwitch(
      app::KillSwitchAppList apps, QString deviceName, int triggers) override;
  QCoro::Task<std::optional<int>> pickDailyLimit(int minutes) override;
  QCoro::Task<std::optional<app::BedtimeValues>> editDowntime(QString deviceName,
                                                              app::BedtimeValues values) override;
  QCoro::Task<std::optional<QString>> pickParentPin(QString deviceName) override;
  QCoro::Task<> tellRefusal(QString title, QString text) override;
  QCoro::Task<> showActivityReport(QList<app::AppRuleRecord> apps, QStringList blockedSites,
                                   int dailyLimitMinutes, QString deviceName,
                                   int todayMinutes) override;

 private:
  QCoro::Task<> open(QString kind, QString title, app::Json shown);

  QList<Opened> opened_;
  QList<Report> reports_;
  bool holdNext_ = false;
  std::optional<app::Completion<bool>> gate_;
};

// The device store's caches and queue on disk (a scratch app folder), with failures to inject;
// the flush is only counted, and can be held to stand for one under way.
class RecordingPcStore : public app::RemotePcStore {
 public:
  bool failSaves = false;
  bool failQueues = false;
  int saves = 0;
  int flushes = 0;
  // Makes the next flush wait for `releaseFlush()`; meanwhile `flushRunning()` is true.
  void holdFlush() { holdFlush_ = true; }
  void releaseFlush();
  // The calls in order: "save <id>", "queue <id>", "flush".
  const QStringList& log() const { return log_; }

  QCoro::Task<std::optional<app::Json>> loadRemoteCache(QString deviceId) override;
  QCoro::Task<> saveRemoteCache(QString deviceId, app::Json snapshot) override;
  QCoro::Task<> queueWindowsDailyLimit(app::LinkedRemoteDevice pc, std::int64_t limitMinutes,
                                       QStringList killSwitchApps) override;
  QCoro::Task<> queueWindowsBedtime(app::LinkedRemoteDevice pc, bool enabled,
                                    std::int64_t startMinute, std::int64_t endMinute,
                                    QStringList killSwitchApps) override;
  QCoro::Task<> flushPolicies() override;
  bool flushRunning() const override { return flushGate_.has_value(); }

 private:
  app::DesktopRemotePcStore real_;
  QStringList log_;
  bool holdFlush_ = false;
  std::optional<app::Completion<bool>> flushGate_;
};

}  // namespace orvanta::testing
