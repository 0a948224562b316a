#pragma once

#include <string>
#include <vector>

namespace orvanta::platform {

// Starts `program` (a full path) with `arguments` in `folder`, in a session of its own, with
// standard streams on /dev/null and this process's environment, and does not wait for it.
// True when the program was started (it was executed).
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder);

}  // namespace orvanta::platform
