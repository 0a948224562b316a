/*
 * Stands in for the dialogs and the device store of the remote PC view, so tests can script
 * answers and stop an operation halfway. Each dialog call records what it was opened with, waits
 * if a hold was set, and then takes the next answer from its own queue. A hold has to be set
 * before the dialog opens and ends with release(). The store logs its calls, can be told to fail,
 * and passes caching and queueing on to a real store, while flushing is simulated with a gate of
 * its own.
 */
#include "tests/app/remote_pc/scripted_pc_ports.h"

#include "app/support/app_errors.h"

namespace orvanta::testing {
namespace {

// Hands out answers in the order they were queued. An empty queue gives no value, the same as a
// queued empty answer, so an unscripted dialog returns without a choice.
template <typename T>
std::optional<T> take(std::deque<std::optional<T>>& answers) {
  if (answers.empty()) return std::nullopt;
  std::optional<T> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

// Reduces the offered apps to their ids, which keeps the recorded value short and easy to compare.
app::Json idsOf(const app::KillSwitchAppList& apps) {
  app::Json ids = app::Json::array();
  for (const auto& candidate : apps) ids.push_back(app::toUtf8(candidate.id));
  return ids;
}

}  // namespace

// The gate is taken out of the member before it is completed. Completing it can resume code that
// opens the next held dialog, and that dialog's new gate must not be cleared afterwards. With no
// dialog waiting this does nothing.
void ScriptedPcDialogs::release() {
  if (gate_) std::exchange(gate_, std::nullopt)->complete(true);
}

QStringList ScriptedPcDialogs::kinds() const {
  QStringList kinds;
  for (const Opened& dialog : opened_) kinds << dialog.kind;
  return kinds;
}

// Records the dialog before any waiting, so a test can see that it is open while it is held.
QCoro::Task<> ScriptedPcDialogs::open(QString kind, QString title, app::Json shown) {
  opened_.append({kind, title, shown});
  // The hold is used up by this one dialog; the next opens freely unless hold() is called again.
  if (!std::exchange(holdNext_, false)) co_return;
  app::Completion<bool> gate;
  // The member is the copy that release() completes, while the local one stays in the coroutine
  // and can still be awaited after the member is emptied.
  gate_ = gate;
  co_await gate;
}

QCoro::Task<std::optional<int>> ScriptedPcDialogs::editRule(QString title, int ruleMinutes) {
  const QString kind = QStringLiteral("rule");
  app::Json shown = ruleMinutes;
  co_await open(kind, title, shown);
  // Taken after the wait, so a test may still queue the answer while the dialog is held. The other
  // dialogs work in the same order.
  co_return take(rules);
}

QCoro::Task<std::optional<app::AllowedHours>> ScriptedPcDialogs::editAllowedHours(
    QString title, app::AllowedHours opened) {
  const QString kind = QStringLiteral("hours");
  // Recorded as restricted, start and end, the values the dialog was opened with and not the ones
  // it returns.
  app::Json shown = app::Json::array({opened.restricted, opened.startMinute, opened.endMinute});
  co_await open(kind, title, shown);
  co_return take(hours);
}

QCoro::Task<std::optional<app::AppKillSwitchChoice>> ScriptedPcDialogs::editAppKillSwitch(
    QString appTitle, QString deviceName, std::int64_t lockedUntil, int triggers) {
  const QString kind = QStringLiteral("appKillSwitch");
  // The app is already the recorded title, so the device name goes into the values.
  app::Json shown = app::Json::array({app::toUtf8(deviceName), lockedUntil, triggers});
  co_await open(kind, appTitle, shown);
  co_return take(appKillSwitches);
}

QCoro::Task<std::optional<app::RuleKillSwitchChoice>> ScriptedPcDialogs::pickRuleKillSwitch(
    app::KillSwitchAppList apps, QString deviceName, int triggers) {
  const QString kind = QStringLiteral("ruleKillSwitch");
  app::Json shown = app::Json::array({idsOf(apps), triggers});
  co_await open(kind, deviceName, shown);
  co_return take(ruleKillSwitches);
}

QCoro::Task<std::optional<int>> ScriptedPcDialogs::pickDailyLimit(int minutes) {
  const QString kind = QStringLiteral("dailyLimit");
  // This dialog is given no name, so its record has an empty title.
  const QString noTitle;
  app::Json shown = minutes;
  co_await open(kind, noTitle, shown);
  co_return take(dailyLimits);
}

QCoro::Task<std::optional<app::BedtimeValues>> ScriptedPcDialogs::editDowntime(
    QString deviceName, app::BedtimeValues values) {
  const QString kind = QStringLiteral("downtime");
  app::Json shown = app::Json::array({values.enabled, values.startMinute, values.endMinute});
  co_await open(kind, deviceName, shown);
  co_return take(downtimes);
}

QCoro::Task<std::optional<QString>> ScriptedPcDialogs::pickParentPin(QString deviceName) {
  const QString kind = QStringLiteral("pin");
  app::Json shown = nullptr;
  co_await open(kind, deviceName, shown);
  co_return take(pins);
}

// Returns no choice, so there is no queue to read, but it can be held like the others.
QCoro::Task<> ScriptedPcDialogs::tellRefusal(QString title, QString text) {
  const QString kind = QStringLiteral("refusal");
  app::Json shown = app::toUtf8(text);
  co_await open(kind, title, shown);
}

QCoro::Task<> ScriptedPcDialogs::showActivityReport(QList<app::AppRuleRecord> apps,
                                                    QStringList blockedSites, int dailyLimitMinutes,
                                                    QString deviceName, int todayMinutes) {
  // The full arguments are kept in a list of their own, and the general record gets null. Both are
  // stored before the wait.
  reports_.append({apps, blockedSites, dailyLimitMinutes, deviceName, todayMinutes});
  const QString kind = QStringLiteral("report");
  app::Json shown = nullptr;
  co_await open(kind, deviceName, shown);
}

// Leaves the gate in place. The flush that created it removes it on resuming, so a flush that
// starts before then still joins.
void RecordingPcStore::releaseFlush() {
  if (flushGate_) flushGate_->complete(true);
}

QCoro::Task<std::optional<app::Json>> RecordingPcStore::loadRemoteCache(QString deviceId) {
  co_return co_await real_.loadRemoteCache(deviceId);
}

QCoro::Task<> RecordingPcStore::saveRemoteCache(QString deviceId, app::Json snapshot) {
  // Logged before the failure check, so a failed attempt appears in the log but not in the saves
  // count.
  log_ << QStringLiteral("save ") + deviceId;
  if (failSaves) throw app::StateError(QStringLiteral("disk full"));
  ++saves;
  co_await real_.saveRemoteCache(deviceId, snapshot);
}

QCoro::Task<> RecordingPcStore::queueWindowsDailyLimit(app::LinkedRemoteDevice pc,
                                                       std::int64_t limitMinutes,
                                                       QStringList killSwitchApps) {
  // Limits and bedtimes are logged with the same words, so the log tells which PC was queued but
  // not which policy.
  log_ << QStringLiteral("queue ") + pc.deviceId;
  if (failQueues) throw app::StateError(QStringLiteral("queue unreadable"));
  co_await real_.queueWindowsDailyLimit(pc, limitMinutes, killSwitchApps);
}

QCoro::Task<> RecordingPcStore::queueWindowsBedtime(app::LinkedRemoteDevice pc, bool enabled,
                                                    std::int64_t startMinute,
                                                    std::int64_t endMinute,
                                                    QStringList killSwitchApps) {
  log_ << QStringLiteral("queue ") + pc.deviceId;
  if (failQueues) throw app::StateError(QStringLiteral("queue unreadable"));
  co_await real_.queueWindowsBedtime(pc, enabled, startMinute, endMinute, killSwitchApps);
}

// The real store is not flushed. A call joins a held flush, starts one if a hold was set, or else
// returns at once; all three are logged and counted.
QCoro::Task<> RecordingPcStore::flushPolicies() {
  log_ << QStringLiteral("flush");
  ++flushes;
  // A copy is awaited because the first flush empties the member while the joined calls may still
  // be waiting.
  if (flushGate_) {
    // Joins the flush under way, as the store does.
    const app::Completion<bool> running = *flushGate_;
    co_await running;
    co_return;
  }
  // One hold applies to one flush, and later ones pass through.
  if (!std::exchange(holdFlush_, false)) co_return;
  flushGate_ = app::Completion<bool>();
  const app::Completion<bool> gate = *flushGate_;
  co_await gate;
  // Without this, later flushes would keep joining a gate that is already complete, and a new hold
  // would have no effect.
  flushGate_.reset();
}

}  // namespace orvanta::testing
