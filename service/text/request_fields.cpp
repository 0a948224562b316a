#include "service/text/request_fields.h"

#include <charconv>

namespace orvanta::service {

bool IsExactVerb(std::string_view request, std::string_view verb) {
  return request == verb;
}

bool MatchVerbWithFields(std::string_view request, std::string_view verb, std::string_view* rest) {
  if (request.size() <= verb.size() || !request.starts_with(verb) || request[verb.size()] != '\t') {
    return false;
  }
  if (rest != nullptr) *rest = request.substr(verb.size() + 1);
  return true;
}

std::string_view VerbOf(std::string_view request) {
  return request.substr(0, request.find('\t'));
}

std::vector<std::string_view> SplitTabs(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto tab = text.find('\t');
    fields.push_back(text.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    text.remove_prefix(tab + 1);
  }
}

namespace {

template <typename Integer>
std::optional<Integer> ParseWhole(std::string_view field) {
  // from_chars takes no '+' and no blanks, which is the rule; it does take a lone "-" as a failure.
  Integer value = 0;
  const char* end = field.data() + field.size();
  const auto [ptr, error] = std::from_chars(field.data(), end, value, 10);
  if (field.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseWholeDecimal(std::string_view field) {
  return ParseWhole<int>(field);
}

std::optional<std::int64_t> ParseWholeDecimal64(std::string_view field) {
  return ParseWhole<std::int64_t>(field);
}

}  // namespace orvanta::service
