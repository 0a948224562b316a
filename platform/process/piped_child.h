// A child process with piped standard input and output (standard error goes to /dev/null),
// for callers that watch its descriptors on their own event loop.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::platform {

class PipedChild {
 public:
  // Starts `program` (a full path) with `arguments`, in this process's folder and environment.
  // Nothing when it could not be started.
  static std::unique_ptr<PipedChild> Start(const std::string& program,
                                           const std::vector<std::string>& arguments);
  ~PipedChild();  // kills and reaps a child still running
  PipedChild(const PipedChild&) = delete;
  PipedChild& operator=(const PipedChild&) = delete;

  // Non-blocking read end of standard output; -1 once it has ended.
  int OutputFd() const { return output_; }
  // Readable once the child has exited; -1 where the system gives no such descriptor (then
  // TryReap must be polled).
  int ExitFd() const { return exit_; }

  enum class ReadResult { Data, End, Again };
  // Appends what standard output holds now. End (and the descriptor closed) at its end or on a
  // read failure.
  ReadResult ReadOutput(std::string& into);
  // Writes `bytes` to standard input and closes it. False when the child no longer reads.
  bool WriteInputAndClose(const std::string& bytes);
  // The exit code once the child has exited (-1 when a signal ended it), reaping it; nothing
  // while it runs.
  std::optional<int> TryReap();
  void Kill();

 private:
  PipedChild(pid_t pid, int input, int output, int exit);
  void CloseInput();

  pid_t pid_;
  int input_;
  int output_;
  int exit_;
  std::optional<int> exit_code_;
};

}  // namespace orvanta::platform
