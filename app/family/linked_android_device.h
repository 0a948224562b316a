#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// A linked phone, reached through the phone relay.
struct LinkedAndroidDevice {
  QString token;  // the phone's relay id and the childId of every message to it
  QString name;
  std::int64_t screenMinutes = 0;  // screen minutes today
  bool online = false;

  // Tolerant reader like LinkedRemoteDevice's; a "screenMinutes" that is not a number is a
  // FormatError.
  static LinkedAndroidDevice fromJson(const Json& json);
  Json toJson() const;
  LinkedAndroidDevice copyWith(bool online,
                               std::optional<std::int64_t> screenMinutes = std::nullopt) const;

  bool operator==(const LinkedAndroidDevice&) const = default;
};

}  // namespace orvanta::app
