#include "tests/support/common/service_account.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#ifndef ORVANTA_SERVICE_ACCOUNT
#define ORVANTA_SERVICE_ACCOUNT "orvanta-family"
#endif

extern char** environ;

namespace orvanta::testing {
namespace {

std::optional<uid_t> LookUp(const std::string& name) {
  const passwd* entry = ::getpwnam(name.c_str());
  if (entry == nullptr) return std::nullopt;
  return entry->pw_uid;
}

// Held across processes while an account is looked up and made. useradd looks for the name
// before it takes its own lock on the account files, so two test programs making one account at
// once both add it: the later one replaces the entry under a new uid, and the uid the first one
// read then names nobody.
class AccountToolLock {
 public:
  AccountToolLock() : fd_(::open(kPath, O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~AccountToolLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  AccountToolLock(const AccountToolLock&) = delete;
  AccountToolLock& operator=(const AccountToolLock&) = delete;

 private:
  static constexpr const char* kPath = "/run/lock/orvanta-test-accounts.lock";
  int fd_;
};

// Runs useradd with `options` for `name` unless the account exists; its uid afterwards.
std::optional<uid_t> EnsureAccount(const std::string& name, std::vector<std::string> options) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const AccountToolLock across_processes;
  if (auto uid = LookUp(name)) return uid;
  std::vector<std::string> args = {"/usr/sbin/useradd", "--no-create-home"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(name);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return std::nullopt;
  int status = 0;
  ::waitpid(child, &status, 0);
  return LookUp(name);
}

}  // namespace

std::optional<uid_t> EnsureSystemAccount(const std::string& name, const std::string& extra_group) {
  std::vector<std::string> options = {"--system", "--shell", "/usr/sbin/nologin"};
  if (!extra_group.empty()) {
    options.push_back("--groups");
    options.push_back(extra_group);
  }
  return EnsureAccount(name, std::move(options));
}

std::optional<uid_t> EnsureLoginAccount(const std::string& name) {
  return EnsureAccount(name, {"--shell", "/bin/sh"});
}

std::optional<uid_t> EnsureServiceAccount() {
  return EnsureSystemAccount(ORVANTA_SERVICE_ACCOUNT);
}

}  // namespace orvanta::testing
