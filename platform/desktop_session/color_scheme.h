// The desktop's light or dark preference: the one reader the host, the service and the app use.
#pragma once

#include <string>

namespace orvanta::platform {

enum class ColorScheme { NoPreference, Light, Dark };

// The XDG desktop portal's appearance setting, else the user's GTK settings.
ColorScheme DesktopColorScheme();

// Reads a GTK settings.ini text: gtk-application-prefer-dark-theme, else a "-dark" theme name.
ColorScheme GtkSettingsColorScheme(const std::string& settings_ini);

// Whether the desktop asks apps for a dark look; light when it says nothing.
bool DesktopPrefersDark();

}  // namespace orvanta::platform
