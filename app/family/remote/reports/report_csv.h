// The report as CSV text: a summary, the apps in the caller's order, the blocked websites and
// the activity events of the period, each line ended by a line feed.
#pragma once

#include <QDateTime>
#include <QString>

#include "app/family/remote/reports/activity_report.h"

namespace orvanta::app {

// The cell in double quotes, inner double quotes doubled; line breaks are kept as they are.
QString csvEscape(const QString& text);

// A quoted cell of outside text (a name, a site, an event): one that a spreadsheet would run
// as a formula (first character "=", "+", "-", "@", TAB or CR) gets a leading "'".
QString csvTextCell(const QString& text);

// The CSV text, "Generated" at `now` (local time).
QString buildCsv(const ActivityReport& report, const QDateTime& now);

}  // namespace orvanta::app
