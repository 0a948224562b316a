// The remote PC screen on the offscreen platform over the view's state and scripted ports.
#include "app/family/remote/pc/remote_pc_screen.h"

#include <QAction>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/elided_label.h"
#include "tests/app/remote_pc/remote_pc_fixture.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::testing {
namespace {

using app::Json;
using Answer = ScriptedRelayPort::Answer;

// Parses literal text, so a test can give a status reply as raw JSON.
Json json(const char* text) {
  return app::parseJson(std::string(text));
}

// Has nothing to wait for and completes on its first step; it fills the callback parameter of the
// screen's constructor.
QCoro::Task<> keepDevice() {
  co_return;
}

// Builds a status reply with apps app0.exe, app1.exe and so on, used for 60, 120, 180 seconds.
// Equal counts give equal replies, which the chart test relies on to send the same figures twice.
Json appsStatus(int count) {
  Json apps = Json::array();
  for (int i = 0; i < count; ++i)
    apps.push_back({{"name", "app" + std::to_string(i) + ".exe"},
                    {"seconds", 60 * (i + 1)},
                    {"canRestrict", true}});
  // The total is fixed and is not the sum of the rows: three apps add up to 360 seconds, yet the
  // reply still says 3600.
  return {{"totalSeconds", 3600}, {"apps", apps}};
}

class RemotePcScreenTest : public RemotePcStateTest {
 protected:
  // Qt needs an application object before the first widget is constructed, so this runs once ahead
  // of every test in the suite.
  static void SetUpTestSuite() { ensureWidgetApplication(); }

  // Builds the screen over a state the caller has already prepared. The lookups below go through
  // screen_, so this has to run before them, and the state must outlive the screen.
  app::RemotePcScreen& screenFor(app::WindowsRemoteControlViewState& state) {
    screen_ = std::make_unique<app::RemotePcScreen>(state, &keepDevice);
    screen_->resize(1000, 800);
    screen_->present();
    return *screen_;
  }
  template <typename W = QWidget>
  W* find(const char* name) const {
    return screen_->findChild<W*>(QString::fromLatin1(name));
  }
  // Asks whether the widget would show if the screen itself were shown, so no ancestor above the
  // screen matters. A widget that does not exist also counts as not visible, so a false result
  // does not prove that it was created.
  bool visible(const char* name) const {
    const QWidget* w = find(name);
    return w && w->isVisibleTo(screen_.get());
  }
  // Lists the program names of the rows now in the list, in child order. The nine characters of
  // "pcAppRow:" are cut off, so "pcAppRow:game.exe" gives "game.exe". The scroll area must exist.
  QStringList rowNames() const {
    QStringList out;
    const QWidget* list = find<QScrollArea>("pcAppScroll")->widget();
    for (const QWidget* row : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (row->objectName().startsWith("pcAppRow:")) out << row->objectName().mid(9);
    }
    return out;
  }
  // A missing button gives an empty string, which is how the paging test recognises the last page.
  QString loadMoreText() const {
    const auto* more = find<QPushButton>("pcLoadMoreApps");
    return more ? more->text() : QString();
  }

  // Members of a derived fixture are destroyed before those of its base, so the screen goes before
  // the base members it was built on.
  std::unique_ptr<app::RemotePcScreen> screen_;
};

TEST_F(RemotePcScreenTest, AnEmptySnapshotWhileLoadingShowsOnlyTheHeaderAndProgress) {
  // The reply is queued before start() sends the request, and held so that loading() is still true
  // when the screen is built.
  relay_.queue("status", Answer::of(Json::object()).heldUntilRelease());
  auto& state = makeState(linkedPc("PC-1", 125));
  state.start();
  settle();
  screenFor(state);
  EXPECT_TRUE(state.loading());
  EXPECT_TRUE(visible("pcHeader"));
  EXPECT_TRUE(visible("pcChangePin"));
  EXPECT_TRUE(visible("pcLoading"));
  EXPECT_FALSE(visible("pcBody"));
  EXPECT_FALSE(visible("pcErrorCard"));
  // Refresh is locked while a status request runs, unlike during a command, where it stays
  // available.
  EXPECT_FALSE(find<QPushButton>("pcRefresh")->isEnabled());
  EXPECT_TRUE(find<QLabel>("pcStatusLine")->text().contains(QString::fromUtf8("Checking…")));
  // Lets the waiting request finish while the state and the screen still exist.
  relay_.release();
  settle();
}

TEST_F(RemotePcScreenTest, AFailedFirstRequestShowsEverySectionFromTheDevice) {
  relay_.queue("status", Answer::failure("relay_unreachable"));
  auto& state = makeState(linkedPc("PC-1", 125));
  state.start();
  settle();
  screenFor(state);
  EXPECT_TRUE(visible("pcErrorCard"));
  EXPECT_FALSE(visible("pcLoading"));
  EXPECT_TRUE(visible("pcBody"));
  QStringList values;
  // The full text is read because an elided label may paint a shortened one.
  for (const auto* v : screen_->findChildren<app::ElidedLabel*>("statValue"))
    values << v->fullText();
  // With no snapshot the time comes from the device record: 125 seconds are 2 whole minutes, and
  // the other 5 are dropped.
  EXPECT_EQ(values, (QStringList{"2 min", "0", "0", "Cached / Offline"}));
  EXPECT_TRUE(visible("pcNoApps"));
  EXPECT_FALSE(visible("pcAppScroll"));
  EXPECT_TRUE(visible("pcAppChart"));  // the device's own seconds are all "Other apps"
  // The location card exists but is hidden, while the most used card below is not created at all.
  EXPECT_FALSE(find("pcLocationCard")->isVisibleTo(screen_.get()));
  EXPECT_FALSE(find("pcMostUsedCard"));
  EXPECT_TRUE(find<QLabel>("pcStatusLine")
                  ->text()
                  .startsWith(QString::fromUtf8("Connected Device • Offline • On-demand sync")));
}

TEST_F(RemotePcScreenTest, EssentialAndPhoneLinkRows) {
  // Three kinds of row: an essential app, whose ruleMinutes of 30 does not unlock its buttons, the
  // phone link host, which can take a rule but has no kill switch, and an ordinary program for
  // comparison.
  screenFor(shownWith(json(R"({"apps": [
      {"name": "WhatsApp.exe", "canRestrict": true, "ruleMinutes": 30},
      {"name": "phoneexperiencehost.exe", "canRestrict": true},
      {"name": "game.exe", "canRestrict": true, "ruleMinutes": -1}]})")));
  const auto row = [this](const char* name) {
    return screen_->findChild<QWidget*>(QStringLiteral("pcAppRow:") + name);
  };
  QWidget* whatsapp = row("WhatsApp.exe");
  ASSERT_TRUE(whatsapp);
  EXPECT_EQ(whatsapp->findChild<app::ElidedLabel*>("appSubtitle")->fullText(),
            QString::fromUtf8("WhatsApp.exe · Essential app"));
  EXPECT_FALSE(whatsapp->findChild<QPushButton*>());  // no kill switch
  EXPECT_FALSE(whatsapp->findChild<QToolButton*>("appRuleButton")->isEnabled());
  EXPECT_FALSE(whatsapp->findChild<QToolButton*>("appHoursButton")->isEnabled());
  QWidget* phoneLink = row("phoneexperiencehost.exe");
  EXPECT_FALSE(phoneLink->findChild<QPushButton*>());
  EXPECT_TRUE(phoneLink->findChild<QToolButton*>("appRuleButton")->isEnabled());
  EXPECT_EQ(row("game.exe")->findChild<QToolButton*>("appRuleButton")->toolTip(),
            "Set limit or block");
  EXPECT_EQ(row("game.exe")->findChild<QToolButton*>("appHoursButton")->toolTip(),
            QString::fromUtf8("Set allowed hours (e.g. 9 AM – 10 PM)"));
  // The rule and hours controls are QToolButtons, so a QPushButton in a row can only be the kill
  // switch.
  EXPECT_TRUE(row("game.exe")->findChild<QPushButton*>());
  // The title counts all three rows, those with locked controls included.
  EXPECT_EQ(find<app::DesktopCard>("pcAppsCard")->findChild<QLabel*>("cardTitle")->text(),
            "App rules and usage (3)");
}

TEST_F(RemotePcScreenTest, SearchFiltersAndTheClearButtonResets) {
  screenFor(shownWith(json(R"({"apps": [
      {"name": "explorer.exe"}, {"name": "notepad.exe"}, {"name": "wordpad.exe"}]})")));
  auto* search = find<QLineEdit>("pcAppSearch");
  // The reply has no display name and "explorer.exe" does not contain "File Explorer", so this
  // match depends on a title that the app supplies itself.
  QTest::keyClicks(search, "File Explorer");
  settle();
  EXPECT_EQ(rowNames(), (QStringList{"explorer.exe"}));
  // keyClicks types into the existing text, so without this the filter would become "File
  // Explorerpad".
  search->clear();
  QTest::keyClicks(search, "pad");
  settle();
  EXPECT_EQ(rowNames(), (QStringList{"notepad.exe", "wordpad.exe"}));
  auto* clear = search->findChild<QAction*>("pcAppSearchClear");
  ASSERT_TRUE(clear->isVisible());
  clear->trigger();
  settle();
  // The clear button has to reset the state as well as the field, since the rows follow the
  // state's search text.
  EXPECT_EQ(state_->searchText(), "");
  EXPECT_EQ(rowNames().size(), 3);
  EXPECT_FALSE(clear->isVisible());
  QTest::keyClicks(search, "zzz");
  settle();
  EXPECT_TRUE(visible("pcNoApps"));
}

TEST_F(RemotePcScreenTest, TenRowsAtATime) {
  // 25 apps give pages of 10, 20 and 25 rows. The button still offers 10 more when 5 are left, and
  // it is gone once every row is shown.
  screenFor(shownWith(appsStatus(25)));
  EXPECT_EQ(rowNames().size(), 10);
  EXPECT_EQ(loadMoreText(), QString::fromUtf8("Showing 10 of 25 • Load 10 more"));
  find<QPushButton>("pcLoadMoreApps")->click();
  settle();
  EXPECT_EQ(rowNames().size(), 20);
  EXPECT_EQ(loadMoreText(), QString::fromUtf8("Showing 20 of 25 • Load 10 more"));
  find<QPushButton>("pcLoadMoreApps")->click();
  settle();
  EXPECT_EQ(rowNames().size(), 25);
  EXPECT_EQ(loadMoreText(), QString());
}

TEST_F(RemotePcScreenTest, ACommandUnderWayDisablesEveryOtherCommand) {
  screenFor(shownWith(appsStatus(2)));
  // Holding the answer keeps the command under way, so the disabled buttons can be examined before
  // it ends.
  relay_.queue("lock", Answer::of(Json::object()).heldUntilRelease());
  find<QPushButton>("pcLock")->click();
  settle();
  ASSERT_TRUE(state_->busy());
  for (const char* name : {"pcLocation", "pcLock", "pcDowntime", "pcChangePin"})
    EXPECT_FALSE(find<QPushButton>(name)->isEnabled()) << name;
  // Refreshing and unlinking stay possible during a command.
  EXPECT_TRUE(find<QPushButton>("pcRefresh")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("unlinkButton")->isEnabled());
  for (const auto* button : screen_->findChildren<QToolButton*>("appRuleButton"))
    EXPECT_FALSE(button->isEnabled());
  relay_.release();
  settle();
  EXPECT_FALSE(state_->busy());
  EXPECT_TRUE(find<QPushButton>("pcLock")->isEnabled());
}

TEST_F(RemotePcScreenTest, AnUnchangedRefreshKeepsTheCharts) {
  screenFor(shownWith(appsStatus(3)));
  // A QPointer turns null when its chart is destroyed, so it can tell a kept chart from a replaced
  // one.
  const QPointer<QChartView> week = find<QChartView>("pcWeekChart");
  ASSERT_TRUE(week);
  timers_.advance(std::chrono::minutes(5));  // another sync time, the same figures
  relay_.queue("status", Answer::of(appsStatus(3)));
  run(state_->loadStatus());
  EXPECT_EQ(find<QChartView>("pcWeekChart"), week);
  Json more = appsStatus(3);
  // The total goes from 3600 to 4000 while the apps stay the same, and that alone must replace the
  // week chart.
  more["totalSeconds"] = 4000;
  relay_.queue("status", Answer::of(more));
  run(state_->loadStatus());
  // A widget passed to deleteLater() lives until its deferred delete event is handled. Sending
  // those events here makes the check on the old pointer dependable.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(week.isNull());
  EXPECT_TRUE(find<QChartView>("pcWeekChart"));
}

}  // namespace
}  // namespace orvanta::testing
