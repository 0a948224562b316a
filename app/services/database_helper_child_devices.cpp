#include "app/services/database_helper.h"
#include "app/services/row_values.h"
#include "app/support/app_errors.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

std::int64_t now() {
  return platform::CurrentClock().UnixMilliseconds();
}

ChildDevice fromRow(const Json& row) {
  ChildDevice device;
  device.id = optionalIntegerColumn(row, "id");
  device.name = textColumn(row, "name");
  device.token = textColumn(row, "token");
  device.phone = textColumn(row, "phone");
  device.isExpired = integerColumn(row, "is_expired") == 1;
  device.createdAt = optionalIntegerColumn(row, "created_at");
  device.updatedAt = optionalIntegerColumn(row, "updated_at");
  return device;
}

QList<ChildDevice> fromRows(const std::vector<Json>& rows) {
  QList<ChildDevice> devices;
  for (const Json& row : rows) devices.append(fromRow(row));
  return devices;
}

std::optional<ChildDevice> firstOf(const std::vector<Json>& rows) {
  if (rows.empty()) return std::nullopt;
  return fromRow(rows.front());
}

// The row to write: the device's own row, the id left to SQLite, updated now.
Json rowToWrite(const ChildDevice& device) {
  Json row = device.toMap();
  row.erase("id");
  row["updated_at"] = now();
  return row;
}

}  // namespace

QCoro::Task<std::int64_t> DatabaseHelper::addChildDevice(ChildDevice device) {
  auto db = co_await database();
  Json row = rowToWrite(device);
  row["created_at"] = device.createdAt.value_or(now());
  co_return db->insert("child_devices", row);
}

QCoro::Task<std::int64_t> DatabaseHelper::updateChildDevice(ChildDevice device) {
  if (!device.id) throw ArgumentError(QStringLiteral("ChildDevice.id is required for update"));
  auto db = co_await database();
  Json row = rowToWrite(device);
  row.erase("created_at");
  co_return db->update("child_devices", row, "id = ?", Json::array({*device.id}));
}

QCoro::Task<std::int64_t> DatabaseHelper::upsertChildDeviceByToken(ChildDevice device) {
  auto db = co_await database();
  const auto rows = db->rawQuery("SELECT id FROM child_devices WHERE token = ? ORDER BY id LIMIT 1",
                                 Json::array({toUtf8(device.token)}));
  if (rows.empty()) {
    Json row = rowToWrite(device);
    row["created_at"] = device.createdAt.value_or(now());
    co_return db->insert("child_devices", row);
  }
  Json row = rowToWrite(device);
  row.erase("created_at");
  db->update("child_devices", row, "token = ?", Json::array({toUtf8(device.token)}));
  co_return integerColumn(rows.front(), "id");
}

QCoro::Task<std::int64_t> DatabaseHelper::removeChildDevice(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove("child_devices", "id = ?", Json::array({id}));
}

QCoro::Task<std::optional<ChildDevice>> DatabaseHelper::getChildDeviceById(std::int64_t id) {
  auto db = co_await database();
  co_return firstOf(db->rawQuery("SELECT * FROM child_devices WHERE id = ?", Json::array({id})));
}

QCoro::Task<std::optional<ChildDevice>> DatabaseHelper::getChildDeviceByToken(QString token) {
  auto db = co_await database();
  co_return firstOf(db->rawQuery("SELECT * FROM child_devices WHERE token = ? ORDER BY id LIMIT 1",
                                 Json::array({toUtf8(token)})));
}

QCoro::Task<QList<ChildDevice>> DatabaseHelper::getChildDevices(std::optional<bool> expiredOnly) {
  auto db = co_await database();
  if (!expiredOnly) co_return fromRows(db->rawQuery("SELECT * FROM child_devices ORDER BY id"));
  co_return fromRows(db->rawQuery("SELECT * FROM child_devices WHERE is_expired = ? ORDER BY id",
                                  Json::array({*expiredOnly ? 1 : 0})));
}

QCoro::Task<QList<ChildDevice>> DatabaseHelper::getChildDevicesPaged(
    std::int64_t limit, std::int64_t offset, std::optional<bool> expiredOnly) {
  auto db = co_await database();
  std::string sql = "SELECT * FROM child_devices";
  Json args = Json::array();
  if (expiredOnly) {
    sql += " WHERE is_expired = ?";
    args.push_back(*expiredOnly ? 1 : 0);
  }
  sql += " ORDER BY id DESC LIMIT ? OFFSET ?";
  args.push_back(limit);
  args.push_back(offset);
  co_return fromRows(db->rawQuery(sql, args));
}

QCoro::Task<std::int64_t> DatabaseHelper::markChildDeviceExpiredByToken(QString token) {
  auto db = co_await database();
  Json values = Json::object();
  values["is_expired"] = 1;
  values["updated_at"] = now();
  co_return db->update("child_devices", values, "token = ?",
                       Json::array({toUtf8(token.trimmed())}));
}

}  // namespace orvanta::app
