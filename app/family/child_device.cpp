#include "app/family/child_device.h"

namespace orvanta::app {
namespace {

Json orNull(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

Json ChildDevice::toMap() const {
  Json map = Json::object();
  map["id"] = orNull(id);
  map["name"] = toUtf8(name);
  map["token"] = toUtf8(token);
  map["phone"] = toUtf8(phone);
  map["is_expired"] = isExpired ? 1 : 0;
  map["created_at"] = orNull(createdAt);
  map["updated_at"] = orNull(updatedAt);
  return map;
}

}  // namespace orvanta::app
