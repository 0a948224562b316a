#pragma once

#include <string>

namespace orvanta::service {

// The request server in the foreground for the current user, on the main pipe name followed
// by `pipe_suffix`, until interrupted: 0 after a normal end, 1 when it cannot start.
int RunConsoleServer(const std::string& database_path, const std::string& pipe_suffix);

}  // namespace orvanta::service
