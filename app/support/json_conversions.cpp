#include "app/support/json_conversions.h"

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return (it == object.end() || it->is_null()) ? nullptr : &*it;
}

[[noreturn]] void wrongType(const char* what, const char* expected, const Json& value) {
  throw TypeError(
      QStringLiteral("%1 is a %2, not a %3")
          .arg(QLatin1String(what), QLatin1String(value.type_name()), QLatin1String(expected)));
}

}  // namespace

bool isInteger(const Json& value) {
  return value.is_number_integer();
}

bool isTextMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  return value && value->is_string();
}

std::int64_t convertedInteger(const Json& value, const char* what) {
  if (!value.is_number()) wrongType(what, "number", value);
  return truncatedInteger(value, what);
}

std::optional<std::int64_t> convertedIntegerMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  return convertedInteger(*value, key);
}

std::int64_t convertedIntegerOr(const Json& object, const char* key, std::int64_t fallback) {
  return convertedIntegerMember(object, key).value_or(fallback);
}

std::optional<double> numberMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) wrongType(key, "number", *value);
  return value->get<double>();
}

std::optional<QString> textMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongType(key, "text", *value);
  return toQString(value->get<std::string>());
}

std::optional<bool> boolMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) wrongType(key, "truth value", *value);
  return value->get<bool>();
}

const Json* findMember(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace orvanta::app
