#include "app/family/dashboard/shell/dashboard_navigation.h"

#include <QWidget>

#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/state/device_directory.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "app/family/remote/phone/windows_android_control_view.h"
#include "app/family/remote/remote_view_stand_ins.h"

namespace orvanta::app {
namespace {

template <typename Device>
QList<Device> replacedIn(QList<Device> devices, QString Device::*id, const Device& device) {
  for (Device& entry : devices) {
    if (entry.*id == device.*id) entry = device;
  }
  return devices;
}

// The stored list after an unlink, each entry as memory knows it (a fresher online flag and
// usage from its view) where memory has it.
template <typename Device>
QList<Device> storedWithMemory(QList<Device> stored, const QList<Device>& memory,
                               QString Device::*id) {
  for (Device& entry : stored) {
    for (const Device& known : memory) {
      if (known.*id == entry.*id) entry = known;
    }
  }
  return stored;
}

std::int64_t numberOr0(const Json& row, const char* key) {
  const auto it = row.find(key);
  return (it != row.end() && it->is_number()) ? truncatedInteger(*it, key) : 0;
}

}  // namespace

DashboardNavigation::DashboardNavigation(WindowsFamilyHomeState& state, DeviceDirectory& directory,
                                         QWidget* screen)
    : QObject(screen), state_(state), directory_(directory), screen_(screen) {}

bool DashboardNavigation::unlocked(const WindowsFamilyHomeState& state) {
  return state.sessionToken().has_value() && !isTrueMember(state.status(), "locked");
}

std::optional<LinkedRemoteDevice> DashboardNavigation::shownPc(
    const WindowsFamilyHomeState& state) {
  if (!state.selectedRemoteId()) return std::nullopt;
  for (const auto& pc : state.remoteDevices()) {
    if (pc.deviceId == *state.selectedRemoteId()) return pc;
  }
  return std::nullopt;
}

std::optional<LinkedAndroidDevice> DashboardNavigation::shownPhone(
    const WindowsFamilyHomeState& state) {
  if (!state.selectedAndroidToken()) return std::nullopt;
  for (const auto& phone : state.androidDevices()) {
    if (phone.token == *state.selectedAndroidToken()) return phone;
  }
  return std::nullopt;
}

QList<AppRuleRecord> DashboardNavigation::thisPcReportApps(const QList<Json>& rows) {
  QList<AppRuleRecord> apps;
  for (const Json& row : rows) {
    const QString title = WindowsFamilyHomeState::appTitle(row);
    const auto name = row.find("name");
    const std::int64_t ruleMinutes = numberOr0(row, "ruleMinutes");
    apps.append({.packageName = (name != row.end() && !name->is_null()) ? textForm(*name) : title,
                 .displayName = title,
                 .category = QStringLiteral("Windows"),
                 .dailyLimitMinutes = ruleMinutes >= 1 ? ruleMinutes : 0,
                 .usedMinutes = numberOr0(row, "seconds") / 60,
                 .extraMinutes = 0,
                 .isBlocked = ruleMinutes < 0,
                 .updatedAt = 0});
  }
  return apps;
}

void DashboardNavigation::chooseSection(int section) {
  state_.setSection(section);
  state_.setSelectedRemoteId(std::nullopt);
  state_.setSelectedAndroidToken(std::nullopt);
  state_.rebuild();
}

void DashboardNavigation::chooseRemote(const QString& deviceId) {
  state_.setSelectedRemoteId(deviceId);
  state_.setSelectedAndroidToken(std::nullopt);
  state_.rebuild();
}

void DashboardNavigation::chooseAndroid(const QString& token) {
  state_.setSelectedAndroidToken(token);
  state_.setSelectedRemoteId(std::nullopt);
  state_.rebuild();
}

void DashboardNavigation::onRemoteDeviceChanged(const LinkedRemoteDevice& device) {
  state_.setRemoteDevices(
      replacedIn(state_.remoteDevices(), &LinkedRemoteDevice::deviceId, device));
  state_.rebuild();
}

void DashboardNavigation::onAndroidDeviceChanged(const LinkedAndroidDevice& device) {
  state_.setAndroidDevices(
      replacedIn(state_.androidDevices(), &LinkedAndroidDevice::token, device));
  state_.rebuild();
}

QCoro::Task<> DashboardNavigation::onRemoteUnlink() {
  const auto shown = shownPc(state_);
  if (!shown) co_return;
  const WaitGuard onScreen(screen_.data());
  // Removed from what is stored, inside the store's queue; a failing write raises here and
  // leaves the PC listed and shown.
  co_await directory_.unlinkRemote(shown->deviceId);
  if (!onScreen) co_return;
  state_.setRemoteDevices(storedWithMemory(directory_.remoteDevices(), state_.remoteDevices(),
                                           &LinkedRemoteDevice::deviceId));
  state_.setSelectedRemoteId(std::nullopt);
  state_.rebuild();
}

QCoro::Task<> DashboardNavigation::onAndroidUnlink() {
  const auto shown = shownPhone(state_);
  if (!shown) co_return;
  const WaitGuard onScreen(screen_.data());
  co_await directory_.unlinkAndroid(shown->token);
  if (!onScreen) co_return;
  state_.setAndroidDevices(storedWithMemory(directory_.androidDevices(), state_.androidDevices(),
                                            &LinkedAndroidDevice::token));
  state_.setSelectedAndroidToken(std::nullopt);
  state_.rebuild();
}

void DashboardNavigation::setDeviceViews(WindowsRemoteControlView* remote,
                                         WindowsAndroidControlView* android) {
  remoteView_ = remote;
  androidView_ = android;
}

QCoro::Task<> DashboardNavigation::openWindowsActivityReport() {
  if (state_.selectedRemoteId() && remoteView_) {
    co_await remoteView_->openActivityReport();
    co_return;
  }
  if (state_.selectedAndroidToken() && androidView_) {
    co_await androidView_->openActivityReport();
    co_return;
  }
  const Json& status = state_.status();
  const auto total = status.find("totalSeconds");
  const std::int64_t todayMinutes = (total != status.end() && total->is_number())
                                        ? truncatedInteger(*total, "totalSeconds") / 60
                                        : 0;
  co_await ActivityReportService::showShareReportSheet(
      screen_.data(), thisPcReportApps(state_.rows("apps")), {}, 0,
      QStringLiteral("This Windows PC"), static_cast<int>(todayMinutes));
}

}  // namespace orvanta::app
