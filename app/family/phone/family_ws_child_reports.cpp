#include <QDate>

#include "app/family/family_db.h"
#include "app/family/phone/child_report_sources.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/health/screen_sleep_bridge.h"
#include "app/services/backround_services.h"
#include "app/support/app_errors.h"
#include "app/support/host_channel.h"
#include "app/support/json_conversions.h"
#include "app/support/log_categories.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

Json listJson(const QList<Json>& items) {
  Json list = Json::array();
  for (const Json& item : items) list.push_back(item);
  return list;
}

QCoro::Task<std::optional<std::int64_t>> stepsOn(const QString& date) {
  try {
    const Json arguments = {{"date", toUtf8(date)}};
    const Json steps = co_await HostChannel::flashlight().invokeMethod(
        QStringLiteral("getStepsByDate"), arguments);
    if (isInteger(steps)) co_return steps.get<std::int64_t>();
  } catch (const AppError&) {
  }
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<> FamilyWsService::syncChildFallDetectionStatus(std::optional<bool> active) {
  RoleService& roles = RoleService::instance();
  if (roles.role() == AppRole::unassigned) co_await roles.loadRole();
  if (!roles.isChild()) co_return;
  if (!active) active = co_await BackroundServices::readServiceStatus();
  if (!active) co_return;
  co_await ensureConnected();
  if (ownId_.isEmpty() || ownId_ == QLatin1String(kNoToken)) co_return;
  const Json status = {
      {"type", "child_status_sync"}, {"childId", toUtf8(ownId_)}, {"fallDetectionActive", *active}};
  co_await sendCommand(status);
}

QCoro::Task<> FamilyWsService::publishChildControlState() {
  if (!RoleService::instance().isChild() || !connected_ || ownId_.isEmpty()) co_return;
  const Json state = co_await FamilyDb::instance().readChildControlState();
  Json message = {{"type", "child_control_state"}, {"childId", toUtf8(ownId_)}};
  for (auto it = state.begin(); it != state.end(); ++it) message[it.key()] = it.value();
  sendRaw_(message);
}

QCoro::Task<> FamilyWsService::sendPillInventoryUpdate(QString action, QString medicineName,
                                                       std::int64_t remainingQty) {
  if (!RoleService::instance().isChild()) co_return;
  co_await ensureConnected();
  FamilyDb& store = FamilyDb::instance();
  co_await store.logPillInventory(action, ownId_, medicineName, remainingQty);
  std::optional<QList<Json>> medicines;
  try {
    medicines = co_await collectActiveMedicines_();
    try {
      co_await store.saveChildActiveMedicines(ownId_, *medicines);
    } catch (const AppError&) {
      // The report still carries them.
    }
  } catch (const AppError&) {
    medicines.reset();
  }
  Json message = {{"type", "pill_inventory_update"},
                  {"childId", toUtf8(ownId_)},
                  {"medicineName", toUtf8(medicineName)},
                  {"action", toUtf8(action)},
                  {"remainingQty", remainingQty},
                  {"takenAt", platform::CurrentClock().UnixMilliseconds()}};
  if (medicines) message["medicines"] = listJson(*medicines);
  co_await sendCommand(message);
  emit changed();
}

QCoro::Task<> FamilyWsService::startLocalAppControls() {
  try {
    co_await HostChannel::flashlight().invokeMethod(QStringLiteral("startAppBlockerService"));
  } catch (const PlatformError& e) {
    qCWarning(lcPhone).noquote() << QStringLiteral("App blocker service unavailable: ") + e.code();
  } catch (const MissingPluginError&) {
    // No native side: nothing to start.
  }
}

QCoro::Task<QList<Json>> FamilyWsService::collectActiveMedicines_() {
  co_return co_await ChildReportSources::current().activeMedicines();
}

QCoro::Task<QList<Json>> FamilyWsService::collectChildHealth7Days_() {
  QList<Json> days;
  const QDate today =
      QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds()).date();
  for (int i = 0; i < 30; ++i) {
    const QDate day = today.addDays(-i);
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    std::optional<std::int64_t> steps = co_await stepsOn(date);
    std::optional<std::int64_t> sleep;
    std::optional<std::int64_t> screen;
    try {
      const DailyStats stats = co_await ScreenSleepBridge::getDailyBoth(day);
      sleep = stats.sleepMinutes;
      screen = stats.screenMinutes;
    } catch (const AppError&) {
    }
    if (i == 0 && (!sleep || *sleep == 0 || !steps || *steps == 0)) {
      const ChildReportSources::DayHealth stored =
          co_await ChildReportSources::current().storedHealth(day);
      if ((!steps || *steps == 0) && stored.steps) steps = stored.steps;
      if ((!sleep || *sleep == 0) && stored.sleepMinutes) sleep = stored.sleepMinutes;
    }
    if (!steps && !sleep && !screen) continue;
    Json entry = {{"date", toUtf8(date)}};
    if (steps) entry["steps"] = *steps;
    if (sleep) entry["sleepMinutes"] = *sleep;
    if (screen) entry["screenMinutes"] = *screen;
    days.append(entry);
  }
  co_return days;
}

}  // namespace orvanta::app
