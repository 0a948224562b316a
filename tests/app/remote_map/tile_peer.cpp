/*
 * Serves map tiles over HTTP as flat PNG images whose colour follows from the tile's numbers, so
 * tests can work out the pixel they expect. The handler looks at missing on each request, so paths
 * added later still get a 404.
 */
#include "tests/app/remote_map/tile_peer.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>

namespace orvanta::testing {
namespace {

// Must keep the same form as urlTemplate(), since requests are matched by their exact path text.
QString pathOf(const app::TileIndex& tile) {
  return QStringLiteral("/%1/%2/%3.png").arg(tile.z).arg(tile.x).arg(tile.y);
}

// PNG is lossless, so the colour reaches the map unchanged and can be compared exactly.
QByteArray png(const QColor& colour) {
  QImage image(app::kMapTileSize, app::kMapTileSize, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

TilePeer::TilePeer() {
  http.onRequest = [this](const PushPeer::Request& request) {
    // The leading slash gives an empty first part: /4/8/5.png splits into four parts, with the
    // numbers from index 1 on.
    const QStringList parts = QString::fromLatin1(request.path).split(QLatin1Char('/'));
    if (missing.contains(QString::fromLatin1(request.path)) || parts.size() != 4)
      return PushPeer::Response{404, "missing", "text/plain", {}};
    const app::TileIndex tile{parts[1].toInt(), parts[2].toInt(),
                              parts[3].section('.', 0, 0).toInt()};
    return PushPeer::Response{200, png(colourOf(tile)), "image/png",
                              "Cache-Control: max-age=3600\r\n"};
  };
}

// Only %1 is filled in here; the braces stay for the map to replace.
QString TilePeer::urlTemplate() const {
  return QStringLiteral("http://%1/{z}/{x}/{y}.png").arg(http.host());
}

// Neighbouring tiles get different hues. Tile 4/8/5 gives 536 + 655 + 116 = 1307, and modulo 360
// that is hue 227.
QColor TilePeer::colourOf(const app::TileIndex& tile) {
  return QColor::fromHsv((tile.x * 67 + tile.y * 131 + tile.z * 29) % 360, 200, 200).toRgb();
}

// Counts requests that got a 404 as well.
int TilePeer::requestsFor(const app::TileIndex& tile) const {
  const QByteArray path = pathOf(tile).toLatin1();
  return static_cast<int>(
      std::count_if(http.requests().begin(), http.requests().end(),
                    [&](const PushPeer::Request& r) { return r.path == path; }));
}

}  // namespace orvanta::testing
