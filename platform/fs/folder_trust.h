#pragma once

#include <string>

namespace orvanta::platform {

// The machine's common application-data folder: /var/lib, or ORVANTA_COMMON_DATA when set.
std::string CommonApplicationDataFolder();

enum class OthersMay { kNothing, kEnter };

// A folder nobody else can change: a real directory (a symbolic link is refused), owned by root,
// the service's own account or this process's own account, and writable by neither its group
// nor others. With kNothing (the data folder, which holds secrets) others may not even look in;
// with kEnter (the pipe folder, where every local user connects) they may enter and list it.
bool IsProtectedFolder(const std::string& path, OthersMay others = OthersMay::kNothing);

// Creates a folder only its owner can enter (mode 0700); an existing one is left as it is.
// False when it neither exists nor could be made.
bool MakePrivateFolder(const std::string& path);

}  // namespace orvanta::platform
