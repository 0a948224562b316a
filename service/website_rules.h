#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace orvanta::service {

// The `website_set` action: the text after the token's TAB (action, TAB, domain). Returns JSON.
std::string SaveWebsiteRule(sqlite3* db, std::string_view action_and_domain);

}  // namespace orvanta::service
