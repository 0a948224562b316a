#pragma once

#include "app/support/json.h"

namespace orvanta::testing {

// A phone's status report for `token` with `members`.
inline app::Json statusFrame(const char* token, app::Json members) {
  app::Json frame = {{"type", "child_status_sync"}, {"childId", token}};
  for (const auto& [key, value] : members.items()) frame[key] = value;
  return frame;
}

}  // namespace orvanta::testing
