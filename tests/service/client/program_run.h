#pragma once

#include <signal.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvanta::testing {

// The service program in the bundle, run as a child process the way the app runs it.
struct ProgramRun {
  // Another program of the bundle in place of the service program ("" for it), or the full
  // path of a program elsewhere.
  std::string program;
  std::vector<std::string> arguments;  // after argument 0
  // Written to standard input, which is then closed; nothing: a pipe that is never written
  // (a reader would block until the time limit).
  std::optional<std::string> input;
  std::vector<std::pair<std::string, std::string>> set_environment;
  std::vector<std::string> unset_environment;
  // Runs as this uid and gid (no supplementary groups) instead of the test's own.
  std::optional<uid_t> uid;
  int time_limit_ms = 15000;
  // Standard error joins the output (for programs that report on it).
  bool merge_standard_error = false;
};

struct ProgramResult {
  int exit_code = -1;  // -1 when it did not exit normally
  std::string output;
  bool killed_at_time_limit = false;
};

std::string ServiceProgramPath();
ProgramResult RunServiceProgram(const ProgramRun& run);
// A program of the bundle by its file name ("brindle_app").
std::string BundleProgramPath(const std::string& name);

// A request server (`--console <database> <suffix>`) running as a child for the test's life.
class ConsoleServer {
 public:
  ConsoleServer(const std::string& database_path, const std::string& pipe_suffix);
  ~ConsoleServer();  // stops it
  ConsoleServer(const ConsoleServer&) = delete;
  ConsoleServer& operator=(const ConsoleServer&) = delete;

  // Whether its socket appeared in the pipe folder.
  bool Ready() const { return ready_; }
  pid_t Pid() const { return pid_; }
  // Sends `signal_number` and returns the exit code (-1 when it did not exit normally).
  int Stop(int signal_number = SIGTERM);

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace orvanta::testing
