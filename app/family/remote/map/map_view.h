// A slippy map of raster tiles: drag to pan, wheel or the buttons to zoom, drag with the right
// button to rotate; circles and upright markers on top. Grey wherever a tile is not loaded.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "app/family/remote/map/map_layers.h"
#include "app/family/remote/map/tile_loader.h"
#include "app/family/remote/map/web_mercator.h"

class QToolButton;

namespace orvanta::app {

class MapView : public QWidget {
  Q_OBJECT

 public:
  // Tiles from the app's tile server.
  explicit MapView(QWidget* parent = nullptr);
  MapView(TileServerSettings tiles, QWidget* parent = nullptr);

  void moveTo(GeoPoint centre, double zoom);
  void setRotation(double degrees);
  void setMarkers(QList<MapMarker> markers);
  void setCircles(QList<MapCircle> circles);

  GeoPoint centre() const { return centre_; }
  double zoom() const { return zoom_; }
  double rotation() const { return rotation_; }
  const TileLoader& tiles() const { return tiles_; }

  // Where a point of the ground is in the widget, and back.
  QPointF widgetPoint(GeoPoint point) const;
  GeoPoint geoPointAt(QPointF widgetPoint) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // A tile and where it lies, in pixels from the centre before rotation.
  struct PlacedTile {
    TileIndex index;
    QRectF place;
  };

  int tileZoom_() const;
  QList<PlacedTile> placedTiles_() const;
  QList<TileIndex> visibleTiles_() const;
  void zoomAround_(QPointF widgetPoint, double zoom);
  void paintTiles_(QPainter& painter) const;
  void paintCircles_(QPainter& painter) const;
  void paintMarkers_(QPainter& painter) const;
  QRectF markerRect_(const MapMarker& marker) const;

  TileLoader tiles_;
  GeoPoint centre_;
  double zoom_ = 2;
  double rotation_ = 0;
  QList<MapMarker> markers_;
  QList<MapCircle> circles_;
  QToolButton* zoomIn_ = nullptr;
  QToolButton* zoomOut_ = nullptr;
  Qt::MouseButton dragButton_ = Qt::NoButton;
  QPointF dragFrom_;
};

}  // namespace orvanta::app
