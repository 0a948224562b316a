#include "platform/service_host/process_group_job.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvanta::platform {
namespace {

// Runs in the forked child only: async-signal-safe calls until exec.
[[noreturn]] void ExecInGroup(const char* program, char* const* argv, pid_t parent, int report_fd) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died before the death signal was armed.
  if (::getppid() != parent) ::_exit(127);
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
  const int error = errno;
  if (::write(report_fd, &error, sizeof error) < 0) ::_exit(127);
  ::_exit(127);
}

}  // namespace

std::unique_ptr<ProcessGroupJob> ProcessGroupJob::Start(const std::string& program,
                                                        const std::vector<std::string>& arguments) {
  std::vector<std::string> texts;
  texts.push_back(program);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  // Closed by a successful exec; an exec failure writes its errno first.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return nullptr;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) ExecInGroup(program.c_str(), argv.data(), parent, report[1]);
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    return nullptr;
  }
  ::setpgid(pid, pid);  // both sides set it, so the group exists whichever runs first
  int error = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n != 0) {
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
