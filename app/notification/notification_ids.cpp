#include "app/notification/notification_ids.h"

#include <limits>

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

std::int64_t nonNegativeModulo(std::int64_t value, std::int64_t divisor) {
  return ((value % divisor) + divisor) % divisor;
}

}  // namespace

int NotificationIds::fnv1a31(const QString& text) {
  std::uint32_t hash = 2166136261u;
  for (const QChar unit : text) {
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  return static_cast<int>(hash & 0x7fffffffu);
}

std::int64_t NotificationIds::slotIdFormula(std::int64_t reminderId, std::int64_t slot) {
  return nonNegativeModulo(reminderId, kShownIdLimit) * 100 + nonNegativeModulo(slot, 100);
}

int NotificationIds::platformId(std::int64_t id) {
  if (id < 0 || id > std::numeric_limits<int>::max()) {
    throw ArgumentError(QStringLiteral("Notification id out of range: %1").arg(id));
  }
  return static_cast<int>(id);
}

}  // namespace orvanta::app
