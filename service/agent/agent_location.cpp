/*
 * Checks a request id and starts the desktop program with it, by default from the folder that
 * ProgramFolder returns.
 */
#include "service/agent/agent_location.h"

#include "platform/desktop_session/detached_start.h"
#include "platform/fs/files.h"
#include "service/text/hex_id.h"

namespace orvanta::service {

bool IsLocationRequestId(const std::string& id) {
  return IsHexId(id);
}

bool LaunchDesktopForLocationIn(const std::string& folder, const std::string& id) {
  // A malformed id is refused here, before it can become a command-line argument.
  if (folder.empty() || !IsLocationRequestId(id)) return false;
  return platform::StartDetached(folder + "/brindle_app", {"--family-location", id}, folder);
}

bool LaunchDesktopForLocation(const std::string& id) {
  return LaunchDesktopForLocationIn(platform::ProgramFolder(), id);
}

}  // namespace orvanta::service
