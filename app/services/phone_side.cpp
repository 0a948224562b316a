#include "app/services/phone_side.h"

#include "app/core/pill_inventory_reports.h"
#include "app/family/phone/child_report_sources.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/medicine_report_source.h"
#include "app/notification/dose_notifications.h"
#include "app/services/background_entries.h"
#include "app/services/database_helper.h"
#include "app/services/phone_backup.h"
#include "app/support/failure_logged.h"

namespace orvanta::app {
namespace {

QCoro::Task<std::optional<ChildReportSources::Position>> positionFrom(DevicePosition position) {
  const std::optional<DevicePoint> point = co_await position.currentOrLastKnown();
  if (!point) co_return std::nullopt;
  co_return ChildReportSources::Position{point->latitude, point->longitude};
}

QCoro::Task<ChildReportSources::DayHealth> storedHealthOf(QDate day) {
  const DailyHealth stored = co_await DatabaseHelper::instance().getDailyHealth(day);
  co_return ChildReportSources::DayHealth{stored.steps, stored.sleepMinutes};
}

void installReportSources(const DevicePosition& position) {
  ChildReportSources sources;
  sources.activeMedicines = &activeMedicineReportEntries;
  sources.position = [position] { return positionFrom(position); };
  sources.storedHealth = &storedHealthOf;
  ChildReportSources::set(std::move(sources));
}

}  // namespace

QCoro::Task<> PhoneSide::start(PhoneSideParts parts) {
  installReportSources(parts.position);
  PillInventoryReports::install(parts.relay ? parts.relay : &FamilyWsService::instance());

  co_await BackgroundEntries::firebaseInit();
  co_await BackgroundEntries::initnoti();
  // The watch lasts for the process, so a second start does not add another.
  static bool watching = false;
  if (!watching) {
    PhoneBackup::monitorInternetAndRetryBackup();
    watching = true;
  }
  QCoro::Task<> owedBackup = failureLogged(PhoneBackup::retryPendingBackupOnLaunch(),
                                           QStringLiteral("Owed backup not retried:"));
  co_await std::move(owedBackup);
  QCoro::Task<> pendingDose = failureLogged(processPendingMedicineAction(),
                                            QStringLiteral("Pending dose action not carried out:"));
  co_await std::move(pendingDose);
}

}  // namespace orvanta::app
