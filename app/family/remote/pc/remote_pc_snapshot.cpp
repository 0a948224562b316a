#include "app/family/remote/pc/remote_pc_snapshot.h"

#include <QDateTime>

namespace orvanta::app {
namespace {

const Json* memberOf(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::optional<double> realOf(const Json& object, const char* key) {
  const Json* value = memberOf(object, key);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

}  // namespace

std::optional<std::int64_t> integerOf(const Json& object, const char* key) {
  const Json* value = memberOf(object, key);
  if (!value || !value->is_number()) return std::nullopt;
  return truncatedInteger(*value, key);
}

Json statusOfReply(const Json& reply) {
  if (const Json* inner = memberOf(reply, "snapshot"); inner && inner->is_object()) return *inner;
  return reply.is_object() ? reply : Json::object();
}

std::optional<Json> previousDailyLimit(const Json& shown, const std::optional<Json>& cached) {
  const Json* value = memberOf(shown, "dailyLimitMinutes");
  if ((!value || value->is_null()) && cached) value = memberOf(*cached, "dailyLimitMinutes");
  if (!value || value->is_null()) return std::nullopt;
  return *value;
}

void mergeDailyLimit(Json& status, const std::optional<Json>& previous) {
  if (const auto reported = integerOf(status, "dailyLimitMinutes")) {
    if (*reported <= 0 || *reported >= 1440) status.erase("dailyLimitMinutes");
    return;
  }
  if (previous) status["dailyLimitMinutes"] = *previous;
}

std::int64_t screenSecondsOf(const Json& status, std::int64_t deviceSeconds) {
  if (const auto total = integerOf(status, "totalSeconds")) return *total;
  if (const auto screen = integerOf(status, "screenSeconds")) return *screen;
  return deviceSeconds;
}

QString localHourMinute(std::int64_t unixMilliseconds) {
  return QDateTime::fromMSecsSinceEpoch(unixMilliseconds).toString(QStringLiteral("HH:mm"));
}

std::optional<Coordinates> coordinatesOf(const Json& reply) {
  const char* latKey = memberOf(reply, "lat") ? "lat" : "latitude";
  const char* lngKey = memberOf(reply, "lng") ? "lng" : "longitude";
  const auto latitude = realOf(reply, latKey);
  const auto longitude = realOf(reply, lngKey);
  if (!latitude || !longitude) return std::nullopt;
  return Coordinates{*latitude, *longitude};
}

QList<AppRuleRecord> reportRecordsOf(const Json& snapshot) {
  QList<AppRuleRecord> records;
  const Json* apps = memberOf(snapshot, "apps");
  if (!apps || !apps->is_array()) return records;
  for (const Json& app : *apps) {
    if (!app.is_object()) continue;
    AppRuleRecord record;
    const bool hasName = app.contains("name") && !app["name"].is_null();
    record.displayName = textMemberOr(app, "displayName", textMemberOr(app, "name", QString()));
    record.packageName = hasName ? textMemberOr(app, "name", QString()) : record.displayName;
    record.category = QStringLiteral("Windows");
    const std::int64_t rule = integerOf(app, "ruleMinutes").value_or(0);
    record.dailyLimitMinutes = rule >= 1 ? rule : 0;
    record.usedMinutes = integerOf(app, "seconds").value_or(0) / 60;
    record.isBlocked = rule < 0;
    records.append(record);
  }
  return records;
}

int reportMinutesOf(const Json& snapshot, std::int64_t deviceSeconds) {
  return static_cast<int>(integerOf(snapshot, "totalSeconds").value_or(deviceSeconds) / 60);
}

BedtimeValues remoteBedtimeOf(const Json& snapshot) {
  BedtimeValues values;
  values.enabled = isTrueMember(snapshot, "downtimeEnabled");
  // A value outside the day counts as missing: the dialog shows times of day.
  const auto minute = [&](const char* key, int fallback) {
    const std::int64_t value = integerOf(snapshot, key).value_or(fallback);
    return value >= 0 && value < 1440 ? static_cast<int>(value) : fallback;
  };
  values.startMinute = minute("downtimeStartMin", 1320);
  values.endMinute = minute("downtimeEndMin", 360);
  return values;
}

int shownDailyLimit(const Json& snapshot, int fallback) {
  return static_cast<int>(integerOf(snapshot, "dailyLimitMinutes").value_or(fallback));
}

}  // namespace orvanta::app
