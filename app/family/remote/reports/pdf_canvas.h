// Drawing on the pages of a PDF writer in points from the top of the page's printable area,
// with a cursor that moves down and starts a new page when a part does not fit.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

class QPdfWriter;

namespace orvanta::app {

class PdfCanvas {
 public:
  explicit PdfCanvas(QPdfWriter& writer);

  bool active() const { return painter_.isActive(); }
  // Ends the document; false when the writer failed.
  bool finish();

  double width() const { return width_; }
  double y() const { return y_; }
  void advance(double points) { y_ += points; }
  // A new page when `height` points do not fit below the cursor on this page (a page that is
  // still empty keeps the part); true when a page was started.
  bool ensureRoom(double height);

  // The height of `text` wrapped to `width` points (at word boundaries, else anywhere).
  double textHeight(const QFont& font, double width, const QString& text);
  void drawText(const QRectF& box, const QFont& font, const QColor& color, const QString& text);
  // The width of `text` on one line.
  double textWidth(const QFont& font, const QString& text);

  void fillRoundedRect(const QRectF& box, double radius, const QColor& fill);
  void strokeRoundedRect(const QRectF& box, double radius, const QColor& line, double lineWidth);
  void fillRect(const QRectF& box, const QColor& fill);
  void strokeRect(const QRectF& box, const QColor& line, double lineWidth);

 private:
  QRectF toDevice(const QRectF& box) const;

  QPdfWriter& writer_;
  QPainter painter_;
  double scale_;  // device units per point
  double width_;
  double height_;
  double y_ = 0;
};

// The app's font at `points`, bold or not.
QFont pdfFont(double points, bool bold = false);

}  // namespace orvanta::app
