/*
 * Turns a chosen period or a pair of picked days into the date range of a report, and supplies the
 * texts that show it. The fixed periods count back from a midnight the caller passes in, normally
 * the result of startOfDay.
 */
#include "app/family/remote/reports/report_range.h"

#include <QTime>

namespace orvanta::app {
namespace {

constexpr qint64 kDaySeconds = 24 * 60 * 60;

// Whole 24-hour steps back in real time, not calendar days.
QDateTime hoursBack(const QDateTime& today, int days) {
  return today.addSecs(-days * kDaySeconds);
}

}  // namespace

QString periodLabel(ReportPeriod period) {
  switch (period) {
    case ReportPeriod::Today:
      return QStringLiteral("Today");
    case ReportPeriod::SevenDays:
      return QStringLiteral("7 Days");
    case ReportPeriod::ThirtyDays:
      return QStringLiteral("30 Days");
    case ReportPeriod::Custom:
      break;
  }
  return QStringLiteral("Custom");
}

QDateTime startOfDay(const QDateTime& now) {
  // The conversion to local time comes first, because the date depends on it: 23:30 UTC is already
  // the next day at UTC+2.
  return QDateTime(now.toLocalTime().date(), QTime(0, 0));
}

ReportRange periodRange(ReportPeriod period, const QDateTime& today) {
  switch (period) {
    case ReportPeriod::SevenDays:
      // Today counts as one of the days, hence 6 and not 7: from midnight on 12 March the range
      // starts at midnight on 6 March when no clock change lies between.
      return {hoursBack(today, 6), today};
    case ReportPeriod::ThirtyDays:
      return {hoursBack(today, 29), today};
    case ReportPeriod::Today:
    case ReportPeriod::Custom:
      break;
  }
  return {today, today};
}

QDate firstPickableDay(const QDateTime& today) {
  return hoursBack(today, 365).date();
}

ReportRange dayRange(const QDate& first, const QDate& last) {
  // Both ends are the midnights that begin their days, so picking one day twice gives an equal
  // start and end.
  return {QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0))};
}

QString fmtDay(const QDate& day) {
  return day.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace orvanta::app
