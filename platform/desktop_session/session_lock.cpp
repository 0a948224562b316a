#include "platform/desktop_session/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/identity/identity.h"

namespace orvanta::platform {

std::string UserRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = (runtime != nullptr && *runtime != '\0')
                           ? runtime
                           : "/run/user/" + std::to_string(::getuid());
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return folder;
}

SessionLock::Outcome SessionLock::Acquire(const std::string& name,
                                          std::optional<SessionLock>& lock) {
  const std::uint32_t session_id = SessionIdOfProcess(::getpid());
  std::string folder = UserRuntimeFolder();
  if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
    return Outcome::kFailed;
  std::string path = folder + "/" + name + "-" + std::to_string(session_id) + ".lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Outcome::kFailed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Outcome::kHeldElsewhere : Outcome::kFailed;
  }
  lock.emplace(SessionLock(fd));
  return Outcome::kAcquired;
}

SessionLock::SessionLock(SessionLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

SessionLock::~SessionLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace orvanta::platform
