// The PC's daily limit and bedtime: shown at once, queued in the device store and delivered by
// its flush, which keeps each entry until the PC confirms it.
#include "app/family/remote/pc/remote_pc_dialogs.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"
#include "app/family/remote/pc/remote_pc_store.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"

namespace orvanta::app {
namespace {

constexpr int kNoLimit = 1440;

// A flush that includes what was just queued: one already under way may have read the queue
// before the entry was written, so another follows it.
QCoro::Task<> flushIncludingQueued(RemotePcStore& store, bool flushWasRunning) {
  co_await store.flushPolicies();
  if (flushWasRunning) co_await store.flushPolicies();
}

QStringList chosenApps(const std::optional<RuleKillSwitchChoice>& choice) {
  return choice ? QStringList(choice->apps) : QStringList();
}

}  // namespace

QCoro::Task<> WindowsRemoteControlViewState::setDailyLimit() {
  const WaitGuard guard = currentGuard();
  RemotePcDialogs& dialogs = ports_.dialogs;
  const int shown = shownDailyLimit(snapshot_, kNoLimit);
  const std::optional<int> minutes = co_await dialogs.pickDailyLimit(shown);
  if (!minutes || !guard) co_return;
  std::optional<RuleKillSwitchChoice> choice;
  if (*minutes >= 1 && *minutes <= 1439) {
    choice = co_await pickWindowsRuleKillSwitch(kDeviceDailyLimitReached);
    if (!guard) co_return;
  }
  co_await saveRemoteDailyLimit(*minutes, chosenApps(choice));
}

QCoro::Task<> WindowsRemoteControlViewState::add15MinRemote() {
  const int limit = shownDailyLimit(snapshot_, 0);
  if (limit <= 0) co_return;
  co_await saveRemoteDailyLimit(std::min(limit + 15, kNoLimit));
}

QCoro::Task<> WindowsRemoteControlViewState::saveRemoteDailyLimit(int minutes,
                                                                  QStringList killSwitchApps) {
  const WaitGuard guard = currentGuard();
  const LinkedRemoteDevice pc = device_;
  RemotePcStore& store = ports_.store;
  const int value = minutes == kNoLimit ? 0 : minutes;
  // The limit the PC last reported, for the banner when the queue refuses the new one.
  const Json before = snapshot_.value("dailyLimitMinutes", Json(nullptr));
  Json updated = snapshot_;
  updated["dailyLimitMinutes"] = value >= 1 ? Json(value) : Json(nullptr);
  snapshot_ = updated;
  emit changed();
  try {
    co_await store.saveRemoteCache(pc.deviceId, updated);
  } catch (const AppError& failure) {
    qCWarning(lcDashboard) << "Remote PC cache not saved:" << failure.text();
  }
  try {
    co_await store.queueWindowsDailyLimit(pc, value, killSwitchApps);
  } catch (const AppError& failure) {
    if (!guard) co_return;
    if (snapshot_.value("dailyLimitMinutes", Json(nullptr)) == updated["dailyLimitMinutes"]) {
      snapshot_["dailyLimitMinutes"] = before;
      emit changed();
    }
    showSnackBar(guard, QStringLiteral("Failed: ") + failure.text());
    co_return;
  }
  flushThenLoad(guard, store.flushRunning());
}

QCoro::Task<> WindowsRemoteControlViewState::flushThenLoad(WaitGuard guard, bool flushWasRunning) {
  RemotePcStore& store = ports_.store;
  try {
    co_await flushIncludingQueued(store, flushWasRunning);
  } catch (const AppError& failure) {
    qCWarning(lcDashboard) << "Pending policies not flushed:" << failure.text();
    co_return;
  }
  if (guard) co_await loadStatus();
}

QCoro::Task<> WindowsRemoteControlViewState::setRemoteWindowsDowntime() {
  const WaitGuard guard = currentGuard();
  const LinkedRemoteDevice pc = device_;
  RemotePcDialogs& dialogs = ports_.dialogs;
  RemotePcStore& store = ports_.store;
  const BedtimeValues shown = remoteBedtimeOf(snapshot_);
  const std::optional<BedtimeValues> values = co_await dialogs.editDowntime(pc.name, shown);
  if (!values || !guard) co_return;
  try {
    if (const auto refusal = values->refusal()) throw StateError(*refusal);
    std::optional<RuleKillSwitchChoice> choice;
    if (values->enabled) {
      choice = co_await pickWindowsRuleKillSwitch(kDuringBedtime);
      if (!guard) co_return;
    }
    co_await store.queueWindowsBedtime(pc, values->enabled, values->startMinute, values->endMinute,
                                       chosenApps(choice));
    co_await flushIncludingQueued(store, store.flushRunning());
    if (guard) co_await loadStatus();
  } catch (const AppError& failure) {
    showSnackBar(guard, failure.text());
  }
}

}  // namespace orvanta::app
