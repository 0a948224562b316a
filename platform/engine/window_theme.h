// The desktop's light or dark preference, and the title-bar variant of a top-level window.
#pragma once

#include <cstdint>
#include <string>

namespace orvanta::platform {

enum class ColorScheme { NoPreference, Light, Dark };

// The XDG desktop portal's appearance setting, else the user's GTK settings.
ColorScheme DesktopColorScheme();

// Reads a GTK settings.ini text: gtk-application-prefer-dark-theme, else a "-dark" theme name.
ColorScheme GtkSettingsColorScheme(const std::string& settings_ini);

// Sets _GTK_THEME_VARIANT ("dark" or "light") on an X11 window of the display in DISPLAY,
// which the window manager follows for the title bar. False when there is no X display.
bool SetWindowThemeVariant(std::uint32_t x11_window, bool dark);

}  // namespace orvanta::platform
