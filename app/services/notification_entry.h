#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// A received push message as the inbox needs it: the notification part, if any, and the data.
struct RemotePushMessage {
  std::optional<QString> notificationTitle;
  std::optional<QString> notificationBody;
  Json data = Json::object();
};

// One entry of the inbox of received push notifications.
struct NotificationEntry {
  std::optional<std::int64_t> id;
  QString title;
  QString body;
  std::optional<QString> dataJson;
  std::int64_t receivedAt = 0;  // ms since the Unix epoch

  // {id, title, body, dataJson, receivedAt}
  Json toMap() const;
  // Null texts read as "", a null time as `nowMs`; FormatError for a value of another type.
  static NotificationEntry fromMap(const Json& row, std::int64_t nowMs);
  // Title and body from the notification part, else the data's "title"/"body", else "";
  // the data as JSON text unless it is empty.
  static NotificationEntry fromRemoteMessage(const RemotePushMessage& message, std::int64_t nowMs);

  bool operator==(const NotificationEntry&) const = default;
};

}  // namespace orvanta::app
