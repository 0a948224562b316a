#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace orvanta::testing {

// A scratch login session for tests: as root, makes a "session-<id>.scope" cgroup in a writable
// cgroup hierarchy and moves `pid` into it, so the platform reports that session for the
// process. At the end the process goes back where it was and the cgroup is removed.
// Where no hierarchy can be written, Available() is false and Reason() says why.
class ScratchSessionScope {
 public:
  ScratchSessionScope(pid_t pid, std::uint32_t session_id);
  ~ScratchSessionScope();
  ScratchSessionScope(const ScratchSessionScope&) = delete;
  ScratchSessionScope& operator=(const ScratchSessionScope&) = delete;

  bool Available() const { return available_; }
  const std::string& Reason() const { return reason_; }
  std::uint32_t SessionId() const { return session_id_; }

 private:
  pid_t pid_;
  std::uint32_t session_id_;
  bool available_ = false;
  std::string reason_;
  std::string parent_;    // our own folder in the hierarchy
  std::string scope_;     // the session scope inside it
  std::string original_;  // the folder the process came from
};

}  // namespace orvanta::testing
