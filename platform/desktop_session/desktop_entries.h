#pragma once

#include <string>
#include <string_view>

namespace orvanta::platform {

// A program's description: the Name of the desktop entry (XDG data dirs, applications/)
// whose Exec or TryExec names the program; "" when none does.
std::string ReadFileDescription(std::string_view program_path);

// The program an Exec or TryExec value starts: its first word, unquoted, skipping an
// "env VAR=value ..." prefix.
std::string ProgramOfExecLine(std::string_view exec);

}  // namespace orvanta::platform
