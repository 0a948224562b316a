/*
 * Checks the map's projection arithmetic, from latitude and longitude to world pixels, tiles and
 * ground scale, without a window or a network. Points with known results run through the forward
 * functions, and pixels also go back through the inverse. The other tests pin edge values: the
 * poles, the antimeridian and columns outside the globe.
 */
#include "app/family/remote/map/web_mercator.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvanta::app {
namespace {

struct PixelCase {
  GeoPoint point;
  double zoom;
  QPointF pixel;
};

TEST(WebMercatorTest, PointsMapToWorldPixelsAndBack) {
  // The world is 256 pixels wide at zoom 0 and doubles with each level, so (0, 0) lies at 128
  // there and at 128 × 16 = 2048 at zoom 4.
  const PixelCase cases[] = {
      {{0, 0}, 0, {128, 128}},
      {{kMapMaxLatitude, -180}, 0, {0, 0}},
      {{-kMapMaxLatitude, 180}, 0, {256, 256}},
      {{0, 0}, 4, {2048, 2048}},
      {{20.5937, 78.9629}, 4, {2946.4223, 1808.4751}},
      {{51.5007, -0.1246}, 15, {4191400.6096, 2789677.0729}},
      {{-33.8568, 151.2153}, 15, {7717875.8758, 5033601.9213}},
  };
  for (const PixelCase& c : cases) {
    const QPointF pixel = mapWorldPixel(c.point, c.zoom);
    EXPECT_NEAR(pixel.x(), c.pixel.x(), 0.1) << c.point.lat << "," << c.point.lng;
    EXPECT_NEAR(pixel.y(), c.pixel.y(), 0.1) << c.point.lat << "," << c.point.lng;
    // The inverse gets the computed pixel, not the table's rounded one, so it can be held to 1e-9
    // degrees.
    const GeoPoint back = mapGeoPoint(pixel, c.zoom);
    EXPECT_NEAR(back.lat, c.point.lat, 1e-9);
    EXPECT_NEAR(back.lng, c.point.lng, 1e-9);
  }
}

TEST(WebMercatorTest, LatitudesBeyondTheSquareWorldStayAtItsEdge) {
  EXPECT_DOUBLE_EQ(mapWorldPixel({89.9, 0}, 3).y(), 0);
  EXPECT_DOUBLE_EQ(mapWorldPixel({-90, 0}, 3).y(), mapWorldSize(3));
}

struct TileCase {
  GeoPoint point;
  int zoom;
  TileIndex tile;
};

TEST(WebMercatorTest, TileHoldingAPoint) {
  const TileCase cases[] = {
      {{0, 0}, 0, {0, 0, 0}},
      {{20.5937, 78.9629}, 4, {4, 11, 7}},
      {{51.5007, -0.1246}, 15, {15, 16372, 10897}},
      {{0, -180}, 3, {3, 0, 4}},
      {{0, 180}, 3, {3, 7, 4}},  // the antimeridian's east side is the last column
      {{0, 179.99}, 3, {3, 7, 4}},
      {{89.9, 10}, 5, {5, 16, 0}},  // near the poles: the first and the last row
      {{-89.9, 10}, 5, {5, 16, 31}},
  };
  for (const TileCase& c : cases) {
    EXPECT_EQ(mapTileAt(c.point, c.zoom), c.tile) << c.point.lat << "," << c.point.lng;
  }
}

TEST(WebMercatorTest, ColumnsWrapAroundTheGlobeAndRowsEndAtThePoles) {
  // Zoom 3 has 8 columns, so column -1 is 7, and -17 is 7 as well (-17 + 24).
  EXPECT_EQ(mapWrappedTile(3, -1, 2), (TileIndex{3, 7, 2}));
  EXPECT_EQ(mapWrappedTile(3, 8, 2), (TileIndex{3, 0, 2}));
  EXPECT_EQ(mapWrappedTile(3, -17, 0), (TileIndex{3, 7, 0}));
  EXPECT_EQ(mapWrappedTile(0, 5, 0), (TileIndex{0, 0, 0}));
  EXPECT_EQ(mapWrappedTile(3, 3, -1), std::nullopt);
  EXPECT_EQ(mapWrappedTile(3, 3, 8), std::nullopt);
}

TEST(WebMercatorTest, GroundMetresPerPixelShrinkTowardsThePoles) {
  EXPECT_NEAR(mapMetresPerPixel(0, 0), 156543.034, 0.001);
  EXPECT_NEAR(mapMetresPerPixel(0, 15), 4.777, 0.001);
  // The scale follows the cosine of the latitude, and cos 60° is one half.
  EXPECT_NEAR(mapMetresPerPixel(60, 15), 4.777 / 2, 0.001);
}

}  // namespace
}  // namespace orvanta::app
