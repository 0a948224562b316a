#include "app/services/row_values.h"

#include <QDateTime>

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

const Json& member(const Json& row, const char* column) {
  static const Json none;
  const auto it = row.find(column);
  return it == row.end() ? none : *it;
}

[[noreturn]] void wrongType(const char* column) {
  throw FormatError(QStringLiteral("Column %1 has an unexpected type").arg(QLatin1String(column)));
}

}  // namespace

std::optional<std::int64_t> optionalIntegerColumn(const Json& row, const char* column) {
  const Json& value = member(row, column);
  if (value.is_null()) return std::nullopt;
  if (!value.is_number_integer()) wrongType(column);
  return value.get<std::int64_t>();
}

std::int64_t integerColumn(const Json& row, const char* column) {
  const auto value = optionalIntegerColumn(row, column);
  if (!value) wrongType(column);
  return *value;
}

double realColumn(const Json& row, const char* column) {
  const Json& value = member(row, column);
  if (!value.is_number()) wrongType(column);
  return value.get<double>();
}

QString textColumn(const Json& row, const char* column) {
  const Json& value = member(row, column);
  if (!value.is_string()) wrongType(column);
  return toQString(value.get<std::string>());
}

std::int64_t isoTimeColumn(const Json& row, const char* column) {
  const QDateTime at = QDateTime::fromString(textColumn(row, column), Qt::ISODateWithMs);
  if (!at.isValid()) wrongType(column);
  return at.toMSecsSinceEpoch();
}

}  // namespace orvanta::app
