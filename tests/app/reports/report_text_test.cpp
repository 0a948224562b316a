// The texts the CSV and the PDF share, the safe file name, the period filter and the PDF's
// colour blend and text cleaning.
#include <gtest/gtest.h>

#include "app/family/remote/reports/activity_report.h"
#include "app/family/remote/reports/report_pdf.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/reports/report_fixtures.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

using testing::localAt;
using testing::msAt;

TEST(ReportTextTest, MinutesAsHoursAndMinutes) {
  const struct {
    std::int64_t minutes;
    const char* text;
  } cases[] = {{0, "0m"},       {45, "45m"},      {59, "59m"},  {60, "1h 0m"},
               {135, "2h 15m"}, {1440, "24h 0m"}, {-30, "30m"}, {-90, "30m"}};
  for (const auto& c : cases) EXPECT_EQ(formatMins(c.minutes), c.text) << c.minutes;
}

TEST(ReportTextTest, StatusWordsAndLimits) {
  const struct {
    AppRuleRecord app;
    const char* status;
    const char* limit;
  } cases[] = {
      {{"a", "a", "", 0, 500, 0, false, 0}, "Allowed", "None"},
      {{"a", "a", "", 0, 500, 0, true, 0}, "Blocked", "None"},
      {{"a", "a", "", 60, 75, 15, false, 0}, "Limit Reached", "1h 0m"},
      {{"a", "a", "", 60, 74, 15, false, 0}, "Allowed", "1h 0m"},
      {{"a", "a", "", 60, 10, 0, true, 0}, "Blocked", "1h 0m"},
      {{"a", "a", "", -1, 10, 0, false, 0}, "Allowed", "None"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statusWord(c.app), c.status) << c.app.dailyLimitMinutes << " " << c.app.usedMinutes;
    EXPECT_EQ(appLimitText(c.app.dailyLimitMinutes), c.limit);
  }
  EXPECT_EQ(dailyLimitText(0), "No limit");
  EXPECT_EQ(dailyLimitText(-5), "No limit");
  EXPECT_EQ(dailyLimitText(1440), "24h 0m");
}

TEST(ReportTextTest, FileNameKeepsOnlySafeCharacters) {
  const QDate day(2025, 6, 20);
  const struct {
    QString name;
    const char* file;
  } cases[] = {
      {QStringLiteral("Kid's Phone 2"), "activity_report_Kid_s_Phone_2_20250620.csv"},
      {QStringLiteral("A-b_C9"), "activity_report_A-b_C9_20250620.csv"},
      {QStringLiteral("../etc/x"), "activity_report____etc_x_20250620.csv"},
      {QStringLiteral("Пётр"),
       "activity_report_"
       "____"
       "_20250620.csv"},
      // A character outside the BMP is two UTF-16 units, so two "_".
      {QString::fromUtf8("PC \xF0\x9F\x98\x80"),
       "activity_report_PC"
       "___"
       "_20250620.csv"},
      {QString(), "activity_report__20250620.csv"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reportFileName(c.name, day, "csv"), c.file) << c.name.toStdString();
  EXPECT_EQ(reportFileName("Tab", day, "pdf"), "activity_report_Tab_20250620.pdf");
}

TEST(ReportTextTest, PeriodInUsEnglishWhateverTheDesktopLanguage) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(formatRange({localAt(2025, 3, 5), localAt(2025, 3, 5)}), "05 Mar 2025");
  EXPECT_EQ(formatRange({localAt(2025, 6, 14), localAt(2025, 6, 20, 23, 59)}),
            "14 Jun 2025 - 20 Jun 2025");
  EXPECT_EQ(usDateText(localAt(2025, 12, 1, 15, 7), "dd MMM yyyy, h:mm AP"),
            "01 Dec 2025, 3:07 PM");
  QLocale::setDefault(before);
}

TEST(ReportTextTest, EventsFromTheFirstDaysMidnightToTheLastDaysEnd) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const auto event = [](const char* title, std::int64_t at) {
    return FamilyEventRecord{QString::fromLatin1(title), QString(), at};
  };
  const QList<FamilyEventRecord> events{
      event("before", msAt(2025, 6, 13, 23, 59, 59, 999)),
      event("first", msAt(2025, 6, 14, 0, 0)),
      event("late", msAt(2025, 6, 20, 23, 59, 59, 999)),
      event("middle", msAt(2025, 6, 17, 12, 0)),
      event("after", msAt(2025, 6, 21, 0, 0)),
  };
  // The range's own times do not matter, only its days.
  const ReportRange range{localAt(2025, 6, 14, 18, 0), localAt(2025, 6, 20, 8, 0)};
  QStringList kept;
  for (const auto& e : filterEventsByRange(events, range)) kept << e.title;
  EXPECT_EQ(kept, (QStringList{"first", "late", "middle"}));
}

TEST(ReportPdfTextTest, CleaningToPrintableAscii) {
  const struct {
    QString text;
    const char* safe;
  } cases[] = {
      {QStringLiteral("Orvanta Nest - Activity Report (Пётр)"),
       "Orvanta Nest - Activity Report ()"},
      {QStringLiteral("Tom’s Phone"), "Toms Phone"},
      {QStringLiteral("Video — Player"), "Video - Player"},
      {QStringLiteral("a–b • c"), "a-b - c"},
      {QStringLiteral("tab\there\nnew"), "tabherenew"},
      {QStringLiteral("plain ~!"), "plain ~!"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdfSafe(c.text), c.safe) << c.text.toStdString();
}

TEST(ReportPdfTextTest, BlendWithWhite) {
  const struct {
    QColor color;
    double factor;
    QColor blended;
  } cases[] = {
      {QColor(0, 0, 255), 0.14, QColor(219, 219, 255)},
      {QColor(0, 0, 255), 0.07, QColor(237, 237, 255)},
      {QColor(0, 0, 255), 0.28, QColor(184, 184, 255)},
      {QColor(0, 0, 255), 0.2, QColor(204, 204, 255)},
      {QColor(0, 0, 0), 1.0, QColor(0, 0, 0)},
      {QColor(255, 255, 255), 0.5, QColor(255, 255, 255)},
      // 127.5 rounds away from zero.
      {QColor(0, 0, 255), 0.5, QColor(128, 128, 255)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(blendWithWhite(c.color, c.factor), c.blended)
        << c.color.name().toStdString() << " " << c.factor;
  }
}

}  // namespace
}  // namespace orvanta::app
