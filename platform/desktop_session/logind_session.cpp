#include "platform/desktop_session/logind_session.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/session_control/workstation_lock.h"

namespace orvanta::platform {
namespace {

constexpr const char* kLogind = "org.freedesktop.login1";
constexpr const char* kSessionInterface = "org.freedesktop.login1.Session";

// Errors that mean logind is not there to ask, rather than a session it refuses to describe.
bool Unreachable(const sd_bus_error& error) {
  return sd_bus_error_has_name(&error, SD_BUS_ERROR_SERVICE_UNKNOWN) ||
         sd_bus_error_has_name(&error, SD_BUS_ERROR_NAME_HAS_NO_OWNER) ||
         sd_bus_error_has_name(&error, SD_BUS_ERROR_NO_REPLY) ||
         sd_bus_error_has_name(&error, SD_BUS_ERROR_DISCONNECTED);
}

}  // namespace

// One system-bus connection kept for the agent's frequent questions; reopened after a failure.
struct LogindSession::Bus {
  sd_bus* bus = nullptr;
  std::string session_path;

  ~Bus() { Close(); }
  void Close() {
    if (bus != nullptr) sd_bus_flush_close_unref(bus);
    bus = nullptr;
    session_path.clear();
  }
};

LogindSession::LogindSession() : bus_(std::make_unique<Bus>()) {}
LogindSession::~LogindSession() = default;

bool LogindSession::ActiveAndUnlocked() {
  if (bus_->bus == nullptr && sd_bus_open_system(&bus_->bus) < 0) {
    bus_->bus = nullptr;
    return true;
  }
  sd_bus_error error = SD_BUS_ERROR_NULL;
  if (bus_->session_path.empty()) {
    sd_bus_message* reply = nullptr;
    const char* path = nullptr;
    int r = sd_bus_call_method(bus_->bus, kLogind, "/org/freedesktop/login1",
                               "org.freedesktop.login1.Manager", "GetSessionByPID", &error, &reply,
                               "u", static_cast<std::uint32_t>(::getpid()));
    if (r >= 0 && sd_bus_message_read(reply, "o", &path) >= 0) bus_->session_path = path;
    sd_bus_message_unref(reply);
    bool unreachable = r < 0 && Unreachable(error);
    sd_bus_error_free(&error);
    if (bus_->session_path.empty()) {
      if (unreachable) bus_->Close();
      return true;
    }
  }
  char* state = nullptr;
  int locked = 0;
  bool ok = sd_bus_get_property_string(bus_->bus, kLogind, bus_->session_path.c_str(),
                                       kSessionInterface, "State", &error, &state) >= 0 &&
            sd_bus_get_property_trivial(bus_->bus, kLogind, bus_->session_path.c_str(),
                                        kSessionInterface, "LockedHint", &error, 'b', &locked) >= 0;
  bool unreachable = !ok && Unreachable(error);
  sd_bus_error_free(&error);
  bool active = ok && state != nullptr && std::strcmp(state, "active") == 0 && locked == 0;
  std::free(state);
  if (!ok) bus_->Close();
  return unreachable || active;
}

bool LogindSession::LockSession() {
  return LockWorkstation();
}

}  // namespace orvanta::platform
