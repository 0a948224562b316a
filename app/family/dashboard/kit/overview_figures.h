#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "app/support/json.h"

namespace orvanta::app {

// One chart point: a label and a value in hours.
struct UsagePoint {
  QString label;
  double value = 0;

  bool operator==(const UsagePoint&) const = default;
};

// What the overview shows, computed anew from the status at every rebuild.
class OverviewFigures {
 public:
  using TitleOf = std::function<QString(const Json& row)>;

  // `rows`: the status's app rows; `titleOf`: the dashboard's program title; `today`: the local
  // date the week ends on when the status carries no readable date.
  static OverviewFigures fromStatus(const Json& status, const QList<Json>& rows,
                                    const TitleOf& titleOf, QDate today);

  double totalSeconds = 0;  // fractions kept
  bool collectorActive = false;
  QList<Json> usedApps;  // rows with seconds above 0, most first
  int ruleCount = 0;
  QDate date;                    // the day the week ends on
  QList<UsagePoint> weekPoints;  // seven days, oldest first
  QList<UsagePoint> appPoints;   // up to five apps, then "Other apps"

  bool operator==(const OverviewFigures&) const = default;

  // A row's seconds; anything but a number counts as 0.
  static double secondsOf(const Json& row);
  // The seven calendar days up to `endDay` from the status's `history` (entries with a text
  // `date` and a number of `seconds`), oldest first, in hours.
  static QList<UsagePoint> weekPointsOf(const Json& status, QDate endDay);
  // The first five of `usedApps`, then "Other apps" when `totalSeconds` leaves at least a second.
  static QList<UsagePoint> appPointsOf(const QList<Json>& usedApps, double totalSeconds,
                                       const TitleOf& titleOf);

 protected:
  // "1 hr 30 min", "45 min", "2 hr": a chart value written for people.
  static QString formatHoursHm_(double hours);
  // The status date; a missing or unreadable one gives `today`.
  static QDate statusDate_(const Json& status, QDate today);

  friend class OverviewSection;
  friend class OverviewCharts;
};

}  // namespace orvanta::app
