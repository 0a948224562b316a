/*
 * Starts a request server in a scratch pipe folder and records its pid in a file there that
 * everyone may read. It counts as ready only when the server is up and the file's mode could be
 * set.
 */
#include "tests/service/pin_dialog/checked_service.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/ipc/message_socket.h"

namespace orvanta::testing {

CheckedService::CheckedService() {
  ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1);
  server_.emplace(scratch_.File("rules.sqlite3"), "");
  if (!server_->Ready()) return;
  const std::string pid_file = platform::PipePath("orvanta-family.pid");
  std::ofstream(pid_file) << server_->Pid() << "\n";
  ready_ = ::chmod(pid_file.c_str(), 0644) == 0;
}

CheckedService::~CheckedService() {
  // The server ends first, while ORVANTA_PIPE_DIR still names its folder.
  server_.reset();
  ::unsetenv("ORVANTA_PIPE_DIR");
}

}  // namespace orvanta::testing
