// The report as a PDF document drawn with Qt's PDF writer: a header with the device and the
// period, three summary cards, every app sorted by used minutes (the table head repeated on
// each page) and, when the period has any, its activity events.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>

#include "app/family/remote/reports/activity_report.h"
#include "app/family/remote/reports/report_pdf_style.h"

namespace orvanta::app {

// The document's bytes, "Generated" at `now` (local time); StateError when the writer fails.
QByteArray buildPdfBytes(const ActivityReport& report, const QColor& themeColor,
                         const QDateTime& now);

}  // namespace orvanta::app
