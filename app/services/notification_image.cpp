/*
 * Copies the launcher image from the asset folder to one fixed file in the support folder, giving
 * callers a path. Each successful save replaces that file. The first two methods throw on failure,
 * while largeIconOrNone logs an AppError and returns an empty path.
 */
#include "app/services/notification_image.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "app/backend/app_config.h"
#include "app/support/app_errors.h"
#include "app/support/app_support_folder.h"
#include "app/support/log_categories.h"

namespace orvanta::app {

QByteArray Utils::loadAsset() {
  QFile asset(QDir(AppConfig::current().assetFolder)
                  .filePath(QStringLiteral("assets/images/ic_launchernew.png")));
  if (!asset.open(QIODevice::ReadOnly)) {
    throw StateError(QStringLiteral("Unable to load asset: ") + asset.fileName());
  }
  return asset.readAll();
}

QString Utils::saveAssetAsTempFile() {
  const QByteArray bytes = loadAsset();
  const QString path = AppSupportFolder::file(QStringLiteral("temp_image.png"));
  QSaveFile file(path);
  // QSaveFile puts the new file in place only at commit, so a short write leaves the earlier image
  // there.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw StateError(QStringLiteral("Unable to write ") + path);
  }
  return path;
}

QString Utils::largeIconOrNone() {
  try {
    return saveAssetAsTempFile();
  } catch (const AppError& error) {
    qCWarning(lcPhone).noquote() << "Notification image unavailable:" << error.text();
    return {};
  }
}

}  // namespace orvanta::app
