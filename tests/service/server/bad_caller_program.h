#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace orvanta::testing {

// The load tests' caller program (bad_caller_child.cpp) against one pipe. It is spawned straight
// into its own program, so nothing runs in a copy of the test process, whose request server runs
// on a thread.
class BadCallerProgram {
 public:
  BadCallerProgram(std::string pipe_folder, std::string pipe_name);

  // Starts it as `uid` doing `what` (a kind and its arguments); its pid, -1 when it could not
  // start. The caller kills and reaps it.
  pid_t Start(uid_t uid, const std::vector<std::string>& what) const;
  // Runs it as `uid` doing `what` to its end: what it wrote, nothing when it could not start or
  // did not exit with 0.
  std::optional<std::string> Run(uid_t uid, const std::vector<std::string>& what) const;

 private:
  pid_t Spawn(uid_t uid, const std::vector<std::string>& what, int output) const;

  std::string pipe_folder_;
  std::string pipe_name_;
};

}  // namespace orvanta::testing
