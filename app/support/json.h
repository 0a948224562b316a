#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "app/support/json_type.h"

namespace orvanta::app {

// Parses one JSON text; FormatError when it does not parse.
Json parseJson(const std::string& text);
Json parseJson(const QString& text);

// Compact JSON text; FormatError when a string in it is not valid UTF-8.
std::string dumpJson(const Json& value);

QString toQString(const std::string& utf8);
inline std::string toUtf8(const QString& text) {
  return text.toStdString();
}

// The texts as a JSON array of strings.
Json textArray(const QStringList& texts);

// The value's text form: a string as it stands, null as "", anything else as its JSON text.
QString textForm(const Json& value);

// A JSON number cut to a whole number (reals towards zero, clamped to the 64-bit range);
// FormatError for any other value.
std::int64_t truncatedInteger(const Json& value, const char* what);

// The value when it is a JSON string; FormatError otherwise.
QString requireText(const Json& value, const char* what);

// Members of an object, with `fallback` when the member is absent or null.
QString textMemberOr(const Json& object, const char* key, const QString& fallback);
std::int64_t truncatedMemberOr(const Json& object, const char* key, std::int64_t fallback);
// True only when the member is the JSON literal true.
bool isTrueMember(const Json& object, const char* key);
// True only when the member is the JSON literal false.
bool isFalseMember(const Json& object, const char* key);

// The integer, or JSON null when there is none.
inline Json nullableInteger(const std::optional<std::int64_t>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace orvanta::app
