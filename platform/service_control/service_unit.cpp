#include "platform/service_control/service_unit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/identity/identity.h"
#include "platform/ipc/message_socket.h"

namespace orvanta::platform {
namespace {

constexpr const char* kManagerService = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerInterface = "org.freedesktop.systemd1.Manager";
constexpr const char* kUnitInterface = "org.freedesktop.systemd1.Unit";
constexpr const char* kServiceInterface = "org.freedesktop.systemd1.Service";
constexpr const char* kPidFileName = "orvanta-family.pid";

struct UnitFacts {
  ServiceState state = ServiceState::kUnknown;
  std::uint32_t main_pid = 0;
};

std::string ReadStringProperty(sd_bus* bus, const char* path, const char* name) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  char* value = nullptr;
  std::string result;
  if (sd_bus_get_property_string(bus, kManagerService, path, kUnitInterface, name, &error,
                                 &value) >= 0) {
    result = value;
  }
  std::free(value);
  sd_bus_error_free(&error);
  return result;
}

UnitFacts AskServiceManager() {
  UnitFacts facts;
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return facts;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const char* path = nullptr;
  // LoadUnit answers for units that are not loaded yet, and reports unknown ones as not found.
  if (sd_bus_call_method(bus, kManagerService, kManagerPath, kManagerInterface, "LoadUnit", &error,
                         &reply, "s", kServiceUnitName) >= 0 &&
      sd_bus_message_read(reply, "o", &path) >= 0) {
    const std::string load_state = ReadStringProperty(bus, path, "LoadState");
    const std::string active_state = ReadStringProperty(bus, path, "ActiveState");
    if (load_state == "not-found") {
      facts.state = ServiceState::kNotInstalled;
    } else if (load_state != "loaded" || active_state.empty()) {
      facts.state = load_state.empty() ? ServiceState::kUnknown : ServiceState::kOther;
    } else if (active_state == "active") {
      facts.state = ServiceState::kRunning;
      sd_bus_error pid_error = SD_BUS_ERROR_NULL;
      std::uint32_t pid = 0;
      if (sd_bus_get_property_trivial(bus, kManagerService, path, kServiceInterface, "MainPID",
                                      &pid_error, 'u', &pid) >= 0) {
        facts.main_pid = pid;
      }
      sd_bus_error_free(&pid_error);
    } else if (active_state == "inactive" || active_state == "failed") {
      facts.state = ServiceState::kStopped;
    } else {
      facts.state = ServiceState::kOther;
    }
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return facts;
}

bool TrustedOwner(uid_t owner) {
  if (owner == 0) return true;
  const std::optional<uid_t> service = ServiceAccountUid();
  return service && *service == owner;
}

std::optional<pid_t> PidFromFile() {
  const std::string path = ServicePidFilePath();
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  char text[32] = {};
  ssize_t length = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && TrustedOwner(st.st_uid) &&
      (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
    length = ::read(fd, text, sizeof text - 1);
  }
  ::close(fd);
  if (length <= 0) return std::nullopt;
  std::string_view digits(text, static_cast<std::size_t>(length));
  while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r'))
    digits.remove_suffix(1);
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

ServiceState QueryServiceState() {
  return AskServiceManager().state;
}

// The runtime folder is the one that holds the service's sockets.
std::string ServicePidFilePath() {
  return PipePath(kPidFileName);
}

std::optional<pid_t> RunningServicePid() {
  const UnitFacts facts = AskServiceManager();
  if (facts.state == ServiceState::kRunning) {
    if (facts.main_pid == 0) return std::nullopt;
    return static_cast<pid_t>(facts.main_pid);
  }
  if (facts.state == ServiceState::kNotInstalled || facts.state == ServiceState::kUnknown)
    return PidFromFile();
  return std::nullopt;
}

}  // namespace orvanta::platform
