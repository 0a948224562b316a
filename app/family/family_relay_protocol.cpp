#include "app/family/family_relay_protocol.h"

#include "app/backend/api_info.h"
#include "app/backend/app_config.h"

namespace orvanta::app {

QCoro::Task<QUrl> FamilyRelayProtocol::_androidFamilyEndpoint() {
  const QString key = co_await ApiInfo::loadedAuthKey();
  QUrl url(QStringLiteral("https://") + AppConfig::current().relayHost);
  url.setPath(QString());
  // Encoded here, since a query value's "+", "/" and "=" must not reach the relay raw.
  url.setQuery(QStringLiteral("authKey=") + QString::fromLatin1(QUrl::toPercentEncoding(key)),
               QUrl::StrictMode);
  url.setScheme(QStringLiteral("wss"));
  co_return url;
}

Json FamilyRelayProtocol::registerMessage(const QString& deviceId, const QString& role) {
  return Json{{"type", "register"}, {"deviceId", toUtf8(deviceId)}, {"role", toUtf8(role)}};
}

Json FamilyRelayProtocol::registerParentMessage(const QString& childId, const QString& parentId) {
  return Json{{"type", "register_parent"},
              {"childId", toUtf8(childId)},
              {"parentId", toUtf8(parentId)},
              {"parentName", kDesktopParentName}};
}

bool FamilyRelayProtocol::isPolicyAcknowledgement(const Json& frame, const QString& childId,
                                                  const QString& commandId) {
  if (!frame.is_object()) return false;
  auto textIs = [&](const char* key, const QString& expected) {
    const auto it = frame.find(key);
    return it != frame.end() && it->is_string() && toQString(it->get<std::string>()) == expected;
  };
  return textIs("type", QStringLiteral("family_policy_applied")) && textIs("childId", childId) &&
         textIs("commandId", commandId);
}

}  // namespace orvanta::app
