// The activity report of 500 apps: the CSV text and the PDF bytes (drawn with Qt's PDF writer),
// median of a number of rounds each, next to the bytes each gives.
#include <QGuiApplication>
#include <cstdio>

#include "app/family/remote/reports/report_csv.h"
#include "app/family/remote/reports/report_pdf.h"
#include "app/family/remote/reports/report_range.h"
#include "bench/support/timing.h"

namespace {

using namespace orvanta;

constexpr int kApps = 500;
constexpr int kCsvRounds = 200;
constexpr int kPdfRounds = 20;

app::ActivityReport report() {
  app::ActivityReport report;
  for (int i = 0; i < kApps; ++i) {
    report.apps.append({QStringLiteral("program%1.exe").arg(i),
                        QStringLiteral("Program number %1 with a longer name").arg(i), "Windows",
                        i % 3 == 0 ? 0 : 60, (i * 37) % 400, i % 5 == 0 ? 15 : 0, i % 11 == 0, 0});
  }
  report.blockedSites = {"a.example", "b.example"};
  report.range = app::periodRange(app::ReportPeriod::ThirtyDays,
                                  app::startOfDay(QDateTime::currentDateTime()));
  report.deviceName = QStringLiteral("Study PC");
  report.totalMinutesToday = 319;
  return report;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const app::ActivityReport input = report();
  const QDateTime now = QDateTime::currentDateTime();
  qsizetype csvBytes = 0;
  qsizetype pdfBytes = 0;
  const double csv = bench::medianMicros(
      kCsvRounds, [&] { csvBytes = app::buildCsv(input, now).toUtf8().size(); });
  const double pdf = bench::medianMicros(kPdfRounds, [&] {
    pdfBytes = app::buildPdfBytes(input, QColor(0x2E, 0x6B, 0xD6), now).size();
  });
  std::printf("%d apps, median of %d (CSV) and %d (PDF) rounds\n", kApps, kCsvRounds, kPdfRounds);
  std::printf("CSV: %9.1f us  %8lld bytes\n", csv, static_cast<long long>(csvBytes));
  std::printf("PDF: %9.1f us  %8lld bytes  (%.0f x the CSV)\n", pdf,
              static_cast<long long>(pdfBytes), pdf / csv);
  return 0;
}
