// The dashboard's start: the linked-device lists, each read on its own, and the 10 s tick.
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "app/family/desktop_device_store.h"
#include "tests/app/dashboard/dashboard_fixture.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/settle.h"

namespace orvanta::testing {
namespace {

using app::DesktopDeviceStore;
using app::LinkedAndroidDevice;
using app::LinkedRemoteDevice;

TEST_F(DashboardTest, StoredListsAndTheAutoSyncFlagReachTheDirectoryAndTheState) {
  runTask(DesktopDeviceStore::saveRemoteDevices(
      {LinkedRemoteDevice{"pc-1", "Study PC", "t", "a", 60, false}}));
  runTask(DesktopDeviceStore::saveAndroids({LinkedAndroidDevice{"phone-1", "Phone", 5, false}}));
  runTask(DesktopDeviceStore::setHourlyAutoSyncEnabled(true));
  QSignalSpy messages(controller_.get(), &app::DashboardController::message);
  runTask(controller_->loadLinkedDevices());
  ASSERT_EQ(directory().remoteDevices().size(), 1);
  EXPECT_EQ(directory().remoteDevices()[0].name, "Study PC");
  ASSERT_EQ(directory().androidDevices().size(), 1);
  EXPECT_TRUE(state().hourlyAutoSync());
  EXPECT_TRUE(directory().remoteDevicesLoaded() && directory().androidDevicesLoaded());
  EXPECT_EQ(messages.count(), 0);
}

TEST_F(DashboardTest, OneUnreadableListLeavesTheOthersLoadedAndIsReported) {
  runTask(DesktopDeviceStore::saveAndroids({LinkedAndroidDevice{"phone-1", "Phone", 5, false}}));
  QFile damaged(
      folder_->file(QStringLiteral("%1.json").arg(DesktopDeviceStore::kLinkedRemoteDevicesKey)));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(R"([{"deviceId":"a","screenSeconds":"5"}])");
  damaged.close();
  QSignalSpy messages(controller_.get(), &app::DashboardController::message);
  runTask(controller_->loadLinkedDevices());
  EXPECT_EQ(directory().androidDevices().size(), 1);
  EXPECT_TRUE(directory().androidDevicesLoaded());
  EXPECT_FALSE(directory().remoteDevicesLoaded());  // nothing may save over the unread list
  EXPECT_GE(messages.count(), 1);
}

TEST_F(DashboardTest, StartRefreshesAtOnceAndThenEveryTenSeconds) {
  using std::chrono::milliseconds;
  FakeTimers timers;
  answerStatus(R"({"online":true,"locked":true,"collectorActive":true})");
  controller_->start();
  EXPECT_EQ(service_.count("--status"), 1);
  settle();
  timers.advance(app::DashboardController::kTickInterval - milliseconds(1));
  settle();
  EXPECT_EQ(service_.count("--status"), 1);
  timers.advance(milliseconds(1));
  settle();
  EXPECT_EQ(service_.count("--status"), 2);
  timers.advance(app::DashboardController::kTickInterval);
  settle();
  EXPECT_EQ(service_.count("--status"), 3);
}

}  // namespace
}  // namespace orvanta::testing
