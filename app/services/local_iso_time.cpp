/*
 * Renders an epoch time in the system's time zone, as text for stored rows.
 */
#include "app/services/local_iso_time.h"

#include <QDateTime>

namespace orvanta::app {

QString localIsoText(std::int64_t unixMilliseconds) {
  return QDateTime::fromMSecsSinceEpoch(unixMilliseconds)
      .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

}  // namespace orvanta::app
