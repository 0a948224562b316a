#include "app/family/dashboard/kit/outlined_box.h"

#include <QPainter>

namespace orvanta::app {

OutlinedBox::OutlinedBox(QWidget* parent, int radius) : QWidget(parent), radius_(radius) {}

void OutlinedBox::setColors(const QColor& fill, const QColor& outline) {
  fill_ = fill;
  outline_ = outline;
  update();
}

void OutlinedBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(outline_, 1));
  painter.setBrush(fill_);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

}  // namespace orvanta::app
