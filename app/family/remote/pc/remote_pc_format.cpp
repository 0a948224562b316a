#include "app/family/remote/pc/remote_pc_format.h"

namespace orvanta::app {

QString fmtDuration(std::int64_t seconds) {
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = (seconds % 3600) / 60;
  if (hours < 1) return QStringLiteral("%1 min").arg(minutes);
  if (minutes < 1) return QStringLiteral("%1 hr").arg(hours);
  return QStringLiteral("%1 hr %2 min").arg(hours).arg(minutes);
}

QString fmtMinuteOfDay(std::int64_t minute) {
  const std::int64_t hour = (minute / 60) % 24;
  const std::int64_t shownHour = hour % 12 == 0 ? 12 : hour % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(shownHour)
      .arg(minute % 60, 2, 10, QLatin1Char('0'))
      .arg(hour < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

}  // namespace orvanta::app
