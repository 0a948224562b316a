// The dashboard's frame as the user sees it: lock screen or layouts, the app bar's actions,
// the sidebar's groups and entries, selections and unlinking through the shown view.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/shell/dashboard_content.h"
#include "app/family/dashboard/shell/sidebar_entries.h"
#include "tests/app/dashboard_layout/screen_fixture.h"

namespace orvanta::app {
namespace {

using testing::pc;
using testing::phone;
using testing::storeAndLoad;

class ScreenTest : public ScreenFixture {};

// 760 is the first wide width. Going back to 759 shows that the switch works in both directions,
// not only when the window grows.
TEST_F(ScreenTest, WideFrom760NarrowBelow) {
  unlock();
  for (const auto& [width, wide] :
       {std::pair{759, false}, std::pair{760, true}, std::pair{759, false}}) {
    setWidth(width);
    // Guards the rest of the loop: if a minimum size kept the window wider than asked, the checks
    // below would be about another width.
    EXPECT_EQ(screen().width(), width);
    EXPECT_EQ(shown("dashboardSidebar"), wide) << width;
    EXPECT_EQ(shown("sidebarDivider"), wide) << width;
    EXPECT_EQ(shown("bottomNavigation"), !wide) << width;
    EXPECT_TRUE(shown("dashboardContent")) << width;
  }
  // The loop ends on the narrow layout, so the sidebar has to be brought back before its width is
  // measured.
  setWidth(760);
  EXPECT_EQ(find("dashboardSidebar")->width(), 248);
}

// One test walks through the states in turn, so each step starts from what the one before left
// behind.
TEST_F(ScreenTest, AppBarActionsLockedUnlockedAndInTheChildView) {
  struct Expect {
    const char* name;
    // `lock` stands for the button that closes the dashboard, `lockScreen` for the lock screen in
    // place of the layouts. The first is false whenever the second is true.
    bool report, lock, lockScreen;
  };
  const auto check = [this](const Expect& e) {
    EXPECT_EQ(shown("activityReportAction"), e.report) << e.name;
    EXPECT_TRUE(shown("refreshAction")) << e.name;
    EXPECT_TRUE(shown("appearanceAction")) << e.name;
    EXPECT_EQ(shown("lockDashboardAction"), e.lock) << e.name;
    EXPECT_EQ(shown("dashboardLayout"), !e.lockScreen) << e.name;
  };
  // Nothing has been set yet: there is no token and the scripted status says locked.
  check({"locked", false, false, true});
  unlock();
  check({"unlocked", true, true, false});
  // A session whose status says locked is no session.
  unlock(R"({"online":true,"locked":true})");
  // unlock() did set a token here, so this shows that the token alone does not open the layouts.
  check({"token but locked status", false, false, true});

  // With the token gone and the status still locked, only the child view can be what opens the
  // layouts next.
  state().setSessionToken(std::nullopt);
  openChildView();
  check({"child view", true, true, false});
  // Only this PC's sections in the child view.
  EXPECT_TRUE(shown("sectionEntry2"));
  // find() and not shown(): in the child view these buttons must not exist at all, while a hidden
  // one would still be found.
  EXPECT_FALSE(find("linkRemoteButton"));
  EXPECT_FALSE(find("linkAndroidButton"));

  // Counted before the click. The same count afterwards shows that closing the child view sends
  // the service nothing, unlike locking a parent session, which sends --lock-dashboard.
  const int requests = service_.calls().size();
  find<QToolButton>("lockDashboardAction")->click();
  check({"child view closed", false, false, true});
  EXPECT_FALSE(state().childView());
  EXPECT_EQ(service_.calls().size(), requests);
}

TEST_F(ScreenTest, LockDashboardDropsTheSession) {
  unlock();
  find<QToolButton>("lockDashboardAction")->click();
  // Checked without waiting: the token is dropped during the click itself and does not depend on
  // the service's answer.
  EXPECT_FALSE(state().sessionToken());
  EXPECT_TRUE(shown("dashboardAppBar"));
  EXPECT_FALSE(shown("dashboardLayout"));
  // The request may reach the scripted service later than the click, hence the wait. Exactly one
  // is expected.
  EXPECT_TRUE(QTest::qWaitFor([this] { return service_.count("--lock-dashboard") == 1; }, 5000));
}

TEST_F(ScreenTest, RefreshAsksTheServiceAgain) {
  // The fixture's own first load has already asked for the status, so only the difference counts.
  const int before = service_.count("--status");
  find<QToolButton>("refreshAction")->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return service_.count("--status") == before + 1; }, 5000));
}

TEST_F(ScreenTest, AppearanceMenuMarksTheModeAndReportsTheChoice) {
  unlock();
  auto* menu = find<QMenu>("appearanceMenu");
  ASSERT_NE(menu, nullptr);
  // Light is the mode the fixture passes to WindowsFamilyHome.
  EXPECT_TRUE(find<QAction>("themeLight")->isChecked());
  EXPECT_FALSE(find<QAction>("themeSystem")->isChecked());
  find<QAction>("themeDark")->trigger();
  // Filled by the callback from the fixture's constructor. Comparing the whole list also catches a
  // choice that is reported twice.
  EXPECT_EQ(themeChoices_, QList<ThemeMode>{ThemeMode::Dark});
  EXPECT_TRUE(find<QAction>("themeDark")->isChecked());
  EXPECT_FALSE(find<QAction>("themeLight")->isChecked());
}

TEST_F(ScreenTest, SidebarGroupsEntriesDotsAndTexts) {
  unlock();
  EXPECT_TRUE(shown("remoteHint"));
  EXPECT_EQ(find<QLabel>("remoteHint")->text(), "Tap + to link device");
  EXPECT_EQ(find<QLabel>("androidHint")->text(), "Tap + to link Android token");
  EXPECT_EQ(find<QToolButton>("linkRemoteButton")->toolTip(), "Link Connected Device");
  EXPECT_EQ(find<QToolButton>("linkAndroidButton")->toolTip(), "Link Android by Token");

  // The entries must replace the hints without a rebuild() from this test, so the sidebar has to
  // follow the directory by itself.
  storeAndLoad(screen().directory(), {pc("pc-1", 3661, true), pc("pc-2", 0, false)},
               {phone("a", 65, true), phone("b", 0, false)});
  EXPECT_FALSE(find("remoteHint"));
  EXPECT_FALSE(find("androidHint"));
  const FamilyColors& c = FamilyTheme::instance().colors();
  // The two kinds of device count differently. A PC's 3661 are seconds, 3600 + 60 + 1, shown as 1
  // hr 1 min 1 sec; a phone's 65 are minutes, 60 + 5, shown as 1h 5m.
  const struct {
    const char* entry;
    QColor dot;
    const char* usage;
  } rows[] = {{"remoteEntry:pc-1", DeviceEntry::kOnlineGreen, "1 hr 1 min 1 sec"},
              {"remoteEntry:pc-2", c.outline, "0 sec"},
              {"androidEntry:a", DeviceEntry::kOnlineGreen, "1h 5m"},
              {"androidEntry:b", c.outline, "0h 0m"}};
  for (const auto& row : rows) {
    auto* entry = find<DeviceEntry>(row.entry);
    ASSERT_NE(entry, nullptr) << row.entry;
    EXPECT_EQ(entry->dotColor(), row.dot) << row.entry;
    EXPECT_EQ(entry->findChild<QLabel*>("entryUsage")->text(), row.usage) << row.entry;
    EXPECT_FALSE(entry->selected()) << row.entry;
    // Fill and outline depend on the selection alone, so online and offline entries look the same
    // here apart from the dot.
    EXPECT_EQ(entry->fill(), c.surfaceContainerLow) << row.entry;
    EXPECT_EQ(entry->outline(), c.outlineVariant) << row.entry;
  }
  EXPECT_EQ(DeviceEntry::kOnlineGreen, QColor("#10B981"));
}

TEST_F(ScreenTest, SelectingADeviceThenASectionClearsTheSelection) {
  unlock();
  // A section other than the first is highlighted beforehand, so that the device selection has
  // something to clear.
  state().setSection(1);
  storeAndLoad(screen().directory(), {pc("pc-1"), pc("pc-2")}, {phone("a")});
  state().rebuild();
  EXPECT_TRUE(find<SectionEntry>("sectionEntry1")->selected());
  EXPECT_EQ(find<QLabel>("sectionHeading")->text(), "App controls");

  tap("remoteEntry:pc-2");
  const FamilyColors& c = FamilyTheme::instance().colors();
  EXPECT_EQ(state().selectedRemoteId(), "pc-2");
  auto* chosen = find<DeviceEntry>("remoteEntry:pc-2");
  EXPECT_TRUE(chosen->selected());
  EXPECT_EQ(chosen->fill(), c.primaryContainer);
  EXPECT_EQ(chosen->outline(), c.primary);
  // The section's entry loses its highlight, yet the section number stays in the state; the
  // unlinking test below relies on that.
  EXPECT_FALSE(find<SectionEntry>("sectionEntry1")->selected());
  EXPECT_TRUE(shown("remoteControlView"));
  EXPECT_FALSE(shown("sectionHeading"));
  EXPECT_EQ(find<QLabel>("deviceName")->text(), "PC pc-2");

  // The same view takes the next PC.
  auto* view = screen().content().remoteView();
  tap("remoteEntry:pc-1");
  // Compares the pointers: a second PC reuses the existing view, and only its device() changes. A
  // rebuilt view would fail here.
  EXPECT_EQ(screen().content().remoteView(), view);
  EXPECT_EQ(view->device(), pc("pc-1"));

  tap("androidEntry:a");
  // A PC and a phone are not selected together: choosing the phone clears the PC's id.
  EXPECT_FALSE(state().selectedRemoteId());
  auto* phoneEntry = find<DeviceEntry>("androidEntry:a");
  // Selected phones use the tertiary colours, selected PCs the primary ones.
  EXPECT_EQ(phoneEntry->fill(), c.tertiaryContainer);
  EXPECT_EQ(phoneEntry->outline(), c.tertiary);
  EXPECT_TRUE(shown("androidControlView"));
  EXPECT_FALSE(shown("remoteControlView"));

  // Choosing a section is the way back from a device, so it must clear the phone's token as well
  // as set the section.
  tap("sectionEntry0");
  EXPECT_EQ(state().section(), 0);
  EXPECT_FALSE(state().selectedAndroidToken());
  EXPECT_TRUE(find<SectionEntry>("sectionEntry0")->selected());
  EXPECT_TRUE(shown("overviewSection"));
  EXPECT_EQ(find<QLabel>("sectionHeading")->text(), "Overview");
}

TEST_F(ScreenTest, NarrowKeepsTheShownDeviceUntilASectionIsChosen) {
  unlock();
  storeAndLoad(screen().directory(), {pc("pc-1")}, {});
  tap("remoteEntry:pc-1");
  // Below 760 the sidebar with the selected entry is gone, but the selection and its view must
  // survive the change of layout.
  setWidth(700);
  EXPECT_TRUE(shown("remoteControlView"));
  // The narrow layout's own entry for section 2. It has to clear the device selection just as the
  // sidebar's entry does.
  tap("navSection2");
  EXPECT_FALSE(state().selectedRemoteId());
  EXPECT_EQ(state().section(), 2);
  EXPECT_TRUE(shown("deviceControlsPage"));
  EXPECT_EQ(find<QLabel>("sectionHeading")->text(), "Windows device");
}

TEST_F(ScreenTest, SelectionNotInTheListShowsTheSectionAndStays) {
  unlock();
  state().setSection(0);
  // Set directly, as no entry exists for this id that could be tapped.
  state().setSelectedRemoteId(QStringLiteral("gone"));
  state().rebuild();
  EXPECT_TRUE(shown("overviewSection"));
  EXPECT_FALSE(find("remoteControlView"));
  // rebuild() falls back to the section for display only and leaves the selection as it was.
  EXPECT_EQ(state().selectedRemoteId(), "gone");
  // No entry is highlighted while a device is selected, even one that is not listed.
  EXPECT_FALSE(find<SectionEntry>("sectionEntry0")->selected());
}

TEST_F(ScreenTest, UnlinkingTheShownPhoneShowsTheSectionBefore) {
  // The cache is written first, since its absence at the end proves a deletion only if it was
  // there before.
  testing::runTask(DesktopDeviceStore::saveAndroidCache(phone("b").token, {{"version", 1}}));
  unlock();
  state().setSection(1);
  storeAndLoad(screen().directory(), {}, {phone("a"), phone("b")});
  state().rebuild();
  tap("androidEntry:b");
  find("androidControlView")->findChild<QPushButton*>("unlinkButton")->click();
  // Unlinking finishes after the click returns. The cleared selection is the sign that it has, and
  // the directory is read only then.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !state().selectedAndroidToken(); }, 5000));
  EXPECT_EQ(screen().directory().androidDevices(), QList<LinkedAndroidDevice>{phone("a")});
  EXPECT_FALSE(find("androidEntry:b"));
  EXPECT_TRUE(find("androidEntry:a"));
  // Waited for separately, because the old view may outlive the cleared selection for a moment.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !find("androidControlView"); }, 5000));
  // The phone's last known state goes with it; nothing was asked first.
  EXPECT_FALSE(testing::runTask(DesktopDeviceStore::loadAndroidCache(phone("b").token)));
  // Selecting the phone never changed section 1, so that is the section which comes back.
  EXPECT_EQ(find<QLabel>("sectionHeading")->text(), "App controls");
  EXPECT_TRUE(find<SectionEntry>("sectionEntry1")->selected());
}

}  // namespace
}  // namespace orvanta::app
