// The title-bar variant of a top-level window; the preference itself is the desktop session's.
#pragma once

#include <cstdint>

#include "platform/desktop_session/color_scheme.h"

namespace orvanta::platform {

// Sets _GTK_THEME_VARIANT ("dark" or "light") on an X11 window of the display in DISPLAY,
// which the window manager follows for the title bar. False when there is no X display.
bool SetWindowThemeVariant(std::uint32_t x11_window, bool dark);

}  // namespace orvanta::platform
