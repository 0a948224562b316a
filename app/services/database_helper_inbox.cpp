#include "app/services/database_helper.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

std::int64_t now() {
  return platform::CurrentClock().UnixMilliseconds();
}

}  // namespace

QCoro::Task<std::int64_t> DatabaseHelper::insertFromRemoteMessage(RemotePushMessage message) {
  // Built before the database is awaited, so it is built even where no database opens.
  const NotificationEntry entry = NotificationEntry::fromRemoteMessage(message, now());
  co_return co_await insert(entry);
}

QCoro::Task<std::int64_t> DatabaseHelper::insert(NotificationEntry entry) {
  auto db = co_await database();
  Json row = entry.toMap();
  if (row["id"].is_null()) row.erase("id");
  co_return db->insert("notifications", row);
}

QCoro::Task<QList<NotificationEntry>> DatabaseHelper::all() {
  auto db = co_await database();
  QList<NotificationEntry> entries;
  for (const Json& row :
       db->rawQuery("SELECT * FROM notifications ORDER BY receivedAt DESC, id DESC")) {
    entries.append(NotificationEntry::fromMap(row, now()));
  }
  co_return entries;
}

QCoro::Task<std::int64_t> DatabaseHelper::deleteNotification(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove("notifications", "id = ?", Json::array({id}));
}

QCoro::Task<std::int64_t> DatabaseHelper::clear() {
  auto db = co_await database();
  co_return db->rawUpdate("DELETE FROM notifications");
}

}  // namespace orvanta::app
