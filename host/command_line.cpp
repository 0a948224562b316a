#include "host/command_line.h"

#include <cstdint>

namespace orvanta::host {
namespace {

// Shortest forms only, no surrogate code points, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text) {
  size_t index = 0;
  while (index < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[index]);
    size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      ++index;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, point = lead & 0x07;
    } else {
      return false;
    }
    if (index + length > text.size()) return false;
    for (size_t next = 1; next < length; ++next) {
      const auto byte = static_cast<std::uint8_t>(text[index + next]);
      if ((byte & 0xC0) != 0x80) return false;
      point = (point << 6) | (byte & 0x3F);
    }
    if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF)))
      return false;
    if (point >= 0xD800 && point <= 0xDFFF) return false;
    index += length;
  }
  return true;
}

}  // namespace

std::string WideToUtf8(const char* argument) {
  if (!argument) return "";
  std::string text(argument);
  return IsValidUtf8(text) ? text : "";
}

std::vector<std::string> CommandLineArgumentsUtf8(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int index = 1; index < argc; ++index) arguments.push_back(WideToUtf8(argv[index]));
  return arguments;
}

}  // namespace orvanta::host
