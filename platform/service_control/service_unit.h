#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace orvanta::platform {

inline constexpr const char* kServiceUnitName = "orvanta-family.service";

enum class ServiceState {
  kNotInstalled,  // the service manager does not know the unit
  kStopped,       // known, not running (inactive or failed)
  kRunning,
  kOther,    // starting, stopping, reloading or masked
  kUnknown,  // the service manager cannot be asked
};

// The state of the background service's unit.
ServiceState QueryServiceState();

// Where the background service records its pid when the service manager cannot tell it:
// beside its sockets in the runtime folder.
std::string ServicePidFilePath();

// The pid of the running background service: the unit's main pid while the service manager
// runs it; when the manager does not know the unit or cannot be asked, the pid file, trusted
// only when owned by root or the service account and writable by nobody else.
std::optional<pid_t> RunningServicePid();

}  // namespace orvanta::platform
