#include "app/family/phone/family_chat_handler.h"

#include "app/family/family_db.h"
#include "app/family/phone/family_ws_messages.h"
#include "app/family/phone/linked_children.h"
#include "app/family/phone/linked_parents.h"
#include "app/family/phone/relay_link.h"
#include "app/family/phone/role_service.h"
#include "app/support/json_conversions.h"
#include "platform/clock/clock.h"

namespace orvanta::app {

const FamilyChatHandler::Table& FamilyChatHandler::table() {
  static const Table table = {
      {QStringLiteral("family_chat_message"), &FamilyChatHandler::chatMessage},
      {QStringLiteral("request_chat_sync"), &FamilyChatHandler::chatSyncRequest},
      {QStringLiteral("chat_sync_batch"), &FamilyChatHandler::chatSyncBatch},
  };
  return table;
}

bool FamilyChatHandler::isChatType(const QString& type) {
  return table().contains(type);
}

QCoro::Task<bool> FamilyChatHandler::accepts(Json message, AppRole role) const {
  const QString senderId =
      isTextMember(message, "senderId") ? *textMember(message, "senderId") : QString();
  const QString ownId = link_.ownId();
  if (senderId.isEmpty() || ownId.isEmpty()) co_return false;
  if (role == AppRole::parent) {
    if (!FamilyWsMessages::textIs(message, "senderRole", QStringLiteral("child")) ||
        !FamilyWsMessages::textIs(message, "childId", senderId) ||
        !FamilyWsMessages::textIs(message, "parentId", ownId))
      co_return false;
    co_return co_await LinkedChildren::contains(message.at("senderId"));
  }
  if (role == AppRole::child) {
    if (!FamilyWsMessages::textIs(message, "senderRole", QStringLiteral("parent")) ||
        !FamilyWsMessages::textIs(message, "parentId", senderId) ||
        !FamilyWsMessages::textIs(message, "childId", ownId))
      co_return false;
    co_return LinkedParents::contains(senderId);
  }
  co_return false;
}

QCoro::Task<> FamilyChatHandler::handle(const Json& message, const QString& type) {
  co_await runRelayHandler(table(), *this, message, type);
}

QCoro::Task<> FamilyChatHandler::chatMessage(const Json& message) {
  const QString text = textMemberOr(message, "message", QString()).trimmed();
  if (text.isEmpty()) co_return;
  const QString peer = textMemberOr(message, "senderId", QString());
  const QString senderRole = textMemberOr(message, "senderRole", QString());
  const QString senderName = textMemberOr(
      message, "senderName",
      senderRole == QLatin1String("parent") ? QStringLiteral("Parent") : QStringLiteral("Child"));
  const std::int64_t timestamp = convertedIntegerMember(message, "timestamp")
                                     .value_or(platform::CurrentClock().UnixMilliseconds());
  FamilyDb& store = FamilyDb::instance();
  co_await store.addChatMessage(false, text, peer, senderName, senderRole, timestamp);
  co_await store.addEvent(QStringLiteral("family_chat"), text,
                          QStringLiteral("Message from ") + senderName);
}

QCoro::Task<> FamilyChatHandler::chatSyncRequest(const Json& message) {
  const QString peer = textMemberOr(message, "senderId", QString());
  const std::int64_t since = convertedIntegerOr(message, "since", 0);
  Json messages = Json::array();
  for (const Json& entry : co_await FamilyDb::instance().getChatMessages(peer, 20)) {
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
  const QString ownId = link_.ownId();
  link_.sendRaw({{"type", "chat_sync_batch"},
                 {"childId", toUtf8(parent ? peer : ownId)},
                 {"parentId", toUtf8(parent ? ownId : peer)},
                 {"senderId", toUtf8(ownId)},
                 {"senderRole", parent ? "parent" : "child"},
                 {"messages", messages}});
}

QCoro::Task<> FamilyChatHandler::chatSyncBatch(const Json& message) {
  const auto batch = message.find("messages");
  if (batch == message.end() || !batch->is_array()) co_return;
  const QString peer = textMemberOr(message, "senderId", QString());
  for (const Json& entry : *batch) {
    if (!entry.is_object()) continue;
    const QString text = textMemberOr(entry, "message", QString()).trimmed();
    const auto timestamp = entry.find("timestamp");
    if (text.isEmpty() || timestamp == entry.end() || !timestamp->is_number()) continue;
    const std::int64_t at = convertedInteger(*timestamp, "timestamp");
    if (at <= 0) continue;
    co_await FamilyDb::instance().addChatMessage(
        false, text, peer, textMemberOr(entry, "senderName", QStringLiteral("Family")),
        textMemberOr(entry, "senderRole", QString()), at);
  }
}

}  // namespace orvanta::app
