#include "app/family/family_db.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/support/json_conversions.h"
#include "platform/clock/clock.h"

namespace orvanta::app {

QCoro::Task<> FamilyWsService::handleChat_(const Json& message, const QString& type) {
  FamilyDb& store = FamilyDb::instance();
  const QString peer = textMemberOr(message, "senderId", QString());
  if (type == QLatin1String("family_chat_message")) {
    const QString text = textMemberOr(message, "message", QString()).trimmed();
    if (text.isEmpty()) co_return;
    const QString senderRole = textMemberOr(message, "senderRole", QString());
    const QString senderName = textMemberOr(
        message, "senderName",
        senderRole == QLatin1String("parent") ? QStringLiteral("Parent") : QStringLiteral("Child"));
    const std::int64_t timestamp = convertedIntegerMember(message, "timestamp")
                                       .value_or(platform::CurrentClock().UnixMilliseconds());
    co_await store.addChatMessage(false, text, peer, senderName, senderRole, timestamp);
    co_await store.addEvent(QStringLiteral("family_chat"), text,
                            QStringLiteral("Message from ") + senderName);
  } else if (type == QLatin1String("request_chat_sync")) {
    const std::int64_t since = convertedIntegerOr(message, "since", 0);
    Json messages = Json::array();
    for (const Json& entry : co_await store.getChatMessages(peer, 20)) {
      if (entry.value("is_me", Json()) != Json(1)) continue;
      const Json timestamp = entry.value("timestamp", Json());
      if (!timestamp.is_number() || timestamp.get<double>() <= static_cast<double>(since)) continue;
      messages.push_back({{"senderRole", entry.value("sender_role", Json())},
                          {"senderName", entry.value("sender_name", Json())},
                          {"message", entry.value("message", Json())},
                          {"timestamp", timestamp}});
    }
    if (messages.empty()) co_return;
    const bool parent = RoleService::instance().isParent();
    sendRaw_({{"type", "chat_sync_batch"},
              {"childId", toUtf8(parent ? peer : ownId_)},
              {"parentId", toUtf8(parent ? ownId_ : peer)},
              {"senderId", toUtf8(ownId_)},
              {"senderRole", parent ? "parent" : "child"},
              {"messages", messages}});
  } else {
    const auto batch = message.find("messages");
    if (batch == message.end() || !batch->is_array()) co_return;
    for (const Json& entry : *batch) {
      if (!entry.is_object()) continue;
      const QString text = textMemberOr(entry, "message", QString()).trimmed();
      const auto timestamp = entry.find("timestamp");
      if (text.isEmpty() || timestamp == entry.end() || !timestamp->is_number()) continue;
      const std::int64_t at = convertedInteger(*timestamp, "timestamp");
      if (at <= 0) continue;
      co_await store.addChatMessage(false, text, peer,
                                    textMemberOr(entry, "senderName", QStringLiteral("Family")),
                                    textMemberOr(entry, "senderRole", QString()), at);
    }
  }
}

}  // namespace orvanta::app
