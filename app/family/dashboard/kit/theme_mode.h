// The user's theme-mode choice and its stored name.
#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace orvanta::app {

enum class ThemeMode { System, Light, Dark };

QString themeModeName(ThemeMode mode);
// The mode whose name equals `name` exactly; System for none, "" and any other text.
ThemeMode themeModeFromName(const std::optional<QString>& name);

// The choice kept in the asynchronous preference interface under "windows_family_theme".
class ThemeModeStore {
 public:
  static constexpr const char* kKey = "windows_family_theme";
  // System when nothing usable is stored or the read fails.
  static QCoro::Task<ThemeMode> load();
  // Not awaited by the shell; a failing write is not reported.
  static QCoro::Task<> save(ThemeMode mode);
};

}  // namespace orvanta::app
