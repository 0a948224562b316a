#include "app/notification/notification_ids.h"

#include <limits>

#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"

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

QCoro::Task<int> NotificationIds::nextBaseId(QSet<std::int64_t> taken) {
  const QString key = QStringLiteral("notif_id_counter");
  const std::optional<Json> stored = LegacyPreferences::get(key);
  std::int64_t id = stored && stored->is_number_integer() ? stored->get<std::int64_t>() : 1000;
  // Every shown id is below the limit, so at most that many steps find a free one.
  for (std::int64_t step = 0; step < kShownIdLimit; ++step) {
    id = nonNegativeModulo(id + 1, kShownIdLimit);
    if (!taken.contains(id)) break;
  }
  LegacyPreferences::set(key, id);
  co_return static_cast<int>(id);
}

}  // namespace orvanta::app
