#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

namespace orvanta::service {

// The reply in place of a dashboard status that one message cannot carry.
inline constexpr char kStatusTooLargeReply[] = "too_large";

// administrator_account: nothing when unknown.
std::string BuildDashboardJson(sqlite3* db, bool collector_active, bool pin_configured,
                               std::optional<bool> administrator_account);
std::string BuildWebsiteListJson(sqlite3* db, bool connected);
std::string BuildLockedStatusJson(bool pin_configured, bool pin_setup_available,
                                  bool collector_active);

}  // namespace orvanta::service
