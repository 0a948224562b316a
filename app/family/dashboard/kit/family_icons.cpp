/*
 * Paints icons from lines and curves on a 24 by 24 grid and scales them to the size asked for.
 * glyphPixmap looks in the shared QPixmapCache first and on a miss lets draw() paint a new pixmap.
 * draw() sets a common pen and an empty brush, offers the glyph to drawNavigationGlyph, then falls
 * to its own switch. glyphIcon pairs two such pixmaps, normal and faded, into one icon.
 */
#include "app/family/dashboard/kit/family_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <utility>

#include "app/family/dashboard/kit/navigation_glyphs.h"

namespace orvanta::app {
namespace {

// Shapes are drawn on a 24 by 24 grid.
void drawClock(QPainter& p, QPointF centre, double radius) {
  // The hands scale with the radius, and y grows downwards: at radius 10 one ends 6 above the
  // centre, the other 4.5 right and 3 below it.
  p.drawEllipse(centre, radius, radius);
  p.drawLine(centre, centre + QPointF(0, -radius * 0.6));
  p.drawLine(centre, centre + QPointF(radius * 0.45, radius * 0.3));
}

// A shield filling `box`: flat top corners, a point at the bottom.
QPainterPath shieldPath(const QRectF& box) {
  const double x = box.left(), y = box.top(), w = box.width(), h = box.height();
  QPainterPath path;
  // For the box (4, 2, 16, 20) the outline runs from (12, 2) to the shoulder at (20, 5.5), curves
  // to the tip at (12, 22) and mirrors back on the left.
  path.moveTo(x + w / 2, y);
  path.lineTo(x + w, y + h * 0.175);
  path.cubicTo(x + w, y + h * 0.55, x + w * 0.81, y + h * 0.85, x + w / 2, y + h);
  path.cubicTo(x + w * 0.19, y + h * 0.85, x, y + h * 0.55, x, y + h * 0.175);
  path.closeSubpath();
  return path;
}

// Head and shoulders, `width` wide, from `left`.
void drawPerson(QPainter& p, double left, double width) {
  const double centre = left + width / 2;
  p.drawEllipse(QPointF(centre, 7.5), width * 0.22, width * 0.22);
  // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is half a turn. Only the upper
  // half of the ellipse is drawn, from y = 13 to 20, although its rectangle reaches past the grid.
  p.drawArc(QRectF(left, 13, width, 14), 0, 180 * 16);
}

void drawPadlock(QPainter& p, QRectF body, bool open) {
  p.drawRoundedRect(body, 1.5, 1.5);
  // A body 14 wide at y = 11 gets a shackle 8.4 wide whose ends stop at about y = 10.2; the thick
  // strokes close the gap to the body.
  const double shackle = body.width() * 0.6;
  const QRectF arc(body.center().x() - shackle / 2, body.top() - shackle * 0.8, shackle,
                   shackle * 1.4);
  if (open) {
    // Open moves the same arc sideways by just over half its width, 4.62 of 8.4, and up by 1.
    p.drawArc(arc.translated(shackle * 0.55, -1), 0, 180 * 16);
  } else {
    p.drawArc(arc, 0, 180 * 16);
  }
}

void draw(QPainter& p, Glyph glyph, const QColor& color) {
  // The width is in grid units and grows with the icon. Cases that need a filled shape set the
  // brush themselves, and it stays set for the shapes after it.
  QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (drawNavigationGlyph(p, glyph, color)) return;
  switch (glyph) {
    case Glyph::Shield: {
      p.setBrush(color);
      p.drawPath(shieldPath(QRectF(4, 2, 16, 20)));
      // The tick is white whatever `color` is, to stand out from the filled shield.
      p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(8.5, 12), QPointF(11, 14.5), QPointF(15.5, 9.5)}));
      break;
    }
    case Glyph::Warning: {
      p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(22, 20.5), QPointF(2, 20.5)}));
      p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
      // With the round cap a point becomes a dot as wide as the pen.
      p.drawPoint(QPointF(12, 17.3));
      break;
    }
    case Glyph::TimeLapse: {
      p.drawEllipse(QPointF(12, 12), 9, 9);
      QPainterPath wedge;
      wedge.moveTo(12, 12);
      // Starts at 12 o'clock (90 degrees) and sweeps 120 clockwise, as negative angles do, to end
      // at 4 o'clock: a third of the disc.
      wedge.arcTo(QRectF(6, 6, 12, 12), 90, -120);
      wedge.closeSubpath();
      p.setBrush(color);
      p.drawPath(wedge);
      break;
    }
    case Glyph::Timer:
      drawClock(p, QPointF(12, 13.5), 8);
      p.drawLine(QPointF(9.5, 2.5), QPointF(14.5, 2.5));
      break;
    case Glyph::MoreTime:
      drawClock(p, QPointF(10.5, 13.5), 7.5);
      p.drawLine(QPointF(19.5, 2.5), QPointF(19.5, 8.5));
      p.drawLine(QPointF(16.5, 5.5), QPointF(22.5, 5.5));
      break;
    case Glyph::LockClock:
      p.drawRoundedRect(QRectF(3, 10, 13, 11), 2, 2);
      p.drawArc(QRectF(5.5, 4, 8, 11), 0, 180 * 16);
      drawClock(p, QPointF(17.5, 16.5), 4.5);
      break;
    case Glyph::Download:
      p.drawLine(QPointF(12, 3), QPointF(12, 15));
      p.drawPolyline(QPolygonF({QPointF(7, 10.5), QPointF(12, 15.5), QPointF(17, 10.5)}));
      p.drawLine(QPointF(4, 20.5), QPointF(20, 20.5));
      break;
    case Glyph::Apps:
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          p.setBrush(color);
          // The squares start at 4, 10.5 and 17. The pen adds 1 on each side, so they cover 3 to
          // 8, 9.5 to 14.5 and 16 to 21.
          p.drawRect(QRectF(4 + column * 6.5, 4 + row * 6.5, 3, 3));
        }
      }
      break;
    case Glyph::Schedule:
      drawClock(p, QPointF(12, 12), 9);
      break;
    case Glyph::Location: {
      QPainterPath pin;
      pin.moveTo(12, 22);
      pin.cubicTo(6, 15, 5, 12, 5, 9);
      // The curve before ends at (5, 9), exactly where this arc begins; it passes over the top to
      // (19, 9), and the last curve mirrors the first back to the tip.
      pin.arcTo(QRectF(5, 2, 14, 14), 180, -180);
      pin.cubicTo(19, 12, 18, 15, 12, 22);
      p.drawPath(pin);
      p.drawEllipse(QPointF(12, 9), 2.5, 2.5);
      break;
    }
    case Glyph::Devices:
      p.drawRoundedRect(QRectF(2.5, 5, 14, 10), 1.5, 1.5);
      p.drawLine(QPointF(6, 19), QPointF(13, 19));
      p.drawRoundedRect(QRectF(16.5, 9, 5.5, 11), 1.5, 1.5);
      break;
    case Glyph::Person:
      drawPerson(p, 4, 16);
      break;
    case Glyph::LockPerson:
      drawPerson(p, 1.5, 13);
      drawPadlock(p, QRectF(14.5, 14, 8, 7), false);
      break;
    case Glyph::AdminPerson: {
      drawPerson(p, 1.5, 13);
      p.setBrush(color);
      p.drawPath(shieldPath(QRectF(14.5, 11, 8, 11)));
      break;
    }
    case Glyph::LockOpen:
      drawPadlock(p, QRectF(5, 11, 14, 10), true);
      break;
    case Glyph::Copy:
      p.drawRoundedRect(QRectF(8, 7, 12, 14), 2, 2);
      p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(5, 4.5), QPointF(15, 4.5)}));
      break;
    case Glyph::Lock:
      drawPadlock(p, QRectF(5, 11, 14, 10), false);
      break;
    case Glyph::Policy:
      p.drawPath(shieldPath(QRectF(4.5, 2.5, 15, 19)));
      p.drawEllipse(QPointF(11.5, 11), 2.5, 2.5);
      p.drawLine(QPointF(13.3, 12.8), QPointF(15.5, 15));
      break;
    case Glyph::Tune:
      // Pairs of a rail's height and its knob's x position.
      for (const auto& [y, knob] : {std::pair{6.0, 15.0}, {12.0, 8.0}, {18.0, 13.0}}) {
        p.drawLine(QPointF(3, y), QPointF(21, y));
        p.setBrush(color);
        p.drawEllipse(QPointF(knob, y), 2.2, 2.2);
      }
      break;
    case Glyph::Block:
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.drawLine(QPointF(5.6, 18.4), QPointF(18.4, 5.6));
      break;
    case Glyph::Search:
      p.drawEllipse(QPointF(10, 10), 6, 6);
      p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
      break;
    case Glyph::Close:
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case Glyph::Sunny:
      p.drawEllipse(QPointF(12, 12), 4, 4);
      for (int ray = 0; ray < 8; ++ray) {
        const QLineF line = QLineF::fromPolar(9.5, ray * 45.0).translated(12, 12);
        p.drawLine(QLineF(line.pointAt(0.7), line.p2()));
      }
      break;
    case Glyph::Night: {
      QPainterPath moon;
      moon.addEllipse(QPointF(12, 12), 8.5, 8.5);
      QPainterPath bite;
      bite.addEllipse(QPointF(16.5, 8.5), 7, 7);
      p.setBrush(color);
      // Filled without an outline, since a pen would thicken the crescent and blunt its points.
      p.setPen(Qt::NoPen);
      p.drawPath(moon.subtracted(bite));
      break;
    }
    case Glyph::Share:  // three dots joined by two lines
      p.drawLine(QPointF(7, 12), QPointF(17, 6));
      p.drawLine(QPointF(7, 12), QPointF(17, 18));
      p.setBrush(color);
      for (const QPointF dot : {QPointF(6, 12), QPointF(18, 5.5), QPointF(18, 18.5)}) {
        p.drawEllipse(dot, 2.6, 2.6);
      }
      break;
    case Glyph::Pdf: {  // a page with a folded corner and a band across it
      p.drawPolygon(QPolygonF(
          {QPointF(6, 3), QPointF(14, 3), QPointF(19, 8), QPointF(19, 21), QPointF(6, 21)}));
      p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
      p.setBrush(color);
      p.drawRoundedRect(QRectF(3, 11.5, 14, 6), 1, 1);
      break;
    }
    // A glyph with no case here leaves the pixmap transparent.
    default:
      break;
  }
}

}  // namespace

QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size) {
  // Without an application object the ratio falls back to 1. It is part of the cache key, as is
  // the colour with its alpha, so the faded version of an icon has its own entry.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // Lists draw the same few icons for every row.
  const QString key = QStringLiteral("orvanta-glyph-%1-%2-%3-%4")
                          .arg(static_cast<int>(glyph))
                          .arg(color.rgba())
                          .arg(size)
                          .arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  // Size 28 at ratio 2 allocates 56 by 56 real pixels. Setting the ratio before the painter starts
  // lets the painting below work in units of `size`.
  pixmap = QPixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined until filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 24.0, size / 24.0);
  draw(painter, glyph, color);
  // The painter must let go of the pixmap before it is copied into the cache.
  painter.end();
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QIcon glyphIcon(Glyph glyph, const QColor& color, int size) {
  QIcon icon(glyphPixmap(glyph, color, size));
  QColor disabled = color;
  // Replaces the alpha of `color` instead of multiplying it. Adding this pixmap for the disabled
  // mode keeps the style from deriving a look of its own.
  disabled.setAlphaF(0.38f);
  icon.addPixmap(glyphPixmap(glyph, disabled, size), QIcon::Disabled);
  return icon;
}

}  // namespace orvanta::app
