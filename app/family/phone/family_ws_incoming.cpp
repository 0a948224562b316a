#include <QSet>

#include "app/family/family_db.h"
#include "app/family/phone/family_ws_messages.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/services/database_helper.h"
#include "app/support/app_errors.h"
#include "app/support/json_conversions.h"

namespace orvanta::app {
namespace {

bool isChatType(const QString& type) {
  return type == QLatin1String("family_chat_message") ||
         type == QLatin1String("request_chat_sync") || type == QLatin1String("chat_sync_batch");
}

bool isChildReport(const QString& type) {
  static const QSet<QString> types = {
      QStringLiteral("child_status_sync"),   QStringLiteral("hourly_location"),
      QStringLiteral("installed_apps_sync"), QStringLiteral("child_control_state"),
      QStringLiteral("fall_alert"),          QStringLiteral("pill_inventory_update")};
  return types.contains(type);
}

bool isNativePolicy(const QString& type) {
  return type == QLatin1String("set_downtime_schedule") ||
         type == QLatin1String("set_daily_limit") || type == QLatin1String("push_parent_pin");
}

QString textOr(const Json& message, const char* key) {
  const auto it = message.find(key);
  return it != message.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

}  // namespace

QCoro::Task<bool> FamilyWsService::isLinkedChild_(const Json& childId) {
  if (!childId.is_string()) co_return false;
  const QString token = toQString(childId.get<std::string>());
  for (const ChildDevice& child : co_await DatabaseHelper::instance().getChildDevices(false)) {
    if (child.token == token) co_return true;
  }
  co_return false;
}

QCoro::Task<bool> FamilyWsService::chatAccepted_(const Json& message, AppRole role) {
  const QString senderId = textOr(message, "senderId");
  if (senderId.isEmpty() || ownId_.isEmpty()) co_return false;
  if (role == AppRole::parent) {
    if (!FamilyWsMessages::textIs(message, "senderRole", QStringLiteral("child")) ||
        !FamilyWsMessages::textIs(message, "childId", senderId) ||
        !FamilyWsMessages::textIs(message, "parentId", ownId_))
      co_return false;
    co_return co_await isLinkedChild_(message.at("senderId"));
  }
  if (role == AppRole::child) {
    if (!FamilyWsMessages::textIs(message, "senderRole", QStringLiteral("parent")) ||
        !FamilyWsMessages::textIs(message, "parentId", senderId) ||
        !FamilyWsMessages::textIs(message, "childId", ownId_))
      co_return false;
    for (const Json& parent : getLinkedParents()) {
      if (FamilyWsMessages::textIs(parent, "parentId", senderId)) co_return true;
    }
  }
  co_return false;
}

QCoro::Task<> FamilyWsService::acceptAndDispatch_(QString raw,
                                                  std::optional<QString> verifiedPushRecipient) {
  RoleService& roles = RoleService::instance();
  if (roles.isSelf()) co_return;
  const Json message = parseJson(raw);
  if (!message.is_object()) throw TypeError(QStringLiteral("A relay message must be an object"));
  const QString type = textMember(message, "type").value_or(QString());

  if (isChatType(type)) {
    if (!co_await chatAccepted_(message, roles.role())) co_return;
  } else if (roles.isChild()) {
    if (!FamilyWsMessages::textIs(message, "childId", verifiedPushRecipient.value_or(ownId_)))
      co_return;
  } else if (roles.isParent() && isChildReport(type)) {
    const Json childId = message.value("childId", Json());
    const bool linked = co_await isLinkedChild_(childId);
    if (!linked) co_return;
  }

  if (isNativePolicy(type)) {
    if (roles.isChild()) co_await applyNativePolicy_(raw, message, type);
    co_return;
  }

  if (roles.isChild()) {
    const QString commandId = textOr(message, "commandId");
    bool first = true;
    if (!commandId.isEmpty()) first = co_await FamilyDb::instance().claimIncomingCommand(commandId);
    if (!first) {
      // A policy the parent resends because our acknowledgement got lost: answer again, or
      // it is resent for ever.
      if (FamilyWsMessages::isPolicyType(type)) acknowledgePolicy_(message);
      co_return;
    }
  }

  co_await dispatch_(message, type);
  emit changed();
  flushOfflineOutbox_();
}

QCoro::Task<> FamilyWsService::dispatch_(const Json& message, const QString& type) {
  if (isChatType(type)) {
    co_await handleChat_(message, type);
  } else {
    bool parentHandled = false;
    if (RoleService::instance().isParent())
      parentHandled = co_await dispatchParentMessage_(message, type);
    if (!parentHandled) co_await dispatchChildCommand_(message, type);
  }
}

}  // namespace orvanta::app
