#include "app/services/safe_zone_store.h"

#include "app/services/database_helper.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

constexpr const char* kCreate = R"(CREATE TABLE IF NOT EXISTS safe_zones (
    zone_id TEXT PRIMARY KEY, name TEXT, center_lat REAL, center_lng REAL, radius_m INTEGER,
    polygon_json TEXT NOT NULL, updated_at INTEGER NOT NULL))";

template <typename T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

QCoro::Task<> SafeZoneStore::upsert(SafeZone zone) {
  auto db = co_await DatabaseHelper::instance().database();
  Json polygon = Json::array();
  for (const auto& [lat, lng] : zone.polygon) polygon.push_back({{"lat", lat}, {"lng", lng}});
  db->execute(kCreate);
  db->execute(
      "INSERT OR REPLACE INTO safe_zones (zone_id, name, center_lat, center_lng, radius_m, "
      "polygon_json, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
      Json::array({toUtf8(zone.zoneId), zone.name ? Json(toUtf8(*zone.name)) : Json(nullptr),
                   orNull(zone.centerLat), orNull(zone.centerLng), orNull(zone.radiusM),
                   dumpJson(polygon), platform::CurrentClock().UnixMilliseconds()}));
}

QCoro::Task<> SafeZoneStore::remove(QString zoneId) {
  auto db = co_await DatabaseHelper::instance().database();
  db->execute(kCreate);
  db->remove("safe_zones", "zone_id = ?", Json::array({toUtf8(zoneId)}));
}

QCoro::Task<QList<Json>> SafeZoneStore::all() {
  auto db = co_await DatabaseHelper::instance().database();
  db->execute(kCreate);
  QList<Json> zones;
  for (Json row : db->rawQuery("SELECT * FROM safe_zones ORDER BY zone_id")) {
    row["polygon_json"] = parseJson(row["polygon_json"].get<std::string>());
    zones.append(row);
  }
  co_return zones;
}

}  // namespace orvanta::app
