#pragma once

namespace orvanta::platform {

// Whether the desktop asks apps for a dark look: the desktop portal's color-scheme setting,
// else the GTK settings of the user; light when neither says.
bool DesktopPrefersDark();

}  // namespace orvanta::platform
