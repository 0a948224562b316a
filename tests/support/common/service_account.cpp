#include "tests/support/common/service_account.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>

#include <mutex>

#ifndef ORVANTA_SERVICE_ACCOUNT
#define ORVANTA_SERVICE_ACCOUNT "orvanta-family"
#endif

extern char** environ;

namespace orvanta::testing {
namespace {

std::optional<uid_t> LookUp() {
  const passwd* entry = ::getpwnam(ORVANTA_SERVICE_ACCOUNT);
  if (entry == nullptr) return std::nullopt;
  return entry->pw_uid;
}

}  // namespace

std::optional<uid_t> EnsureServiceAccount() {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  if (auto uid = LookUp()) return uid;
  char program[] = "/usr/sbin/useradd";
  char system[] = "--system";
  char no_home[] = "--no-create-home";
  char shell[] = "--shell";
  char nologin[] = "/usr/sbin/nologin";
  char name[] = ORVANTA_SERVICE_ACCOUNT;
  char* argv[] = {program, system, no_home, shell, nologin, name, nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
  int status = 0;
  ::waitpid(child, &status, 0);
  // Another test binary may have made it at the same time; the look-up decides.
  return LookUp();
}

}  // namespace orvanta::testing
