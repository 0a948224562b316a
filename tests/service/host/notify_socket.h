#pragma once

#include <string>

namespace orvanta::testing {

// A stand-in for the service manager's notify socket: a datagram socket bound at a path, read
// the way the service manager reads it.
class NotifySocket {
 public:
  explicit NotifySocket(std::string path);
  ~NotifySocket();
  NotifySocket(const NotifySocket&) = delete;
  NotifySocket& operator=(const NotifySocket&) = delete;

  const std::string& Path() const { return path_; }
  // The next report, or "" when none came within wait_ms.
  std::string Next(int wait_ms);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace orvanta::testing
