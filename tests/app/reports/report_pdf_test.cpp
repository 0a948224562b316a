// The PDF read back with poppler-utils: title and period, the table sorted by used minutes
// (the CSV keeps the caller's order), a long table over several pages with its head repeated,
// the text cleaning, the events section and the header fill of a pure blue theme.
#include "app/family/remote/reports/report_pdf.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/family/remote/reports/report_csv.h"
#include "app/family/remote/reports/report_range.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/reports/pdf_reader.h"
#include "tests/app/reports/report_fixtures.h"
#include "tests/support/app/widget_application.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

using testing::localAt;

// Full blue with no red or green makes the blended header fill easy to work out and lets title
// pixels be found by exact comparison.
const QColor kBlue(0, 0, 255);
const QRegularExpression kHead(QStringLiteral("^\\s*App\\s+Used\\s+Limit\\s+Status\\s*$"),
                               QRegularExpression::MultilineOption);

// The lines of `text` with their runs of blanks made single.
QStringList squeezedLines(const QString& text) {
  // pdftotext -layout pads columns with blanks that depend on the page geometry. Squeezing them
  // lets a row be compared as plain text, and since blank lines are dropped, indexes count printed
  // lines only.
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString squeezed = line.simplified();
    if (!squeezed.isEmpty()) lines << squeezed;
  }
  return lines;
}

class ReportPdfTest : public ::testing::Test {
 protected:
  // Qt needs an application object before it can lay out text with fonts, so it is made before a
  // test body builds its PDF.
  ReportPdfTest() { testing::ensureWidgetApplication(); }

  // Returned by value, so a test can change its copy freely. Neither a daily limit nor events are
  // set, which the one-page test relies on for "No limit" and for the absent events section.
  ActivityReport weekReport() {
    ActivityReport report;
    report.apps = testing::fixtureApps();
    report.blockedSites = {"a.example", "b.example"};
    report.range = periodRange(ReportPeriod::SevenDays, today_);
    report.deviceName = "Kid's Phone 2";
    report.totalMinutesToday = 319;
    return report;
  }
  QStringList pages(const ActivityReport& report) {
    const QStringList text = testing::pdfPages(buildPdfBytes(report, kBlue, now_));
    // An ASSERT cannot be used in a function that returns a value, so the caller still receives
    // the empty list. That is why callers read the first page with value(0), which yields an empty
    // string, or check the size before indexing.
    EXPECT_FALSE(text.isEmpty()) << "pdftotext read nothing";
    return text;
  }

  testing::ScopedTimeZone zone_{"Europe/London"};
  QDateTime today_ = localAt(2025, 6, 20);
  QDateTime now_ = localAt(2025, 6, 20, 14, 30);
};

TEST_F(ReportPdfTest, HeaderCardsAndTableOnOnePage) {
  const QStringList text = pages(weekReport());
  ASSERT_EQ(text.size(), 1);
  const QStringList lines = squeezedLines(text[0]);
  // Guards the fixed indexes below. The fixture should give twelve lines: five above the table,
  // the table head and six apps.
  ASSERT_GE(lines.size(), 10);
  EXPECT_EQ(lines[0], "Orvanta Nest - Activity Report (Kid's Phone 2)");
  EXPECT_EQ(lines[1], "Period: 14 Jun 2025 - 20 Jun 2025 | Generated: 20 Jun 2025, 2:30 PM");
  EXPECT_EQ(lines[2], "Screen Time Daily Limit Blocked Sites");
  // The three cards stand side by side, so their values share one line of text; the 2 is the
  // number of blocked sites.
  EXPECT_EQ(lines[3], "5h 19m No limit 2");
  EXPECT_EQ(lines[4], "Top App Usage & Rules");
  EXPECT_TRUE(kHead.match(text[0]).hasMatch());
  // With no events the document ends with the app table.
  EXPECT_EQ(lines.last(), "Casino 5m 1h 30m Blocked");
  // Unlike the CSV, which prints "Activity Events (0)", the PDF leaves the section out when there
  // are no events. Blocked sites appear as a count, not by name.
  EXPECT_FALSE(text[0].contains("Activity Events"));
  EXPECT_FALSE(text[0].contains("a.example"));
}

TEST_F(ReportPdfTest, RowsByUsedMinutesWhileTheCsvKeepsTheCallersOrder) {
  const ActivityReport report = weekReport();
  const QStringList lines = squeezedLines(pages(report).value(0));
  const qsizetype head = lines.indexOf("App Used Limit Status");
  ASSERT_GE(head, 0);
  // Used minutes run 135, 75, 74, 60, 30, 5. The formula-like name has no apostrophe here, as that
  // belongs to the CSV cells.
  EXPECT_EQ(lines.mid(head + 1), (QStringList{
                                     "Say \"hi\" Notes 2h 15m 45m Limit Reached",
                                     "Game 1h 15m 1h 0m Limit Reached",
                                     "Chat 1h 14m 1h 0m Allowed",
                                     "=HYPERLINK(\"http://x\") 1h 0m 24h 0m Allowed",
                                     "Reader 30m None Allowed",
                                     "Casino 5m 1h 30m Blocked",
                                 }));
  QStringList csvNames;
  for (const QString& line : buildCsv(report, now_).split('\n')) {
    // App rows are recognised by their unquoted status at the end of the line. Cutting at the
    // first comma gives the name cell because no fixture name holds a comma.
    if (line.endsWith("Allowed") || line.endsWith("Blocked") || line.endsWith("Reached"))
      csvNames << line.section(',', 0, 0);
  }
  EXPECT_EQ(csvNames, (QStringList{R"("Reader")", R"("Game")", R"("Chat")", R"("Casino")",
                                   R"("Say ""hi"" Notes")", R"x("'=HYPERLINK(""http://x"")")x"}));
}

TEST_F(ReportPdfTest, LongTableContinuesOnLaterPagesWithItsHead) {
  ActivityReport report = weekReport();
  report.apps.clear();
  for (int i = 1; i <= 120; ++i) {
    // Given least used first, so the table must turn the order round.
    report.apps.append({QStringLiteral("app%1.exe").arg(i),
                        QStringLiteral("App %1").arg(i, 3, 10, QLatin1Char('0')), "Windows", 0, i,
                        0, false, 0});
  }
  const QStringList text = pages(report);
  // Three pages guarantee a middle one, so the repeated head is checked on more than the last
  // page.
  ASSERT_GE(text.size(), 3);
  QStringList rows;
  for (qsizetype page = 0; page < text.size(); ++page) {
    const QStringList lines = squeezedLines(text[page]);
    const qsizetype head = lines.indexOf("App Used Limit Status");
    ASSERT_GE(head, 0) << "no table head on page " << page + 1;
    EXPECT_EQ(lines.count("App Used Limit Status"), 1) << page + 1;
    // Page one has the report header above the table; later pages have to begin with the table
    // head.
    if (page > 0) {
      EXPECT_EQ(head, 0) << "page " << page + 1 << " starts with " << lines[0].toStdString();
    }
    // Everything below the head is taken as a row, so a page number or footer line would upset the
    // count of 120.
    for (const QString& line : lines.mid(head + 1)) rows << line;
  }
  ASSERT_EQ(rows.size(), 120);
  for (int i = 0; i < 120; ++i) {
    // Row 0 is the app with 120 minutes, "App 120 2h 0m None Allowed", and row 119 the one with 1
    // minute. The limit of 0 prints as "None".
    const int used = 120 - i;
    EXPECT_EQ(rows[i], QStringLiteral("App %1 %2 None Allowed")
                           .arg(used, 3, 10, QLatin1Char('0'))
                           .arg(formatMins(used)));
  }
}

TEST_F(ReportPdfTest, TextIsCleanedToPrintableAscii) {
  const struct {
    QString deviceName;
    const char* title;
  } cases[] = {
      {QStringLiteral("Пётр"), "Orvanta Nest - Activity Report ()"},
      {QStringLiteral("Tom’s Phone"), "Orvanta Nest - Activity Report (Toms Phone)"},
  };
  // Cyrillic letters and the curly apostrophe are dropped, which leaves "()" for the first name,
  // while a long dash turns into a hyphen.
  for (const auto& c : cases) {
    ActivityReport report = weekReport();
    report.deviceName = c.deviceName;
    report.apps = {{"v.exe", QStringLiteral("Video — Player"), "Windows", 0, 10, 0, false, 0}};
    const QStringList lines = squeezedLines(pages(report).value(0));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], c.title);
    EXPECT_TRUE(lines.contains("Video - Player 10m None Allowed")) << lines.join('|').toStdString();
  }
}

TEST_F(ReportPdfTest, EventsOfThePeriodFollowTheTable) {
  ActivityReport report = weekReport();
  report.events = {
      {"Too early", "skipped", testing::msAt(2025, 6, 13, 23, 59)},
      {QStringLiteral("Limit — reached"), QStringLiteral("Chat • 1h"),
       testing::msAt(2025, 6, 19, 18, 5)},
      {"Blocked", "Casino", testing::msAt(2025, 6, 20, 9, 0)},
  };
  // The pages are joined because the events may run on to a later page than the table.
  const QStringList lines = squeezedLines(pages(report).join('\n'));
  const qsizetype title = lines.indexOf("Activity Events (2)");
  ASSERT_GE(title, 0) << lines.join('|').toStdString();
  EXPECT_GT(title, lines.indexOf("Casino 5m 1h 30m Blocked"));
  // The event from 13 June is neither listed nor counted. Both the long dash and the bullet come
  // out as a hyphen, and 18:05 is printed as 6:05 PM.
  EXPECT_EQ(lines.mid(title + 1), (QStringList{"19 Jun 6:05 PM - Limit - reached: Chat - 1h",
                                               "20 Jun 9:00 AM - Blocked: Casino"}));
}

TEST_F(ReportPdfTest, HeaderFillOfPureBlueIsBlendedAtFourteenPercent) {
  const QImage page = testing::pdfPageImage(buildPdfBytes(weekReport(), kBlue, now_), 1);
  ASSERT_FALSE(page.isNull());
  // A4 at 72 dpi with 20 mm margins: the header box spans the printable width from the top.
  const double margin = 20 / 25.4 * 72;
  // 20 mm is about 56.7 pixels at 72 dpi, so the point lies near x 530, y 69: just inside the
  // right end of the box, away from the title at the left.
  const QPoint inside(qRound(page.width() - margin - 8), qRound(margin + 12));
  // Blending 14 percent of blue over white gives 255 x 0.86 = 219.3, so 219 for red and green,
  // while blue stays 255.
  EXPECT_EQ(page.pixelColor(inside), QColor(219, 219, 255))
      << page.pixelColor(inside).name().toStdString();
  // The title is drawn in the theme colour itself.
  bool blueText = false;
  // Smoothed glyph edges mix with the fill, so no fixed pixel can be relied on. One pixel of the
  // exact colour within the top left 200 x 40 area is enough.
  for (int y = qRound(margin); y < qRound(margin + 40) && !blueText; ++y) {
    for (int x = qRound(margin); x < qRound(margin + 200) && !blueText; ++x) {
      blueText = page.pixelColor(x, y) == kBlue;
    }
  }
  EXPECT_TRUE(blueText);
}

}  // namespace
}  // namespace orvanta::app
