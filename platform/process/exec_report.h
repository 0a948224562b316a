#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace orvanta::platform {

// The argument vector of an exec: the program, its arguments, then a null. Points into the
// given texts, which must outlive it.
inline std::vector<char*> ExecArgv(const std::string& program,
                                   const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// A close-on-exec pipe through which a forked child tells its parent that exec failed: a
// successful exec closes the write end by itself, a failure writes errno first.
class ExecReport {
 public:
  ExecReport() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~ExecReport() {
    CloseEnd(0);
    CloseEnd(1);
  }
  ExecReport(const ExecReport&) = delete;
  ExecReport& operator=(const ExecReport&) = delete;

  bool Valid() const { return fds_[0] >= 0; }

  // In the child, after fork: only async-signal-safe calls.
  [[noreturn]] void FailInChild() const {
    const int error = errno;
    (void)!::write(fds_[1], &error, sizeof error);
    ::_exit(127);
  }

  // In the parent, after fork: true when the child reached exec.
  bool ExecSucceeded() {
    CloseEnd(1);
    int error = 0;
    ssize_t n;
    do {
      n = ::read(fds_[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    CloseEnd(0);
    return n == 0;
  }

 private:
  void CloseEnd(int end) {
    if (fds_[end] >= 0) ::close(fds_[end]);
    fds_[end] = -1;
  }

  int fds_[2];
};

}  // namespace orvanta::platform
