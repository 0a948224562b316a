/*
 * Converts water and weight log entries to and from JSON rows keyed by column name. Times leave as
 * local ISO text without a zone, and fromDbMap reads them back through isoTimeColumn.
 */
#include "app/services/health_log_rows.h"

#include "app/services/local_iso_time.h"
#include "app/services/row_values.h"

namespace orvanta::app {

Json WaterEntry::toDbMap() const {
  Json row = Json::object();
  row["id"] = nullableInteger(id);
  row["at"] = toUtf8(localIsoText(at));
  row["ml"] = ml;
  return row;
}

WaterEntry WaterEntry::fromDbMap(const Json& row) {
  return {optionalIntegerColumn(row, "id"), isoTimeColumn(row, "at"), integerColumn(row, "ml")};
}

Json WeightEntry::toDbMap() const {
  Json row = Json::object();
  row["id"] = nullableInteger(id);
  row["at"] = toUtf8(localIsoText(at));
  row["weightKg"] = weightKg;
  // The key is written even without a value, so an update with this row clears an earlier figure.
  row["bodyFatPct"] = bodyFatPct ? Json(*bodyFatPct) : Json(nullptr);
  return row;
}

WeightEntry WeightEntry::fromDbMap(const Json& row) {
  WeightEntry entry{
      optionalIntegerColumn(row, "id"), isoTimeColumn(row, "at"), realColumn(row, "weightKg"), {}};
  const auto fat = row.find("bodyFatPct");
  // An absent column and a null both leave the field empty.
  if (fat != row.end() && !fat->is_null()) entry.bodyFatPct = realColumn(row, "bodyFatPct");
  return entry;
}

}  // namespace orvanta::app
