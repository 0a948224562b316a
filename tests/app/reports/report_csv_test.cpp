// The CSV text line by line against golden texts, and its cells.
#include "app/family/remote/reports/report_csv.h"

#include <gtest/gtest.h>

#include "app/family/remote/reports/report_range.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/reports/report_fixtures.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

using testing::localAt;
using testing::msAt;

// Compares line by line, so a failure names the line; the text must end with one line feed.
void expectLines(const QString& csv, const QStringList& golden) {
  // An ASSERT leaves only this helper, and the calling test goes on. It comes first because
  // chopped(1) below would cut a real character if the final line feed were missing.
  ASSERT_TRUE(csv.endsWith(QLatin1Char('\n')));
  EXPECT_FALSE(csv.contains(QLatin1Char('\r')));
  // Without dropping the last line feed, split would add an empty entry: "a\nb\n" has to give two
  // lines, not three.
  const QStringList lines = csv.chopped(1).split(QLatin1Char('\n'));
  // Running to the longer of the two lists makes a missing or surplus line fail as "<missing>"
  // instead of going unseen.
  for (qsizetype i = 0; i < std::max(lines.size(), golden.size()); ++i) {
    EXPECT_EQ(lines.value(i, "<missing>"), golden.value(i, "<missing>")) << "line " << i + 1;
  }
}

class ReportCsvTest : public ::testing::Test {
 protected:
  // Must stay above the two date-times: members are built in declaration order, and both are made
  // as local times in this zone.
  testing::ScopedTimeZone zone_{"Europe/London"};
  QDateTime today_ = localAt(2025, 6, 20);
  QDateTime now_ = localAt(2025, 6, 20, 14, 30);
};

TEST_F(ReportCsvTest, SevenDaysOfTheFixtureApps) {
  ActivityReport report;
  report.apps = testing::fixtureApps();
  report.blockedSites = {"bad.example", "+casino.example"};
  report.dailyLimitMinutes = 1440;
  report.range = periodRange(ReportPeriod::SevenDays, today_);
  report.deviceName = "Kid's Phone 2";
  // 319 is 5 x 60 + 19, hence "5h 19m". The apps' used minutes add up to 379, so the golden line
  // also shows that the total comes from this field and is not summed from the rows.
  report.totalMinutesToday = 319;
  // In the app rows the status is the one cell without quotes. The HYPERLINK name needs both
  // treatments, doubled quotes and a leading apostrophe; its raw string has the delimiter x
  // because the text itself holds a parenthesis followed by a quote.
  expectLines(buildCsv(report, now_),
              {
                  R"(Orvanta Nest Activity Summary Report)",
                  R"(Device,"Kid's Phone 2")",
                  R"(Period,"14 Jun 2025 - 20 Jun 2025")",
                  R"(Generated,"2025-06-20 14:30")",
                  R"(Total Screen Time Today,"5h 19m")",
                  R"(Daily Limit,"24h 0m")",
                  R"()",
                  R"(App Name,Package,Used Today,Daily Limit,Status)",
                  R"("Reader","com.example.reader","30m","None",Allowed)",
                  R"("Game","game.exe","1h 15m","1h 0m",Limit Reached)",
                  R"("Chat","chat.exe","1h 14m","1h 0m",Allowed)",
                  R"("Casino","casino.exe","5m","1h 30m",Blocked)",
                  R"("Say ""hi"" Notes","notes.exe","2h 15m","45m",Limit Reached)",
                  R"x("'=HYPERLINK(""http://x"")","calc.exe","1h 0m","24h 0m",Allowed)x",
                  R"()",
                  R"(Blocked Websites (2))",
                  R"("bad.example")",
                  R"("'+casino.example")",
                  R"()",
                  R"(Activity Events (0))",
                  R"(Time,Title,Details)",
              });
}

// Empty lists still print their headings with a count of 0, a one-day period prints a single date,
// and a limit left unset reads "No limit".
TEST_F(ReportCsvTest, TodayWithNothingToListEndsWithTheEventHead) {
  ActivityReport report;
  report.range = periodRange(ReportPeriod::Today, today_);
  report.deviceName = "=cmd|' /C calc'!A0";
  const QString csv = buildCsv(report, now_);
  expectLines(csv, {
                       R"(Orvanta Nest Activity Summary Report)",
                       R"(Device,"'=cmd|' /C calc'!A0")",
                       R"(Period,"20 Jun 2025")",
                       R"(Generated,"2025-06-20 14:30")",
                       R"(Total Screen Time Today,"0m")",
                       R"(Daily Limit,"No limit")",
                       R"()",
                       R"(App Name,Package,Used Today,Daily Limit,Status)",
                       R"()",
                       R"(Blocked Websites (0))",
                       R"()",
                       R"(Activity Events (0))",
                       R"(Time,Title,Details)",
                   });
  EXPECT_TRUE(csv.endsWith("Time,Title,Details\n"));
}

TEST_F(ReportCsvTest, EventsOfThePeriodOnly) {
  ActivityReport report;
  report.range = periodRange(ReportPeriod::SevenDays, today_);
  report.deviceName = "PC";
  // The two later events sit on the edges of the period: the first minute of 14 June and the last
  // millisecond of 20 June both count. Since the range's end is the midnight that begins 20 June,
  // a plain comparison with it would lose the third event.
  report.events = {
      {"Too early", "x", msAt(2025, 6, 13, 23, 59)},
      {"App blocked", "-Game\nwas closed", msAt(2025, 6, 14, 0, 0)},
      {"@Limit", "Chat \"reached\"", msAt(2025, 6, 20, 23, 59, 59, 999)},
  };
  // A quoted cell may hold a line feed, so the "-Game" event takes up two entries here. The empty
  // entry at the end is what follows the final line feed.
  const QStringList lines = buildCsv(report, now_).split(QLatin1Char('\n'));
  const qsizetype head = lines.indexOf("Activity Events (2)");
  // indexOf gives -1 when the heading is absent, and mid(0) would then compare the whole report.
  ASSERT_GE(head, 0);
  EXPECT_EQ(
      lines.mid(head + 1),
      (QStringList{"Time,Title,Details", R"("2025-06-14 00:00","App blocked","'-Game)",
                   R"(was closed")", R"("2025-06-20 23:59","'@Limit","Chat ""reached""")", ""}));
}

TEST(ReportCsvCellTest, QuotingAndFormulaNeutralising) {
  const struct {
    QString text;
    const char* escaped;
    const char* textCell;
  } cases[] = {
      {"plain", R"("plain")", R"("plain")"},
      {"", R"("")", R"("")"},
      {R"(say "hi")", R"("say ""hi""")", R"("say ""hi""")"},
      {"=1+2", R"("=1+2")", R"("'=1+2")"},
      {"+1", R"("+1")", R"("'+1")"},
      {"-1", R"("-1")", R"("'-1")"},
      {"@SUM(A1)", R"x("@SUM(A1)")x", R"x("'@SUM(A1)")x"},
      {"\tx", "\"\tx\"", "\"'\tx\""},
      {"\rx", "\"\rx\"", "\"'\rx\""},
      {"a=b", R"("a=b")", R"("a=b")"},
      {" =b", R"(" =b")", R"(" =b")"},
  };
  // csvEscape only quotes and doubles inner quotes; csvTextCell also puts an apostrophe before a
  // leading =, +, -, @, tab or carriage return. The first character alone decides, so "a=b" and "
  // =b" get none.
  for (const auto& c : cases) {
    EXPECT_EQ(csvEscape(c.text), c.escaped) << c.text.toStdString();
    EXPECT_EQ(csvTextCell(c.text), c.textCell) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace orvanta::app
