#pragma once

#include <QString>
#include <cstdint>

#include "app/support/json.h"

namespace orvanta::app {

// One app's rule and use as the app shows, stores and reports it.
struct AppRuleRecord {
  QString packageName;  // phone package id, or the program's file name on a PC
  QString displayName;
  QString category;                    // "General" when unknown, "Windows" for a PC's apps
  std::int64_t dailyLimitMinutes = 0;  // 0 = no limit
  std::int64_t usedMinutes = 0;
  std::int64_t extraMinutes = 0;
  bool isBlocked = false;
  std::int64_t updatedAt = 0;  // ms since the Unix epoch; 0 = unknown

  // The map form; FormatError when a value has the wrong type (names must be texts, counts
  // whole numbers, a real is not converted).
  static AppRuleRecord fromMap(const Json& map);
  Json toMap() const;

  bool operator==(const AppRuleRecord&) const = default;
};

}  // namespace orvanta::app
