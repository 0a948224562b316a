#include "app/family/app_rule_record.h"

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

// An integer member, 0 when absent or null; only JSON whole numbers are accepted.
std::int64_t wholeOrZero(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return 0;
  if (!it->is_number_integer())
    throw FormatError(QStringLiteral("%1 is not an integer").arg(QLatin1String(key)));
  return it->is_number_unsigned() ? static_cast<std::int64_t>(it->get<std::uint64_t>())
                                  : it->get<std::int64_t>();
}

QString textMember(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end()) throw FormatError(QStringLiteral("%1 is missing").arg(QLatin1String(key)));
  return requireText(*it, key);
}

}  // namespace

AppRuleRecord AppRuleRecord::fromMap(const Json& map) {
  if (!map.is_object()) throw FormatError(QStringLiteral("App rule is not a map"));
  AppRuleRecord r;
  r.packageName = textMember(map, "package_name");
  r.displayName = textMember(map, "display_name");
  const auto category = map.find("category");
  r.category = (category == map.end() || category->is_null()) ? QStringLiteral("General")
                                                              : requireText(*category, "category");
  r.dailyLimitMinutes = wholeOrZero(map, "daily_limit_minutes");
  r.usedMinutes = wholeOrZero(map, "used_minutes");
  r.extraMinutes = wholeOrZero(map, "extra_minutes");
  r.isBlocked = wholeOrZero(map, "is_blocked") == 1;
  r.updatedAt = wholeOrZero(map, "updated_at");
  return r;
}

Json AppRuleRecord::toMap() const {
  Json map = Json::object();
  map["package_name"] = toUtf8(packageName);
  map["display_name"] = toUtf8(displayName);
  map["category"] = toUtf8(category);
  map["daily_limit_minutes"] = dailyLimitMinutes;
  map["used_minutes"] = usedMinutes;
  map["extra_minutes"] = extraMinutes;
  map["is_blocked"] = isBlocked ? 1 : 0;
  map["updated_at"] = updatedAt;
  return map;
}

}  // namespace orvanta::app
