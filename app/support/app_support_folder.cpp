#include "app/support/app_support_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

QString& chosenFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString AppSupportFolder::path() {
  QString folder = chosenFolder();
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    throw StateError(QStringLiteral("Application support folder is not available"));
  }
  return folder;
}

QString AppSupportFolder::file(const QString& fileName) {
  return path() + QLatin1Char('/') + fileName;
}

void AppSupportFolder::set(const QString& folder) {
  chosenFolder() = folder;
}

}  // namespace orvanta::app
