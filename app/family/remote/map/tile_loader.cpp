/*
 * Turns a list of wanted tiles into a small number of running downloads and a memory cache. want()
 * rebuilds the queue, startNext_() moves tiles from it to inFlight_, and finished_() stores the
 * image or notes the failure, then starts the next request. Memory and failure times share the key
 * made by keyOf().
 */
#include "app/family/remote/map/tile_loader.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QUrl>

#include "app/backend/app_config.h"

namespace orvanta::app {
namespace {

constexpr int kMaxRequests = 2;
constexpr qint64 kRetryAfterFailureMs = 60'000;
constexpr int kMemoryTiles = 256;
constexpr qint64 kDiskCacheBytes = 100LL * 1024 * 1024;

// Row in bits 0 to 28, column from 29, zoom from 58. Level 19 columns and rows need 19 bits, so
// the fields stay apart as long as none is negative.
quint64 keyOf(const TileIndex& index) {
  return (static_cast<quint64>(index.z) << 58) | (static_cast<quint64>(index.x) << 29) |
         static_cast<quint64>(index.y);
}

QUrl urlOf(const QString& urlTemplate, const TileIndex& index) {
  QString url = urlTemplate;
  url.replace(QLatin1String("{z}"), QString::number(index.z));
  url.replace(QLatin1String("{x}"), QString::number(index.x));
  url.replace(QLatin1String("{y}"), QString::number(index.y));
  return QUrl(url);
}

}  // namespace

TileServerSettings appTileServer() {
  return {AppConfig::current().tileUrlTemplate,
          QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
              QStringLiteral("/map-tiles")};
}

TileLoader::TileLoader(TileServerSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), memory_(kMemoryTiles) {
  if (!settings_.cacheFolder.isEmpty()) {
    auto* disk = new QNetworkDiskCache(&network_);
    disk->setCacheDirectory(settings_.cacheFolder);
    disk->setMaximumCacheSize(kDiskCacheBytes);
    // The manager takes ownership of the cache.
    network_.setCache(disk);
  }
}

QImage TileLoader::tile(const TileIndex& index) const {
  const QImage* image = memory_.object(keyOf(index));
  return image ? *image : QImage();
}

// Running requests are not cancelled; their tiles are still stored on arrival.
void TileLoader::want(const QList<TileIndex>& tiles) {
  queue_.clear();
  for (const TileIndex& index : tiles) {
    if (memory_.contains(keyOf(index)) || inFlight_.contains(index) || queue_.contains(index) ||
        failedRecently_(index))
      continue;
    queue_.append(index);
  }
  startNext_();
}

void TileLoader::startNext_() {
  while (inFlight_.size() < kMaxRequests && !queue_.isEmpty()) {
    const TileIndex index = queue_.takeFirst();
    QNetworkRequest request(urlOf(settings_.urlTemplate, index));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kTileUserAgent));
    QNetworkReply* reply = network_.get(request);
    inFlight_.append(index);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, index] { finished_(reply, index); });
  }
}

void TileLoader::finished_(QNetworkReply* reply, TileIndex index) {
  reply->deleteLater();
  // Frees the slot first, or startNext_() below would still count this request.
  inFlight_.removeOne(index);
  QImage image;
  if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->readAll());
  // Network errors and data that does not decode both count as failures. No timer triggers a
  // retry: the tile waits until a want() after the pause names it again.
  if (image.isNull()) {
    failedAt_[keyOf(index)].start();
  } else {
    failedAt_.remove(keyOf(index));
    // The cache owns the image and may evict older ones. Inserting precedes the signal so that
    // listeners find the tile.
    memory_.insert(keyOf(index), new QImage(std::move(image)));
    emit tileLoaded();
  }
  startNext_();
}

bool TileLoader::failedRecently_(const TileIndex& index) const {
  const auto failed = failedAt_.constFind(keyOf(index));
  return failed != failedAt_.cend() && !failed->hasExpired(kRetryAfterFailureMs);
}

}  // namespace orvanta::app
