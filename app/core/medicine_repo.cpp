#include "app/core/medicine_repo.h"

#include "app/services/database_helper.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

// INSERT OR REPLACE of a whole row; the column names are the record's own row keys.
std::int64_t upsertRow(LocalDatabase& db, const char* table, const Json& row) {
  std::string columns;
  std::string marks;
  Json values = Json::array();
  for (const auto& [key, value] : row.items()) {
    columns += (columns.empty() ? "" : ", ") + key;
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(value);
  }
  db.execute(
      std::string("INSERT OR REPLACE INTO ") + table + " (" + columns + ") VALUES (" + marks + ")",
      values);
  return db.rawQuery("SELECT last_insert_rowid() AS id").front()["id"].get<std::int64_t>();
}

void writeDose(LocalDatabase& db, const DoseEvent& dose) {
  Json values = dose.toRow();
  values.erase("id");
  db.update("dose_events", values, "id = ?", Json::array({nullableInteger(dose.id)}));
}

QList<DoseEvent> doses(const std::vector<Json>& rows) {
  QList<DoseEvent> events;
  for (const Json& row : rows) events.append(DoseEvent::fromRow(row));
  return events;
}

}  // namespace

QCoro::Task<QList<Medicine>> MedicineRepo::listActive() {
  auto db = co_await DatabaseHelper::instance().database();
  QList<Medicine> medicines;
  for (const Json& row : db->rawQuery("SELECT * FROM medicines WHERE is_active = 1 ORDER BY id")) {
    medicines.append(Medicine::fromRow(row));
  }
  co_return medicines;
}

QCoro::Task<std::optional<Medicine>> MedicineRepo::get(std::int64_t medicineId) {
  auto db = co_await DatabaseHelper::instance().database();
  const auto rows = db->rawQuery("SELECT * FROM medicines WHERE id = ?", Json::array({medicineId}));
  if (rows.empty()) co_return std::nullopt;
  co_return Medicine::fromRow(rows.front());
}

QCoro::Task<std::int64_t> MedicineRepo::upsertMedicine(Medicine medicine) {
  auto db = co_await DatabaseHelper::instance().database();
  co_return upsertRow(*db, "medicines", medicine.toRow());
}

QCoro::Task<> MedicineRepo::updateStock(std::int64_t medicineId, double stock) {
  auto db = co_await DatabaseHelper::instance().database();
  db->update("medicines", Json{{"total_qty", stock}}, "id = ?", Json::array({medicineId}));
}

QCoro::Task<> MedicineRepo::setPaused(std::int64_t medicineId, bool paused) {
  auto db = co_await DatabaseHelper::instance().database();
  db->update("medicines", Json{{"paused", paused ? 1 : 0}}, "id = ?", Json::array({medicineId}));
}

QCoro::Task<> MedicineRepo::setEndDate(std::int64_t medicineId, std::optional<QString> endDate) {
  auto db = co_await DatabaseHelper::instance().database();
  const Json value = endDate ? Json(toUtf8(*endDate)) : Json(nullptr);
  db->update("medicines", Json{{"end_date", value}}, "id = ?", Json::array({medicineId}));
}

QCoro::Task<std::int64_t> MedicineRepo::insertDose(DoseEvent dose) {
  auto db = co_await DatabaseHelper::instance().database();
  Json row = dose.toRow();
  row.erase("id");
  co_return db->insert("dose_events", row);
}

QCoro::Task<std::optional<DoseEvent>> MedicineRepo::getDoseById(std::int64_t doseId) {
  auto db = co_await DatabaseHelper::instance().database();
  const auto rows = db->rawQuery("SELECT * FROM dose_events WHERE id = ?", Json::array({doseId}));
  if (rows.empty()) co_return std::nullopt;
  co_return DoseEvent::fromRow(rows.front());
}

QCoro::Task<> MedicineRepo::updateDose(DoseEvent dose) {
  auto db = co_await DatabaseHelper::instance().database();
  writeDose(*db, dose);
}

QCoro::Task<> MedicineRepo::updateStockAndDose(std::int64_t medicineId, double stock,
                                               DoseEvent dose) {
  auto db = co_await DatabaseHelper::instance().database();
  db->transaction([&] {
    db->update("medicines", Json{{"total_qty", stock}}, "id = ?", Json::array({medicineId}));
    writeDose(*db, dose);
  });
}

QCoro::Task<QList<DoseEvent>> MedicineRepo::listUpcoming(std::int64_t medicineId) {
  const std::int64_t now = platform::CurrentClock().UnixMilliseconds();
  auto db = co_await DatabaseHelper::instance().database();
  co_return doses(
      db->rawQuery("SELECT * FROM dose_events WHERE medicine_id = ? AND status = 'pending' AND "
                   "scheduled_at_ms >= ? ORDER BY scheduled_at_ms, id",
                   Json::array({medicineId, now})));
}

QCoro::Task<QMap<std::int64_t, double>> MedicineRepo::takenAmounts() {
  auto db = co_await DatabaseHelper::instance().database();
  QMap<std::int64_t, double> taken;
  for (const Json& row : db->rawQuery("SELECT medicine_id, SUM(amount) AS taken FROM dose_events "
                                      "WHERE status = 'taken' GROUP BY medicine_id")) {
    taken.insert(row["medicine_id"].get<std::int64_t>(), row["taken"].get<double>());
  }
  co_return taken;
}

QCoro::Task<QList<DoseEvent>> MedicineRepo::history(std::int64_t medicineId, int limit) {
  auto db = co_await DatabaseHelper::instance().database();
  co_return doses(db->rawQuery(
      "SELECT * FROM dose_events WHERE medicine_id = ? ORDER BY scheduled_at_ms DESC, id DESC "
      "LIMIT ?",
      Json::array({medicineId, limit})));
}

}  // namespace orvanta::app
