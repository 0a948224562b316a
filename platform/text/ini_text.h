#pragma once

#include <functional>
#include <string_view>

namespace orvanta::platform {

// Reads an INI-style text (GTK settings, desktop entries, flatpak info): "[Group]" lines open a
// group, "key=value" lines are entries with key and value trimmed of blanks and a trailing CR,
// anything else ('#' comments, blank lines) is skipped. Calls `entry` for each entry in order,
// with the group it stands in ("" before the first); stops early when `entry` returns false.
void ReadIniText(std::string_view text,
                 const std::function<bool(std::string_view group, std::string_view key,
                                          std::string_view value)>& entry);

}  // namespace orvanta::platform
