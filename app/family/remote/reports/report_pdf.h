// The report as a PDF document drawn with Qt's PDF writer: a header with the device and the
// period, three summary cards, every app sorted by used minutes (the table head repeated on
// each page) and, when the period has any, its activity events.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>

#include "app/family/remote/reports/activity_report.h"

namespace orvanta::app {

// Each channel of `color` blended with white: round(c x 255 x f + (1 - f) x 255), halves away
// from zero, clamped to 0..255; opaque.
QColor blendWithWhite(const QColor& color, double factor);

// "•", "—" and "–" become "-"; every other character outside printable ASCII is dropped.
QString pdfSafe(const QString& text);

// The document's bytes, "Generated" at `now` (local time); StateError when the writer fails.
QByteArray buildPdfBytes(const ActivityReport& report, const QColor& themeColor,
                         const QDateTime& now);

}  // namespace orvanta::app
