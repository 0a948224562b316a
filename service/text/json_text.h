#pragma once

#include <string>
#include <string_view>

namespace orvanta::service {

// A JSON string literal of the bytes: only '"' and '\\' escaped, control bytes dropped,
// invalid UTF-8 replaced with U+FFFD.
std::string JsonQuote(std::string_view bytes);

// Appends "true" or "false".
void AppendJsonBool(std::string& out, bool value);

}  // namespace orvanta::service
