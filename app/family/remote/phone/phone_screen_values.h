// What the phone view's screen shows, worked out from the view's fields on every rebuild.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/family/dashboard/kit/overview_figures.h"
#include "app/family/remote/phone/phone_view_fields.h"
#include "app/support/json.h"

namespace orvanta::app {

// "0 min", "1 hr", "2 hr 15 min".
QString fmtMins(std::int64_t minutes);
// Under an hour "59 min", else "1h 0m": the health tab's sleep.
QString sleepText(std::int64_t minutes);
// A minute of the day on a 12-hour clock: 540 gives "9:00 AM".
QString clockText(int minuteOfDay);

// The integer part of a number member; anything else gives `fallback`.
std::int64_t wholeMember(const Json& entry, const char* key, std::int64_t fallback = 0);
// "appName", else "displayName", else "".
QString appName(const Json& app);
// "appName", else "displayName", else the package id.
QString appLabel(const Json& app);
QString appPackage(const Json& app);

enum class PhoneStatus { kOnline, kChecking, kOffline };

// The header and summary values of the phone view.
struct PhoneScreenValues {
  static PhoneScreenValues of(const PhoneViewFields& fields, const QDateTime& now);

  PhoneStatus status = PhoneStatus::kOffline;
  QString statusLine;  // "Android Device • Online • Battery 80%"
  QString syncLine;
  std::int64_t totalAppMinutes = 0;
  std::int64_t minutesToday = 0;
  bool showingLastSync = false;
  bool protectionEditable = false;
  QString protectionLine;  // "" when there is none
  QList<Json> visibleApps;
  QString fallText;
};

// One protection chip as the screen draws it.
struct ProtectionChip {
  QString label;
  QString key;
  QString reportKey;
  bool selected = false;
  QString tooltip;
};
// The three chips, in their order.
QList<ProtectionChip> protectionChips(const PhoneViewFields& fields);

// The app's allowed hours: from the reported schedules once there are any, else from the entry.
std::pair<std::optional<int>, std::optional<int>> androidAppSchedule(const PhoneViewFields& fields,
                                                                     const Json& app);

// One app row's texts and bar.
struct PhoneAppRow {
  static PhoneAppRow of(const PhoneViewFields& fields, const Json& app);

  QString packageName;
  QString label;
  bool essential = false;
  bool killSwitchEligible = false;
  bool locked = false;
  bool blocked = false;
  std::int64_t limit = 0;
  QString statusLine;  // "Used: 5 min • Limit: 1 hr • Allowed 9:00 AM–10:00 PM"
  double progress = 0;
  bool overLimit = false;  // the bar in the error colour
  bool allowed = true;     // the allowed switch
};

// The seven local days ending on `today`, oldest first: the key "yyyy-MM-dd" and the label.
QList<std::pair<QString, QString>> lastSevenDays(QDate today);
// Hours per day: the synced app minutes, else the health entry's screen minutes, else 0.
QList<UsagePoint> screenTimePoints(const PhoneViewFields& fields, QDate today);
// Up to five apps with used minutes, most first, then "Other apps" for a remainder of a minute.
QList<UsagePoint> appShares(const PhoneViewFields& fields);
// The apps with used minutes above 0, most used first, at most five.
QList<Json> mostUsedApps(const PhoneViewFields& fields);
// Steps and sleep hours per day from the health entries by date.
struct HealthPoint {
  QString label;
  double steps = 0;
  double sleepHours = 0;
  bool operator==(const HealthPoint&) const = default;
};
QList<HealthPoint> healthPoints(const PhoneViewFields& fields, QDate today);

}  // namespace orvanta::app
