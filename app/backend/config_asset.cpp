#include "app/backend/config_asset.h"

#include <QStringList>

#include "platform/fs/files.h"

namespace orvanta::app {

QHash<QString, QString> ConfigAsset::parse(const QString& text) {
  QHash<QString, QString> values;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const auto eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    QString value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
      value = value.mid(1, value.size() - 2);
    }
    if (!key.isEmpty()) values.insert(key, value);
  }
  return values;
}

std::optional<QHash<QString, QString>> ConfigAsset::load(const QString& assetFolder) {
  const auto text = platform::ReadWholeFile(
      (assetFolder + QLatin1Char('/') + QLatin1String(kFileName)).toStdString());
  if (!text) return std::nullopt;
  auto values = parse(QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())));
  if (values.isEmpty()) return std::nullopt;
  return values;
}

}  // namespace orvanta::app
