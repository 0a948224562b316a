// Fetches map tiles over HTTP(S): at most two requests at a time, only for the tiles last asked
// for, kept in memory and in a disk cache that follows the server's cache headers. A tile that
// failed is not asked for again for a minute, so a dead server gets no request storm.
#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include "app/family/remote/map/web_mercator.h"

class QNetworkReply;

namespace orvanta::app {

struct TileServerSettings {
  QString urlTemplate;  // holds {z}, {x} and {y}
  QString cacheFolder;  // the disk cache; "" keeps tiles in memory only
};

// Where tiles come from in the app: the tile URL setting and the app's cache folder.
TileServerSettings appTileServer();

// Tile requests name the app by its package id.
inline constexpr const char* kTileUserAgent = "org.tandemboard.brindle";

class TileLoader : public QObject {
  Q_OBJECT

 public:
  explicit TileLoader(TileServerSettings settings, QObject* parent = nullptr);

  // The tile when it is in memory, else a null image.
  QImage tile(const TileIndex& index) const;

  // The tiles to fetch next, nearest first; replaces what was asked for before and not started.
  void want(const QList<TileIndex>& tiles);

  // Requests started and not yet finished, and tiles still waiting for one.
  int pending() const { return static_cast<int>(inFlight_.size() + queue_.size()); }

 signals:
  void tileLoaded();

 private:
  void startNext_();
  void finished_(QNetworkReply* reply, TileIndex index);
  bool failedRecently_(const TileIndex& index) const;

  TileServerSettings settings_;
  QNetworkAccessManager network_;
  QCache<quint64, QImage> memory_;
  QList<TileIndex> queue_;
  QList<TileIndex> inFlight_;
  QHash<quint64, QElapsedTimer> failedAt_;
};

}  // namespace orvanta::app
