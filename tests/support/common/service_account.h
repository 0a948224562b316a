#pragma once

#include <sys/types.h>

#include <optional>

namespace orvanta::testing {

// The service's system account, created (as root, with useradd) when it is missing.
// Nothing when it neither exists nor could be made.
std::optional<uid_t> EnsureServiceAccount();

}  // namespace orvanta::testing
