#include "app/family/linked_android_device.h"

namespace orvanta::app {

LinkedAndroidDevice LinkedAndroidDevice::fromJson(const Json& json) {
  LinkedAndroidDevice d;
  d.token = textMemberOr(json, "token", QString());
  d.name = textMemberOr(json, "name", QStringLiteral("Android Device"));
  d.screenMinutes = truncatedMemberOr(json, "screenMinutes", 0);
  d.online = isTrueMember(json, "online");
  return d;
}

Json LinkedAndroidDevice::toJson() const {
  Json json = Json::object();
  json["token"] = toUtf8(token);
  json["name"] = toUtf8(name);
  json["screenMinutes"] = screenMinutes;
  json["online"] = online;
  return json;
}

LinkedAndroidDevice LinkedAndroidDevice::copyWith(bool nowOnline,
                                                  std::optional<std::int64_t> minutes) const {
  LinkedAndroidDevice copy = *this;
  copy.online = nowOnline;
  if (minutes) copy.screenMinutes = *minutes;
  return copy;
}

}  // namespace orvanta::app
