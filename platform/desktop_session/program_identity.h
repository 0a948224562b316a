#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace orvanta::platform {

// The full path of a process's executable; "" when it cannot be read.
std::string ProgramPathOfProcess(pid_t pid);

// The program name of an executable path: its file name, lower-cased (Unicode simple case
// mapping). "" for an empty path.
std::string ProgramNameOfPath(std::string_view path);

// The package family of a process: the Flatpak application id, or the Snap name; "" when it
// has none or the name is longer than 64 characters.
std::string PackageFamilyOfProcess(pid_t pid);

// The [Application] name of a .flatpak-info text; "" without one.
std::string FlatpakApplicationName(std::string_view flatpak_info);

}  // namespace orvanta::platform
