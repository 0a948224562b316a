#pragma once

#include <optional>
#include <string>

namespace orvanta::service {

// The modes that show windows; main hands them in, so the rest of the program never links Qt.
struct WindowModes {
  int (*session_agent)(const std::string& pipe_name);
  int (*parent_pin_dialog)(const std::optional<std::string>& enroll_sid);
};

// Runs the one mode the argument vector selects (count includes argument 0) and returns the
// process exit code; 2, with nothing read or written, for a command line no mode accepts.
int DispatchCommandLine(int count, char** arguments, const WindowModes& windows);

}  // namespace orvanta::service
