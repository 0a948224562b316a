// The report sheet: title and period line, the four chips and the custom range picker, one
// export at a time, and what a shared, cancelled or failed export leaves.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QtTest/QTest>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/remote/reports/date_range_picker.h"
#include "app/family/remote/reports/report_file.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/reports/pdf_reader.h"
#include "tests/app/reports/sheet_fixture.h"

namespace orvanta::app {
namespace {

using testing::openDialog;

QString periodLine(ShareReportSheet* sheet) {
  return sheet->findChild<QLabel*>("periodLine")->text();
}

QStringList checkedChips(ShareReportSheet* sheet) {
  QStringList checked;
  for (const char* name : {"periodToday", "period7Days", "period30Days", "periodCustom"}) {
    auto* chip = sheet->findChild<QPushButton*>(name);
    if (chip && chip->isChecked()) checked << chip->text();
  }
  return checked;
}

class ShareReportSheetTest : public testing::ReportSheetFixture {};

TEST_F(ShareReportSheetTest, ChipsChoosePeriodsEndingOnTheDayTheSheetOpened) {
  ShareReportSheet* sheet = open();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->windowTitle(), "Share Activity Report - Kid's Phone 2");
  EXPECT_EQ(sheet->findChild<QLabel*>("sheetTitle")->text(),
            "Share Activity Report - Kid's Phone 2");
  EXPECT_EQ(periodLine(sheet), "Period: 20/06/2025 - 20/06/2025");
  EXPECT_EQ(checkedChips(sheet), QStringList{"Today"});
  // Past midnight the periods still end on the day the sheet opened.
  clock_->Advance(12 * 3600 * 1000);
  const struct {
    const char* chip;
    const char* line;
  } steps[] = {{"period7Days", "Period: 14/06/2025 - 20/06/2025"},
               {"period30Days", "Period: 22/05/2025 - 20/06/2025"},
               {"periodToday", "Period: 20/06/2025 - 20/06/2025"}};
  for (const auto& step : steps) {
    QTest::mouseClick(button(sheet, step.chip), Qt::LeftButton);
    EXPECT_EQ(periodLine(sheet), step.line) << step.chip;
    EXPECT_EQ(checkedChips(sheet), QStringList{button(sheet, step.chip)->text()});
    EXPECT_EQ(sheet->selectedLabel(), button(sheet, step.chip)->text());
  }
}

TEST_F(ShareReportSheetTest, CustomRangeIsPickedWithinTheLastYear) {
  ShareReportSheet* sheet = open();
  QTest::mouseClick(button(sheet, "period7Days"), Qt::LeftButton);
  QTest::mouseClick(button(sheet, "periodCustom"), Qt::LeftButton);
  auto* picker = openDialog<DateRangePicker>();
  ASSERT_NE(picker, nullptr);
  // Until a range is confirmed the chosen chip stays "7 Days".
  EXPECT_EQ(checkedChips(sheet), QStringList{"7 Days"});
  auto* first = picker->findChild<QDateEdit*>("rangeFirstDay");
  auto* last = picker->findChild<QDateEdit*>("rangeLastDay");
  EXPECT_EQ(first->date(), QDate(2025, 6, 14));
  EXPECT_EQ(last->date(), QDate(2025, 6, 20));
  EXPECT_EQ(first->minimumDate(), QDate(2024, 6, 20));
  EXPECT_EQ(first->maximumDate(), QDate(2025, 6, 20));
  EXPECT_EQ(last->maximumDate(), QDate(2025, 6, 20));
  first->setDate(QDate(2023, 1, 1));  // before the first allowed day
  EXPECT_EQ(first->date(), QDate(2024, 6, 20));
  first->setDate(QDate(2025, 6, 1));
  last->setDate(QDate(2025, 5, 1));  // before the first day picked
  EXPECT_EQ(last->date(), QDate(2025, 6, 1));
  last->setDate(QDate(2025, 6, 10));
  QTest::mouseClick(picker->findChild<QPushButton*>("rangeSave"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([&] { return sheet->selectedLabel() == "Custom"; }));
  EXPECT_EQ(periodLine(sheet), "Period: 01/06/2025 - 10/06/2025");
  EXPECT_EQ(checkedChips(sheet), QStringList{"Custom"});

  // A cancelled picker changes nothing.
  QTest::mouseClick(button(sheet, "periodCustom"), Qt::LeftButton);
  picker = openDialog<DateRangePicker>();
  ASSERT_NE(picker, nullptr);
  picker->findChild<QDateEdit*>("rangeFirstDay")->setDate(QDate(2025, 1, 1));
  QTest::mouseClick(picker->findChild<QPushButton*>("rangeCancel"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([] { return !openDialog<DateRangePicker>(); }));
  EXPECT_EQ(periodLine(sheet), "Period: 01/06/2025 - 10/06/2025");
  EXPECT_EQ(sheet->range(), dayRange({2025, 6, 1}, {2025, 6, 10}));
}

TEST_F(ShareReportSheetTest, ShareCsvSavesWhereChosenOpensItAndCloses) {
  ShareReportSheet* sheet = open();
  QTest::mouseClick(button(sheet, "period7Days"), Qt::LeftButton);
  const QString target = path("chosen.csv");
  DialogScript::nextFileName(target);
  QTest::mouseClick(button(sheet, "shareCsv"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([&] { return sheetEnded(); }));
  // The share subject titles the save dialog.
  EXPECT_EQ(DialogScript::asked(), QStringList{"Orvanta Nest Activity Report - Kid's Phone 2"});
  EXPECT_EQ(opened_, QStringList{target});
  const QStringList lines = QString::fromUtf8(testing::fileBytes(target)).split('\n');
  ASSERT_GT(lines.size(), 9);
  EXPECT_EQ(lines[1], R"(Device,"Kid's Phone 2")");
  EXPECT_EQ(lines[2], R"(Period,"14 Jun 2025 - 20 Jun 2025")");
  EXPECT_EQ(lines[3], R"(Generated,"2025-06-20 15:00")");
  EXPECT_EQ(lines[8], R"("Reader","com.example.reader","30m","None",Allowed)");
}

TEST_F(ShareReportSheetTest, PressingShareCsvTwiceQuicklyStartsOneExport) {
  ShareReportSheet* sheet = open();
  QTest::mouseClick(button(sheet, "shareCsv"), Qt::LeftButton);
  QTest::mouseClick(button(sheet, "shareCsv"), Qt::LeftButton);
  sheet->runShare(ShareReportSheet::Format::Csv);
  sheet->runShare(ShareReportSheet::Format::Pdf);
  EXPECT_EQ(testing::shownCount<QFileDialog>(), 1);
  auto* dialog = openDialog<QFileDialog>();
  ASSERT_NE(dialog, nullptr);
  // Busy: the bar and its text, every control disabled.
  EXPECT_TRUE(sheet->busy());
  EXPECT_TRUE(sheet->findChild<QProgressBar*>("busyBar")->isVisible());
  EXPECT_EQ(sheet->findChild<QLabel*>("busyText")->text(), "Processing report...");
  for (const char* name :
       {"shareCsv", "sharePdf", "periodToday", "period7Days", "period30Days", "periodCustom"}) {
    EXPECT_FALSE(button(sheet, name)->isEnabled()) << name;
  }
  // The real dialog: the subject as its title, the report's name in the Documents folder.
  EXPECT_EQ(dialog->windowTitle(), "Orvanta Nest Activity Report - Kid's Phone 2");
  EXPECT_EQ(dialog->directory().absolutePath(), QDir(reportStartFolder()).absolutePath());
  ASSERT_FALSE(dialog->selectedFiles().isEmpty());
  EXPECT_TRUE(
      dialog->selectedFiles().first().endsWith("/activity_report_Kid_s_Phone_2_20250620.csv"))
      << dialog->selectedFiles().first().toStdString();
  // Saving in another folder under the suggested name.
  dialog->setDirectory(QString::fromStdString(scratch_.Path()));
  const QString target = path("activity_report_Kid_s_Phone_2_20250620.csv");
  static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept, through its base
  ASSERT_TRUE(testing::waitUntil([&] { return sheetEnded(); }));
  EXPECT_EQ(opened_, QStringList{target});
  EXPECT_FALSE(testing::fileBytes(target).isEmpty());
  EXPECT_EQ(testing::shownCount<QFileDialog>(), 0);
}

TEST_F(ShareReportSheetTest, CancelledSaveLeavesTheSheetOpenAndUsable) {
  ShareReportSheet* sheet = open();
  DialogScript::nextFileName(std::nullopt);
  QTest::mouseClick(button(sheet, "sharePdf"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([&] { return !sheet->busy(); }));
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_FALSE(sheet->findChild<QLabel*>("exportError")->isVisible());
  EXPECT_TRUE(button(sheet, "sharePdf")->isEnabled());
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_FALSE(sheetEnded());
}

TEST_F(ShareReportSheetTest, NoProgramToOpenTheReportIsShownAndTheFileKept) {
  ShareReportSheet* sheet = open();
  openerAnswer_ = false;
  const QString target = path("kept.pdf");
  DialogScript::nextFileName(target);
  QTest::mouseClick(button(sheet, "sharePdf"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([&] { return !sheet->busy(); }));
  auto* error = sheet->findChild<QLabel*>("exportError");
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->text(),
            "Bad state: The report was saved as " + target + ", but no program could open it.");
  EXPECT_TRUE(testing::fileBytes(target).startsWith("%PDF-"));
  EXPECT_EQ(opened_, QStringList{target});
  EXPECT_FALSE(sheetEnded());
}

TEST_F(ShareReportSheetTest, APdfSharedInTheDarkModeIsDrawnInTheLightSchemesPrimary) {
  FamilyTheme::instance().setMode(ThemeMode::Dark);
  ShareReportSheet* sheet = open();
  FamilyTheme::instance().setMode(ThemeMode::Light);
  const QString target = path("dark.pdf");
  DialogScript::nextFileName(target);
  QTest::mouseClick(button(sheet, "sharePdf"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([&] { return !opened_.isEmpty(); }));
  // White paper: the title is in the light scheme's primary, not the dark one's pale blue.
  const QImage page = testing::pdfPageImage(testing::fileBytes(target), 1);
  ASSERT_FALSE(page.isNull());
  const QColor light = schemeFromSeed(FamilyTheme::kSeed, false).primary;
  const double margin = 20 / 25.4 * 72;
  bool titleInLightPrimary = false;
  for (int y = qRound(margin); y < qRound(margin + 40) && !titleInLightPrimary; ++y) {
    for (int x = qRound(margin); x < qRound(margin + 200) && !titleInLightPrimary; ++x)
      titleInLightPrimary = page.pixelColor(x, y).rgb() == light.rgb();
  }
  EXPECT_TRUE(titleInLightPrimary);
}

// Berlin puts its clocks forward on 30 March 2025: a week back from 31 March starts on the 24th.
class ShareReportSheetDstTest : public testing::ReportSheetFixture {
 protected:
  ShareReportSheetDstTest() : ReportSheetFixture("Europe/Berlin", {2025, 3, 31}, {9, 0}) {}
};

TEST_F(ShareReportSheetDstTest, WeekAcrossTheClockChangeStartsADayEarlier) {
  ShareReportSheet* sheet = open(QStringLiteral("Study PC"));
  QTest::mouseClick(button(sheet, "period7Days"), Qt::LeftButton);
  EXPECT_EQ(periodLine(sheet), "Period: 24/03/2025 - 31/03/2025");
  const QString target = path("week.csv");
  DialogScript::nextFileName(target);
  QTest::mouseClick(button(sheet, "shareCsv"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([&] { return sheetEnded(); }));
  EXPECT_TRUE(QString::fromUtf8(testing::fileBytes(target))
                  .contains("\nPeriod,\"24 Mar 2025 - 31 Mar 2025\"\n"));
}

}  // namespace
}  // namespace orvanta::app
