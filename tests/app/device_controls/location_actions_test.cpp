// Remote location, the location check, the lock request and the parents list's fetches, on a
// scripted service.
#include <QCoroTimer>
#include <QPushButton>
#include <QTest>

#include "app/family/dashboard/linking/pairing_dialog.h"
#include "app/family/dashboard/location/windows_location.h"
#include "tests/app/device_controls/device_controls_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using platform::LocationError;
using testing::kToken;
using testing::runTask;
using testing::waitUntil;

class LocationActionsTest : public testing::DeviceControlsTest {};

TEST_F(LocationActionsTest, EnablingWithoutAPositionSendsNothingAndHidesTheCheck) {
  location_.enabled = false;
  runTask(controls().setRemoteLocation(true));
  EXPECT_EQ(service_.count("--remote-location"), 0);
  EXPECT_EQ(locationMessage(), "Turn on Location services in Windows Settings.");
  EXPECT_FALSE(state().locationAvailable());
  EXPECT_FALSE(state().remoteLocationBusy());
}

TEST_F(LocationActionsTest, AServiceFailureAfterAPositionKeepsLocationAvailable) {
  service_.setDefault("--remote-location", {""});
  // Before: the page's pairing question when it was built.
  const qsizetype before = service_.calls().size();
  runTask(controls().setRemoteLocation(true));
  ASSERT_EQ(service_.calls().size(), before + 1);
  EXPECT_EQ(service_.calls().last().options, QStringList({"--remote-location", "on"}));
  EXPECT_EQ(service_.calls().last().line, kToken);
  EXPECT_EQ(locationMessage(), "The Windows service could not change location sharing.");
  EXPECT_TRUE(state().locationAvailable());
  EXPECT_FALSE(isTrueMember(state().status(), "remoteLocationEnabled"));
}

TEST_F(LocationActionsTest, ChangesNeedASessionAndKeepToTheirToken) {
  state().setSessionToken(std::nullopt);
  runTask(controls().setRemoteLocation(false));
  EXPECT_EQ(service_.count("--remote-location"), 0);

  // The dashboard was locked and unlocked again while the request ran.
  state().setSessionToken(kToken);
  service_.setDefault("--remote-location",
                      testing::ScriptedServicePort::Reply::heldUntilRelease("ok"));
  auto running = controls().setRemoteLocation(false);
  state().setSessionToken(testing::kOtherToken);
  service_.release();
  runTask(std::move(running));
  EXPECT_EQ(locationMessage(), "none");
  EXPECT_FALSE(isTrueMember(state().status(), "remoteLocationEnabled"));
  EXPECT_FALSE(state().remoteLocationBusy());
}

TEST_F(LocationActionsTest, CheckShowsThePositionOrTheErrorWordsText) {
  location_.position = platform::GeoPosition{48.1234567, 11.5, 12.5};
  state().setLocationAvailable(false);
  runTask(controls().testLocation());
  EXPECT_EQ(locationMessage(), "Location received · 48.12346, 11.50000 (accuracy 13 m)");
  EXPECT_TRUE(state().locationAvailable());

  location_.positionError = LocationError(LocationError::Kind::Timeout, "late");
  runTask(controls().testLocation());
  EXPECT_EQ(locationMessage(), "Windows did not return a location in time.");
  EXPECT_FALSE(state().locationAvailable());
}

TEST_F(LocationActionsTest, LookupMapsPermissionsAndFailuresToWords) {
  struct Row {
    std::function<void(platform::FakeLocationProvider&)> set;
    QString word;
  };
  using Kind = LocationError::Kind;
  using Permission = platform::LocationPermission;
  const Row rows[] = {
      {[](auto& p) { p.enabled = false; }, "location_disabled"},
      {[](auto& p) { p.permission = Permission::DeniedForever; }, "permission_required"},
      {[](auto& p) {
         p.permission = Permission::Denied;
         p.permissionAfterRequest = Permission::Denied;
       },
       "permission_required"},
      {[](auto& p) { p.positionError = LocationError(Kind::PermissionDenied, "no"); },
       "permission_required"},
      {[](auto& p) { p.positionError = LocationError(Kind::ServicesDisabled, "off"); },
       "location_disabled"},
      {[](auto& p) { p.positionError = LocationError(Kind::Timeout, "late"); }, "location_timeout"},
      {[](auto& p) { p.questionError = LocationError(Kind::Unavailable, "gone"); },
       "location_unavailable"},
      {[](auto& p) {
         p.permission = Permission::Denied;
         p.permissionAfterRequest = Permission::Always;
       },
       ""},
  };
  for (const Row& row : rows) {
    platform::FakeLocationProvider provider;
    row.set(provider);
    const WindowsLocation location = runTask(getWindowsLocation(provider));
    EXPECT_EQ(location.errorWord, row.word) << row.word.toStdString();
    EXPECT_EQ(location.hasPosition, row.word.isEmpty());
  }
}

// A provider whose position never comes.
class SilentProvider : public platform::FakeLocationProvider {
 public:
  QCoro::Task<platform::GeoPosition> currentPosition(std::chrono::milliseconds) override {
    co_await QCoro::sleepFor(std::chrono::hours(1));
    co_return platform::GeoPosition{};
  }
};

TEST_F(LocationActionsTest, TheWholeLimitEndsALookupBeforeThePositionLimit) {
  SilentProvider provider;
  const WindowsLocation location = runTask(getWindowsLocation(
      provider, {std::chrono::milliseconds(50), std::chrono::milliseconds(100000)}));
  EXPECT_EQ(location.errorWord, "location_timeout");
  EXPECT_FALSE(location.hasPosition);
}

TEST_F(LocationActionsTest, LockAsksFirstAndReportsTheOutcome) {
  DialogScript::nextAnswer(false);
  runTask(controls().testLock());
  EXPECT_EQ(service_.count("--lock-workstation"), 0);
  EXPECT_EQ(DialogScript::asked(), QStringList({"Lock this Windows session?"}));

  DialogScript::nextAnswer(true);
  runTask(controls().testLock());
  EXPECT_EQ(state().lockTestMessage(), "Windows lock requested.");

  for (auto reply : {testing::ScriptedServicePort::Reply{"", 1},
                     testing::ScriptedServicePort::Reply::startFailure(),
                     testing::ScriptedServicePort::Reply::timeout()}) {
    service_.queue("--lock-workstation", reply);
    DialogScript::nextAnswer(true);
    runTask(controls().testLock());
    EXPECT_EQ(state().lockTestMessage(), "Windows could not lock this session.");
  }
}

TEST_F(LocationActionsTest, ParentsListAsksForPairingWhenBuiltThenOncePerRefreshNeverPerRebuild) {
  // The fixture's page was built with a session: it asked at once, not at the next refresh.
  testing::drainEvents();
  EXPECT_EQ(service_.count("--pairing"), 1);
  service_.setDefault("--pairing", {R"({"parents":[{"parentName":"Dad"}]})"});
  service_.setDefault("--dashboard-status", {R"({"online":true,"collectorActive":true})"});
  page_ = std::make_unique<app::DeviceControlsPage>(*controller_);
  testing::drainEvents();
  EXPECT_EQ(service_.count("--pairing"), 2);
  EXPECT_EQ(controls().view().parents.size(), 1);
  for (int rebuild = 0; rebuild < 10; ++rebuild) state().rebuild();
  testing::drainEvents();
  EXPECT_EQ(service_.count("--pairing"), 2);

  runTask(controller_->refresh());
  testing::drainEvents();
  EXPECT_EQ(service_.count("--pairing"), 3);
  EXPECT_EQ(controls().view().parents.size(), 1);
  for (int rebuild = 0; rebuild < 10; ++rebuild) state().rebuild();
  testing::drainEvents();
  EXPECT_EQ(service_.count("--pairing"), 3);

  // A refresh that ends the session empties the list without asking.
  service_.setDefault("--dashboard-status", {R"({"online":true,"locked":true})"});
  runTask(controller_->refresh());
  EXPECT_EQ(service_.count("--pairing"), 3);
  EXPECT_TRUE(controls().view().parents.isEmpty());

  // Built without a session, it asks nothing.
  page_ = std::make_unique<app::DeviceControlsPage>(*controller_);
  testing::drainEvents();
  EXPECT_EQ(service_.count("--pairing"), 3);
}

TEST_F(LocationActionsTest, PairingButtonsOpenThePairingDialogAndRefetchTheListAfterIt) {
  service_.setDefault("--pairing", {R"({"connected":true,"parents":[]})"});
  QTest::mouseClick(page_->findChild<QPushButton*>("getDeviceCodeButton"), Qt::LeftButton);
  PairingDialog* dialog = openDialog<PairingDialog>();
  ASSERT_NE(dialog, nullptr);
  const int asked = service_.count("--pairing");
  dialog->reject();
  ASSERT_TRUE(waitUntil([&] { return service_.count("--pairing") > asked; }));

  QTest::mouseClick(page_->findChild<QPushButton*>("killSwitchButton"), Qt::LeftButton);
  EXPECT_EQ(state().section(), WindowsFamilyHomeState::kAppControls);
}

}  // namespace
}  // namespace orvanta::app
