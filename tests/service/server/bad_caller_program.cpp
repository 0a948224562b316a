#include "tests/service/server/bad_caller_program.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

#include "platform/process/exec_report.h"

extern char** environ;

namespace orvanta::testing {

BadCallerProgram::BadCallerProgram(std::string pipe_folder, std::string pipe_name)
    : pipe_folder_(std::move(pipe_folder)), pipe_name_(std::move(pipe_name)) {}

pid_t BadCallerProgram::Start(uid_t uid, const std::vector<std::string>& what) const {
  return Spawn(uid, what, -1);
}

std::optional<std::string> BadCallerProgram::Run(uid_t uid,
                                                 const std::vector<std::string>& what) const {
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = Spawn(uid, what, output[1]);
  ::close(output[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  ::close(output[0]);
  if (child < 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

pid_t BadCallerProgram::Spawn(uid_t uid, const std::vector<std::string>& what, int output) const {
  const std::string program = BAD_CALLER_CHILD;
  std::vector<std::string> arguments{pipe_folder_, pipe_name_, std::to_string(uid)};
  arguments.insert(arguments.end(), what.begin(), what.end());
  const std::vector<char*> argv = platform::ExecArgv(program, arguments);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (output >= 0) ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  pid_t child = -1;
  const int spawned =
      ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

}  // namespace orvanta::testing
