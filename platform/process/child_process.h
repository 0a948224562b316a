#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvanta::platform {

// Runs `program` (looked up in PATH when it holds no '/') with `arguments`, sharing this
// process's standard streams, and waits for it without limit. Its exit code; nothing when it
// could not be started or did not exit normally.
std::optional<int> RunAndWait(const std::string& program,
                              const std::vector<std::string>& arguments);

}  // namespace orvanta::platform
