#include "app/family/linked_remote_device.h"

namespace orvanta::app {

LinkedRemoteDevice LinkedRemoteDevice::fromJson(const Json& json) {
  LinkedRemoteDevice d;
  d.deviceId = textMemberOr(json, "deviceId", QString());
  d.name = textMemberOr(json, "name", QStringLiteral("Connected Device"));
  d.token = textMemberOr(json, "token", QString());
  d.adminId = textMemberOr(json, "adminId", textMemberOr(json, "parentId", QString()));
  d.screenSeconds = truncatedMemberOr(json, "screenSeconds", 0);
  d.online = isTrueMember(json, "online");
  return d;
}

Json LinkedRemoteDevice::toJson() const {
  Json json = Json::object();
  json["deviceId"] = toUtf8(deviceId);
  json["name"] = toUtf8(name);
  json["token"] = toUtf8(token);
  json["adminId"] = toUtf8(adminId);
  json["screenSeconds"] = screenSeconds;
  json["online"] = online;
  return json;
}

LinkedRemoteDevice LinkedRemoteDevice::copyWith(bool nowOnline,
                                                std::optional<std::int64_t> seconds) const {
  LinkedRemoteDevice copy = *this;
  copy.online = nowOnline;
  if (seconds) copy.screenSeconds = *seconds;
  return copy;
}

}  // namespace orvanta::app
