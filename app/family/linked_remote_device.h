#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// A linked remote PC, reached through the Windows family relay.
struct LinkedRemoteDevice {
  QString deviceId;
  QString name;
  QString token;                   // the PC's relay token
  QString adminId;                 // the desktop admin id it was claimed with
  std::int64_t screenSeconds = 0;  // active seconds today
  bool online = false;

  // Tolerant reader: defaults for absent members, "parentId" for an absent "adminId"; a
  // "screenSeconds" that is not a number is a FormatError.
  static LinkedRemoteDevice fromJson(const Json& json);
  Json toJson() const;
  LinkedRemoteDevice copyWith(bool online,
                              std::optional<std::int64_t> screenSeconds = std::nullopt) const;

  bool operator==(const LinkedRemoteDevice&) const = default;
};

}  // namespace orvanta::app
