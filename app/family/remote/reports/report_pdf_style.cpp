/*
 * Derives the PDF's palette from a single theme colour and reduces text to what the document
 * prints. The constructor builds its tints through blendWithWhite, where a smaller factor gives a
 * paler colour, while the status fills are fixed and do not follow the theme.
 */
#include "app/family/remote/reports/report_pdf_style.h"

#include <algorithm>
#include <cmath>

#include "app/family/remote/reports/report_pdf.h"

namespace orvanta::app {
namespace {

// The channel runs from 0 to 1. At factor 0.14 a channel of 0 gives 0.86 x 255 = 219.3, so 219,
// and a channel of 1 stays at 255.
int blendChannel(double channel, double factor) {
  const double value = std::round(channel * 255 * factor + (1 - factor) * 255);
  return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

}  // namespace

QColor blendWithWhite(const QColor& color, double factor) {
  const QColor rgb = color.toRgb();
  return QColor(blendChannel(rgb.redF(), factor), blendChannel(rgb.greenF(), factor),
                blendChannel(rgb.blueF(), factor));
}

QString pdfSafe(const QString& text) {
  QString safe;
  safe.reserve(text.size());
  // Works on UTF-16 units, so both halves of a surrogate pair are dropped and an emoji vanishes
  // entirely. Line breaks and tabs go too, with no space put in their place; a text with no
  // printable ASCII comes out empty.
  for (const QChar unit : text) {
    const char16_t c = unit.unicode();
    if (c == u'\u2022' || c == u'\u2014' || c == u'\u2013') {
      safe += QLatin1Char('-');
    } else if (c >= 0x20 && c <= 0x7E) {
      safe += unit;
    }
  }
  return safe;
}

ReportPdfStyle::ReportPdfStyle(const QColor& themeColor)
    : theme(themeColor.toRgb().red(), themeColor.toRgb().green(), themeColor.toRgb().blue()),
      headerFill(blendWithWhite(themeColor, 0.14)),
      lines(blendWithWhite(themeColor, 0.28)),
      tableHead(blendWithWhite(themeColor, 0.2)),
      stripe(blendWithWhite(themeColor, 0.07)) {}

// The comparison is exact and case-sensitive; any other word gets the third fill.
QColor ReportPdfStyle::statusFill(const QString& status) {
  if (status == QLatin1String("Blocked")) return QColor(0xFD, 0xEC, 0xEC);
  if (status == QLatin1String("Allowed")) return QColor(0xEA, 0xF7, 0xEE);
  return QColor(0xFF, 0xF4, 0xE5);
}

}  // namespace orvanta::app
