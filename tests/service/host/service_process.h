#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvanta::testing {

// A copy of the service program run as the service manager runs a unit: its own environment,
// standard streams on /dev/null.
class ServiceProcess {
 public:
  ServiceProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::pair<std::string, std::string>>& environment);
  ~ServiceProcess();  // kills it when it still runs
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  pid_t Pid() const { return pid_; }
  void Signal(int signal_number) const;
  // Its exit code once it ended within wait_ms; -1 when it did not exit normally, -2 while it runs.
  int WaitForExit(int wait_ms);

 private:
  pid_t pid_ = -1;
};

// Waits at most wait_ms for a condition, checking every few milliseconds.
bool WaitUntil(int wait_ms, const std::function<bool()>& condition);

}  // namespace orvanta::testing
