#pragma once

#include <QDir>
#include <QFile>

#include "app/services/drive.h"
#include "app/support/app_errors.h"

namespace orvanta::testing {

// A drive whose app data folder is a folder on disk; every upload is a new numbered file.
class FolderDrive : public app::Drive {
 public:
  explicit FolderDrive(QString folder) : folder_(std::move(folder)) {}

  QCoro::Task<> createFile(QString name, QString parent, QByteArray content) override {
    if (failing) throw app::StateError(QStringLiteral("upload refused"));
    QDir(folder_).mkpath(parent);
    QFile file(QDir(folder_).filePath(parent + QStringLiteral("/%1.%2").arg(++uploads).arg(name)));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    co_return;
  }
  // The latest upload of `name`; empty when there is none.
  QString latest(const QString& name) const {
    const QStringList files =
        QDir(folder_ + QStringLiteral("/appDataFolder"))
            .entryList({QStringLiteral("*.") + name}, QDir::Files, QDir::Name | QDir::Reversed);
    return files.isEmpty() ? QString()
                           : folder_ + QStringLiteral("/appDataFolder/") + files.first();
  }

  bool failing = false;
  int uploads = 0;

 private:
  QString folder_;
};

}  // namespace orvanta::testing
