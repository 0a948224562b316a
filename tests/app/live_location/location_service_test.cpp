#include <gtest/gtest.h>

#include "app/services/database_helper.h"
#include "app/support/app_errors.h"
#include "app/tracking/live_location_sharing.h"
#include "app/tracking/location_permission.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_position_source.h"

namespace orvanta::testing {
namespace {

using app::LocationPermission;

class ScriptedPermissions : public app::LocationPermissions {
 public:
  ScriptedPermissions() { app::setCurrentLocationPermissions(this); }
  ~ScriptedPermissions() override { app::setCurrentLocationPermissions(nullptr); }
  LocationPermission permission = LocationPermission::whileInUse;
  QCoro::Task<LocationPermission> checkPermission() override { co_return permission; }
};

struct GpsCase {
  const char* name;
  bool hasSource;
  bool hasMethods;
  LocationPermission permission;
  bool on;
};

class CheckGpsStatusTest : public ::testing::TestWithParam<GpsCase> {
 protected:
  ScratchAppFolder folder_;
  ScriptedPermissions permissions_;
};

TEST_P(CheckGpsStatusTest, NeedsTheServiceOnAndAPermissionNotDenied) {
  auto script = GetParam().hasSource ? std::make_shared<PositionScript>() : nullptr;
  if (script && !GetParam().hasMethods)
    script->supported = QGeoPositionInfoSource::NoPositioningMethods;
  permissions_.permission = GetParam().permission;
  EXPECT_EQ(runTask(app::LiveLocationSharing::checkGPSStatus(
                app::DevicePosition(scriptedPositions(script)))),
            GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(
    States, CheckGpsStatusTest,
    ::testing::Values(GpsCase{"WhileInUse", true, true, LocationPermission::whileInUse, true},
                      GpsCase{"Always", true, true, LocationPermission::always, true},
                      GpsCase{"Denied", true, true, LocationPermission::denied, false},
                      GpsCase{"DeniedForever", true, true, LocationPermission::deniedForever,
                              false},
                      GpsCase{"NoSource", false, true, LocationPermission::always, false},
                      GpsCase{"NoMethod", true, false, LocationPermission::always, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckGpsStatusWithoutFacilityTest, ThePermissionFailsAsAMissingPlugIn) {
  ScratchAppFolder folder;
  EXPECT_THROW(runTask(app::LiveLocationSharing::checkGPSStatus(
                   app::DevicePosition(scriptedPositions(std::make_shared<PositionScript>())))),
               app::MissingPluginError);
}

TEST(SavePointTest, StoresThePositionAsATrackingPoint) {
  ScratchAppFolder folder;
  FakeTimers timers;
  timers.clock().SetUnixSeconds(1767254400);
  ScratchDiskDatabase database;
  runTask(app::LiveLocationSharing::savePoint({52.52, 13.405}, QStringLiteral("moving")));
  const auto rows = runTask(app::DatabaseHelper::instance().database())
                        ->rawQuery(
                            "SELECT latitude, longitude, activity_type, timestamp "
                            "FROM location_points");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows[0]["latitude"].get<double>(), 52.52);
  EXPECT_DOUBLE_EQ(rows[0]["longitude"].get<double>(), 13.405);
  EXPECT_EQ(rows[0]["activity_type"], "tracking");
  EXPECT_EQ(rows[0]["timestamp"], 1767254400000);
}

TEST(SavePointTest, FailsWhereTheDatabaseCannotBeOpened) {
  ScratchAppFolder folder;
  EXPECT_THROW(runTask(app::LiveLocationSharing::savePoint({1, 2}, QString())), app::StateError);
}

}  // namespace
}  // namespace orvanta::testing
