#include "tests/service/host/service_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvanta::testing {

ServiceProcess::ServiceProcess(
    const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::string>>& environment) {
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  pid_ = ::fork();
  if (pid_ != 0) return;
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  for (const char* name : {"NOTIFY_SOCKET", "INVOCATION_ID"}) ::unsetenv(name);
  for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

ServiceProcess::~ServiceProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

void ServiceProcess::Signal(int signal_number) const {
  if (pid_ > 0) ::kill(pid_, signal_number);
}

int ServiceProcess::WaitForExit(int wait_ms) {
  if (pid_ <= 0) return -1;
  int status = 0;
  if (!WaitUntil(wait_ms, [&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; })) return -2;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitUntil(int wait_ms, const std::function<bool()>& condition) {
  constexpr int kStepMs = 10;
  for (int waited = 0; waited < wait_ms; waited += kStepMs) {
    if (condition()) return true;
    ::poll(nullptr, 0, kStepMs);
  }
  return condition();
}

}  // namespace orvanta::testing
