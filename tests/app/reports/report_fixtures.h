// Report inputs the report tests share: a small set of apps covering every status word, fixed
// days, and local date-times built in the time zone a test has set.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include "app/family/remote/reports/activity_report.h"

namespace orvanta::testing {

// No limit; limit reached at 75 of 60 + 15; allowed at 74; blocked; a display name with a
// double quote; a formula-like name.
inline QList<app::AppRuleRecord> fixtureApps() {
  return {
      {"com.example.reader", "Reader", "General", 0, 30, 0, false, 0},
      {"game.exe", "Game", "Windows", 60, 75, 15, false, 0},
      {"chat.exe", "Chat", "Windows", 60, 74, 15, false, 0},
      {"casino.exe", "Casino", "Windows", 90, 5, 0, true, 0},
      {"notes.exe", "Say \"hi\" Notes", "Windows", 45, 135, 0, false, 0},
      {"calc.exe", "=HYPERLINK(\"http://x\")", "Windows", 1440, 60, 0, false, 0},
  };
}

inline QDateTime localAt(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

inline std::int64_t msAt(int year, int month, int day, int hour, int minute, int second = 0,
                         int ms = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms)).toMSecsSinceEpoch();
}

}  // namespace orvanta::testing
