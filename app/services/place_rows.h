#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// A saved place; the row id stays out of the row map.
struct Place {
  std::optional<std::int64_t> id;
  QString label;
  QString address;
  double lat = 0;
  double lng = 0;

  // {label, address, lat, lng}
  Json toDbMap() const;
  static Place fromDbMap(const Json& row);
  bool operator==(const Place&) const = default;
};

// One journey of the travel log; `dateTime` is kept as the record holds it.
struct TravelRecord {
  std::optional<std::int64_t> id;
  QString fromLoc;
  QString toLoc;
  QString vehicle;
  QString dateTime;
  bool reached = false;

  // {from_loc, to_loc, vehicle, date_time, reached (1 or 0)}
  Json toDbMap() const;
  static TravelRecord fromDbMap(const Json& row);
  bool operator==(const TravelRecord&) const = default;
};

// An emergency contact; the local emergency numbers use the same row.
struct EmergencyContact {
  std::optional<std::int64_t> id;
  QString name;
  QString phoneNumber;

  // {id, name, phoneNumber}
  Json toMap() const;
  static EmergencyContact fromMap(const Json& row);
  bool operator==(const EmergencyContact&) const = default;
};

}  // namespace orvanta::app
