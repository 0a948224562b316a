#include "platform/log/log.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace orvanta::platform {
namespace {

LogLevel ThresholdFromEnvironment() {
  const char* value = std::getenv("ORVANTA_LOG_LEVEL");
  const std::string_view level = value != nullptr ? value : "";
  if (level == "debug") return LogLevel::kDebug;
  if (level == "warning") return LogLevel::kWarning;
  if (level == "error") return LogLevel::kError;
  return LogLevel::kInfo;
}

std::string_view LevelWord(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "info";
}

// sd-daemon priorities: err 3, warning 4, info 6, debug 7.
std::string_view JournalPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "<7>";
    case LogLevel::kInfo:
      return "<6>";
    case LogLevel::kWarning:
      return "<4>";
    case LogLevel::kError:
      return "<3>";
  }
  return "<6>";
}

void Append(std::string& line, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    line.push_back(byte < 0x20 || byte == 0x7f ? ' ' : c);
  }
}

}  // namespace

void Log(LogLevel level, std::string_view area, std::string_view message) {
  static const LogLevel threshold = ThresholdFromEnvironment();
  static const bool journal = std::getenv("JOURNAL_STREAM") != nullptr;
  if (level < threshold) return;
  std::string line;
  line.reserve(area.size() + message.size() + 16);
  if (journal) {
    line += JournalPrefix(level);
  } else {
    line += LevelWord(level);
    line += ": ";
  }
  Append(line, area);
  line += ": ";
  Append(line, message);
  line += '\n';
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (n <= 0) return;  // a gone reader loses the line, never the service
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace orvanta::platform
