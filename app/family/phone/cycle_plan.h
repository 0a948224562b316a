#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace orvanta::app {

// One planned notice of a predicted cycle start.
struct CycleNotice {
  QDateTime at;      // in the plan's zone
  int daysLeft = 0;  // days from the notice to the predicted start

  bool operator==(const CycleNotice&) const = default;
};

struct CyclePlanSettings {
  QDateTime nextStart;
  int lengthDays = 28;
  int daysBefore = 7;
  bool daily = false;  // one notice on every day of the window, else one per cycle
  int hour = 9;
  int minute = 0;
};

// The notices for the next 14 predicted starts that still lie ahead of `now`, at most 120.
// Days are calendar days in `zone`, so a daylight-saving change keeps every notice on its day.
// A length below 1 counts as the default 28: a cycle cannot last no time.
QList<CycleNotice> planCycleNotices(const CyclePlanSettings& settings, const QDateTime& now,
                                    const QTimeZone& zone);

// "Your predicted cycle starts in 3 days." and the like.
QString cycleNoticeBody(int daysLeft);

}  // namespace orvanta::app
