#include "platform/desktop_session/color_scheme.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/fs/files.h"

namespace orvanta::platform {
namespace {

// org.freedesktop.appearance color-scheme: 0 no preference, 1 dark, 2 light.
std::optional<bool> PortalPrefersDark() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return std::nullopt;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  std::optional<bool> dark;
  if (sd_bus_call_method(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                         "org.freedesktop.portal.Settings", "Read", &error, &reply, "ss", "org.freedesktop.appearance",
                         "color-scheme") >= 0) {
    // The value comes as a variant holding a variant holding a uint32.
    std::uint32_t scheme = 0;
    if (sd_bus_message_enter_container(reply, 'v', "v") >= 0 && sd_bus_message_enter_container(reply, 'v', "u") >= 0 &&
        sd_bus_message_read(reply, "u", &scheme) >= 0 && scheme != 0) {
      dark = scheme == 1;
    }
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return dark;
}

std::optional<bool> GtkPrefersDark() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string folder = (config != nullptr && *config != '\0') ? config
                       : (home != nullptr && *home != '\0') ? std::string(home) + "/.config"
                                                            : std::string();
  if (folder.empty()) return std::nullopt;
  for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
    std::optional<std::string> text = ReadWholeFile(folder + "/" + version + "/settings.ini", 1 << 16);
    if (!text) continue;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
      std::string key = line.substr(0, line.find('='));
      while (!key.empty() && key.back() == ' ') key.pop_back();
      std::string value = line.find('=') == std::string::npos ? std::string() : line.substr(line.find('=') + 1);
      while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
      if (key == "gtk-application-prefer-dark-theme") return value == "1" || value == "true";
      if (key == "gtk-theme-name" && value.ends_with("-dark")) return true;
    }
  }
  return std::nullopt;
}

}  // namespace

bool DesktopPrefersDark() {
  if (std::optional<bool> dark = PortalPrefersDark()) return *dark;
  return GtkPrefersDark().value_or(false);
}

}  // namespace orvanta::platform
