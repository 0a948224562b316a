#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace orvanta::testing {

// The service's system account, created (as root, with useradd) when it is missing.
// Nothing when it neither exists nor could be made.
std::optional<uid_t> EnsureServiceAccount();

// A scratch system account of that name, made when missing, optionally a member of
// `extra_group` (which must exist). Accounts persist; tests pick names of their own.
std::optional<uid_t> EnsureSystemAccount(const std::string& name,
                                         const std::string& extra_group = "");

// A person's login account of that name (a uid from UID_MIN, a login shell), made when missing,
// so its SID is one the service accepts for enrollment.
std::optional<uid_t> EnsureLoginAccount(const std::string& name);

}  // namespace orvanta::testing
