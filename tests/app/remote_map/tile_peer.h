#pragma once

#include <QColor>
#include <QSet>
#include <QString>

#include "app/family/remote/map/web_mercator.h"
#include "tests/support/relay_peer/push_peer.h"

namespace orvanta::testing {

// A tile server on 127.0.0.1 over plain HTTP: every tile is one flat colour of its own, kept
// fresh for an hour; tiles named in `missing` answer 404.
class TilePeer {
 public:
  TilePeer();

  QString urlTemplate() const;
  static QColor colourOf(const app::TileIndex& tile);
  int requestsFor(const app::TileIndex& tile) const;

  PushPeer http{PushPeer::Scheme::kHttp};
  QSet<QString> missing;  // paths such as "/2/1/1.png"
};

}  // namespace orvanta::testing
