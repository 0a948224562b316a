#include "platform/service_host/process_group_job.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process/exec_report.h"

namespace orvanta::platform {
namespace {

// Runs in the forked child only: async-signal-safe calls until exec.
[[noreturn]] void ExecInGroup(const char* program, char* const* argv, pid_t parent,
                              const ExecReport& report) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died before the death signal was armed.
  if (::getppid() != parent) report.FailInChild();
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int null_fd = ::open("/dev/null", O_RDWR);
  if (null_fd >= 0) {
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    if (null_fd > 2) ::close(null_fd);
  }
  ::execv(program, argv);
  report.FailInChild();
}

}  // namespace

std::unique_ptr<ProcessGroupJob> ProcessGroupJob::Start(const std::string& program,
                                                        const std::vector<std::string>& arguments) {
  std::vector<char*> argv = ExecArgv(program, arguments);
  ExecReport report;
  if (!report.Valid()) return nullptr;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) ExecInGroup(program.c_str(), argv.data(), parent, report);
  if (pid < 0) return nullptr;
  ::setpgid(pid, pid);  // both sides set it, so the group exists whichever runs first
  if (!report.ExecSucceeded()) {
    ::waitpid(pid, nullptr, 0);
    return nullptr;
  }
  return std::unique_ptr<ProcessGroupJob>(new ProcessGroupJob(pid));
}

ProcessGroupJob::~ProcessGroupJob() {
  ::kill(-pid_, SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace orvanta::platform
