// The colours and fonts of the report's PDF, grown from the theme colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace orvanta::app {

struct ReportPdfStyle {
  explicit ReportPdfStyle(const QColor& themeColor);

  QColor theme;       // titles, section titles, table head text
  QColor headerFill;  // 0.14
  QColor lines;       // header border and table lines, 0.28
  QColor tableHead;   // 0.2
  QColor stripe;      // every second table row and the event boxes, 0.07
  QColor grey{97, 97, 97};
  QColor text{0x21, 0x21, 0x21};

  // The fill of a status word's cell.
  static QColor statusFill(const QString& status);
};

}  // namespace orvanta::app
