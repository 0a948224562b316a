/*
 * Detects a systemd start from the environment and hands state reports to sd_notify.
 */
#include "platform/service_host/service_manager.h"

#include <systemd/sd-daemon.h>

#include <cstdlib>
#include <string>

namespace orvanta::platform {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool StartedByServiceManager() {
  return IsSet("INVOCATION_ID") || IsSet("NOTIFY_SOCKET");
}

bool NotifyServiceManager(std::string_view state) {
  const std::string text(state);
  // sd_notify returns 0 when no socket is set and a negative value on failure.
  return ::sd_notify(0, text.c_str()) > 0;
}

}  // namespace orvanta::platform
