#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace orvanta::service {

inline constexpr std::size_t kInputLineMaxBytes = 1535;

// Reads the one input line of a request: at most 1535 bytes or up to the first LF, cut at the
// first NUL, with its trailing run of CR and LF removed. Nothing on end of input before any
// byte or on a read error. The caller wipes the returned secret after use.
std::optional<std::string> ReadInputLine(std::FILE* input);

}  // namespace orvanta::service
