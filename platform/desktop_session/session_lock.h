#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvanta::platform {

// A lock held by one process per user and login session: an flock on a file in the user's
// runtime folder whose name carries this process's session id. Released when the object goes.
class SessionLock {
 public:
  enum class Outcome { kAcquired, kHeldElsewhere, kFailed };

  // name: the lock's own name, e.g. "OrvantaFamilySession".
  static Outcome Acquire(const std::string& name, std::optional<SessionLock>& lock);

  SessionLock(SessionLock&& other) noexcept;
  SessionLock& operator=(SessionLock&&) = delete;
  SessionLock(const SessionLock&) = delete;
  ~SessionLock();

 private:
  explicit SessionLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The user's runtime folder: XDG_RUNTIME_DIR, else /run/user/<uid>; "" when neither is set up.
std::string UserRuntimeFolder();

}  // namespace orvanta::platform
