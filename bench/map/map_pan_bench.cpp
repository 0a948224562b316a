// Prints the median time of one pan frame (move by a pixel and paint) of a 900x300 map at zoom
// 15 with every tile already in memory, with and without rotation. Offscreen; run by hand:
// build/bench/map/bench_map_pan
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cstdio>

#include "app/family/remote/map/map_view.h"
#include "bench/support/timing.h"
#include "tests/app/remote_map/tile_peer.h"
#include "tests/support/app/widget_application.h"

namespace {

using orvanta::app::GeoPoint;
using orvanta::app::MapView;

bool loadTiles(MapView& view) {
  view.grab();
  return QTest::qWaitFor([&] { return view.tiles().pending() == 0; }, 20000);
}

double panFrameMicros(MapView& view, QImage& frame) {
  int step = 0;
  return orvanta::bench::medianMicros(200, [&] {
    const GeoPoint at = view.geoPointAt({451.0 + (step++ % 2 ? -1 : 1), 150});
    view.moveTo(at, view.zoom());
    QPainter painter(&frame);
    view.render(&painter);
  });
}

}  // namespace

int main() {
  orvanta::testing::ensureWidgetApplication();
  orvanta::testing::TilePeer peer;
  MapView view({peer.urlTemplate(), QString()});
  view.resize(900, 300);
  view.moveTo({51.5007, -0.1246}, 15);
  if (!loadTiles(view)) return 1;
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  std::printf("pan frame, 900x300, tiles cached: %.1f us\n", panFrameMicros(view, frame));
  view.setRotation(30);
  if (!loadTiles(view)) return 1;
  std::printf("pan frame, rotated 30 degrees:   %.1f us\n", panFrameMicros(view, frame));
  return 0;
}
