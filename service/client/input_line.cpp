#include "service/client/input_line.h"

#include <algorithm>
#include <array>

#include "platform/crypto/crypto.h"

namespace orvanta::service {

std::optional<std::string> ReadInputLine(std::FILE* input) {
  std::array<char, kInputLineMaxBytes + 1> buffer{};
  if (std::fgets(buffer.data(), static_cast<int>(buffer.size()), input) == nullptr) {
    platform::Wipe(buffer.data(), buffer.size());
    return std::nullopt;
  }
  std::string line(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
  platform::Wipe(buffer.data(), buffer.size());
  std::size_t end = line.size();
  while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == '\n')) --end;
  // Shrinking in place keeps the secret in the one buffer the caller wipes.
  platform::Wipe(line.data() + end, line.size() - end);
  line.resize(end);
  return line;
}

}  // namespace orvanta::service
