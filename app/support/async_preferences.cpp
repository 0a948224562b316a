#include "app/support/async_preferences.h"

#include "app/support/preference_file.h"
#include "app/support/preference_values.h"

namespace orvanta::app {

QCoro::Task<std::optional<Json>> AsyncPreferences::get(QString key) {
  co_return PreferenceFile::value(toUtf8(key));
}

QCoro::Task<std::optional<QString>> AsyncPreferences::getString(QString key) {
  co_return preferenceText(PreferenceFile::value(toUtf8(key)), key);
}

QCoro::Task<std::optional<bool>> AsyncPreferences::getBool(QString key) {
  co_return preferenceBool(PreferenceFile::value(toUtf8(key)), key);
}

QCoro::Task<> AsyncPreferences::set(QString key, Json value) {
  PreferenceFile::setValue(toUtf8(key), value);
  co_return;
}

QCoro::Task<> AsyncPreferences::setString(QString key, QString value) {
  PreferenceFile::setValue(toUtf8(key), toUtf8(value));
  co_return;
}

QCoro::Task<> AsyncPreferences::setBool(QString key, bool value) {
  PreferenceFile::setValue(toUtf8(key), value);
  co_return;
}

QCoro::Task<> AsyncPreferences::remove(QString key) {
  PreferenceFile::remove(toUtf8(key));
  co_return;
}

}  // namespace orvanta::app
