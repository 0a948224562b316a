#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "service/rules/parent_pin_store.h"

namespace orvanta::service {

// The `rule` and `unlock` verbs: the whole request text, is_rule false for unlock.
std::string HandleRuleRequest(ParentPinStore& pins, sqlite3* db, std::string_view request,
                              bool is_rule);

}  // namespace orvanta::service
