#include "platform/desktop_session/color_scheme.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/fs/files.h"
#include "platform/text/ini_text.h"

namespace orvanta::platform {
namespace {

// color-scheme of org.freedesktop.appearance: 0 no preference, 1 dark, 2 light.
ColorScheme PortalColorScheme() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return ColorScheme::NoPreference;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  ColorScheme scheme = ColorScheme::NoPreference;
  if (sd_bus_call_method(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                         "org.freedesktop.portal.Settings", "Read", &error, &reply, "ss",
                         "org.freedesktop.appearance", "color-scheme") >= 0) {
    // Read answers a variant that holds the setting's variant.
    char type = 0;
    const char* contents = nullptr;
    while (sd_bus_message_peek_type(reply, &type, &contents) > 0 && type == SD_BUS_TYPE_VARIANT) {
      if (sd_bus_message_enter_container(reply, SD_BUS_TYPE_VARIANT, contents) < 0) break;
    }
    uint32_t value = 0;
    if (type == SD_BUS_TYPE_UINT32 &&
        sd_bus_message_read_basic(reply, SD_BUS_TYPE_UINT32, &value) >= 0) {
      if (value == 1) scheme = ColorScheme::Dark;
      if (value == 2) scheme = ColorScheme::Light;
    }
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_unref(bus);
  return scheme;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

ColorScheme GtkSettingsColorScheme(std::string_view settings_ini) {
  std::string prefer_dark;
  std::string theme_name;
  ReadIniText(settings_ini, [&](std::string_view, std::string_view key, std::string_view value) {
    if (key == "gtk-application-prefer-dark-theme") prefer_dark = Lower(value);
    if (key == "gtk-theme-name") theme_name = Lower(value);
    return true;
  });
  if (prefer_dark == "1" || prefer_dark == "true") return ColorScheme::Dark;
  if (prefer_dark == "0" || prefer_dark == "false") return ColorScheme::Light;
  if (theme_name.size() > 5 && theme_name.ends_with("-dark")) return ColorScheme::Dark;
  if (!theme_name.empty()) return ColorScheme::Light;
  return ColorScheme::NoPreference;
}

ColorScheme DesktopColorScheme() {
  if (ColorScheme scheme = PortalColorScheme(); scheme != ColorScheme::NoPreference) return scheme;
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::string(home) + "/.config";
  } else {
    return ColorScheme::NoPreference;
  }
  constexpr std::size_t kMaxSettingsBytes = 1 << 16;
  for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
    const std::optional<std::string> text =
        ReadWholeFile(config + "/" + version + "/settings.ini", kMaxSettingsBytes);
    if (!text) continue;
    if (ColorScheme scheme = GtkSettingsColorScheme(*text); scheme != ColorScheme::NoPreference) {
      return scheme;
    }
  }
  return ColorScheme::NoPreference;
}

bool DesktopPrefersDark() {
  return DesktopColorScheme() == ColorScheme::Dark;
}

}  // namespace orvanta::platform
