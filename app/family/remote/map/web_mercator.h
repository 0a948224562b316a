// Spherical Web Mercator (EPSG:3857) in the z/x/y tile scheme: 256-pixel tiles, 2^z of them
// across, column 0 at the antimeridian, row 0 at the north edge.
#pragma once

#include <QPointF>
#include <optional>

namespace orvanta::app {

inline constexpr int kMapTileSize = 256;
inline constexpr int kMapMaxZoom = 19;
// The latitude where the square world ends; beyond it Mercator runs to infinity.
inline constexpr double kMapMaxLatitude = 85.0511287798066;

struct GeoPoint {
  double lat = 0;
  double lng = 0;
};

struct TileIndex {
  int z = 0;
  int x = 0;
  int y = 0;
  bool operator==(const TileIndex&) const = default;
};

// Width of the whole world in pixels at `zoom`.
double mapWorldSize(double zoom);

// Position in world pixels; latitudes beyond the square world are held at its edge.
QPointF mapWorldPixel(GeoPoint point, double zoom);
GeoPoint mapGeoPoint(QPointF worldPixel, double zoom);

// The tile that holds `point` at the whole zoom level `zoom`.
TileIndex mapTileAt(GeoPoint point, int zoom);

// The tile at column `x` and row `y`, its column wrapped around the globe; none above the north
// or below the south edge.
std::optional<TileIndex> mapWrappedTile(int zoom, int x, int y);

// Ground metres one pixel spans at `lat`.
double mapMetresPerPixel(double lat, double zoom);

}  // namespace orvanta::app
