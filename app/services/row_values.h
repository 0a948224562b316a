#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// Reading values back from local-database rows; FormatError for a value of another type.
std::optional<std::int64_t> optionalIntegerColumn(const Json& row, const char* column);
std::int64_t integerColumn(const Json& row, const char* column);
double realColumn(const Json& row, const char* column);
QString textColumn(const Json& row, const char* column);
// Parses a local ISO text column back into milliseconds since the Unix epoch.
std::int64_t isoTimeColumn(const Json& row, const char* column);

}  // namespace orvanta::app
