#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "platform/fs/files.h"

namespace orvanta::testing {

// Standard error of this process (the server thread) and of its children, into a file.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(std::string path) : path_(std::move(path)) {
    saved_ = ::dup(STDERR_FILENO);
    const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
  }
  ~CapturedStandardError() { Release(); }
  // Restores standard error and returns what was written.
  std::string Release() {
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
    }
    return platform::ReadWholeFile(path_).value_or("");
  }

 private:
  std::string path_;
  int saved_ = -1;
};

}  // namespace orvanta::testing
