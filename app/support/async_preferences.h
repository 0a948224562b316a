#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// The current preference interface: each key is stored exactly as written. A typed getter
// raises FormatError when the stored value is of another kind.
class AsyncPreferences {
 public:
  static QCoro::Task<std::optional<Json>> get(QString key);
  static QCoro::Task<std::optional<QString>> getString(QString key);
  static QCoro::Task<std::optional<bool>> getBool(QString key);
  static QCoro::Task<> set(QString key, Json value);
  static QCoro::Task<> setString(QString key, QString value);
  static QCoro::Task<> setBool(QString key, bool value);
  static QCoro::Task<> remove(QString key);
};

}  // namespace orvanta::app
