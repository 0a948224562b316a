#pragma once

#include <string>
#include <string_view>

namespace orvanta::platform {

// The name of the local person a SID names, as "<host>\<login>": only for a machine-local
// account SID in its exact text form whose uid is a login user (from UID_MIN of
// /etc/login.defs, with a shell listed in /etc/shells). "" for every other SID.
std::string AccountNameForSid(std::string_view sid);

}  // namespace orvanta::platform
