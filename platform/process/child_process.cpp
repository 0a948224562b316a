#include "platform/process/child_process.h"

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/process/exec_report.h"

extern char** environ;

namespace orvanta::platform {

std::optional<int> RunAndWait(const std::string& program,
                              const std::vector<std::string>& arguments) {
  std::vector<char*> argv = ExecArgv(program, arguments);

  pid_t child = 0;
  if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return std::nullopt;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace orvanta::platform
