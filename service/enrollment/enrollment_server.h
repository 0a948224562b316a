#pragma once

#include <string>

#include "platform/ipc/event.h"

namespace orvanta::service {

// Serves the enrollment pipe, one client at a time on the calling thread, until the data folder
// holds an enrolled account; returns its SID. "" when `stop` was set, a wait failed or the pipe
// could not be made.
std::string RunEnrollmentServer(const std::string& folder, const platform::Event& stop);

}  // namespace orvanta::service
