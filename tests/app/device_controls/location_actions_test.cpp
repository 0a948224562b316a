// Remote location, the location check and the lock request, on a scripted dashboard.
#include <QCoroTask>

#include "tests/app/device_controls/controller_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::kToken;
using testing::runTask;

class LocationActionsTest : public testing::ControllerTest {
 protected:
  QString locationMessage() const { return controller_->view().locationMessage.value_or("none"); }
};

const WindowsLocation kPosition{"", true, 48.1234567, 11.5, 12.5};

TEST_F(LocationActionsTest, EnablingWithoutAPositionSendsNothingAndHidesTheCheck) {
  dashboard_.nextLocation = {"location_disabled", false, 0, 0, 0};
  runTask(controller_->setRemoteLocation(true));
  EXPECT_TRUE(dashboard_.requests.isEmpty());
  EXPECT_EQ(locationMessage(), "Turn on Location services in Windows Settings.");
  EXPECT_FALSE(dashboard_.location);
  EXPECT_FALSE(controller_->view().remoteLocationBusy);
}

TEST_F(LocationActionsTest, AServiceFailureAfterAPositionKeepsLocationAvailable) {
  dashboard_.nextLocation = kPosition;
  runTask(controller_->setRemoteLocation(true));
  ASSERT_EQ(dashboard_.requests.size(), 1);
  EXPECT_EQ(dashboard_.requests[0].first, QStringList({"--remote-location", "on"}));
  EXPECT_EQ(dashboard_.requests[0].second, kToken);
  EXPECT_EQ(locationMessage(), "The Windows service could not change location sharing.");
  EXPECT_TRUE(dashboard_.location);
  EXPECT_FALSE(isTrueMember(dashboard_.statusValue, "remoteLocationEnabled"));
}

TEST_F(LocationActionsTest, ChangesNeedASessionAndTheSameToken) {
  dashboard_.token.reset();
  runTask(controller_->setRemoteLocation(false));
  EXPECT_TRUE(dashboard_.requests.isEmpty());
  EXPECT_EQ(locationMessage(), "none");

  // The dashboard was locked while the position was looked up.
  dashboard_.token = kToken;
  dashboard_.service = [this](QStringList, QString) -> QCoro::Task<QString> { co_return "ok"; };
  dashboard_.duringLookup = [this] { dashboard_.token = QString(64, 'b'); };
  dashboard_.nextLocation = kPosition;
  runTask(controller_->setRemoteLocation(true));
  EXPECT_TRUE(dashboard_.requests.isEmpty());
  EXPECT_EQ(locationMessage(), "none");
  EXPECT_FALSE(controller_->view().remoteLocationBusy);
}

TEST_F(LocationActionsTest, CheckShowsThePositionOrTheErrorWordsText) {
  dashboard_.nextLocation = kPosition;
  dashboard_.location = false;
  runTask(controller_->testLocation());
  EXPECT_EQ(locationMessage(), "Location received · 48.12346, 11.50000 (accuracy 13 m)");
  EXPECT_TRUE(dashboard_.location);

  dashboard_.nextLocation = {"location_timeout", false, 0, 0, 0};
  runTask(controller_->testLocation());
  EXPECT_EQ(locationMessage(), "Windows did not return a location in time.");
  EXPECT_FALSE(dashboard_.location);
}

TEST_F(LocationActionsTest, LockAsksFirstAndReportsTheOutcome) {
  dashboard_.answers = {false, true, true};
  runTask(controller_->testLock());
  EXPECT_EQ(controller_->view().lockTestMessage, std::nullopt);
  runTask(controller_->testLock());
  EXPECT_EQ(controller_->view().lockTestMessage, "Windows lock requested.");
  dashboard_.lockSucceeds = false;
  runTask(controller_->testLock());
  EXPECT_EQ(controller_->view().lockTestMessage, "Windows could not lock this session.");
  ASSERT_EQ(dashboard_.confirmations.size(), 3);
  EXPECT_EQ(dashboard_.confirmations[0].first, "Lock this Windows session?");
  EXPECT_EQ(dashboard_.confirmations[0].second, "Lock now");

  controller_->dashboardLocked();
  EXPECT_EQ(controller_->view().lockTestMessage, std::nullopt);
}

TEST_F(LocationActionsTest, PairingIsAskedOncePerRefreshNeverPerRebuild) {
  DeviceControlsSection section;
  controller_->attach(&section);
  dashboard_.pairingState = {{"parents", Json::array({Json{{"parentName", "Dad"}}})}};
  for (int rebuild = 0; rebuild < 10; ++rebuild) section.show(controller_->view());
  EXPECT_EQ(dashboard_.pairingFetches, 0);
  controller_->statusRefreshed();
  testing::drainEvents();
  EXPECT_EQ(dashboard_.pairingFetches, 1);
  EXPECT_EQ(controller_->view().parents.size(), 1);
}

}  // namespace
}  // namespace orvanta::app
