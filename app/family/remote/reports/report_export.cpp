/*
 * Writes a report as CSV or PDF through saveAndOpenReport and returns the path that it yields, or
 * none. The two functions differ in the builder, the file type and the theme colour.
 */
#include "app/family/remote/reports/report_export.h"

#include "app/family/remote/reports/report_csv.h"
#include "app/family/remote/reports/report_file.h"
#include "app/family/remote/reports/report_pdf.h"

namespace orvanta::app {

QCoro::Task<std::optional<QString>> exportReportCsv(QWidget* parent, ActivityReport report) {
  // The text is complete before saving starts, so the time spent there does not change the
  // "Generated" line.
  ReportFile file{report.deviceName, QStringLiteral("csv"), QStringLiteral("CSV files (*.csv)"),
                  buildCsv(report, reportNow()).toUtf8()};
  auto saving = saveAndOpenReport(parent, std::move(file));
  co_return co_await saving;
}

QCoro::Task<std::optional<QString>> exportReportPdf(QWidget* parent, ActivityReport report,
                                                    QColor themeColor) {
  // buildPdfBytes gives bytes already, so no text encoding is needed here.
  ReportFile file{report.deviceName, QStringLiteral("pdf"), QStringLiteral("PDF files (*.pdf)"),
                  buildPdfBytes(report, themeColor, reportNow())};
  auto saving = saveAndOpenReport(parent, std::move(file));
  co_return co_await saving;
}

}  // namespace orvanta::app
