#include "app/services/database_helper.h"
#include "app/services/local_iso_time.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

// The row without its id, so that SQLite assigns one.
Json withoutId(Json row) {
  row.erase("id");
  return row;
}

template <typename Entry>
QList<Entry> read(LocalDatabase& db, const std::string& table) {
  QList<Entry> entries;
  for (const Json& row : db.rawQuery("SELECT * FROM " + table + " ORDER BY id")) {
    entries.append(Entry::fromDbMap(row));
  }
  return entries;
}

template <typename Entry>
void replaceAll(LocalDatabase& db, const std::string& table, const QList<Entry>& entries) {
  db.transaction([&] {
    db.execute("DELETE FROM " + table);
    for (const Entry& entry : entries) db.insert(table, withoutId(entry.toDbMap()));
  });
}

}  // namespace

QCoro::Task<std::int64_t> DatabaseHelper::insertWaterEntry(WaterEntry entry) {
  auto db = co_await database();
  co_return db->insert("water_entries", withoutId(entry.toDbMap()));
}

QCoro::Task<QList<WaterEntry>> DatabaseHelper::getWaterEntries() {
  auto db = co_await database();
  co_return read<WaterEntry>(*db, "water_entries");
}

QCoro::Task<std::int64_t> DatabaseHelper::deleteWaterEntry(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove("water_entries", "id = ?", Json::array({id}));
}

QCoro::Task<> DatabaseHelper::replaceAllWaterEntries(QList<WaterEntry> entries) {
  auto db = co_await database();
  replaceAll(*db, "water_entries", entries);
}

QCoro::Task<std::int64_t> DatabaseHelper::insertWeightEntry(WeightEntry entry) {
  auto db = co_await database();
  co_return db->insert("weight_entries", withoutId(entry.toDbMap()));
}

QCoro::Task<QList<WeightEntry>> DatabaseHelper::getWeightEntries() {
  auto db = co_await database();
  co_return read<WeightEntry>(*db, "weight_entries");
}

QCoro::Task<std::int64_t> DatabaseHelper::deleteWeightEntry(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove("weight_entries", "id = ?", Json::array({id}));
}

QCoro::Task<> DatabaseHelper::replaceAllWeightEntries(QList<WeightEntry> entries) {
  auto db = co_await database();
  replaceAll(*db, "weight_entries", entries);
}

QCoro::Task<std::int64_t> DatabaseHelper::insertPlace(Place place) {
  auto db = co_await database();
  co_return db->insert("places", place.toDbMap());
}

QCoro::Task<QList<Place>> DatabaseHelper::getPlaces() {
  auto db = co_await database();
  co_return read<Place>(*db, "places");
}

QCoro::Task<std::int64_t> DatabaseHelper::deletePlaceById(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove("places", "id = ?", Json::array({id}));
}

QCoro::Task<std::int64_t> DatabaseHelper::insertTravelRecord(TravelRecord record) {
  auto db = co_await database();
  co_return db->insert("travel_records", record.toDbMap());
}

QCoro::Task<QList<TravelRecord>> DatabaseHelper::getTravelRecords() {
  auto db = co_await database();
  co_return read<TravelRecord>(*db, "travel_records");
}

QCoro::Task<std::int64_t> DatabaseHelper::deleteTravelRecordById(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove("travel_records", "id = ?", Json::array({id}));
}

QCoro::Task<std::int64_t> DatabaseHelper::markTravelRecordReached(std::int64_t id) {
  auto db = co_await database();
  co_return db->update("travel_records", Json{{"reached", 1}}, "id = ?", Json::array({id}));
}

QCoro::Task<DailyHealth> DatabaseHelper::getDailyHealth(QDate day) {
  auto db = co_await database();
  const auto rows = db->rawQuery("SELECT steps, sleep_minutes FROM daily_health WHERE day = ?",
                                 Json::array({toUtf8(day.toString(Qt::ISODate))}));
  DailyHealth health;
  if (rows.empty()) co_return health;
  const auto number = [](const Json& value) {
    return value.is_number() ? std::optional(truncatedInteger(value, "daily health"))
                             : std::nullopt;
  };
  health.steps = number(rows.front()["steps"]);
  health.sleepMinutes = number(rows.front()["sleep_minutes"]);
  co_return health;
}

QCoro::Task<> DatabaseHelper::savePointToSqlite(double latitude, double longitude,
                                                std::optional<QString> activityType,
                                                std::optional<std::int64_t> when) {
  const std::int64_t at = when.value_or(platform::CurrentClock().UnixMilliseconds());
  auto db = co_await database();
  Json row = Json::object();
  row["latitude"] = latitude;
  row["longitude"] = longitude;
  row["activity_type"] = activityType ? Json(toUtf8(*activityType)) : Json(nullptr);
  row["timestamp"] = at;
  row["recorded_at"] = toUtf8(localIsoText(at));
  db->insert("location_points", row);
}

}  // namespace orvanta::app
