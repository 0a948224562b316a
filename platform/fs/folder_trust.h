#pragma once

#include <string>

namespace orvanta::platform {

// The machine's common application-data folder: /var/lib, or ORVANTA_COMMON_DATA when set.
std::string CommonApplicationDataFolder();

// A folder fit for the service's secrets: a real directory (a symbolic link is refused), owned
// by root or the service's own account, not writable by its group and closed to others.
bool IsProtectedFolder(const std::string& path);

// Creates a folder only its owner can enter (mode 0700); an existing one is left as it is.
// False when it neither exists nor could be made.
bool MakePrivateFolder(const std::string& path);

}  // namespace orvanta::platform
