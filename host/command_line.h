// The program's arguments as the app's entry-point arguments.
#pragma once

#include <string>
#include <vector>

namespace orvanta::host {

// Arguments 1 to n, each through WideToUtf8.
std::vector<std::string> CommandLineArgumentsUtf8(int argc, const char* const* argv);

// Arguments here are bytes already; the name keeps its role: valid UTF-8 passes unchanged, and
// anything else (or no text) becomes "", so the argument count never changes.
std::string WideToUtf8(const char* argument);

}  // namespace orvanta::host
