// The dashboard's moves: sections and device selections, the device views' callbacks, the
// unlink built on the stored list, and the activity report's choice and records.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "app/family/dashboard/shell/dashboard_navigation.h"
#include "app/family/dashboard/state/device_directory.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "app/family/desktop_device_store.h"
#include "app/family/remote/pc/windows_remote_control_view.h"
#include "app/family/remote/phone/windows_android_control_view.h"
#include "app/family/remote/reports/share_report_sheet.h"
#include "app/support/app_errors.h"
#include "tests/app/dashboard_layout/layout_fixtures.h"
#include "tests/app/dashboard_support/busy_store.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::pc;
using testing::phone;
using testing::runTask;
using testing::storeAndLoad;
using Store = DesktopDeviceStore;

class NavigationTest : public ::testing::Test {
 protected:
  testing::WidgetApplicationFirst app_;
  testing::ScratchAppFolder folder_;
  WindowsFamilyHomeState state_;
  DeviceDirectory directory_;
  std::unique_ptr<QWidget> screen_ = std::make_unique<QWidget>();
  DashboardNavigation* navigation_ = new DashboardNavigation(state_, directory_, screen_.get());
};

TEST_F(NavigationTest, ChoosingClearsTheOtherSelection) {
  state_.setSection(2);
  navigation_->chooseRemote("pc-1");
  EXPECT_EQ(state_.selectedRemoteId(), "pc-1");
  navigation_->chooseAndroid("a");
  EXPECT_EQ(state_.selectedAndroidToken(), "a");
  EXPECT_FALSE(state_.selectedRemoteId());
  navigation_->chooseRemote("pc-2");
  EXPECT_FALSE(state_.selectedAndroidToken());
  navigation_->chooseSection(1);
  EXPECT_EQ(state_.section(), 1);
  EXPECT_FALSE(state_.selectedRemoteId());
  EXPECT_FALSE(state_.selectedAndroidToken());
}

TEST_F(NavigationTest, ShownDeviceIsTheFirstMatchOfTheSelection) {
  storeAndLoad(directory_, {pc("pc-1"), pc("pc-2", 60), pc("pc-2", 120)}, {phone("a"), phone("b")});
  EXPECT_FALSE(navigation_->shownPc());
  state_.setSelectedRemoteId("pc-2");
  EXPECT_EQ(navigation_->shownPc(), pc("pc-2", 60));
  state_.setSelectedRemoteId("gone");
  EXPECT_FALSE(navigation_->shownPc());
  state_.setSelectedAndroidToken("b");
  EXPECT_EQ(navigation_->shownPhone(), phone("b"));
}

TEST_F(NavigationTest, DeviceChangedReplacesInMemoryOnly) {
  storeAndLoad(directory_, {pc("pc-1"), pc("pc-2")}, {phone("a")});
  navigation_->onRemoteDeviceChanged(pc("pc-2", 3600, true));
  navigation_->onAndroidDeviceChanged(phone("a", 65, true));
  EXPECT_EQ(directory_.remoteDevices(),
            (QList<LinkedRemoteDevice>{pc("pc-1"), pc("pc-2", 3600, true)}));
  EXPECT_EQ(directory_.androidDevices(), QList<LinkedAndroidDevice>{phone("a", 65, true)});
  EXPECT_EQ(runTask(Store::loadRemoteDevices()),
            (QList<LinkedRemoteDevice>{pc("pc-1"), pc("pc-2")}));
}

// The list in memory is not what is stored (only the PC and phone read before the others were
// stored are in it); the unlink must not save that list over the three stored ones.
TEST_F(NavigationTest, UnlinkRemovesFromTheStoredListNotFromMemory) {
  ASSERT_FALSE(directory_.remoteDevicesLoaded());
  storeAndLoad(directory_, {pc("pc-2", 90, true)}, {phone("c")});
  runTask(Store::saveRemoteDevices({pc("pc-1"), pc("pc-2"), pc("pc-3")}));
  runTask(Store::saveAndroids({phone("a"), phone("b"), phone("c")}));
  state_.setSelectedRemoteId("pc-2");
  runTask(navigation_->onRemoteUnlink());
  EXPECT_EQ(runTask(Store::loadRemoteDevices()),
            (QList<LinkedRemoteDevice>{pc("pc-1"), pc("pc-3")}));
  EXPECT_EQ(directory_.remoteDevices(), (QList<LinkedRemoteDevice>{pc("pc-1"), pc("pc-3")}));
  EXPECT_FALSE(state_.selectedRemoteId());

  state_.setSelectedAndroidToken("c");
  runTask(navigation_->onAndroidUnlink());
  EXPECT_EQ(runTask(Store::loadAndroids()), (QList<LinkedAndroidDevice>{phone("a"), phone("b")}));
  EXPECT_EQ(directory_.androidDevices(), (QList<LinkedAndroidDevice>{phone("a"), phone("b")}));
  EXPECT_FALSE(state_.selectedAndroidToken());
}

TEST_F(NavigationTest, UnlinkKeepsWhatMemoryKnowsOfTheOthers) {
  storeAndLoad(directory_, {pc("pc-1"), pc("pc-2")}, {});
  navigation_->onRemoteDeviceChanged(pc("pc-1", 600, true));
  state_.setSelectedRemoteId("pc-2");
  runTask(navigation_->onRemoteUnlink());
  EXPECT_EQ(directory_.remoteDevices(), QList<LinkedRemoteDevice>{pc("pc-1", 600, true)});
}

TEST_F(NavigationTest, FailingSaveLeavesTheDeviceListedAndShown) {
  storeAndLoad(directory_, {}, {phone("a"), phone("b")});
  // The side file cannot be written: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(folder_.file(QLatin1String(Store::kLinkedAndroidsKey) + ".json.new")));
  state_.setSelectedAndroidToken("b");
  EXPECT_THROW(runTask(navigation_->onAndroidUnlink()), AppError);
  EXPECT_EQ(directory_.androidDevices(), (QList<LinkedAndroidDevice>{phone("a"), phone("b")}));
  EXPECT_EQ(state_.selectedAndroidToken(), "b");
  EXPECT_EQ(runTask(Store::loadAndroids()), (QList<LinkedAndroidDevice>{phone("a"), phone("b")}));
}

TEST_F(NavigationTest, UnlinkFinishingAfterTheScreenWentChangesNoState) {
  storeAndLoad(directory_, {pc("pc-1"), pc("pc-2")}, {});
  state_.setSelectedRemoteId("pc-1");
  auto busy = testing::BusyStore::holdQueue();
  auto unlink = navigation_->onRemoteUnlink();
  screen_.reset();  // the navigation goes with it
  runTask(std::move(busy));
  runTask(std::move(unlink));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), QList<LinkedRemoteDevice>{pc("pc-2")});
  EXPECT_EQ(directory_.remoteDevices(), (QList<LinkedRemoteDevice>{pc("pc-1"), pc("pc-2")}));
  EXPECT_EQ(state_.selectedRemoteId(), "pc-1");
}

TEST_F(NavigationTest, ThisPcReportRecordsFromTheAppRows) {
  const Json status = parseJson(std::string(R"({"apps": [
      {"name": "explorer.exe", "displayName": "Windows Explorer", "seconds": 125.9, "ruleMinutes": 45},
      {"name": "game.exe", "displayName": " Game ", "seconds": 59, "ruleMinutes": -1},
      {"displayName": "Nameless", "seconds": 600, "ruleMinutes": 0.7},
      {"name": 7, "seconds": "x"},
      "not a row"]})"));
  state_.setStatus(status);
  const QList<AppRuleRecord> expected{
      {"explorer.exe", "File Explorer", "Windows", 45, 2, 0, false, 0},
      {"game.exe", "Game", "Windows", 0, 0, 0, true, 0},
      {"Nameless", "Nameless", "Windows", 0, 10, 0, false, 0},
      {"7", "7", "Windows", 0, 0, 0, false, 0},
  };
  EXPECT_EQ(DashboardNavigation::thisPcReportApps(state_.rows("apps")), expected);
}

// Returns the sheet the report opened, closing it so that the report's task ends.
struct OpenedSheet {
  QString title;
  QList<AppRuleRecord> apps;
  int todayMinutes = -1;
};
OpenedSheet reportAndClose(DashboardNavigation& navigation) {
  auto report = navigation.openWindowsActivityReport();
  OpenedSheet opened;
  if (auto* sheet = testing::openDialog<ShareReportSheet>()) {
    opened = {sheet->windowTitle(), sheet->apps(), sheet->todayMinutes()};
    sheet->reject();
  }
  runTask(std::move(report));
  return opened;
}

TEST_F(NavigationTest, ReportOfThisPcWithNoAppsIsEmpty) {
  state_.setStatus(Json{{"online", true}});
  const auto opened = reportAndClose(*navigation_);
  EXPECT_EQ(opened.title, "Share Activity Report - This Windows PC");
  EXPECT_TRUE(opened.apps.isEmpty());
  EXPECT_EQ(opened.todayMinutes, 0);
}

TEST_F(NavigationTest, ReportGoesToTheShownDeviceViewElseFallsBackToThisPc) {
  state_.setStatus(Json{{"totalSeconds", 7259.5},
                        {"apps", Json::array({{{"name", "a.exe"}, {"seconds", 60}}})}});
  storeAndLoad(directory_, {pc("pc-1", 1800)}, {});
  state_.setSelectedRemoteId("pc-1");
  // No view yet: this PC's report.
  auto opened = reportAndClose(*navigation_);
  EXPECT_EQ(opened.title, "Share Activity Report - This Windows PC");
  EXPECT_EQ(opened.todayMinutes, 120);
  EXPECT_EQ(opened.apps.size(), 1);

  testing::ScriptedRelayPort relay;
  WindowsRemoteControlView view(relay, pc("pc-1", 1800), false, {}, {}, screen_.get());
  navigation_->setDeviceViews(&view, nullptr);
  opened = reportAndClose(*navigation_);
  EXPECT_EQ(opened.title, "Share Activity Report - PC pc-1");

  WindowsAndroidControlView phoneView(phone("a"), {}, {}, screen_.get());
  navigation_->setDeviceViews(nullptr, &phoneView);
  navigation_->chooseAndroid("a");
  EXPECT_EQ(reportAndClose(*navigation_).title, "Share Activity Report - Phone a");
}

}  // namespace
}  // namespace orvanta::app
