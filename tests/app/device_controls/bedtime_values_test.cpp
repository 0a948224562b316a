// This PC's bedtime: the dialog's starting values and what a save sends.
#include "app/family/dashboard/device_controls/bedtime_values.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace orvanta::app {
namespace {

// Times are minutes since midnight: the defaults 1320 and 360 are 22:00 and 06:00.
TEST(BedtimeValues, StartFromTheStatusOnlyWhenConfigured) {
  EXPECT_EQ(BedtimeValues::ofStatus(Json::object()), (BedtimeValues{false, 1320, 360}));
  // Without the configured flag the other fields are ignored, here the enabled switch and the
  // start of 60.
  EXPECT_EQ(
      BedtimeValues::ofStatus(
          Json{{"downtimeConfigured", false}, {"downtimeEnabled", true}, {"downtimeStartMin", 60}}),
      (BedtimeValues{false, 1320, 360}));
  EXPECT_EQ(BedtimeValues::ofStatus(Json{{"downtimeConfigured", true},
                                         {"downtimeEnabled", true},
                                         {"downtimeStartMin", 1290},
                                         {"downtimeEndMin", 420}}),
            (BedtimeValues{true, 1290, 420}));
  // Configured, but with nothing usable: 1 is not a boolean, the start is absent and 5000 lies
  // beyond the day's last minute, 1439. The result equals the defaults.
  EXPECT_EQ(BedtimeValues::ofStatus(Json{
                {"downtimeConfigured", true}, {"downtimeEnabled", 1}, {"downtimeEndMin", 5000}}),
            (BedtimeValues{false, 1320, 360}));
}

// While bedtime is off, equal times do no harm, and both are still sent along with "off".
TEST(BedtimeValues, EqualTimesAreRefusedOnlyWhenEnabled) {
  EXPECT_EQ(BedtimeValues({true, 1320, 1320}).refusal(),
            "Choose different bedtime start and end times.");
  EXPECT_EQ(BedtimeValues({false, 1320, 1320}).refusal(), std::nullopt);
  EXPECT_EQ(BedtimeValues({false, 1320, 1320}).downtimeArguments(),
            QStringList({"--downtime", "off", "1320", "1320"}));
  // The first and last minute of the day pass through unchanged.
  EXPECT_EQ(BedtimeValues({true, 0, 1439}).downtimeArguments(),
            QStringList({"--downtime", "on", "0", "1439"}));
}

}  // namespace
}  // namespace orvanta::app
