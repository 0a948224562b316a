#include "platform/desktop_session/detached_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process/exec_report.h"

extern char** environ;

namespace orvanta::platform {
namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void RunGrandchild(const char* program, char* const* argv, const char* folder,
                                const ExecReport& report) {
  int null_fd = ::open("/dev/null", O_RDWR);
  if (null_fd < 0 || ::dup2(null_fd, 0) < 0 || ::dup2(null_fd, 1) < 0 || ::dup2(null_fd, 2) < 0 ||
      ::chdir(folder) != 0) {
    report.FailInChild();
  }
  ::execve(program, argv, environ);
  report.FailInChild();
}

}  // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder) {
  std::vector<char*> argv = ExecArgv(program, arguments);
  ExecReport report;
  if (!report.Valid()) return false;
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The middle process ends at once, so the program is nobody's child here and leaves no zombie.
    if (::setsid() < 0) ::_exit(127);
    pid_t grandchild = ::fork();
    if (grandchild < 0) report.FailInChild();
    if (grandchild == 0) RunGrandchild(program.c_str(), argv.data(), folder.c_str(), report);
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return report.ExecSucceeded() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace orvanta::platform
