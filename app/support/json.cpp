#include "app/support/json.h"

#include <cmath>
#include <limits>

#include "app/support/app_errors.h"

namespace orvanta::app {

Json parseJson(const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw FormatError(QString::fromUtf8(e.what()));
  }
}

Json parseJson(const QString& text) {
  return parseJson(text.toStdString());
}

std::string dumpJson(const Json& value) {
  try {
    return value.dump();
  } catch (const Json::type_error& e) {
    throw FormatError(QString::fromUtf8(e.what()));
  }
}

QString toQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Json textArray(const QStringList& texts) {
  Json array = Json::array();
  for (const QString& text : texts) array.push_back(toUtf8(text));
  return array;
}

QString textForm(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return toQString(value.get<std::string>());
  return toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::int64_t truncatedInteger(const Json& value, const char* what) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(v);
  }
  if (value.is_number_float()) {
    const double v = std::trunc(value.get<double>());
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
  }
  throw FormatError(QStringLiteral("%1 is not a number").arg(QLatin1String(what)));
}

QString requireText(const Json& value, const char* what) {
  if (!value.is_string())
    throw FormatError(QStringLiteral("%1 is not a text").arg(QLatin1String(what)));
  return toQString(value.get<std::string>());
}

QString textMemberOr(const Json& object, const char* key, const QString& fallback) {
  const auto it = object.find(key);
  return (it == object.end() || it->is_null()) ? fallback : textForm(*it);
}

std::int64_t truncatedMemberOr(const Json& object, const char* key, std::int64_t fallback) {
  const auto it = object.find(key);
  return (it == object.end() || it->is_null()) ? fallback : truncatedInteger(*it, key);
}

bool isTrueMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

bool isFalseMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && !it->get<bool>();
}

}  // namespace orvanta::app
