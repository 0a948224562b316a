#include "app/core/reminder_date_time.h"

#include <QRegularExpression>

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

// Resolves a wall time that falls into a gap with the offset in force a day before it.
template <typename Make>
QDateTime resolveGap(QDate date, QTime time, Make make) {
  QDateTime at = make(date, time);
  if (at.isValid()) return at;
  const int offsetBefore = make(date.addDays(-1), time).offsetFromUtc();
  return QDateTime(date, time, Qt::UTC).addSecs(-offsetBefore);
}

int group(const QRegularExpressionMatch& m, int index, int fallback = 0) {
  return m.capturedLength(index) > 0 ? m.captured(index).toInt() : fallback;
}

}  // namespace

QString reminderIsoText(const QDateTime& at) {
  const QString text = at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
  return at.timeSpec() == Qt::UTC ? text + QLatin1Char('Z') : text;
}

QDateTime parseReminderIsoText(const QString& text) {
  static const QRegularExpression form(QStringLiteral(
      R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
      R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
  const QRegularExpressionMatch m = form.match(text);
  const QDate date(group(m, 1), group(m, 2), group(m, 3));
  const int ms = m.capturedLength(7) > 0
                     ? m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt()
                     : 0;
  const QTime time(group(m, 4), group(m, 5), group(m, 6), ms);
  if (!m.hasMatch() || !date.isValid() || !time.isValid()) {
    throw FormatError(QStringLiteral("Invalid date format: ") + text);
  }
  if (m.capturedLength(8) == 0) return localWallTime(date, time);
  const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
  const int offsetSeconds = sign * (group(m, 10) * 3600 + group(m, 11) * 60);
  return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

QDateTime localWallTime(QDate date, QTime time) {
  return resolveGap(date, time, [](QDate d, QTime t) { return QDateTime(d, t, Qt::LocalTime); })
      .toLocalTime();
}

QDateTime zonedWallTime(QDate date, QTime time, const QTimeZone& zone) {
  return resolveGap(date, time, [&zone](QDate d, QTime t) { return QDateTime(d, t, zone); })
      .toTimeZone(zone);
}

}  // namespace orvanta::app
