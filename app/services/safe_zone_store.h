#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// One safe zone a parent drew for this child: a circle, a polygon or both.
struct SafeZone {
  QString zoneId;
  std::optional<QString> name;
  std::optional<double> centerLat;
  std::optional<double> centerLng;
  std::optional<std::int64_t> radiusM;
  QList<QPair<double, double>> polygon;  // (latitude, longitude)
};

// The child's safe zones in the local database (table safe_zones).
class SafeZoneStore {
 public:
  static QCoro::Task<> upsert(SafeZone zone);
  static QCoro::Task<> remove(QString zoneId);
  // Every stored zone, by id; polygon points as {"lat", "lng"}.
  static QCoro::Task<QList<Json>> all();
};

}  // namespace orvanta::app
