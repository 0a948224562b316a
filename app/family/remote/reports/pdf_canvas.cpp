/*
 * Draws text and shapes on PDF pages, taking sizes in points and converting them to the writer's
 * device units. The painter is active from construction until finish(). Drawing does not move the
 * cursor: a caller asks ensureRoom for space, draws at y() and then calls advance.
 */
#include "app/family/remote/reports/pdf_canvas.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextLayout>

namespace orvanta::app {
namespace {

// Lays `layout` out in lines `width` device units wide; gives its height in device units.
double layOut(QTextLayout& layout, double width) {
  QTextOption option;
  // A word longer than the line, such as a web address, is broken inside instead of running out of
  // the box.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  double height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Setting the width is what fills the line with text, so it has to come before height() is
    // read.
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

}  // namespace

PdfCanvas::PdfCanvas(QPdfWriter& writer)
    : writer_(writer), painter_(&writer), scale_(writer.resolution() / 72.0) {
  // At 1200 dpi a point is 16.67 units, so 9000 units make 540 points. Scale and page size are
  // read once, so the writer's resolution and layout must be set before the canvas is made.
  width_ = writer.width() / scale_;
  height_ = writer.height() / scale_;
  painter_.setRenderHint(QPainter::Antialiasing);
}

bool PdfCanvas::finish() {
  return painter_.end();
}

bool PdfCanvas::ensureRoom(double height) {
  // On a page of 700 points with the cursor at 650, a part of 50 still fits and one of 60 starts a
  // new page. The test for 0 avoids leaving a blank page before a part taller than any page.
  if (y_ == 0 || y_ + height <= height_) return false;
  writer_.newPage();
  y_ = 0;
  return true;
}

double PdfCanvas::textHeight(const QFont& font, double width, const QString& text) {
  // Passing the writer makes the layout use its resolution instead of the screen's, which dividing
  // by scale_ relies on.
  QTextLayout layout(text, font, &writer_);
  return layOut(layout, width * scale_) / scale_;
}

double PdfCanvas::textWidth(const QFont& font, const QString& text) {
  QTextLayout layout(text, font, &writer_);
  layOut(layout, 1e9);
  return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() / scale_ : 0;
}

void PdfCanvas::drawText(const QRectF& box, const QFont& font, const QColor& color,
                         const QString& text) {
  QTextLayout layout(text, font, &writer_);
  // Only the width and the top left corner of the box are used; longer text runs on below it.
  // textHeight wraps the same way, so its result for the same font and width is the height needed.
  layOut(layout, box.width() * scale_);
  painter_.setPen(color);
  layout.draw(&painter_, toDevice(box).topLeft());
}

void PdfCanvas::fillRoundedRect(const QRectF& box, double radius, const QColor& fill) {
  // The painter keeps pen and brush between calls, so each shape that depends on them sets both;
  // otherwise a fill could get the outline of an earlier stroke.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(fill);
  painter_.drawRoundedRect(toDevice(box), radius * scale_, radius * scale_);
}

void PdfCanvas::strokeRoundedRect(const QRectF& box, double radius, const QColor& line,
                                  double lineWidth) {
  painter_.setPen(QPen(line, lineWidth * scale_));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRoundedRect(toDevice(box), radius * scale_, radius * scale_);
}

void PdfCanvas::fillRect(const QRectF& box, const QColor& fill) {
  painter_.fillRect(toDevice(box), fill);
}

void PdfCanvas::strokeRect(const QRectF& box, const QColor& line, double lineWidth) {
  painter_.setPen(QPen(line, lineWidth * scale_));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(toDevice(box));
}

QRectF PdfCanvas::toDevice(const QRectF& box) const {
  return {box.x() * scale_, box.y() * scale_, box.width() * scale_, box.height() * scale_};
}

QFont pdfFont(double points, bool bold) {
  QFont font = QGuiApplication::font();
  // The size stays in points, without scale_, because the layout converts it with the writer's
  // resolution.
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace orvanta::app
