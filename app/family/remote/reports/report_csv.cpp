/*
 * Builds the report's CSV text in memory, section by section with an empty line between them.
 * Names, sites and event texts go through csvTextCell and generated dates and durations through
 * csvEscape; fixed headings and status words contain no quotes or stray commas and are written
 * bare.
 */
#include "app/family/remote/reports/report_csv.h"

namespace orvanta::app {
namespace {

bool startsLikeFormula(const QString& text) {
  // front() must not be called on an empty string, and an empty cell needs no mark.
  if (text.isEmpty()) return false;
  switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
      return true;
    default:
      return false;
  }
}

}  // namespace

QString csvEscape(const QString& text) {
  QString doubled = text;
  // The text 5" tablet becomes "5"" tablet" once the outer quotes are added.
  doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString csvTextCell(const QString& text) {
  // The first character has to be tested before quoting, since afterwards it is always a double
  // quote. The text =1+1 becomes "'=1+1".
  return csvEscape(startsLikeFormula(text) ? QLatin1Char('\'') + text : text);
}

QString buildCsv(const ActivityReport& report, const QDateTime& now) {
  const QString minuteFormat = QStringLiteral("yyyy-MM-dd HH:mm");
  QString csv;
  const auto line = [&csv](const QString& text) { csv += text + QLatin1Char('\n'); };
  line(QStringLiteral("Orvanta Nest Activity Summary Report"));
  line(QStringLiteral("Device,") + csvTextCell(report.deviceName));
  line(QStringLiteral("Period,") + csvEscape(formatRange(report.range)));
  line(QStringLiteral("Generated,") + csvEscape(now.toLocalTime().toString(minuteFormat)));
  line(QStringLiteral("Total Screen Time Today,") +
       csvEscape(formatMins(report.totalMinutesToday)));
  line(QStringLiteral("Daily Limit,") + csvEscape(dailyLimitText(report.dailyLimitMinutes)));
  line(QString());
  line(QStringLiteral("App Name,Package,Used Today,Daily Limit,Status"));
  for (const AppRuleRecord& app : report.apps) {
    line(csvTextCell(app.displayName) + QLatin1Char(',') + csvTextCell(app.packageName) +
         QLatin1Char(',') + csvEscape(formatMins(app.usedMinutes)) + QLatin1Char(',') +
         csvEscape(appLimitText(app.dailyLimitMinutes)) + QLatin1Char(',') + statusWord(app));
  }
  line(QString());
  line(QStringLiteral("Blocked Websites (%1)").arg(report.blockedSites.size()));
  for (const QString& site : report.blockedSites) line(csvTextCell(site));
  line(QString());
  // Filtering comes before the heading so that its count matches the rows below: three of ten
  // events in the period give "Activity Events (3)". Apps and sites are not filtered by period.
  const QList<FamilyEventRecord> events = filterEventsByRange(report.events, report.range);
  line(QStringLiteral("Activity Events (%1)").arg(events.size()));
  line(QStringLiteral("Time,Title,Details"));
  for (const FamilyEventRecord& event : events) {
    // This gives local time, as the filter's bounds do, so each printed day lies within the
    // period.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(event.createdAt);
    line(csvEscape(time.toString(minuteFormat)) + QLatin1Char(',') + csvTextCell(event.title) +
         QLatin1Char(',') + csvTextCell(event.details));
  }
  return csv;
}

}  // namespace orvanta::app
