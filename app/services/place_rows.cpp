#include "app/services/place_rows.h"

#include "app/services/row_values.h"

namespace orvanta::app {

Json Place::toDbMap() const {
  Json row = Json::object();
  row["label"] = toUtf8(label);
  row["address"] = toUtf8(address);
  row["lat"] = lat;
  row["lng"] = lng;
  return row;
}

Place Place::fromDbMap(const Json& row) {
  return {optionalIntegerColumn(row, "id"), textColumn(row, "label"), textColumn(row, "address"),
          realColumn(row, "lat"), realColumn(row, "lng")};
}

Json TravelRecord::toDbMap() const {
  Json row = Json::object();
  row["from_loc"] = toUtf8(fromLoc);
  row["to_loc"] = toUtf8(toLoc);
  row["vehicle"] = toUtf8(vehicle);
  row["date_time"] = toUtf8(dateTime);
  row["reached"] = reached ? 1 : 0;
  return row;
}

TravelRecord TravelRecord::fromDbMap(const Json& row) {
  return {optionalIntegerColumn(row, "id"), textColumn(row, "from_loc"),
          textColumn(row, "to_loc"),        textColumn(row, "vehicle"),
          textColumn(row, "date_time"),     integerColumn(row, "reached") == 1};
}

Json EmergencyContact::toMap() const {
  Json row = Json::object();
  row["id"] = nullableInteger(id);
  row["name"] = toUtf8(name);
  row["phoneNumber"] = toUtf8(phoneNumber);
  return row;
}

EmergencyContact EmergencyContact::fromMap(const Json& row) {
  return {optionalIntegerColumn(row, "id"), textColumn(row, "name"),
          textColumn(row, "phoneNumber")};
}

}  // namespace orvanta::app
