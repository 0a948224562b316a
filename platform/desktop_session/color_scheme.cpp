#include "platform/desktop_session/color_scheme.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "platform/fs/files.h"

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
    std::uint32_t value = 0;
    if (type == SD_BUS_TYPE_UINT32 &&
        sd_bus_message_read_basic(reply, SD_BUS_TYPE_UINT32, &value) >= 0) {
      if (value == 1) scheme = ColorScheme::Dark;
      if (value == 2) scheme = ColorScheme::Light;
    }
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return scheme;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

ColorScheme GtkSettingsColorScheme(const std::string& settings_ini) {
  std::istringstream lines(settings_ini);
  std::string line;
  std::string preferDark;
  std::string themeName;
  while (std::getline(lines, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Lower(Trim(line.substr(equals + 1)));
    if (key == "gtk-application-prefer-dark-theme") preferDark = value;
    if (key == "gtk-theme-name") themeName = value;
  }
  if (preferDark == "1" || preferDark == "true") return ColorScheme::Dark;
  if (preferDark == "0" || preferDark == "false") return ColorScheme::Light;
  if (themeName.size() > 5 && themeName.ends_with("-dark")) return ColorScheme::Dark;
  if (!themeName.empty()) return ColorScheme::Light;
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
  for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
    const std::optional<std::string> text =
        ReadWholeFile(config + "/" + version + "/settings.ini", 1 << 16);
    if (!text) continue;
    if (ColorScheme scheme = GtkSettingsColorScheme(*text); scheme != ColorScheme::NoPreference)
      return scheme;
  }
  return ColorScheme::NoPreference;
}

bool DesktopPrefersDark() {
  return DesktopColorScheme() == ColorScheme::Dark;
}

}  // namespace orvanta::platform
