#include "platform/engine/window_theme.h"

#include <systemd/sd-bus.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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
    std::ifstream file(config + "/" + version + "/settings.ini");
    if (!file) continue;
    std::stringstream text;
    text << file.rdbuf();
    if (ColorScheme scheme = GtkSettingsColorScheme(text.str());
        scheme != ColorScheme::NoPreference)
      return scheme;
  }
  return ColorScheme::NoPreference;
}

bool SetWindowThemeVariant(std::uint32_t x11_window, bool dark) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  auto intern = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  };
  const xcb_atom_t variant = intern("_GTK_THEME_VARIANT");
  const xcb_atom_t utf8 = intern("UTF8_STRING");
  const std::string value = dark ? "dark" : "light";
  bool done = false;
  if (variant != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
    xcb_void_cookie_t cookie =
        xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, x11_window, variant, utf8, 8,
                                    value.size(), value.data());
    xcb_generic_error_t* failure = xcb_request_check(connection, cookie);
    done = failure == nullptr;
    std::free(failure);
  }
  xcb_disconnect(connection);
  return done;
}

}  // namespace orvanta::platform
