// Field rules of the dashboard's bedtime and allowed-hours saves.
#include <gtest/gtest.h>

#include <string>

#include "tests/service/server/request_server_fixture.h"

namespace orvanta::service {
namespace {

// One dashboard session serves every row: each PIN derivation costs a fifth of a second.
TEST_F(RequestServerTest, DowntimeSettingSavesOnlyWellFormedBedtimes) {
  struct Row {
    const char* fields;  // after the token's TAB
    const char* reply;
    bool enabled = false;
    int start = 0;
    int end = 0;
  };
  const Row rows[] = {
      {"on\t1320\t360", "ok", true, 1320, 360},
      {"off\t600\t600", "ok", false, 600, 600},
      {"on\t600\t600", "denied"},
      {"on\t1440\t360", "denied"},
      {"on\t-1\t360", "denied"},
      {"on\t1320\t360\t5", "denied"},
      {"on\t1320", "denied"},
      {"on\t+600\t700", "denied"},
      {"on\t 600\t700", "denied"},
      {"on\t600x\t700", "denied"},
      {"on\t4294967896\t700", "denied"},
      {"yes\t600\t700", "denied"},
      {"on\t0\t1439", "ok", true, 0, 1439},
  };
  const std::string token = UnlockDashboard();
  EXPECT_EQ(SendInSession("downtime_setting\t" + std::string(64, 'a') + "\ton\t1320\t360"),
            "denied");
  EXPECT_FALSE(ReadDowntimeSettings(state_.db()).configured);

  DowntimeSettings expected;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields);
    clock_.Advance(1000);  // each save carries a newer version, taken from the wall clock
    EXPECT_EQ(SendInSession("downtime_setting\t" + token + "\t" + row.fields), row.reply);
    if (std::string(row.reply) == "ok") expected = {row.enabled, row.start, row.end, true};
    const DowntimeSettings saved = ReadDowntimeSettings(state_.db());
    EXPECT_EQ(saved.configured, expected.configured);
    EXPECT_EQ(saved.enabled, expected.enabled);
    EXPECT_EQ(saved.startMinute, expected.startMinute);
    EXPECT_EQ(saved.endMinute, expected.endMinute);
  }
}

TEST_F(RequestServerTest, ScheduleSaveNeedsTheRightPinAndWholeNumbers) {
  struct Row {
    const char* fields;  // {PIN} stands for the right PIN
    const char* reply;
  };
  const Row rows[] = {
      {"{PIN}\tsomegame\t480\t1020", "ok"},
      {"{PIN}\tsomegame\t2000\t100", "invalid"},  // ranges are the save's to judge
      {"135790\tsomegame\t480\t1020", "denied"},
      {"{PIN}\tsomegame\t480", "denied"},
      {"{PIN}\tsomegame\t480\t1020\t1", "denied"},
      {"{PIN}\tsomegame\t8h\t1020", "denied"},
      {"{PIN}\tsomegame\t480\t4294968316", "denied"},
  };
  ASSERT_TRUE(state_.pins.SavePin(kPin, false));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields);
    std::string request = std::string("schedule_save\t") + row.fields;
    if (const auto at = request.find("{PIN}"); at != std::string::npos)
      request.replace(at, 5, kPin);
    EXPECT_EQ(SendInSession(request), row.reply);
  }
}

TEST_F(RequestServerTest, WrongSchedulePinsCountTowardTheLockout) {
  ASSERT_TRUE(state_.pins.SavePin(kPin, false));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(SendInSession("schedule_save\t135790\tsomegame\t480\t1020"), "denied");
  }
  EXPECT_EQ(SendInSession(std::string("dashboard_unlock\t") + kPin), "pin_wait");
}

TEST_F(RequestServerTest, LocationSettingTakesOnOrOff) {
  const std::string token = UnlockDashboard();
  EXPECT_EQ(SendInSession("location_setting\t" + token + "\ton"), "ok");
  EXPECT_TRUE(IsRemoteLocationEnabled(state_.db()));
  EXPECT_EQ(SendInSession("location_setting\t" + token + "\tOFF"), "denied");
  EXPECT_EQ(SendInSession("location_setting\t" + token), "denied");
  EXPECT_TRUE(IsRemoteLocationEnabled(state_.db()));
  EXPECT_EQ(SendInSession("location_setting\t" + token + "\toff"), "ok");
  EXPECT_FALSE(IsRemoteLocationEnabled(state_.db()));
}

}  // namespace
}  // namespace orvanta::service
