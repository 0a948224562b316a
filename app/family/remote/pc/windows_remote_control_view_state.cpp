#include "app/family/remote/pc/windows_remote_control_view_state.h"

#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"
#include "app/family/remote/pc/remote_pc_store.h"
#include "app/support/app_errors.h"
#include "app/support/json_conversions.h"
#include "app/support/log_categories.h"
#include "platform/clock/clock.h"

namespace orvanta::app {

WindowsRemoteControlViewState::WindowsRemoteControlViewState(
    RemotePcViewPorts ports, LinkedRemoteDevice device, bool hourlyAutoSync,
    std::function<void(LinkedRemoteDevice)> onDeviceChanged, QObject* parent)
    : QObject(parent),
      ports_(std::move(ports)),
      device_(std::move(device)),
      hourlyAutoSync_(hourlyAutoSync),
      onDeviceChanged_(std::move(onDeviceChanged)) {}

// Requests still running are not cancelled: their guards drop what they bring.
WindowsRemoteControlViewState::~WindowsRemoteControlViewState() = default;

void WindowsRemoteControlViewState::start() {
  if (started_) return;
  started_ = true;
  initLoad();
  syncTimer();
  limitTimer_ = startPeriodicTimer(kLimitInterval, this, [this] { refreshRemoteDailyLimit(); });
}

void WindowsRemoteControlViewState::setConfiguration(LinkedRemoteDevice device,
                                                     bool hourlyAutoSync) {
  const bool otherPc = device.deviceId != device_.deviceId;
  const bool newRecord = !(device == device_);
  const bool hourlyChanged = hourlyAutoSync != hourlyAutoSync_;
  device_ = std::move(device);
  hourlyAutoSync_ = hourlyAutoSync;
  if (otherPc) {
    searchText_.clear();
    visibleApps_ = kFirstVisibleApps;
    snapshot_ = Json::object();
    error_.reset();
  }
  if (newRecord || hourlyChanged) emit changed();
  if (otherPc && started_) initLoad();
  if (hourlyChanged && started_) syncTimer();
}

void WindowsRemoteControlViewState::setSearchText(const QString& text) {
  searchText_ = text;
  emit changed();
}

void WindowsRemoteControlViewState::setVisibleApps(int count) {
  visibleApps_ = count;
  emit changed();
}

WaitGuard WindowsRemoteControlViewState::currentGuard() const {
  return WaitGuard(this, [this] { return device_.deviceId; });
}

void WindowsRemoteControlViewState::syncTimer() {
  hourlyTimer_.reset();
  if (hourlyAutoSync_) {
    hourlyTimer_ = startPeriodicTimer(kHourlyInterval, this, [this] { loadStatus(); });
  }
}

void WindowsRemoteControlViewState::showSnackBar(const WaitGuard& guard, const QString& text) {
  // Only over the PC the operation was for.
  if (guard.holds() && ports_.showSnackBar) ports_.showSnackBar(text);
}

void WindowsRemoteControlViewState::setBusy(bool busy) {
  busy_ = busy;
  emit changed();
}

QCoro::Task<> WindowsRemoteControlViewState::initLoad() {
  const WaitGuard guard = currentGuard();
  RemotePcStore& store = ports_.store;
  const QString deviceId = device_.deviceId;
  std::optional<Json> cached = co_await store.loadRemoteCache(deviceId);
  if (!guard) co_return;
  if (cached && cached->is_object()) {
    snapshot_ = std::move(*cached);
    emit changed();
  }
  co_await loadStatus();
}

QCoro::Task<> WindowsRemoteControlViewState::loadStatus() {
  const WaitGuard guard = currentGuard();
  const LinkedRemoteDevice pc = device_;
  RelayPort& relay = ports_.relay;
  RemotePcStore& store = ports_.store;
  loading_ = true;
  error_.reset();
  emit changed();
  try {
    const QString command = QStringLiteral("status");
    Json noFields = Json::object();
    const Json reply = co_await relay.sendCommand(command, pc, noFields);
    if (!guard) co_return;
    Json status = statusOfReply(reply);
    const std::optional<Json> cached = co_await store.loadRemoteCache(pc.deviceId);
    if (!guard) co_return;
    mergeDailyLimit(status, previousDailyLimit(snapshot_, cached));
    status["lastSyncedAt"] = toUtf8(localHourMinute(platform::CurrentClock().UnixMilliseconds()));
    const std::int64_t seconds = screenSecondsOf(status, pc.screenSeconds);
    try {
      co_await store.saveRemoteCache(pc.deviceId, status);
    } catch (const AppError& failure) {
      // The PC answered; the cache is written again with the next status.
      qCWarning(lcDashboard) << "Remote PC cache not saved:" << failure.text();
    }
    if (!guard) co_return;
    if (onDeviceChanged_) onDeviceChanged_(pc.copyWith(true, seconds));
    if (!guard) co_return;
    snapshot_ = std::move(status);
    loading_ = false;
    emit changed();
  } catch (const AppError& failure) {
    if (!guard) co_return;
    if (onDeviceChanged_) onDeviceChanged_(pc.copyWith(false));
    if (!guard) co_return;
    loading_ = false;
    error_ = QStringLiteral("Offline or unreachable (") + failure.text() + QLatin1Char(')');
    emit changed();
  }
}

QCoro::Task<> WindowsRemoteControlViewState::refreshRemoteDailyLimit() {
  if (loading_ || busy_ || limitRefreshing_) co_return;
  const WaitGuard guard = currentGuard();
  const QPointer<WindowsRemoteControlViewState> self(this);
  const LinkedRemoteDevice pc = device_;
  RelayPort& relay = ports_.relay;
  RemotePcStore& store = ports_.store;
  const auto rawLimit = [](const Json& snapshot) -> std::optional<Json> {
    const auto found = snapshot.find("dailyLimitMinutes");
    if (found == snapshot.end()) return std::nullopt;
    return *found;
  };
  const std::optional<Json> before = rawLimit(snapshot_);
  limitRefreshing_ = true;
  try {
    const QString command = QStringLiteral("status");
    Json noFields = Json::object();
    const Json reply = co_await relay.sendCommand(command, pc, noFields);
    const Json status = statusOfReply(reply);
    const auto reported = status.find("dailyLimitMinutes");
    if (guard && !loading_ && !busy_ && rawLimit(snapshot_) == before && reported != status.end() &&
        isInteger(*reported)) {
      const std::int64_t value = reported->get<std::int64_t>();
      const Json limit = value < 1 || value > 1439 ? Json(nullptr) : Json(value);
      if (!before || *before != limit) {
        Json updated = snapshot_;
        updated["dailyLimitMinutes"] = limit;
        snapshot_ = updated;
        emit changed();
        co_await store.saveRemoteCache(pc.deviceId, updated);
      }
    }
  } catch (const AppError& failure) {
    qCDebug(lcDashboard) << "Remote PC daily limit not refreshed:" << failure.text();
  }
  if (self) limitRefreshing_ = false;
}

}  // namespace orvanta::app
