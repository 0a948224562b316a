#include <QSet>
#include <QUuid>

#include "app/family/family_relay_protocol.h"
#include "app/family/phone/family_relay_connection.h"
#include "app/family/phone/family_relay_socket.h"
#include "app/family/phone/family_ws_messages.h"
#include "app/family/phone/pending_policies.h"
#include "app/family/phone/relay_outbox.h"
#include "app/family/phone/role_service.h"
#include "app/services/database_helper.h"
#include "app/services/send_notification.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

bool isAbsentOrNull(const Json& message, const char* key) {
  const auto it = message.find(key);
  return it == message.end() || it->is_null();
}

// The push entry of the receiving phone acts on these types only; a copy of any other message
// would be dropped there, after handing its content to the push relay for nothing.
bool pushEntryActsOn(const QString& type) {
  return type == QLatin1String("device_linked") || type == QLatin1String("device_unlinked") ||
         type == QLatin1String("child_unlinked_parent");
}

// Given up when the connection goes first, so no push outlives it.
QCoro::Task<> pushViaFcm(QObject* connection, QString target, Json message) {
  try {
    co_await SendNotification::sendLocationNotification(
        QStringLiteral("Syncing family settings"), FamilyWsMessages::familyCommandPush(message),
        QStringLiteral("Family Update"), target, connection);
  } catch (const AppError& e) {
    qCWarning(lcPhone).noquote() << QStringLiteral("FamilyWsService FCM fallback error: ") +
                                        QString::fromUtf8(e.what());
  }
}

}  // namespace

QCoro::Task<Json> FamilyRelayConnection::sendCommand(Json message) {
  if (RoleService::instance().isSelf()) co_return message;
  if (!message.is_object())
    throw ArgumentError(QStringLiteral("A relay message must be a JSON object"));
  if (isAbsentOrNull(message, "commandId"))
    message["commandId"] = toUtf8(QUuid::createUuid().toString(QUuid::WithoutBraces));
  if (isAbsentOrNull(message, "timestamp"))
    message["timestamp"] = platform::CurrentClock().UnixMilliseconds();

  const QString target = textMemberOr(message, "childId", QString()).trimmed();
  const QString type = FamilyWsMessages::typeOf(message);
  const bool policy = RoleService::instance().isParent() && !target.isEmpty() &&
                      FamilyWsMessages::isPolicyType(type);
  if (policy) PendingPolicies::keep(message);

  const QPointer<FamilyRelayConnection> alive(this);
  co_await ensureConnected();
  if (!alive) co_return message;

  const RoleService& roles = RoleService::instance();
  if (roles.isParent() && type == QLatin1String("device_linked") && !target.isEmpty()) {
    const QString parentName = FamilyWsMessages::parentName();
    message["parentId"] = toUtf8(ownId_);
    message["parentName"] = toUtf8(parentName);
    sendRaw(FamilyWsMessages::registerParentMessage(ownId_, parentName, target));
  }
  if (roles.isChild() && type == QLatin1String("child_unlinked_parent")) {
    message["parentId"] = toUtf8(textMemberOr(message, "parentId", QString()));
    message["childId"] = toUtf8(ownId_);
  }

  if (policy) {
    if (!roles.isParent()) co_return message;
    // Offline, the retry of pending policies sends it after the next connect.
    if (connected_) sendRaw(message);
  } else {
    sendRaw(message);
  }

  if (!pushEntryActsOn(type)) co_return message;
  if (roles.isParent() && target.size() > 20) {
    pushViaFcm(this, target, message);
  } else if (roles.isChild() && type == QLatin1String("child_unlinked_parent")) {
    const QString parentId = textMemberOr(message, "parentId", QString());
    if (!parentId.isEmpty()) pushViaFcm(this, parentId, message);
  }
  co_return message;
}

void FamilyRelayConnection::sendRaw(const Json& frame) {
  if (!connected_ || !channel_) {
    if (RelayOutbox::mayWait(frame)) RelayOutbox::keep(frame);
    return;
  }
  try {
    const QString text = toQString(dumpJson(frame));
    if (text.size() > FamilyRelayProtocol::kMaxFrameChars) {
      qCWarning(lcPhone).noquote()
          << QStringLiteral("FamilyWsService skipped oversized payload (%1 bytes)")
                 .arg(text.size());
      return;
    }
    if (!channel_->send(text))
      throw StateError(QStringLiteral("The relay connection did not take the frame"));
  } catch (const AppError& e) {
    if (RelayOutbox::mayWait(frame)) RelayOutbox::keep(frame);
    qCWarning(lcPhone).noquote() << QStringLiteral("FamilyWsService send error: ") +
                                        QString::fromUtf8(e.what());
    // A socket that fails to send may be half-open and never end by itself: drop it, so the
    // reconnect runs instead of the client staying silent.
    onChannelEnded(channel_);
  }
}

void FamilyRelayConnection::flushOutbox() {
  if (!connected_ || !channel_) return;
  const bool sent = RelayOutbox::flush(
      [this](const QString& text) { return connected_ && channel_ && channel_->send(text); });
  if (!sent) onChannelEnded(channel_);  // as any failed send: reconnect, the rest waits
}

QCoro::Task<> FamilyRelayConnection::retryPendingPolicies() {
  if (!connected_ || !RoleService::instance().isParent()) co_return;
  const QPointer<FamilyRelayConnection> alive(this);
  try {
    QSet<QString> linked;
    for (const ChildDevice& child : co_await DatabaseHelper::instance().getChildDevices(false))
      linked.insert(child.token);
    if (!alive) co_return;
    const std::vector<PendingPolicies::Policy> due = PendingPolicies::dueForResend(linked);
    if (!connected_ || !RoleService::instance().isParent()) co_return;
    for (const PendingPolicies::Policy& policy : due) {
      if (!connected_) break;
      // One acknowledged meanwhile is gone from the store and is not sent again.
      if (PendingPolicies::isPending(policy)) sendRaw(policy.message);
    }
  } catch (const AppException& e) {
    qCWarning(lcPhone).noquote() << QStringLiteral("Could not retry saved family policy: ") +
                                        QString::fromUtf8(e.what());
  }
}

}  // namespace orvanta::app
