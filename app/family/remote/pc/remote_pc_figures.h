// What the remote PC screen shows, derived anew from the PC's snapshot at every rebuild.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/family/dashboard/kit/overview_figures.h"
#include "app/family/remote/map/web_mercator.h"
#include "app/support/json.h"

namespace orvanta::app {

struct RemotePcFigures {
  QList<Json> apps;       // the snapshot's app objects, in its order
  QList<Json> usedApps;   // seconds above 0, most first
  int appsWithRules = 0;  // `ruleMinutes` not 0; blocked apps count
  std::int64_t screenSeconds = 0;
  QList<UsagePoint> weekPoints;      // the seven local days up to today, oldest first
  QList<UsagePoint> appPoints;       // up to five apps, then "Other apps"
  std::optional<GeoPoint> position;  // `lat` and `lng` when both are numbers

  // `deviceSeconds`: the linked device's own count, for a snapshot without one.
  static RemotePcFigures of(const Json& snapshot, std::int64_t deviceSeconds, QDate today);
};

// The apps whose title or program name holds `searchText` (trimmed, any case); all without one.
QList<Json> filteredPcApps(const QList<Json>& apps, const QString& searchText);

// One row of "App rules and usage".
struct PcAppRow {
  QString name;  // the program file name, "" when missing
  QString title;
  QString subtitle;
  std::int64_t seconds = 0;
  std::int64_t ruleMinutes = 0;  // 0 for an essential app
  bool essential = false;
  bool restrictable = false;
  bool blocked = false;
  double progress = 0;     // 0..1
  bool overLimit = false;  // drawn in the error colour
  bool offersKillSwitch = false;
  bool killSwitchLocked = false;

  static PcAppRow of(const Json& app);
};

}  // namespace orvanta::app
