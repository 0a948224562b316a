#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvanta::service {

// A request that is exactly the verb.
bool IsExactVerb(std::string_view request, std::string_view verb);
// A request that begins with the verb and a TAB; `rest` gets everything after that TAB.
bool MatchVerbWithFields(std::string_view request, std::string_view verb,
                         std::string_view* rest = nullptr);
// The verb of a request: everything up to its first TAB.
std::string_view VerbOf(std::string_view request);

// Fields separated by single TABs; an empty text is one empty field.
std::vector<std::string_view> SplitTabs(std::string_view text);

// A decimal field parsed whole: an optional leading '-', then digits only, within int range.
std::optional<int> ParseWholeDecimal(std::string_view field);
// The same within the signed 64-bit range.
std::optional<std::int64_t> ParseWholeDecimal64(std::string_view field);

}  // namespace orvanta::service
