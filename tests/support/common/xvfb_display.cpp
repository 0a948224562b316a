/*
 * Starts an Xvfb child and learns its display number through a pipe. The constructor blocks until
 * a full line arrives, the pipe closes or a wait runs out; the destructor ends and reaps the
 * child, whether or not a number was read.
 */
#include "tests/support/common/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace orvanta::testing {
namespace {

// The server's end of the pipe it names its display on.
constexpr int kDisplayFd = 3;

}  // namespace

XvfbDisplay::XvfbDisplay() {
  int fds[2];
  // Close-on-exec keeps the original pipe ends out of the server; the copy made by dup2 does not
  // carry the flag and stays open there.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
  std::string args[] = {"Xvfb",      "-displayfd", std::to_string(kDisplayFd),
                        "-screen",   "0",          "1600x900x24",
                        "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    // A failed spawn leaves the pid unspecified, and the destructor would signal whatever it held.
    pid_ = -1;
    ::close(fds[0]);
    return;
  }
  // The server writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Our write end is closed by now, so a server that dies early ends the read at once. The 10
  // seconds apply to each poll, not to the whole loop.
  while (::poll(&p, 1, 10000) > 0) {
    char buffer[16];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    // The number may come in pieces: "9" and then "9\n" end up as ":99".
    number.append(buffer, static_cast<std::size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (!number.empty()) name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

}  // namespace orvanta::testing
