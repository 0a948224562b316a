/*
 * Converts between latitude and longitude, world pixels and tile indexes. Everything scales with
 * mapWorldSize(), which doubles per zoom level, and fractional zooms work except where a tile
 * index is involved.
 */
#include "app/family/remote/map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvanta::app {
namespace {

constexpr double kEarthRadiusMetres = 6378137.0;

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

}  // namespace

double mapWorldSize(double zoom) {
  return kMapTileSize * std::exp2(zoom);
}

QPointF mapWorldPixel(GeoPoint point, double zoom) {
  const double size = mapWorldSize(zoom);
  const double lat = radians(std::clamp(point.lat, -kMapMaxLatitude, kMapMaxLatitude));
  const double x = (point.lng + 180.0) / 360.0 * size;
  // Latitude 0 gives log(1) = 0 and so half the size, 128 at zoom 0; y grows southwards.
  const double y =
      (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0 * size;
  return {x, std::clamp(y, 0.0, size)};  // rounding at the edge must not leave the world
}

GeoPoint mapGeoPoint(QPointF worldPixel, double zoom) {
  const double size = mapWorldSize(zoom);
  const double lng = worldPixel.x() / size * 360.0 - 180.0;
  // The inverse of the formula above: y 128 at zoom 0 gives n = 0 and latitude 0.
  const double n = std::numbers::pi * (1.0 - 2.0 * worldPixel.y() / size);
  return {degrees(std::atan(std::sinh(n))), lng};
}

TileIndex mapTileAt(GeoPoint point, int zoom) {
  const QPointF pixel = mapWorldPixel(point, zoom);
  const int last = (1 << zoom) - 1;
  // Longitude 180 falls exactly on the world's right edge, one column too far, and is held in the
  // last one.
  const int x = std::clamp(static_cast<int>(std::floor(pixel.x() / kMapTileSize)), 0, last);
  const int y = std::clamp(static_cast<int>(std::floor(pixel.y() / kMapTileSize)), 0, last);
  return {zoom, x, y};
}

std::optional<TileIndex> mapWrappedTile(int zoom, int x, int y) {
  const int count = 1 << zoom;
  if (y < 0 || y >= count) return std::nullopt;
  // The remainder of a negative column is negative, hence the added count: at zoom 2, column -1
  // becomes 3.
  return TileIndex{zoom, ((x % count) + count) % count, y};
}

double mapMetresPerPixel(double lat, double zoom) {
  const double latitude = radians(std::clamp(lat, -kMapMaxLatitude, kMapMaxLatitude));
  return std::cos(latitude) * 2.0 * std::numbers::pi * kEarthRadiusMetres / mapWorldSize(zoom);
}

}  // namespace orvanta::app
