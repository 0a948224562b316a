#pragma once

#include <QCoroTask>
#include <QString>

#include "app/family/phone/app_role.h"
#include "app/family/phone/relay_handler_table.h"
#include "app/support/json.h"

namespace orvanta::app {

class RelayLink;

// Family chat between a parent and a child phone, in both roles: messages, a peer's request
// for what it missed, and the batch that answers it.
class FamilyChatHandler {
 public:
  explicit FamilyChatHandler(RelayLink& link) : link_(link) {}

  static bool isChatType(const QString& type);
  // Whether the message comes from a linked device of the other role and is meant for this one.
  QCoro::Task<bool> accepts(Json message, AppRole role) const;
  QCoro::Task<> handle(const Json& message, const QString& type);

 private:
  using Table = RelayHandlerTable<FamilyChatHandler>;
  static const Table& table();

  QCoro::Task<> chatMessage(const Json& message);
  QCoro::Task<> chatSyncRequest(const Json& message);
  QCoro::Task<> chatSyncBatch(const Json& message);

  RelayLink& link_;
};

}  // namespace orvanta::app
