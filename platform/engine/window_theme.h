#pragma once

#include <cstdint>

#include "platform/desktop_session/color_scheme.h"

namespace orvanta::platform {

// The title-bar variant of a top-level window; the preference comes from color_scheme.h.
// Sets _GTK_THEME_VARIANT ("dark" or "light") on an X11 window of the display in DISPLAY,
// which the window manager follows for the title bar. False when there is no X display.
bool SetWindowThemeVariant(std::uint32_t x11_window, bool dark);

}  // namespace orvanta::platform
