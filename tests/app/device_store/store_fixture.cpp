#include "tests/app/device_store/store_fixture.h"

#include <QFile>

namespace orvanta::app {

void StoreTest::writeFile(const QString& path, const QByteArray& bytes) const {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

std::optional<QByteArray> StoreTest::readFile(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

void StoreTest::breakSealing() {
  AppSettings settings = AppConfig::current();
  settings.sealingKey = QStringLiteral("too short");
  folder_.setSettings(settings);
}

}  // namespace orvanta::app
