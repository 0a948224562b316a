#include "tests/service/enrollment/login_account.h"

#include <pwd.h>

#include <cstdlib>

namespace orvanta::testing {
namespace {

std::optional<uid_t> UidOf(const std::string& name) {
  const passwd* entry = ::getpwnam(name.c_str());
  if (entry == nullptr) return std::nullopt;
  return entry->pw_uid;
}

}  // namespace

std::optional<uid_t> EnsureLoginAccount(const std::string& name) {
  if (const std::optional<uid_t> uid = UidOf(name)) return uid;
  const std::string command = "useradd --no-create-home --shell /bin/sh " + name + " >/dev/null 2>&1";
  // A test running beside this one may have made it first, so the outcome is looked up either way.
  (void)std::system(command.c_str());
  return UidOf(name);
}

}  // namespace orvanta::testing
