/*
 * Gives dashboard tests a controller whose service, relay, location and clock are all fakes that
 * the test sets directly. A test scripts the replies by option name, runs the controller's refresh
 * and reads the result through state() or the calls the service recorded. The constructor builds
 * the controller last, on top of the application and the scratch folder. The controller is given
 * the fakes themselves, so a test can change a reply or the location between two refreshes.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/family/dashboard/state/dashboard_controller.h"
#include "platform/clock/fake_clock.h"
#include "platform/location/fake_location_provider.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::testing {

// A dashboard controller on a scripted service, a fake location and a fake clock, in a
// scratch app folder.
class DashboardTest : public ::testing::Test {
 protected:
  DashboardTest() {
    ensureWidgetApplication();
    // The scratch folder comes before the controller, so preferences used from here on fall in it
    // and not in a real app folder.
    folder_ = std::make_unique<ScratchAppFolder>();
    controller_ = std::make_unique<app::DashboardController>(service_, location_);
  }

  app::WindowsFamilyHomeState& state() { return controller_->state(); }
  app::DeviceDirectory& directory() { return controller_->directory(); }
  void answerStatus(const char* json) { service_.setDefault("--status", {json}); }
  void answerDashboard(const char* json) { service_.setDefault("--dashboard-status", {json}); }

  platform::FakeClock clock_;
  // Declared after clock_ and so destroyed before it; the scope never outlasts the clock it was
  // given.
  platform::ScopedClock useClock_{clock_};
  ScriptedServicePort service_;
  ScriptedRelayPort relay_;
  platform::FakeLocationProvider location_;
  std::unique_ptr<ScratchAppFolder> folder_;
  // Last member, so it is destroyed first, while the service and location it was built on still
  // exist.
  std::unique_ptr<app::DashboardController> controller_;
};

// Two different tokens of 64 characters, so that a test can tell a kept token from a replaced one.
inline const QString kToken = QString(64, QLatin1Char('a'));
inline const QString kOtherToken = QString(64, QLatin1Char('b'));

}  // namespace orvanta::testing
