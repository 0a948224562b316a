/*
 * Builds inbox entries from database rows and from received pushes, and turns entries back into
 * rows. Text and time columns are checked for null before the typed readers see them, so an absent
 * column and a null get the same fallback. The caller passes in the current time.
 */
#include "app/services/notification_entry.h"

#include "app/services/row_values.h"

namespace orvanta::app {
namespace {

bool isNullOrAbsent(const Json& row, const char* column) {
  const auto it = row.find(column);
  return it == row.end() || it->is_null();
}

QString textOrEmpty(const Json& row, const char* column) {
  return isNullOrAbsent(row, column) ? QString() : textColumn(row, column);
}

}  // namespace

Json NotificationEntry::toMap() const {
  Json row = Json::object();
  row["id"] = nullableInteger(id);
  row["title"] = toUtf8(title);
  row["body"] = toUtf8(body);
  row["dataJson"] = dataJson ? Json(toUtf8(*dataJson)) : Json(nullptr);
  row["receivedAt"] = receivedAt;
  return row;
}

NotificationEntry NotificationEntry::fromMap(const Json& row, std::int64_t nowMs) {
  NotificationEntry entry;
  entry.id = optionalIntegerColumn(row, "id");
  entry.title = textOrEmpty(row, "title");
  entry.body = textOrEmpty(row, "body");
  if (!isNullOrAbsent(row, "dataJson")) entry.dataJson = textColumn(row, "dataJson");
  entry.receivedAt = isNullOrAbsent(row, "receivedAt") ? nowMs : integerColumn(row, "receivedAt");
  return entry;
}

NotificationEntry NotificationEntry::fromRemoteMessage(const RemotePushMessage& message,
                                                       std::int64_t nowMs) {
  // Data that is not an object counts as empty, so the lookups below have an object to search.
  const Json& data = message.data.is_object() ? message.data : Json::object();
  NotificationEntry entry;
  // The data's title is used only when the notification part has none; a present but empty title
  // stays empty.
  entry.title = message.notificationTitle.value_or(textMemberOr(data, "title", QString()));
  entry.body = message.notificationBody.value_or(textMemberOr(data, "body", QString()));
  if (!data.empty()) entry.dataJson = toQString(dumpJson(data));
  entry.receivedAt = nowMs;
  return entry;
}

}  // namespace orvanta::app
