#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace orvanta::platform {

// A child program held like a kill-on-close job: it runs in a process group of its own and is
// killed by the kernel when this process dies; ending the job kills the whole group.
class ProcessGroupJob {
 public:
  // Starts `program` (a full path) with `arguments`, standard streams on /dev/null, this
  // process's environment and folder. nullptr when it could not be executed.
  static std::unique_ptr<ProcessGroupJob> Start(const std::string& program,
                                                const std::vector<std::string>& arguments);
  ~ProcessGroupJob();  // kills the group and reaps the child
  ProcessGroupJob(const ProcessGroupJob&) = delete;
  ProcessGroupJob& operator=(const ProcessGroupJob&) = delete;

  pid_t Pid() const { return pid_; }

 private:
  explicit ProcessGroupJob(pid_t pid) : pid_(pid) {}
  pid_t pid_;
};

}  // namespace orvanta::platform
