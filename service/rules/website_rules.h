#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

namespace orvanta::service {

// The normalised host (lower case, one trailing dot dropped), or nothing when it is no valid host.
std::optional<std::string> NormalizeDomain(std::string_view bytes);

// The `website_set` action: the text after the token's TAB (action, TAB, domain). Returns JSON.
std::string SaveWebsiteRule(sqlite3* db, std::string_view action_and_domain);

}  // namespace orvanta::service
