#pragma once

namespace orvanta::service {

// Runs the one mode the argument vector selects (count includes argument 0) and returns the
// process exit code; 2, with nothing read or written, for a command line no mode accepts.
int DispatchCommandLine(int count, char** arguments);

}  // namespace orvanta::service
