/*
 * Shows a pannable, zoomable, rotatable tile map whose whole view comes from centre_, zoom_ and
 * rotation_. Setters and mouse handlers change that state and call update(); painting then works
 * out everything from it again. Each paint also tells the tile loader which tiles are in view, and
 * every tile that arrives triggers another paint. Positions pass through world pixels at the
 * current zoom, taken relative to the centre, then turned by the rotation and moved to the middle
 * of the widget.
 */
#include "app/family/remote/map/map_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QTransform>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace orvanta::app {
namespace {

const QColor kLoadingGrey(0xE0, 0xE0, 0xE0);
// Dragging 180 pixels to the right turns the map by 90 degrees.
constexpr double kDegreesPerDragPixel = 0.5;
constexpr int kButtonSize = 28;
constexpr int kButtonMargin = 8;

QToolButton* zoomButton(QWidget* parent, const char* name, const QString& text,
                        const QString& accessibleName) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(text);
  button->setAccessibleName(accessibleName);
  button->setToolTip(accessibleName);
  button->setFixedSize(kButtonSize, kButtonSize);
  button->setCursor(Qt::ArrowCursor);
  return button;
}

// The copy of `x` nearest to `reference` on a world `size` wide, which repeats east and west.
double nearestCopy(double x, double reference, double size) {
  // On a world 1024 wide, x 10 seen from reference 1000 is -0.97 worlds away, which rounds to -1
  // and gives 1034, just across the seam.
  return x - std::round((x - reference) / size) * size;
}

}  // namespace

MapView::MapView(QWidget* parent) : MapView(appTileServer(), parent) {}

MapView::MapView(TileServerSettings tiles, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)) {
  // Qt does not clear the background for an opaque widget, so paintEvent() must fill the whole
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
  zoomIn_ = zoomButton(this, "mapZoomIn", QStringLiteral("+"), tr("Zoom in"));
  zoomOut_ = zoomButton(this, "mapZoomOut", QStringLiteral("\u2212"), tr("Zoom out"));
  // The buttons land on whole levels: from 3.4 they go to 4 or 3, and from exactly 3 to 4 or 2.
  connect(zoomIn_, &QToolButton::clicked, this,
          [this] { zoomAround_(rect().center(), std::floor(zoom_) + 1); });
  connect(zoomOut_, &QToolButton::clicked, this,
          [this] { zoomAround_(rect().center(), std::ceil(zoom_) - 1); });
  // The repaint also calls want() again, so the loader's queue is refreshed after each loaded
  // tile.
  connect(&tiles_, &TileLoader::tileLoaded, this, qOverload<>(&QWidget::update));
}

// Latitude and zoom are clamped, but longitude is kept as given; drawing picks the nearest copy of
// each thing instead.
void MapView::moveTo(GeoPoint centre, double zoom) {
  centre_ = {std::clamp(centre.lat, -kMapMaxLatitude, kMapMaxLatitude), centre.lng};
  zoom_ = std::clamp(zoom, 0.0, double(kMapMaxZoom));
  update();
}

void MapView::setRotation(double degrees) {
  // fmod keeps the sign, so -370 becomes -10 and the value stays between -360 and 360.
  rotation_ = std::fmod(degrees, 360.0);
  update();
}

void MapView::setMarkers(QList<MapMarker> markers) {
  markers_ = std::move(markers);
  update();
}

void MapView::setCircles(QList<MapCircle> circles) {
  circles_ = std::move(circles);
  update();
}

// Uses the copy of the point nearest the centre, so a marker just across the antimeridian appears
// beside it and not a world away.
QPointF MapView::widgetPoint(GeoPoint point) const {
  const QPointF centre = mapWorldPixel(centre_, zoom_);
  QPointF world = mapWorldPixel(point, zoom_);
  world.setX(nearestCopy(world.x(), centre.x(), mapWorldSize(zoom_)));
  return QTransform().rotate(rotation_).map(world - centre) + QRectF(rect()).center();
}

// Undoes widgetPoint() in reverse order: remove the middle, turn back, then add the centre.
GeoPoint MapView::geoPointAt(QPointF widgetPoint) const {
  const QPointF offset = QTransform().rotate(-rotation_).map(widgetPoint - QRectF(rect()).center());
  const double size = mapWorldSize(zoom_);
  QPointF world = mapWorldPixel(centre_, zoom_) + offset;
  // The second fmod lifts negative values into the world: with size 256, -10 becomes 246. The
  // clamp below holds points past the north or south edge at that edge.
  world.setX(std::fmod(std::fmod(world.x(), size) + size, size));
  world.setY(std::clamp(world.y(), 0.0, size));
  return mapGeoPoint(world, zoom_);
}

// Tiles exist at whole levels only, so the nearest one is scaled: zoom 3.4 draws level 3 enlarged,
// zoom 3.5 draws level 4 reduced.
int MapView::tileZoom_() const {
  return std::clamp(static_cast<int>(std::lround(zoom_)), 0, kMapMaxZoom);
}

// Columns are left unwrapped for the position and wrapped only for the index, so a world narrower
// than the widget repeats sideways. Rows are cut at the poles. At zoom 2, centred on 0/0 in a 600
// by 800 widget, the reach is 500 pixels and columns 0 to 3 are placed.
QList<MapView::PlacedTile> MapView::placedTiles_() const {
  const int z = tileZoom_();
  const double span = kMapTileSize * std::exp2(zoom_ - z);  // one tile on screen
  const QPointF centre = mapWorldPixel(centre_, zoom_);
  const double reach = std::hypot(width(), height()) / 2.0;  // covers any rotation
  const int firstX = static_cast<int>(std::floor((centre.x() - reach) / span));
  const int lastX = static_cast<int>(std::floor((centre.x() + reach) / span));
  const int firstY = std::max(0, static_cast<int>(std::floor((centre.y() - reach) / span)));
  const int lastY =
      std::min((1 << z) - 1, static_cast<int>(std::floor((centre.y() + reach) / span)));
  QList<PlacedTile> placed;
  for (int x = firstX; x <= lastX; ++x) {
    for (int y = firstY; y <= lastY; ++y) {
      if (const auto tile = mapWrappedTile(z, x, y))
        placed.append({*tile, QRectF(x * span - centre.x(), y * span - centre.y(), span, span)});
    }
  }
  return placed;
}

// Sorts by distance from the centre because the loader starts requests from the front of the list.
// Places are relative to the centre, and rotation does not change their distance.
QList<TileIndex> MapView::visibleTiles_() const {
  QList<PlacedTile> placed = placedTiles_();
  const auto distance = [](const PlacedTile& t) {
    return std::hypot(t.place.center().x(), t.place.center().y());
  };
  std::stable_sort(placed.begin(), placed.end(), [&](const PlacedTile& a, const PlacedTile& b) {
    return distance(a) < distance(b);
  });
  QList<TileIndex> tiles;
  for (const PlacedTile& tile : placed) {
    if (!tiles.contains(tile.index)) tiles.append(tile.index);  // a narrow world shows one twice
  }
  return tiles;
}

// Keeps the ground under widgetPoint in place while the zoom changes. That ground point must be
// read before zoom_ is set, since geoPointAt() uses the current zoom. Near the north or south edge
// the clamped centre takes priority and the point may shift.
void MapView::zoomAround_(QPointF widgetPoint, double zoom) {
  const GeoPoint fixed = geoPointAt(widgetPoint);
  zoom_ = std::clamp(zoom, 0.0, double(kMapMaxZoom));
  const QPointF offset = QTransform().rotate(-rotation_).map(widgetPoint - QRectF(rect()).center());
  const double size = mapWorldSize(zoom_);
  QPointF world = mapWorldPixel(fixed, zoom_) - offset;
  world.setY(std::clamp(world.y(), 0.0, size));
  centre_ = mapGeoPoint(world, zoom_);
  update();
}

void MapView::paintEvent(QPaintEvent*) {
  tiles_.want(visibleTiles_());
  QPainter painter(this);
  painter.fillRect(rect(), kLoadingGrey);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Tiles and circles are placed relative to the centre and need this transform. Markers come
  // after restore() because widgetPoint() already applies the rotation, which leaves their icons
  // upright.
  painter.save();
  painter.translate(QRectF(rect()).center());
  painter.rotate(rotation_);
  paintTiles_(painter);
  paintCircles_(painter);
  painter.restore();
  paintMarkers_(painter);
}

void MapView::paintTiles_(QPainter& painter) const {
  for (const PlacedTile& tile : placedTiles_()) {
    const QImage image = tiles_.tile(tile.index);
    if (!image.isNull()) painter.drawImage(tile.place, image);
  }
}

void MapView::paintCircles_(QPainter& painter) const {
  const QPointF centre = mapWorldPixel(centre_, zoom_);
  const double size = mapWorldSize(zoom_);
  for (const MapCircle& circle : circles_) {
    QPointF at = mapWorldPixel(circle.centre, zoom_);
    at.setX(nearestCopy(at.x(), centre.x(), size));
    // Mercator stretches with latitude, so the scale is taken at the circle's own centre: at zoom
    // 16, 100 metres are about 42 pixels at the equator and twice that at 60 degrees.
    const double radius = circle.radiusMetres / mapMetresPerPixel(circle.centre.lat, zoom_);
    painter.setBrush(circle.fill);
    // A QPen of width 0 would still draw a one-pixel line, so no outline needs NoPen.
    painter.setPen(circle.outlineWidth > 0 ? QPen(circle.outline, circle.outlineWidth)
                                           : QPen(Qt::NoPen));
    painter.drawEllipse(at - centre, radius, radius);
  }
}

// A 32 by 40 icon at (100, 100) starts at (84, 60) when anchored at the bottom and at (84, 80)
// when centred. Painting and tool tips share this rectangle.
QRectF MapView::markerRect_(const MapMarker& marker) const {
  const QPointF at = widgetPoint(marker.at);
  const QSizeF size = marker.size;
  const double top = marker.anchor == MapMarker::Anchor::kBottom ? at.y() - size.height()
                                                                 : at.y() - size.height() / 2;
  return {at.x() - size.width() / 2, top, size.width(), size.height()};
}

// Later markers cover earlier ones; event() relies on this order.
void MapView::paintMarkers_(QPainter& painter) const {
  for (const MapMarker& marker : markers_)
    marker.icon.paint(&painter, markerRect_(marker).toRect());
}

void MapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int x = width() - kButtonSize - kButtonMargin;
  zoomIn_->move(x, kButtonMargin);
  zoomOut_->move(x, kButtonMargin + kButtonSize + 4);
}

// A second button pressed during a drag takes it over, and releasing the first one is then
// ignored.
void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  dragButton_ = event->button();
  dragFrom_ = event->position();
  if (dragButton_ == Qt::LeftButton) setCursor(Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  if (dragButton_ == Qt::NoButton) return;
  const QPointF delta = event->position() - dragFrom_;
  // Moves on with each event, so delta is only the latest step and not the whole drag.
  dragFrom_ = event->position();
  if (dragButton_ == Qt::RightButton) {
    setRotation(rotation_ + delta.x() * kDegreesPerDragPixel);
    return;
  }
  // The new centre is the ground that lay opposite the drag, so the map follows the pointer at any
  // rotation.
  moveTo(geoPointAt(QRectF(rect()).center() - delta), zoom_);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != dragButton_) return;
  dragButton_ = Qt::NoButton;
  setCursor(Qt::OpenHandCursor);
}

void MapView::wheelEvent(QWheelEvent* event) {
  // One ordinary wheel notch reports 120; finer devices report less and give fractional zooms.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) zoomAround_(event->position(), zoom_ + notches);
  // Accepted even without a zoom, so a parent such as a scroll area does not scroll as well.
  event->accept();
}

bool MapView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  // Walks backwards so that the topmost of overlapping markers supplies the tip; markers without a
  // tip are passed over.
  for (auto marker = markers_.crbegin(); marker != markers_.crend(); ++marker) {
    if (!marker->toolTip.isEmpty() && markerRect_(*marker).contains(help->pos())) {
      QToolTip::showText(help->globalPos(), marker->toolTip, this);
      return true;
    }
  }
  QToolTip::hideText();
  event->ignore();
  return true;
}

}  // namespace orvanta::app
