#pragma once

#include <QString>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// This PC's bedtime as the dialog edits it; minutes of the day.
struct BedtimeValues {
  bool enabled = false;
  int startMinute = 1320;
  int endMinute = 360;

  bool operator==(const BedtimeValues&) const = default;

  // From the dashboard status: its values when `downtimeConfigured` is true, else off from
  // 22:00 to 06:00.
  static BedtimeValues ofStatus(const Json& status);
  // The refusal of a save that needs no request, or none.
  std::optional<QString> refusal() const;
  // The arguments of `--downtime`.
  QStringList downtimeArguments() const;
};

}  // namespace orvanta::app
