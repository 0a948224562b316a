// Reading and shaping the status that a remote PC reports: what the view keeps of a reply and
// what it reads back out of the snapshot. Members of an unexpected type count as missing.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/family/app_rule_record.h"
#include "app/family/dashboard/device_controls/bedtime_values.h"
#include "app/support/json.h"

namespace orvanta::app {

// The member as a whole number (a real cut towards zero); none when missing or not a number.
std::optional<std::int64_t> integerOf(const Json& object, const char* key);

// The status object of a reply: its "snapshot" member when that is an object, else the reply.
Json statusOfReply(const Json& reply);

// The limit the parent last saw: the shown snapshot's, else the cached one's; none for null.
std::optional<Json> previousDailyLimit(const Json& shown, const std::optional<Json>& cached);

// Decides on the limit the PC reported before touching it: a number of 0 or less, or of 1440
// or more, is "no limit" and the member goes; another number stays; without a number the
// previous limit (when there is one) is kept.
void mergeDailyLimit(Json& status, const std::optional<Json>& previous);

// Active seconds today: `totalSeconds`, else `screenSeconds`, else the device's own count.
std::int64_t screenSecondsOf(const Json& status, std::int64_t deviceSeconds);

// The local time of day as "HH:mm".
QString localHourMinute(std::int64_t unixMilliseconds);

// The position of a location reply: "lat" or else "latitude", "lng" or else "longitude", both
// numbers; none when either is missing.
struct Coordinates {
  double latitude = 0;
  double longitude = 0;
};
std::optional<Coordinates> coordinatesOf(const Json& reply);

// The activity report's view of a snapshot: one record per app object, and the minutes today.
QList<AppRuleRecord> reportRecordsOf(const Json& snapshot);
int reportMinutesOf(const Json& snapshot, std::int64_t deviceSeconds);

// The PC's bedtime: on only when `downtimeEnabled` is true, 22:00 to 6:00 by default.
BedtimeValues remoteBedtimeOf(const Json& snapshot);

// The shown daily limit as the limit picker and the report take it; `fallback` when missing or
// null.
int shownDailyLimit(const Json& snapshot, int fallback);

}  // namespace orvanta::app
