#pragma once

#include <optional>
#include <string>

namespace orvanta::platform {

// Takes a secret from the environment: its value (nothing when unset), after the value has
// been overwritten in place and the variable removed, so no later reader finds it.
std::optional<std::string> TakeEnvironmentSecret(const char* name);

}  // namespace orvanta::platform
