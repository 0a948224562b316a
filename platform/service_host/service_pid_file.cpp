#include "platform/service_host/service_pid_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/fs/files.h"
#include "platform/service_control/service_unit.h"

namespace orvanta::platform {

bool WriteServicePidFile() {
  const std::string path = ServicePidFilePath();
  if (path.empty()) return false;
  // Made as the sockets' folder is made when the service manager has not made it.
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!folder.empty() && ::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  const std::string side = path + ".new";
  const std::string text = std::to_string(::getpid()) + "\n";
  ::unlink(side.c_str());
  const int fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  // The umask must not make it unreadable to the clients that check the server with it.
  bool ok = ::fchmod(fd, 0644) == 0 &&
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::close(fd) == 0 && ok;
  if (ok && MoveFileDurably(side, path, true)) return true;
  ::unlink(side.c_str());
  return false;
}

void RemoveServicePidFile() {
  const std::string path = ServicePidFilePath();
  if (path.empty()) return;
  const std::optional<std::string> text = ReadFilePrefix(path, 32);
  if (text && *text == std::to_string(::getpid()) + "\n") ::unlink(path.c_str());
}

}  // namespace orvanta::platform
