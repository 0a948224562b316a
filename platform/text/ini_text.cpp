/*
 * Walks the text once, line by line and without copying: group, key and value are views into the
 * caller's text, so a callback that keeps them needs that text to stay alive.
 */
#include "platform/text/ini_text.h"

namespace orvanta::platform {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void ReadIniText(std::string_view text,
                 const std::function<bool(std::string_view group, std::string_view key,
                                          std::string_view value)>& entry) {
  std::string_view group;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a newline; text then becomes empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      // "[A" without its closing bracket still opens group "A".
      group = line.back() == ']' ? line.substr(1, line.size() - 2) : line.substr(1);
      continue;
    }
    // The first '=' splits, so "a=b=c" gives key "a" and value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!entry(group, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)))) return;
  }
}

}  // namespace orvanta::platform
