/*
 * Turns report records into the texts shared by the report writers and picks the events of a
 * period. The functions depend on their arguments alone, except reportNow, which reads the
 * process's clock; the limit texts build on formatMins and the period text on usDateText.
 */
#include "app/family/remote/reports/activity_report.h"

#include <QLocale>
#include <QTime>

#include "platform/clock/clock.h"

namespace orvanta::app {

// A block wins over any limit. With a limit of 30 and 15 extra minutes, 44 used minutes are still
// "Allowed" and 45 give "Limit Reached"; without a limit the used minutes do not matter.
QString statusWord(const AppRuleRecord& app) {
  if (app.isBlocked) return QStringLiteral("Blocked");
  if (app.dailyLimitMinutes < 1 || app.usedMinutes < app.dailyLimitMinutes + app.extraMinutes) {
    return QStringLiteral("Allowed");
  }
  return QStringLiteral("Limit Reached");
}

QString formatMins(std::int64_t minutes) {
  const std::int64_t hours = minutes / 60;
  // In C++ the remainder of a negative number is negative or zero, so the second step keeps rest
  // between 0 and 59.
  const std::int64_t rest = ((minutes % 60) + 60) % 60;
  if (hours < 1) return QString::number(rest) + QLatin1Char('m');
  return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + QLatin1Char('m');
}

QString dailyLimitText(int dailyLimitMinutes) {
  return dailyLimitMinutes < 1 ? QStringLiteral("No limit") : formatMins(dailyLimitMinutes);
}

QString appLimitText(std::int64_t dailyLimitMinutes) {
  return dailyLimitMinutes < 1 ? QStringLiteral("None") : formatMins(dailyLimitMinutes);
}

QString usDateText(const QDateTime& time, const QString& format) {
  static const QLocale us(QLocale::English, QLocale::UnitedStates);
  return us.toString(time, format);
}

QString formatRange(const ReportRange& range) {
  const QString format = QStringLiteral("dd MMM yyyy");
  const QString start = usDateText(range.start, format);
  const QString end = usDateText(range.end, format);
  // Compares the formatted days, not the date-times, so 09:00 and 17:00 of one day give a single
  // date.
  return start == end ? start : start + QStringLiteral(" - ") + end;
}

QList<FamilyEventRecord> filterEventsByRange(const QList<FamilyEventRecord>& events,
                                             const ReportRange& range) {
  // Only the dates of the range count: with a start at 15:00, an event at 09:00 that day is still
  // kept.
  const std::int64_t first = QDateTime(range.start.date(), QTime(0, 0)).toMSecsSinceEpoch();
  const std::int64_t last = QDateTime(range.end.date(), QTime(23, 59, 59, 999)).toMSecsSinceEpoch();
  QList<FamilyEventRecord> kept;
  for (const FamilyEventRecord& event : events) {
    if (event.createdAt >= first && event.createdAt <= last) kept.append(event);
  }
  return kept;
}

QString reportFileName(const QString& deviceName, const QDate& day, const QString& extension) {
  QString safe = deviceName;
  // Each UTF-16 unit on its own, so a character outside the BMP becomes two.
  for (QChar& unit : safe) {
    const char16_t c = unit.unicode();
    // Only ASCII letters and digits pass, so an accented letter becomes "_" too. Different names
    // can give the same result: "PC 1" and "PC/1" both become "PC_1".
    const bool kept = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                      (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
    if (!kept) unit = QLatin1Char('_');
  }
  return QStringLiteral("activity_report_") + safe + QLatin1Char('_') +
         day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('.') + extension;
}

QDateTime reportNow() {
  return QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds());
}

}  // namespace orvanta::app
