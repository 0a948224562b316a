// Where the app finds the service program: beside its own executable.
#pragma once

#include <string>

namespace orvanta::platform {

inline constexpr const char kServiceProgramFileName[] = "orvanta_family_service";

// The folder of the running program's executable joined with kServiceProgramFileName; read
// anew on every call. "" when the program's own path cannot be read.
std::string ServiceProgramPath();

}  // namespace orvanta::platform
