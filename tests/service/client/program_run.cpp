#include "tests/service/client/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/ipc/message_socket.h"
#include "tests/support/common/run_as.h"

namespace orvanta::testing {
namespace {

long long NowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

std::string BundleProgramPath(const std::string& name) {
  return std::string(ORVANTA_BUNDLE_DIR) + "/" + name;
}

std::string ServiceProgramPath() {
  return BundleProgramPath("orvanta_family_service");
}

ProgramResult RunServiceProgram(const ProgramRun& run) {
  std::vector<std::string> arguments{run.program.empty()          ? ServiceProgramPath()
                                     : run.program.front() == '/' ? run.program
                                                                  : BundleProgramPath(run.program)};
  arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
  int input[2];
  int output[2];
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return {};

  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    if (run.merge_standard_error) ::dup2(output[1], 2);
    for (const auto& [name, value] : run.set_environment) ::setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : run.unset_environment) ::unsetenv(name.c_str());
    if (run.uid && !DropTo(*run.uid, *run.uid)) ::_exit(125);
    std::vector<char*> argv = ArgumentVector(arguments);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  if (run.input) {
    std::size_t written = 0;
    while (written < run.input->size()) {
      const ssize_t n = ::write(input[1], run.input->data() + written, run.input->size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    ::close(input[1]);
    input[1] = -1;
  }

  ProgramResult result;
  const long long deadline = NowMs() + run.time_limit_ms;
  char buffer[4096];
  for (;;) {
    const long long left = deadline - NowMs();
    if (left <= 0) {
      result.killed_at_time_limit = true;
      ::kill(child, SIGKILL);
      break;
    }
    pollfd fd{output[0], POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = ::read(output[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(output[0]);
  if (input[1] >= 0) ::close(input[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exit_code = ExitCodeOf(status);
  return result;
}

ConsoleServer::ConsoleServer(const std::string& database_path, const std::string& pipe_suffix) {
  std::vector<std::string> arguments{ServiceProgramPath(), "--console", database_path, pipe_suffix};
  pid_ = ::fork();
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    std::vector<char*> argv = ArgumentVector(arguments);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  const std::string socket = platform::PipePath("OrvantaFamily" + pipe_suffix);
  for (const long long deadline = NowMs() + 10000; NowMs() < deadline;) {
    struct stat st {};
    if (::lstat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
      ready_ = true;
      return;
    }
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    ::poll(nullptr, 0, 10);
  }
}

int ConsoleServer::Stop(int signal_number) {
  if (pid_ <= 0) return -1;
  ::kill(pid_, signal_number);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return ExitCodeOf(status);
}

ConsoleServer::~ConsoleServer() {
  Stop();
}

}  // namespace orvanta::testing
