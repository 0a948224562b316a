#pragma once

#include <string_view>

namespace orvanta::platform {

// Whether this process was started by the service manager as a unit (systemd sets
// INVOCATION_ID, and NOTIFY_SOCKET for a notify unit).
bool StartedByServiceManager();

// Sends one state report ("READY=1", "STOPPING=1", ...) to the service manager's notify socket.
// False when there is none or it cannot be reached.
bool NotifyServiceManager(std::string_view state);

}  // namespace orvanta::platform
