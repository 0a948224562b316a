/*
 * Opens the report sheet for a device and turns a finished report into a saved CSV or PDF file.
 * Both exports build the whole content in memory first and then leave the saving and opening to
 * saveAndOpenReport, whose path or empty result they pass on.
 */
#include "app/family/remote/reports/activity_report_service.h"

#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/remote/reports/report_csv.h"
#include "app/family/remote/reports/report_file.h"
#include "app/family/remote/reports/report_pdf.h"
#include "app/family/remote/reports/share_report_sheet.h"

namespace orvanta::app {

QCoro::Task<> ActivityReportService::showShareReportSheet(QWidget* context,
                                                          QList<AppRuleRecord> apps,
                                                          QStringList blockedSites,
                                                          int dailyLimitMinutes, QString deviceName,
                                                          int todayMinutes) {
  // The lists are moved on because they are not needed again. The sheet's result is not looked at:
  // the caller only learns that it has closed.
  auto* sheet = new ShareReportSheet(std::move(apps), std::move(blockedSites), dailyLimitMinutes,
                                     deviceName, todayMinutes, context);
  co_await Dialogs::run(sheet);
}

QCoro::Task<std::optional<QString>> ActivityReportService::exportCsv(QWidget* parent,
                                                                     ActivityReport report) {
  // The content and its "Generated" time are fixed here, before the file is handed over for
  // saving. toUtf8 adds no byte order mark.
  ReportFile file{report.deviceName, QStringLiteral("csv"), QStringLiteral("CSV files (*.csv)"),
                  buildCsv(report, reportNow()).toUtf8()};
  auto saving = saveAndOpenReport(parent, std::move(file));
  co_return co_await saving;
}

QCoro::Task<std::optional<QString>> ActivityReportService::exportPdf(QWidget* parent,
                                                                     ActivityReport report,
                                                                     QColor themeColor) {
  ReportFile file{report.deviceName, QStringLiteral("pdf"), QStringLiteral("PDF files (*.pdf)"),
                  buildPdfBytes(report, themeColor, reportNow())};
  // The task is a local, so it lives in this coroutine's frame while the export is suspended.
  auto saving = saveAndOpenReport(parent, std::move(file));
  co_return co_await saving;
}

}  // namespace orvanta::app
