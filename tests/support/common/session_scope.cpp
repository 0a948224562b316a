/*
 * Moves a process into a newly made cgroup named like a login session's scope, and moves it back
 * on destruction. The constructor tries a fixed list of hierarchies in order and settles on the
 * first where both folders can be made and the pid written. The paths it used are kept for the
 * destructor, which undoes the steps. Failures leave a reason text behind instead of throwing.
 */
#include "tests/support/common/session_scope.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace orvanta::testing {
namespace {

struct Hierarchy {
  std::string mount;        // where it is mounted
  std::string controllers;  // its field in /proc/<pid>/cgroup ("" for the unified one)
};

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The process's folder in the hierarchy whose controller field is `controllers`.
std::string CurrentFolder(pid_t pid, const std::string& controllers) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cgroup");
  std::string line;
  while (std::getline(file, line)) {
    const auto first = line.find(':');
    const auto second = first == std::string::npos ? first : line.find(':', first + 1);
    // A line reads id:controllers:path, and only the first two colons split it, since the path may
    // hold colons too. "1:name=systemd:/user.slice" gives "name=systemd" and "/user.slice";
    // "0::/init.scope" gives "" and "/init.scope".
    if (second == std::string::npos) continue;
    if (line.substr(first + 1, second - first - 1) == controllers) return line.substr(second + 1);
  }
  return "";
}

std::string WritePid(const std::string& folder, pid_t pid) {
  const int fd = ::open((folder + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return std::string("open cgroup.procs: ") + ::strerror(errno);
  const std::string text = std::to_string(pid);
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Saved here because close() may overwrite errno before the message is built.
  const int error = errno;
  ::close(fd);
  return ok ? "" : std::string("move into cgroup: ") + ::strerror(error);
}

}  // namespace

ScratchSessionScope::ScratchSessionScope(pid_t pid, std::uint32_t session_id)
    : pid_(pid), session_id_(session_id) {
  if (::geteuid() != 0) {
    reason_ = "scratch session scopes need root";
    return;
  }
  const Hierarchy candidates[] = {
      {"/sys/fs/cgroup/systemd", "name=systemd"},
      {"/sys/fs/cgroup/unified", ""},
      {"/sys/fs/cgroup", ""},
  };
  std::ostringstream reasons;
  for (const Hierarchy& hierarchy : candidates) {
    if (!Exists(hierarchy.mount + "/cgroup.procs")) continue;
    // The unified hierarchy mounted at /sys/fs/cgroup itself only when it is cgroup v2.
    if (hierarchy.mount == "/sys/fs/cgroup" && !Exists(hierarchy.mount + "/cgroup.controllers"))
      continue;
    // Without a folder to go back to, the move could not be undone, so the hierarchy is passed
    // over.
    const std::string original = CurrentFolder(pid, hierarchy.controllers);
    if (original.empty()) continue;
    // The test program's own pid keeps programs running side by side apart. Within one program,
    // two live scopes with the same session id would collide in mkdir.
    const std::string parent = hierarchy.mount + "/orvanta-test-" + std::to_string(::getpid()) +
                               "-" + std::to_string(session_id) + ".slice";
    const std::string scope = parent + "/session-" + std::to_string(session_id) + ".scope";
    if (::mkdir(parent.c_str(), 0755) != 0 || ::mkdir(scope.c_str(), 0755) != 0) {
      reasons << hierarchy.mount << ": mkdir: " << ::strerror(errno) << "; ";
      ::rmdir(parent.c_str());
      continue;
    }
    if (const std::string error = WritePid(scope, pid); !error.empty()) {
      reasons << hierarchy.mount << ": " << error << "; ";
      ::rmdir(scope.c_str());
      ::rmdir(parent.c_str());
      continue;
    }
    // Reached only when the move succeeded. A failed attempt has removed its folders by itself, so
    // available_ alone tells the destructor whether there is anything to undo.
    parent_ = parent;
    scope_ = scope;
    original_ = hierarchy.mount + original;
    available_ = true;
    return;
  }
  reason_ = reasons.str().empty() ? "no writable cgroup hierarchy found" : reasons.str();
}

ScratchSessionScope::~ScratchSessionScope() {
  // The order below matters: a cgroup that still holds a process or a child cgroup cannot be
  // removed, so the process leaves first, then the scope goes, then its parent.
  if (!available_) return;
  // Fails harmlessly when the process has ended already.
  WritePid(original_, pid_);
  ::rmdir(scope_.c_str());
  ::rmdir(parent_.c_str());
}

}  // namespace orvanta::testing
