/*
 * Keeps the rules for which device or section is selected, and runs the actions that depend on it.
 * The choose methods change the selection in state_ and then call rebuild; the shown methods look
 * the selected device up in directory_ afresh on each call. Unlinking waits for the directory
 * before it clears the selection. The report action goes to the open device view if there is one,
 * else to a report about this PC built from the status and the app rows.
 */
#include "app/family/dashboard/shell/dashboard_navigation.h"

#include <QWidget>

#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/state/device_directory.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "app/family/remote/pc/windows_remote_control_view.h"
#include "app/family/remote/phone/windows_android_control_view.h"
#include "app/family/remote/reports/activity_report_service.h"

namespace orvanta::app {
namespace {

std::int64_t numberOr0(const Json& row, const char* key) {
  const auto it = row.find(key);
  return (it != row.end() && it->is_number()) ? truncatedInteger(*it, key) : 0;
}

}  // namespace

// The screen is the Qt parent, so this object is deleted together with it; the unlink coroutines
// have to allow for that when they resume.
DashboardNavigation::DashboardNavigation(WindowsFamilyHomeState& state, DeviceDirectory& directory,
                                         QWidget* screen)
    : QObject(screen), state_(state), directory_(directory), screen_(screen) {}

bool DashboardNavigation::unlocked(const WindowsFamilyHomeState& state) {
  return state.sessionToken().has_value() && !isTrueMember(state.status(), "locked");
}

std::optional<LinkedRemoteDevice> DashboardNavigation::shownPc() const {
  if (!state_.selectedRemoteId()) return std::nullopt;
  return directory_.remoteDevice(*state_.selectedRemoteId());
}

std::optional<LinkedAndroidDevice> DashboardNavigation::shownPhone() const {
  if (!state_.selectedAndroidToken()) return std::nullopt;
  return directory_.androidDevice(*state_.selectedAndroidToken());
}

QList<AppRuleRecord> DashboardNavigation::thisPcReportApps(const QList<Json>& rows) {
  QList<AppRuleRecord> apps;
  for (const Json& row : rows) {
    const QString title = WindowsFamilyHomeState::appTitle(row);
    const auto name = row.find("name");
    // One number carries three meanings: -1 is blocked, with the limit stored as 0; 0 is neither
    // blocked nor limited; 45 is a limit of 45 minutes.
    const std::int64_t ruleMinutes = numberOr0(row, "ruleMinutes");
    // The title stands in for a missing or null name. Seconds are cut to whole minutes, so 150
    // gives 2.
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
  // Both device selections are cleared because a selected device is shown in place of the section.
  // rebuild comes last so that it sees the finished selection.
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
  // A PC left selected would be shown in place of this phone, as the content asks for a PC first.
  state_.setSelectedRemoteId(std::nullopt);
  state_.rebuild();
}

void DashboardNavigation::onRemoteDeviceChanged(const LinkedRemoteDevice& device) {
  directory_.replaceRemote(device);
}

void DashboardNavigation::onAndroidDeviceChanged(const LinkedAndroidDevice& device) {
  directory_.replaceAndroid(device);
}

QCoro::Task<> DashboardNavigation::onRemoteUnlink() {
  const auto shown = shownPc();
  if (!shown) co_return;
  const WaitGuard onScreen(screen_.data());
  // Removed from what is stored, inside the store's queue; a failing write raises here and
  // leaves the PC listed and shown. Once the screen went, nothing shown changes.
  auto unlink = directory_.unlinkRemote(shown->deviceId, screen_.data());
  co_await unlink;
  // If the screen is gone, this object went with it, so state_ can no longer be reached through
  // it.
  if (!onScreen) co_return;
  state_.setSelectedRemoteId(std::nullopt);
  state_.rebuild();
}

QCoro::Task<> DashboardNavigation::onAndroidUnlink() {
  const auto shown = shownPhone();
  if (!shown) co_return;
  const WaitGuard onScreen(screen_.data());
  auto unlink = directory_.unlinkAndroid(shown->token, screen_.data());
  // A failed unlink throws from here, so the selection below stays as it was.
  co_await unlink;
  if (!onScreen) co_return;
  state_.setSelectedAndroidToken(std::nullopt);
  state_.rebuild();
}

void DashboardNavigation::setDeviceViews(WindowsRemoteControlView* remote,
                                         WindowsAndroidControlView* android) {
  remoteView_ = remote;
  androidView_ = android;
}

QCoro::Task<> DashboardNavigation::openWindowsActivityReport() {
  // Needs a view as well as a selection: setDeviceViews may have stored null, and the report then
  // falls through to the cases below.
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
  // Whole minutes: 5430 seconds gives 90, and a missing or non-numeric total gives 0.
  const std::int64_t todayMinutes = (total != status.end() && total->is_number())
                                        ? truncatedInteger(*total, "totalSeconds") / 60
                                        : 0;
  co_await ActivityReportService::showShareReportSheet(
      screen_.data(), thisPcReportApps(state_.rows("apps")), {}, 0,
      QStringLiteral("This Windows PC"), static_cast<int>(todayMinutes));
}

}  // namespace orvanta::app
