#pragma once

#include <string>

namespace orvanta::service {

// Starts the desktop program beside the service program for a location request
// (`--family-location <id>`), detached; true when it was started.
bool LaunchDesktopForLocation(const std::string& id);
// The same with the folder given.
bool LaunchDesktopForLocationIn(const std::string& folder, const std::string& id);

// 32 characters from "0123456789abcdef".
bool IsLocationRequestId(const std::string& id);

}  // namespace orvanta::service
