#pragma once

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/services/child_device.h"
#include "app/services/health_log_rows.h"
#include "app/services/local_database.h"
#include "app/services/notification_entry.h"
#include "app/services/place_rows.h"

namespace orvanta::app {

// The app's local relational database: one SQLite file in the platform's databases folder,
// opened on first use, with the phone-side data and the family rule store's tables. Every
// operation first awaits `database`, which fails while no database driver is registered (the
// desktop build): nothing is cached by a failed open, so the next call tries again.
class DatabaseHelper {
 public:
  static constexpr int kSchemaVersion = 43;
  static constexpr const char* kFileName = "brindle_app.db";

  static DatabaseHelper& instance();

  QCoro::Task<std::shared_ptr<LocalDatabase>> database();
  QCoro::Task<> close();
  QCoro::Task<> reopen();

  // Runs `action` (database -> QCoro::Task) on the open database; its error reaches the caller.
  template <typename Action>
  auto withDb(Action action) -> decltype(action(std::declval<LocalDatabase&>())) {
    auto db = co_await database();
    co_return co_await action(*db);
  }

  // Child devices (table child_devices).
  QCoro::Task<std::int64_t> addChildDevice(ChildDevice device);
  // ArgumentError "ChildDevice.id is required for update" at once for a device without id.
  QCoro::Task<std::int64_t> updateChildDevice(ChildDevice device);
  // Inserts the device, or updates the row with the same token; the row's id.
  QCoro::Task<std::int64_t> upsertChildDeviceByToken(ChildDevice device);
  QCoro::Task<std::int64_t> removeChildDevice(std::int64_t id);
  QCoro::Task<std::optional<ChildDevice>> getChildDeviceById(std::int64_t id);
  QCoro::Task<std::optional<ChildDevice>> getChildDeviceByToken(QString token);
  QCoro::Task<QList<ChildDevice>> getChildDevices(std::optional<bool> expiredOnly = std::nullopt);
  // Newest first by id.
  QCoro::Task<QList<ChildDevice>> getChildDevicesPaged(
      std::int64_t limit = 50, std::int64_t offset = 0,
      std::optional<bool> expiredOnly = std::nullopt);
  QCoro::Task<std::int64_t> markChildDeviceExpiredByToken(QString token);

  // Water and weight logs.
  QCoro::Task<std::int64_t> insertWaterEntry(WaterEntry entry);
  QCoro::Task<QList<WaterEntry>> getWaterEntries();
  QCoro::Task<std::int64_t> deleteWaterEntry(std::int64_t id);
  QCoro::Task<> replaceAllWaterEntries(QList<WaterEntry> entries);
  QCoro::Task<std::int64_t> insertWeightEntry(WeightEntry entry);
  QCoro::Task<QList<WeightEntry>> getWeightEntries();
  QCoro::Task<std::int64_t> deleteWeightEntry(std::int64_t id);
  QCoro::Task<> replaceAllWeightEntries(QList<WeightEntry> entries);

  // Saved places and travel records.
  QCoro::Task<std::int64_t> insertPlace(Place place);
  QCoro::Task<QList<Place>> getPlaces();
  QCoro::Task<std::int64_t> deletePlaceById(std::int64_t id);
  QCoro::Task<std::int64_t> insertTravelRecord(TravelRecord record);
  QCoro::Task<QList<TravelRecord>> getTravelRecords();
  QCoro::Task<std::int64_t> deleteTravelRecordById(std::int64_t id);
  QCoro::Task<std::int64_t> markTravelRecordReached(std::int64_t id);

  // Emergency contacts and local emergency numbers (same rows, two tables).
  QCoro::Task<std::int64_t> addContact(EmergencyContact contact);
  QCoro::Task<std::int64_t> removeContact(std::int64_t id);
  QCoro::Task<std::int64_t> updateContact(EmergencyContact contact);
  QCoro::Task<QList<EmergencyContact>> getContacts();
  QCoro::Task<std::optional<EmergencyContact>> findContactByPhoneNumber(QString phoneNumber);
  QCoro::Task<std::int64_t> addLocalEmergencyNumber(EmergencyContact number);
  QCoro::Task<std::int64_t> removeLocalEmergencyNumber(std::int64_t id);
  QCoro::Task<std::int64_t> updateLocalEmergencyNumber(EmergencyContact number);
  QCoro::Task<QList<EmergencyContact>> getLocalEmergencyNumbers();

  // The inbox of received push notifications.
  QCoro::Task<std::int64_t> insertFromRemoteMessage(RemotePushMessage message);
  QCoro::Task<std::int64_t> insert(NotificationEntry entry);
  QCoro::Task<QList<NotificationEntry>> all();
  QCoro::Task<std::int64_t> deleteNotification(std::int64_t id);
  QCoro::Task<std::int64_t> clear();

  // The stored steps and sleep of one local day (table daily_health, day "yyyy-MM-dd").
  QCoro::Task<DailyHealth> getDailyHealth(QDate day);

  // One tracked location point, kept with its time in milliseconds and as local ISO text.
  QCoro::Task<> savePointToSqlite(double latitude, double longitude,
                                  std::optional<QString> activityType = std::nullopt,
                                  std::optional<std::int64_t> when = std::nullopt);

 private:
  DatabaseHelper() = default;
  std::shared_ptr<LocalDatabase> _open();
  static void _createDB(LocalDatabase& db, int version);
  static void _onUpgrade(LocalDatabase& db, int oldVersion, int newVersion);
  static void _createIndexes(LocalDatabase& db);

  std::shared_ptr<LocalDatabase> database_;
};

}  // namespace orvanta::app
