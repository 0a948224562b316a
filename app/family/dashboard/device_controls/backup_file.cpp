#include "app/family/dashboard/device_controls/backup_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include "app/family/settings_backup.h"
#include "app/support/app_errors.h"

namespace orvanta::app::backup_file {
namespace {

QString existingFolder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

}  // namespace

QString fileName(const QDateTime& localTime) {
  return QStringLiteral("orvanta_backup_") + localTime.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
         QLatin1String(settings_backup::kFileExtension);
}

QString folder() {
  QString path = existingFolder(QStandardPaths::DownloadLocation);
  if (path.isEmpty()) path = existingFolder(QStandardPaths::DocumentsLocation);
  if (path.isEmpty()) throw StateError(QStringLiteral("No Downloads or Documents folder found."));
  return path;
}

QString write(const QString& backupText, const QDateTime& localTime) {
  const QString name = fileName(localTime);
  QSaveFile file(QDir(folder()).filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(backupText.toUtf8()) < 0 || !file.commit()) {
    throw StateError(QStringLiteral("Could not write ") + name + QStringLiteral(": ") +
                     file.errorString());
  }
  return name;
}

QString read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw StateError(file.errorString());
  const QByteArray bytes = file.read(kMaximumBytes + 1);
  if (bytes.size() > kMaximumBytes) {
    throw StateError(QStringLiteral("The file is larger than 1 MiB."));
  }
  if (file.error() != QFileDevice::NoError) throw StateError(file.errorString());
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) throw StateError(QStringLiteral("The file is not UTF-8 text."));
  return text.trimmed();
}

}  // namespace orvanta::app::backup_file
