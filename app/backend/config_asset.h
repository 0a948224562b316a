#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace orvanta::app {

// The configuration asset ".env": one key=value per line. Blank lines and lines starting with
// "#" are skipped, blanks around key and value are dropped, and a value wrapped in matching
// single or double quotes loses them.
class ConfigAsset {
 public:
  static constexpr const char* kFileName = ".env";

  // The asset's values; nothing when the file is missing, unreadable or holds no value.
  static std::optional<QHash<QString, QString>> load(const QString& assetFolder);
  static QHash<QString, QString> parse(const QString& text);
};

}  // namespace orvanta::app
