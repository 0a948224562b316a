#include "app/family/remote/reports/activity_report_service.h"

#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/remote/reports/report_export.h"
#include "app/family/remote/reports/share_report_sheet.h"

namespace orvanta::app {

QCoro::Task<> ActivityReportService::showShareReportSheet(QWidget* context,
                                                          QList<AppRuleRecord> apps,
                                                          QStringList blockedSites,
                                                          int dailyLimitMinutes, QString deviceName,
                                                          int todayMinutes) {
  auto* sheet = new ShareReportSheet(std::move(apps), std::move(blockedSites), dailyLimitMinutes,
                                     deviceName, todayMinutes, context);
  co_await Dialogs::run(sheet);
}

QCoro::Task<std::optional<QString>> ActivityReportService::exportCsv(QWidget* parent,
                                                                     ActivityReport report) {
  return exportReportCsv(parent, std::move(report));
}

QCoro::Task<std::optional<QString>> ActivityReportService::exportPdf(QWidget* parent,
                                                                     ActivityReport report,
                                                                     QColor themeColor) {
  return exportReportPdf(parent, std::move(report), themeColor);
}

}  // namespace orvanta::app
