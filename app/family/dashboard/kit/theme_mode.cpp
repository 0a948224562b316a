#include "app/family/dashboard/kit/theme_mode.h"

#include "app/support/app_errors.h"
#include "app/support/async_preferences.h"

namespace orvanta::app {

QString themeModeName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::Light:
      return QStringLiteral("light");
    case ThemeMode::Dark:
      return QStringLiteral("dark");
    case ThemeMode::System:
      break;
  }
  return QStringLiteral("system");
}

ThemeMode themeModeFromName(const std::optional<QString>& name) {
  for (ThemeMode mode : {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark}) {
    if (name && *name == themeModeName(mode)) return mode;
  }
  return ThemeMode::System;
}

QCoro::Task<ThemeMode> ThemeModeStore::load() {
  try {
    const std::optional<QString> name =
        co_await AsyncPreferences::getString(QString::fromLatin1(kKey));
    co_return themeModeFromName(name);
  } catch (const AppError&) {
    co_return ThemeMode::System;
  }
}

QCoro::Task<> ThemeModeStore::save(ThemeMode mode) {
  try {
    co_await AsyncPreferences::setString(QString::fromLatin1(kKey), themeModeName(mode));
  } catch (const AppError&) {
    // The mode still applies for this run.
  }
}

}  // namespace orvanta::app
