#include "app/family/dashboard/kit/navigation_glyphs.h"

#include <QPainterPath>
#include <cmath>

namespace orvanta::app {
namespace {

void drawScreen(QPainter& p, QRectF screen) {
  p.drawRoundedRect(screen, 1.5, 1.5);
}

void drawSensor(QPainter& p) {
  p.drawEllipse(QPointF(12, 12), 2, 2);
  p.drawArc(QRectF(6.5, 6.5, 11, 11), -50 * 16, 100 * 16);
  p.drawArc(QRectF(6.5, 6.5, 11, 11), 130 * 16, 100 * 16);
  p.drawArc(QRectF(2.5, 2.5, 19, 19), -45 * 16, 90 * 16);
  p.drawArc(QRectF(2.5, 2.5, 19, 19), 135 * 16, 90 * 16);
}

}  // namespace

bool drawNavigationGlyph(QPainter& p, Glyph glyph, const QColor& color) {
  switch (glyph) {
    case Glyph::Dashboard:
      p.drawRoundedRect(QRectF(3.5, 3.5, 7, 9), 1, 1);
      p.drawRoundedRect(QRectF(13.5, 3.5, 7, 5), 1, 1);
      p.drawRoundedRect(QRectF(3.5, 15.5, 7, 5), 1, 1);
      p.drawRoundedRect(QRectF(13.5, 11.5, 7, 9), 1, 1);
      return true;
    case Glyph::Computer:
      drawScreen(p, QRectF(2.5, 4, 19, 12.5));
      p.drawLine(QPointF(12, 16.5), QPointF(12, 20));
      p.drawLine(QPointF(7.5, 20.5), QPointF(16.5, 20.5));
      return true;
    case Glyph::Laptop:
      drawScreen(p, QRectF(4.5, 5, 15, 10.5));
      p.drawLine(QPointF(1.5, 19), QPointF(22.5, 19));
      return true;
    case Glyph::Phone:
      p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2.5, 2.5);
      p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
      return true;
    case Glyph::Refresh: {
      p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 290 * 16);
      const double a = 60 * M_PI / 180;
      const QPointF tip(12 + 7.5 * std::cos(a), 12 - 7.5 * std::sin(a));
      p.drawPolyline(QPolygonF({tip + QPointF(-4, -2.5), tip, tip + QPointF(-1, 4)}));
      return true;
    }
    case Glyph::Brightness: {
      p.drawEllipse(QPointF(12, 12), 4, 4);
      QPainterPath half;
      half.moveTo(12, 8);
      half.arcTo(QRectF(8, 8, 8, 8), 90, -180);
      half.closeSubpath();
      p.setBrush(color);
      p.drawPath(half);
      p.setBrush(Qt::NoBrush);
      for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)),
                   QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
      }
      return true;
    }
    case Glyph::Add:
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      return true;
    case Glyph::Sensor:
      drawSensor(p);
      return true;
    case Glyph::SensorOff:
      drawSensor(p);
      p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
      return true;
    case Glyph::AutoMode:
      p.drawArc(QRectF(3.5, 3.5, 17, 17), 100 * 16, 300 * 16);
      p.drawPolyline(QPolygonF({QPointF(8.5, 16), QPointF(12, 7.5), QPointF(15.5, 16)}));
      p.drawLine(QPointF(9.8, 13), QPointF(14.2, 13));
      return true;
    default:
      return false;
  }
}

}  // namespace orvanta::app
