/*
 * Asks logind over the system bus for this process's session and locks it, and falls back to
 * running loginctl when a step of that fails.
 */
#include "platform/session_control/workstation_lock.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>

#include "platform/process/child_process.h"

namespace orvanta::platform {
namespace {

constexpr const char* kLogind = "org.freedesktop.login1";

bool LockThroughLogind() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return false;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const char* session_path = nullptr;
  bool locked = false;
  // The session path read here points into the reply, so the reply must stay alive until the Lock
  // call has used it.
  if (sd_bus_call_method(bus, kLogind, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                         "GetSessionByPID", &error, &reply, "u",
                         static_cast<std::uint32_t>(::getpid())) >= 0 &&
      sd_bus_message_read(reply, "o", &session_path) >= 0) {
    sd_bus_error lock_error = SD_BUS_ERROR_NULL;
    locked = sd_bus_call_method(bus, kLogind, session_path, "org.freedesktop.login1.Session",
                                "Lock", &lock_error, nullptr, "") >= 0;
    sd_bus_error_free(&lock_error);
  }
  // Runs after success and failure alike; these calls accept a null reply and an unset error.
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return locked;
}

}  // namespace

bool LockWorkstation() {
  if (LockThroughLogind()) return true;
  const std::optional<int> code = RunAndWait("loginctl", {"lock-session"});
  return code && *code == 0;
}

}  // namespace orvanta::platform
