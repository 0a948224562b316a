#pragma once

#include <cstdint>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// One drink of the water log; `at` is milliseconds since the Unix epoch.
struct WaterEntry {
  std::optional<std::int64_t> id;
  std::int64_t at = 0;
  std::int64_t ml = 0;

  // {id, at (local ISO text), ml}
  Json toDbMap() const;
  static WaterEntry fromDbMap(const Json& row);
  bool operator==(const WaterEntry&) const = default;
};

// One weighing of the weight log.
struct WeightEntry {
  std::optional<std::int64_t> id;
  std::int64_t at = 0;
  double weightKg = 0;
  std::optional<double> bodyFatPct;

  // {id, at (local ISO text), weightKg, bodyFatPct (or null)}
  Json toDbMap() const;
  static WeightEntry fromDbMap(const Json& row);
  bool operator==(const WeightEntry&) const = default;
};

// One day's steps and sleep as the phone's native side stores them in the local database;
// none where it stored none.
struct DailyHealth {
  std::optional<std::int64_t> steps;
  std::optional<std::int64_t> sleepMinutes;
  bool operator==(const DailyHealth&) const = default;
};

}  // namespace orvanta::app
