#pragma once

#include <QString>
#include <cstdint>

namespace orvanta::app {

// One entry of a device's activity timeline.
struct FamilyEventRecord {
  QString title;
  QString details;             // the event's subtitle
  std::int64_t createdAt = 0;  // ms since the Unix epoch, shown in local time

  bool operator==(const FamilyEventRecord&) const = default;
};

}  // namespace orvanta::app
