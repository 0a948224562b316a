#pragma once

namespace orvanta::platform {

// The pid file beside the service's sockets, which clients read when the service manager cannot
// name the service's main pid. Readable by everyone, writable only by the service.
bool WriteServicePidFile();
// Removes it, but only while it still names this process.
void RemoveServicePidFile();

}  // namespace orvanta::platform
