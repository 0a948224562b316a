#include "app/core/recurrence_rule.h"

#include <array>

#include "app/core/enum_names.h"
#include "app/core/reminder_date_time.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr std::array<const char*, 8> kKindNames = {
    "none", "once", "daily", "everyNDays", "weekly", "monthlyByDate", "yearly", "patternCycle"};

Json integerList(const std::optional<QList<std::int64_t>>& list) {
  if (!list) return nullptr;
  Json array = Json::array();
  for (const std::int64_t value : *list) array.push_back(value);
  return array;
}

const Json* present(const Json& map, const char* key) {
  const auto it = map.find(key);
  return (it == map.end() || it->is_null()) ? nullptr : &*it;
}

std::int64_t requireInteger(const Json& value, const char* key) {
  if (!value.is_number_integer()) {
    throw FormatError(QStringLiteral("%1 is not an integer").arg(QLatin1String(key)));
  }
  return value.get<std::int64_t>();
}

std::optional<std::int64_t> optionalInteger(const Json& map, const char* key) {
  const Json* value = present(map, key);
  return value ? std::optional(requireInteger(*value, key)) : std::nullopt;
}

std::optional<QList<std::int64_t>> optionalIntegerList(const Json& map, const char* key) {
  const Json* value = present(map, key);
  if (!value) return std::nullopt;
  if (!value->is_array())
    throw FormatError(QStringLiteral("%1 is not a list").arg(QLatin1String(key)));
  QList<std::int64_t> list;
  for (const Json& element : *value) list.append(requireInteger(element, key));
  return list;
}

}  // namespace

QString recurrenceKindName(RecurrenceKind kind) {
  return memberName(kKindNames, kind);
}

Json RecurrenceRule::toMap() const {
  Json map = Json::object();
  map["kind"] = toUtf8(recurrenceKindName(kind));
  map["intervalDays"] = nullableInteger(intervalDays);
  map["weekdays"] = integerList(weekdays);
  map["lastDayFallback"] = lastDayFallback ? Json(*lastDayFallback) : Json(nullptr);
  map["gapsPatternDays"] = integerList(gapsPatternDays);
  map["patternIndex"] = nullableInteger(patternIndex);
  map["until"] = until ? Json(toUtf8(reminderIsoText(*until))) : Json(nullptr);
  map["count"] = nullableInteger(count);
  return map;
}

RecurrenceRule RecurrenceRule::fromMap(const Json& map) {
  if (!map.is_object()) throw FormatError(QStringLiteral("A recurrence rule is not a map"));
  const auto kind =
      memberNamed<RecurrenceKind>(kKindNames, requireText(map.value("kind", Json()), "kind"));
  if (!kind) throw FormatError(QStringLiteral("Unknown recurrence kind"));
  RecurrenceRule rule{.kind = *kind};
  rule.intervalDays = optionalInteger(map, "intervalDays");
  rule.weekdays = optionalIntegerList(map, "weekdays");
  if (const Json* fallback = present(map, "lastDayFallback")) {
    if (!fallback->is_boolean())
      throw FormatError(QStringLiteral("lastDayFallback is not a truth value"));
    rule.lastDayFallback = fallback->get<bool>();
  }
  rule.gapsPatternDays = optionalIntegerList(map, "gapsPatternDays");
  rule.patternIndex = optionalInteger(map, "patternIndex");
  if (const Json* until = present(map, "until"))
    rule.until = parseReminderIsoText(requireText(*until, "until"));
  rule.count = optionalInteger(map, "count");
  return rule;
}

}  // namespace orvanta::app
