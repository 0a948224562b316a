// The periods of the report sheet. A period of N days reaches back (N - 1) x 24 hours from
// today's midnight, so across the start of daylight-saving time it begins on the evening of the
// day before, and that earlier date is the one shown and reported.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "app/family/remote/reports/activity_report.h"

namespace orvanta::app {

enum class ReportPeriod { Today, SevenDays, ThirtyDays, Custom };

// "Today", "7 Days", "30 Days", "Custom".
QString periodLabel(ReportPeriod period);

// Midnight (local) of the day of `now`.
QDateTime startOfDay(const QDateTime& now);

// The range of a fixed period ending `today` (a local midnight); Custom gives today alone.
ReportRange periodRange(ReportPeriod period, const QDateTime& today);

// The first day the custom range may start on: 365 x 24 hours before `today`.
QDate firstPickableDay(const QDateTime& today);

// A picked range of days, from the first day's midnight to the last day's.
ReportRange dayRange(const QDate& first, const QDate& last);

// "05/03/2025".
QString fmtDay(const QDate& day);

}  // namespace orvanta::app
