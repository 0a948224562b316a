#pragma once

#include <QByteArray>
#include <QString>

namespace orvanta::app {

// The large-icon image of the app's own notifications.
class Utils {
 public:
  // The asset's bytes; StateError when it cannot be read.
  static QByteArray loadAsset();
  // Writes the image into the app's private support folder (not a shared temporary folder,
  // where another program could plant or read a file of that name) and returns its path.
  static QString saveAssetAsTempFile();
  // The same, or none when the image cannot be had: a notification shows without it.
  static QString largeIconOrNone();
};

}  // namespace orvanta::app
