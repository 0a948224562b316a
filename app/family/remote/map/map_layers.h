// What a map view draws over its tiles.
#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

#include "app/family/remote/map/web_mercator.h"

namespace orvanta::app {

// An icon standing upright on a point, whatever the map's rotation.
struct MapMarker {
  enum class Anchor { kCentre, kBottom };  // the icon's centre, or the tip of a pin
  GeoPoint at;
  QIcon icon;
  QSize size;
  Anchor anchor = Anchor::kCentre;
  QString toolTip;
};

// A circle of a ground radius, which grows and shrinks with the zoom.
struct MapCircle {
  GeoPoint centre;
  double radiusMetres = 0;
  QColor fill;
  QColor outline;
  double outlineWidth = 0;
};

}  // namespace orvanta::app
