#pragma once

#include <string_view>

namespace orvanta::platform {

enum class ColorScheme { NoPreference, Light, Dark };

// The desktop's light or dark preference, the one answer the block screen and the desktop
// program's title bar both follow: the XDG desktop portal's appearance setting, else the user's
// GTK settings (gtk-4.0, then gtk-3.0).
ColorScheme DesktopColorScheme();
bool DesktopPrefersDark();

// Reads a GTK settings.ini text: gtk-application-prefer-dark-theme, else a theme name ending in
// "-dark" in any case ("Adwaita-Dark" is dark).
ColorScheme GtkSettingsColorScheme(std::string_view settings_ini);

}  // namespace orvanta::platform
