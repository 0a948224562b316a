// Renders the activity report for review, light and dark: the sheet on each of its four
// periods ("Custom" after a picked range), the sheet while a report is made and after a save
// that failed, the range picker, and the first page of the PDF (rendered by pdftoppm).
// Usage: report_shots <folder>
#include <QDateEdit>
#include <QFileDialog>
#include <QPushButton>

#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/remote/reports/date_range_picker.h"
#include "app/family/remote/reports/report_opener.h"
#include "app/family/remote/reports/report_pdf.h"
#include "app/family/remote/reports/report_range.h"
#include "app/family/remote/reports/share_report_sheet.h"
#include "platform/clock/fake_clock.h"
#include "tests/app/dashboard_layout/layout_fixtures.h"
#include "tests/app/reports/pdf_reader.h"
#include "tests/app/reports/report_fixtures.h"
#include "tests/support/app/family_shots.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::app {
namespace {

// Adds to the shared fixtures a name with a long dash, an app exactly at its limit (60 of 60) and
// one with no limit at all.
QList<AppRuleRecord> shotApps() {
  QList<AppRuleRecord> apps = testing::fixtureApps();
  apps.append(
      {"chrome.exe", QStringLiteral("Google Chrome — Work"), "Windows", 120, 95, 0, false, 0});
  apps.append({"minecraft.exe", "Minecraft", "Windows", 60, 60, 0, false, 0});
  apps.append({"spotify.exe", "Spotify", "Windows", 0, 48, 0, false, 0});
  return apps;
}

// Each call builds its own sheet, so no chosen period or error carries over from the shot before.
// A null `chip` keeps the period the sheet opens with.
bool shootSheet(const QString& folder, const QString& suffix, const char* chip,
                const QString& name) {
  ShareReportSheet sheet(shotApps(), {"casino.example"}, 120, QStringLiteral("Study PC"), 319,
                         nullptr);
  sheet.show();
  testing::runFor(50);
  // The chip is found by object name and used without a null check, so the names in renderAll must
  // match those in the sheet.
  if (chip) sheet.findChild<QPushButton*>(QLatin1String(chip))->click();
  if (chip && QLatin1String(chip) == QLatin1String("periodCustom")) {
    auto* picker = testing::openDialog<DateRangePicker>();
    if (!picker) return false;
    picker->findChild<QDateEdit*>("rangeFirstDay")->setDate(QDate(2025, 5, 2));
    picker->findChild<QDateEdit*>("rangeLastDay")->setDate(QDate(2025, 6, 12));
    testing::runFor(50);
    // The picker has to be pictured before accept() closes it; the sheet is pictured later, with
    // the picked range applied.
    if (!testing::SaveShot(*picker, folder, ("report-range-picker-" + suffix).toUtf8().constData()))
      return false;
    picker->accept();
  }
  // Matched by prefix because `name` already ends in "-light" or "-dark".
  if (name.startsWith(QLatin1String("report-sheet-busy"))) {
    sheet.findChild<QPushButton*>("sharePdf")->click();
  } else if (name.startsWith(QLatin1String("report-sheet-failed"))) {
    // A place nobody may write, root included.
    DialogScript::nextFileName(QStringLiteral("/proc/activity_report_Study_PC_20250620.csv"));
    // The file name has to be queued before this click, since the click starts the save that asks
    // for it.
    sheet.findChild<QPushButton*>("shareCsv")->click();
  }
  testing::runFor(200);
  // The result is kept rather than returned at once, so that a file dialog still open is dismissed
  // even when the shot failed.
  const bool saved = testing::SaveShot(sheet, folder, name.toUtf8().constData());
  if (auto* dialog = testing::openDialog<QFileDialog>()) dialog->reject();
  // Lets the dismissed dialog's events be handled while the sheet, a local object, still exists.
  testing::runFor(50);
  return saved;
}

bool shootPdf(const QString& folder, const QString& suffix) {
  ActivityReport report;
  report.apps = shotApps();
  report.blockedSites = {"casino.example", "games.example"};
  report.dailyLimitMinutes = 120;
  report.range = periodRange(ReportPeriod::SevenDays, testing::localAt(2025, 6, 20));
  report.deviceName = QStringLiteral("Study PC");
  report.totalMinutesToday = 319;
  report.events = {
      {"Limit reached", "Minecraft was closed at its limit", testing::msAt(2025, 6, 19, 18, 5)},
      {"App blocked", "Casino", testing::msAt(2025, 6, 20, 9, 0)}};
  const QByteArray pdf =
      buildPdfBytes(report, reportThemeColor(), testing::localAt(2025, 6, 20, 14, 30));
  // At 110 dpi an A4 page comes out at roughly 909 x 1286 pixels, larger than the 72 dpi the tests
  // measure with.
  const QImage page = testing::pdfPageImage(pdf, 1, 110);
  const QString path = folder + "/report-pdf-page1-" + suffix + ".png";
  // The null check covers a failed pdftoppm run; the path is printed only once the image is on
  // disk.
  if (page.isNull() || !page.save(path)) return false;
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool renderAll(const QString& folder) {
  // Pins the time to 20 June 2025, 15:00 local, so dates in the pictures do not change from run to
  // run. `clock` is declared before `scoped` and therefore outlives it.
  platform::FakeClock clock(1, testing::msAt(2025, 6, 20, 15, 0));
  platform::ScopedClock scoped(clock);
  // Reports success without opening anything, so rendering does not start a desktop program.
  ReportOpener::setHandler([](const QString&) { return true; });
  // The busy and failed shots reuse the seven-day chip; their names, not the chips, make
  // shootSheet press a share button.
  const struct {
    const char* chip;
    const char* name;
  } sheets[] = {{nullptr, "report-sheet-today"},          {"period7Days", "report-sheet-7-days"},
                {"period30Days", "report-sheet-30-days"}, {"periodCustom", "report-sheet-custom"},
                {"period7Days", "report-sheet-busy"},     {"period7Days", "report-sheet-failed"}};
  for (const auto& [mode, suffix] :
       {std::pair{ThemeMode::Light, "light"}, std::pair{ThemeMode::Dark, "dark"}}) {
    // Set before the sheets are built, so they are created under the theme their file name states.
    // Each theme yields eight pictures: six sheets, the range picker and the PDF page.
    FamilyTheme::instance().setMode(mode);
    for (const auto& shot : sheets) {
      if (!shootSheet(folder, suffix, shot.chip, QString::fromLatin1(shot.name) + "-" + suffix))
        return false;
    }
    if (!shootPdf(folder, suffix)) return false;
  }
  return true;
}

}  // namespace
}  // namespace orvanta::app

// renderAll stops at the first picture that fails and returns false; the shared runner's result
// becomes the exit code.
int main(int argc, char** argv) {
  return orvanta::testing::RunFamilyShots(argc, argv, orvanta::app::renderAll);
}
