#include "app/family/dashboard/kit/limit_hours.h"

#include <QRegularExpression>
#include <cmath>

namespace orvanta::app {
namespace {

// Decimal or exponent notation only: no hexadecimal, no words such as "inf".
bool isDecimalNumber(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
  return pattern.match(text).hasMatch();
}

}  // namespace

std::optional<int> parseWindowsLimitHours(const QString& text) {
  QString cleaned = text.trimmed();
  cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
  if (!isDecimalNumber(cleaned)) return std::nullopt;
  bool ok = false;
  const double hours = cleaned.toDouble(&ok);
  if (!ok || !std::isfinite(hours)) return std::nullopt;
  if (hours < 1.0 / 60.0 || hours > 24.0) return std::nullopt;
  return static_cast<int>(std::lround(hours * 60.0));
}

QString formatWindowsLimitHours(int minutes) {
  static const QRegularExpression trailingZeros(QStringLiteral(R"(\.?0+$)"));
  QString text = QString::number(minutes / 60.0, 'f', 4);
  const QRegularExpressionMatch match = trailingZeros.match(text);
  if (match.hasMatch()) text.remove(match.capturedStart(), match.capturedLength());
  return text;
}

}  // namespace orvanta::app
