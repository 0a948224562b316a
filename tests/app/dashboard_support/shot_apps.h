#pragma once

#include <span>

#include "app/support/json_type.h"

namespace orvanta::testing {

// One program of a screenshot's status: its seconds today and its rule.
struct ShotApp {
  const char* name;
  const char* title;
  int seconds;
  int ruleMinutes;
};

struct ShotAppRows {
  app::Json rows;
  int totalSeconds = 0;
};

// The "apps" rows of a status for `apps`, each one restrictable, and their seconds together.
inline ShotAppRows shotAppRows(std::span<const ShotApp> apps) {
  ShotAppRows result{app::Json::array()};
  for (const ShotApp& app : apps) {
    result.rows.push_back({{"name", app.name},
                           {"displayName", app.title},
                           {"seconds", app.seconds},
                           {"ruleMinutes", app.ruleMinutes},
                           {"canRestrict", true}});
    result.totalSeconds += app.seconds;
  }
  return result;
}

}  // namespace orvanta::testing
