#include "platform/process/piped_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process/exec_report.h"

extern char** environ;

namespace orvanta::platform {
namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A write to a pipe whose reader is gone raises SIGPIPE; keep it from ending this process and
// take the signal back if it came.
bool WriteAllWithoutSigpipe(int fd, const std::string& bytes) {
  sigset_t pipe_set;
  sigset_t old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  std::size_t written = 0;
  bool broken = false;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      broken = errno == EPIPE;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (broken) {
    const timespec no_wait{0, 0};
    while (::sigtimedwait(&pipe_set, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  return written == bytes.size();
}

}  // namespace

std::unique_ptr<PipedChild> PipedChild::Start(const std::string& program,
                                              const std::vector<std::string>& arguments) {
  int input[2];
  int output[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return nullptr;
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = ExecArgv(program, arguments);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  if (spawned != 0) {
    ::close(input[1]);
    ::close(output[0]);
    return nullptr;
  }
  ::fcntl(output[0], F_SETFL, ::fcntl(output[0], F_GETFL) | O_NONBLOCK);
  const int exit_fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  return std::unique_ptr<PipedChild>(
      new PipedChild(pid, input[1], output[0], exit_fd < 0 ? -1 : exit_fd));
}

PipedChild::PipedChild(pid_t pid, int input, int output, int exit)
    : pid_(pid), input_(input), output_(output), exit_(exit) {}

PipedChild::~PipedChild() {
  if (!exit_code_) {
    Kill();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  CloseFd(input_);
  CloseFd(output_);
  CloseFd(exit_);
}

PipedChild::ReadResult PipedChild::ReadOutput(std::string& into) {
  if (output_ < 0) return ReadResult::End;
  char buffer[4096];
  bool any = false;
  for (;;) {
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return any ? ReadResult::Data : ReadResult::Again;
    CloseFd(output_);
    return ReadResult::End;
  }
}

bool PipedChild::WriteInputAndClose(const std::string& bytes) {
  if (input_ < 0) return false;
  const bool written = WriteAllWithoutSigpipe(input_, bytes);
  CloseInput();
  return written;
}

void PipedChild::CloseInput() {
  CloseFd(input_);
}

std::optional<int> PipedChild::TryReap() {
  if (exit_code_) return exit_code_;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return std::nullopt;
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exit_code_;
}

void PipedChild::Kill() {
  if (!exit_code_) ::kill(pid_, SIGKILL);
}

}  // namespace orvanta::platform
