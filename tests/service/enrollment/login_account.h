#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace orvanta::testing {

// A person's login account of that name (a uid from UID_MIN, a login shell), made with useradd
// when missing, so its SID is one the service accepts for enrollment. Nothing when it cannot be made.
std::optional<uid_t> EnsureLoginAccount(const std::string& name);

}  // namespace orvanta::testing
