#pragma once

#include <string_view>

namespace orvanta::platform {

// The service program's log: one line per event on standard error, which the journal keeps
// under the unit. Never pass a PIN, token, key or request field.
enum class LogLevel { kDebug = 0, kInfo = 1, kWarning = 2, kError = 3 };

// Writes "<level>: <area>: <message>" as one line in one write, so lines of threads never mix;
// line ends and other control characters in the message become blanks. Events below the
// threshold (ORVANTA_LOG_LEVEL: debug, info, warning or error; info when unset) are dropped.
// Under the journal each line starts with its syslog priority ("<4>") instead of the level word.
void Log(LogLevel level, std::string_view area, std::string_view message);

inline void LogInfo(std::string_view area, std::string_view message) {
  Log(LogLevel::kInfo, area, message);
}
inline void LogWarning(std::string_view area, std::string_view message) {
  Log(LogLevel::kWarning, area, message);
}
inline void LogError(std::string_view area, std::string_view message) {
  Log(LogLevel::kError, area, message);
}

}  // namespace orvanta::platform
