#include "app/family/dashboard/device_controls/bedtime_values.h"

#include <QStringList>

namespace orvanta::app {

BedtimeValues BedtimeValues::ofStatus(const Json& status) {
  BedtimeValues values;
  if (!isTrueMember(status, "downtimeConfigured")) return values;
  values.enabled = isTrueMember(status, "downtimeEnabled");
  // Anything but a minute of the day counts as missing.
  const auto minute = [&](const char* key, int fallback) {
    const auto found = status.find(key);
    if (found == status.end() || !found->is_number_integer()) return fallback;
    const auto value = found->get<std::int64_t>();
    return value >= 0 && value < 1440 ? int(value) : fallback;
  };
  values.startMinute = minute("downtimeStartMin", 1320);
  values.endMinute = minute("downtimeEndMin", 360);
  return values;
}

std::optional<QString> BedtimeValues::refusal() const {
  if (enabled && startMinute == endMinute) {
    return QStringLiteral("Choose different bedtime start and end times.");
  }
  return std::nullopt;
}

QStringList BedtimeValues::downtimeArguments() const {
  return {QStringLiteral("--downtime"), enabled ? QStringLiteral("on") : QStringLiteral("off"),
          QString::number(startMinute), QString::number(endMinute)};
}

}  // namespace orvanta::app
