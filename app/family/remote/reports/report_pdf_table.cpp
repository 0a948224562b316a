/*
 * Measures and draws the four-column app table, splitting it between rows when a page is full.
 * Columns fixes the horizontal geometry once from the canvas width, headRow and appRow turn texts
 * into a Row with its height, and drawHead and drawRow paint that Row at the cursor and advance
 * past it. Measuring and painting use the same fonts and paddings, so a change to one side has to
 * be made on the other or text will overflow its cell.
 */
#include "app/family/remote/reports/report_pdf_table.h"

#include <algorithm>
#include <array>

#include "app/family/remote/reports/activity_report.h"
#include "app/family/remote/reports/pdf_canvas.h"
#include "app/family/remote/reports/report_pdf.h"
#include "app/family/remote/reports/report_pdf_style.h"

namespace orvanta::app {
namespace {

constexpr std::array<double, 4> kWeights{3, 1.2, 1.2, 1.5};
constexpr double kLineWidth = 0.6;
constexpr double kPadX = 5;
constexpr double kPadY = 4;
constexpr double kBadgePadX = 4;
constexpr double kBadgePadY = 2;

// The fonts are function-local statics, created on first use and not during static initialisation,
// when no Qt application object exists yet.
const QFont& headFont() {
  static const QFont font = pdfFont(10, true);
  return font;
}
const QFont& cellFont() {
  static const QFont font = pdfFont(9.5);
  return font;
}
const QFont& statusFont() {
  static const QFont font = pdfFont(9, true);
  return font;
}

// Left edges and widths of the four columns, in points.
struct Columns {
  explicit Columns(double width) {
    // The weights are shares of their sum, 6.9, not absolute widths. A canvas 483 wide gives 210,
    // 84, 84 and 105, which add up to the full width again.
    const double total = kWeights[0] + kWeights[1] + kWeights[2] + kWeights[3];
    double x = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
      left[i] = x;
      width_[i] = width * kWeights[i] / total;
      x += width_[i];
    }
  }
  QRectF cell(std::size_t column, double top, double height) const {
    return {left[column], top, width_[column], height};
  }
  // The width left for text after padding on both sides, as used for measuring: a column of 84
  // leaves 74.
  double inner(std::size_t column) const { return width_[column] - 2 * kPadX; }

  std::array<double, 4> left{};
  std::array<double, 4> width_{};
};

struct Row {
  std::array<QString, 4> texts;
  double height = 0;
};

Row headRow(PdfCanvas& canvas, const Columns& columns) {
  Row row{{QStringLiteral("App"), QStringLiteral("Used"), QStringLiteral("Limit"),
           QStringLiteral("Status")}};
  for (std::size_t i = 0; i < row.texts.size(); ++i) {
    row.height =
        std::max(row.height, canvas.textHeight(headFont(), columns.inner(i), row.texts[i]));
  }
  row.height += 2 * kPadY;
  return row;
}

// The first three cells are measured as plain text, and the status cell as a badge with padding of
// its own. The tallest decides the row.
Row appRow(PdfCanvas& canvas, const Columns& columns, const AppRuleRecord& app) {
  Row row{{pdfSafe(app.displayName), formatMins(app.usedMinutes),
           appLimitText(app.dailyLimitMinutes), statusWord(app)}};
  for (std::size_t i = 0; i < 3; ++i) {
    row.height =
        std::max(row.height, canvas.textHeight(cellFont(), columns.inner(i), row.texts[i]));
  }
  // The badge's side padding narrows the room for the word, and its vertical padding adds to the
  // height. With cell text 12 high and a word 11 high, the badge needs 15 and the row becomes 15 +
  // 8 = 23.
  const double badge =
      canvas.textHeight(statusFont(), columns.inner(3) - 2 * kBadgePadX, row.texts[3]) +
      2 * kBadgePadY;
  row.height = std::max(row.height, badge) + 2 * kPadY;
  return row;
}

// Called after the fills and texts of a row, so that the backgrounds do not paint over the
// borders.
void drawCellLines(PdfCanvas& canvas, const ReportPdfStyle& style, const Columns& columns,
                   double top, double height) {
  for (std::size_t i = 0; i < kWeights.size(); ++i) {
    canvas.strokeRect(columns.cell(i, top, height), style.lines, kLineWidth);
  }
}

void drawHead(PdfCanvas& canvas, const ReportPdfStyle& style, const Columns& columns,
              const Row& head) {
  const double top = canvas.y();
  canvas.fillRect(QRectF(0, top, canvas.width(), head.height), style.tableHead);
  for (std::size_t i = 0; i < head.texts.size(); ++i) {
    const QRectF cell = columns.cell(i, top, head.height);
    canvas.drawText(cell.adjusted(kPadX, kPadY, -kPadX, -kPadY), headFont(), style.theme,
                    head.texts[i]);
  }
  drawCellLines(canvas, style, columns, top, head.height);
  canvas.advance(head.height);
}

void drawRow(PdfCanvas& canvas, const ReportPdfStyle& style, const Columns& columns, const Row& row,
             bool striped) {
  const double top = canvas.y();
  if (striped) canvas.fillRect(QRectF(0, top, canvas.width(), row.height), style.stripe);
  for (std::size_t i = 0; i < 3; ++i) {
    const QRectF cell = columns.cell(i, top, row.height);
    canvas.drawText(cell.adjusted(kPadX, kPadY, -kPadX, -kPadY), cellFont(), style.text,
                    row.texts[i]);
  }
  const QRectF status = columns.cell(3, top, row.height).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  // A point to spare, so that rounding never wraps the word inside its own badge.
  const double wordWidth =
      std::min(canvas.textWidth(statusFont(), row.texts[3]) + 1, status.width() - 2 * kBadgePadX);
  const double wordHeight =
      canvas.textHeight(statusFont(), status.width() - 2 * kBadgePadX, row.texts[3]);
  // Raised by its padding, so the word sits on the line of the other cells' text.
  const QRectF badge(status.left(), status.top() - kBadgePadY, wordWidth + 2 * kBadgePadX,
                     wordHeight + 2 * kBadgePadY);
  canvas.fillRoundedRect(badge, 3, ReportPdfStyle::statusFill(row.texts[3]));
  canvas.drawText(badge.adjusted(kBadgePadX, kBadgePadY, -kBadgePadX, -kBadgePadY), statusFont(),
                  style.text, row.texts[3]);
  drawCellLines(canvas, style, columns, top, row.height);
  canvas.advance(row.height);
}

}  // namespace

// Runs the same headRow and appRow measurements as the drawing code without moving the cursor. An
// empty list still counts the head, which drawAppTable draws even without rows.
double appTableStartHeight(PdfCanvas& canvas, const QList<AppRuleRecord>& apps) {
  const Columns columns(canvas.width());
  const double head = headRow(canvas, columns).height;
  return apps.isEmpty() ? head : head + appRow(canvas, columns, apps.first()).height;
}

void drawAppTable(PdfCanvas& canvas, const ReportPdfStyle& style,
                  const QList<AppRuleRecord>& apps) {
  const Columns columns(canvas.width());
  const Row head = headRow(canvas, columns);
  drawHead(canvas, style, columns, head);
  for (qsizetype i = 0; i < apps.size(); ++i) {
    const Row row = appRow(canvas, columns, apps[i]);
    // The row is measured first, and a true result means a new page was begun, which needs its own
    // head before the row. The row's position is read from the cursor only inside drawRow, after
    // any break.
    if (canvas.ensureRoom(row.height)) drawHead(canvas, style, columns, head);
    // Striping follows the index in the whole list, starting with the second row, so a page break
    // does not restart the pattern.
    drawRow(canvas, style, columns, row, i % 2 == 1);
  }
}

}  // namespace orvanta::app
