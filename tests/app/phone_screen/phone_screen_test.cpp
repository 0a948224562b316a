/*
 * Drives the phone screen the way a parent would, by clicking, typing and scrolling, and checks
 * three results: what the widgets show, what the state holds and which commands reached the
 * scripted store. A test first calls showApps, which ends loading, then changes the state or acts
 * on a widget, and calls settleScreen before it looks at redrawn widgets. Actions that open
 * dialogs take their answers from queues in dialogs_, so these must be pushed before the action
 * runs. Clicks start coroutines and need waitUntil, while run is used for actions called directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QChartView>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/remote/phone/phone_app_list.h"
#include "app/family/remote/phone/windows_android_control_view.h"
#include "tests/app/phone_screen/phone_screen_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;

// A missing card gives an empty string, which fails the comparison instead of crashing; a card
// that exists must hold a statValue label. fullText is read because the visible text may be cut
// short with an ellipsis.
QString statValue(QWidget* screen, const char* card) {
  auto* box = screen->findChild<QWidget*>(QLatin1String(card));
  if (!box) return QString();
  return box->findChild<app::ElidedLabel*>(QStringLiteral("statValue"))->fullText();
}

// Looks up by name alone, hidden labels included, unlike the fixture's find. An absent label gives
// an empty text, which equals none of the expected ones.
QString labelText(QWidget* screen, const char* name) {
  auto* label = screen->findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QString();
}

// The first two checks must come before showApps: they cover the time when the saved data is still
// loading and syncing is disabled. An empty app list then stands for a phone without any synced
// data, where figures fall back to zero or "Unknown" and the controls checked last exist but
// cannot be pressed.
TEST_F(PhoneScreenTest, APhoneThatNeverSyncedShowsEmptyFiguresAndTheFiveTabs) {
  EXPECT_EQ(labelText(screen_.get(), "phoneSyncLine"), "Loading saved Android data…");
  EXPECT_FALSE(find<QPushButton>("syncNowButton")->isEnabled());
  showApps(Json::array());
  EXPECT_EQ(labelText(screen_.get(), "phoneName"), "Mia's phone");
  EXPECT_EQ(labelText(screen_.get(), "phoneStatusLine"), "Android Device • Offline");
  EXPECT_EQ(labelText(screen_.get(), "phoneSyncLine"), "App usage has not synced yet");
  EXPECT_TRUE(find<QPushButton>("syncNowButton")->isEnabled());
  EXPECT_EQ(statValue(screen_.get(), "screenTimeCard"), "0 min");
  EXPECT_EQ(statValue(screen_.get(), "fallCard"), "Unknown");
  EXPECT_EQ(statValue(screen_.get(), "safeZonesCard"), "0");
  EXPECT_EQ(statValue(screen_.get(), "medicinesCard"), "0");
  EXPECT_EQ(labelText(screen_.get(), "noAppData"), "No app data synced yet. Click Sync Now above.");
  EXPECT_TRUE(find<QLabel>("noAppUsage")->isVisible());
  QStringList tabs;
  // The Latin-1 bytes are a temporary that lives until the end of the statement, so constData
  // stays valid while find uses it.
  for (int i = 0; i < 5; ++i)
    tabs << find<QPushButton>(QStringLiteral("phoneTab%1").arg(i).toLatin1().constData())
                ->accessibleName();
  EXPECT_EQ(tabs, (QStringList{"Apps & Limits", "Location & Safe Zones", "Websites", "Medicine",
                               "Health"}));
  EXPECT_FALSE(find<QPushButton>("installApprovalChip")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("changePinButton")->isEnabled());
}

// The chosen tab belongs to the view state and not to a phone, so showDevice must leave it alone.
// Because find skips hidden widgets, the appsTab check means that the old tab is no longer shown,
// even if its widget still exists.
TEST_F(PhoneScreenTest, ChoosingATabShowsItsContentAndKeepsItForAnotherPhone) {
  showApps(numberedApps(3));
  find<QPushButton>("phoneTab4")->click();
  settleScreen();
  EXPECT_EQ(state_->fields().selectedTab, 4);
  EXPECT_TRUE(find<QWidget>("healthSummaryCard"));
  EXPECT_TRUE(find<QWidget>("sleepCard"));
  EXPECT_FALSE(find<QWidget>("appsTab"));
  state_->showDevice({QStringLiteral("phone-token-2"), QStringLiteral("Leo"), 0, false});
  settleScreen();
  EXPECT_EQ(state_->fields().selectedTab, 4);
  find<QPushButton>("phoneTab0")->click();
  settleScreen();
  EXPECT_TRUE(find<QWidget>("appsTab"));
}

TEST_F(PhoneScreenTest, PagingShowsTenMoreAtATimeUntilAllAreShown) {
  showApps(numberedApps(25));
  // This pointer is read again after several redraws, so the test also relies on the title label
  // surviving them; rows and buttons are looked up afresh.
  auto* title = find<QWidget>("androidAppsCard")->findChild<QLabel*>("cardTitle");
  EXPECT_EQ(title->text(), "Android App Usage & Limits (25)");
  // With 25 apps the pages hold 10, 20 and then 25 rows, the last step adding just five. nullptr
  // marks the page where the button must be gone, which also ends the loop.
  const std::pair<int, const char*> pages[] = {{10, "Showing 10 of 25 • Load 10 more"},
                                               {20, "Showing 20 of 25 • Load 10 more"},
                                               {25, nullptr}};
  for (const auto& [rows, button] : pages) {
    EXPECT_EQ(rowLabels().size(), rows);
    auto* more = find<QPushButton>("loadMoreApps");
    if (!button) {
      EXPECT_EQ(more, nullptr);
      break;
    }
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text(), button);
    more->click();
    settleScreen();
  }
  // A new search starts from ten again; a search that matches nothing says so.
  auto* search = find<QLineEdit>("appSearch");
  // keyClicks adds to what is already in the field, so the second call below searches for "App
  // 1zz". The count goes back to 10 although the clicks above had raised it. The title keeps
  // saying 25 throughout because it counts the phone's apps, not the matches.
  QTest::keyClicks(search, "App 1");
  settleScreen();
  EXPECT_EQ(state_->fields().visibleAppCount, 10);
  EXPECT_EQ(rowLabels().size(), 10);
  QTest::keyClicks(search, "zz");
  settleScreen();
  EXPECT_EQ(labelText(screen_.get(), "noAppData"), "No app data synced yet. Click Sync Now above.");
  EXPECT_EQ(title->text(), "Android App Usage & Limits (25)");
  find<QPushButton>("clearSearch")->click();
  settleScreen();
  EXPECT_EQ(state_->fields().appSearch, "");
  EXPECT_EQ(rowLabels().size(), 10);
}

TEST_F(PhoneScreenTest, EssentialAndLockedRowsCannotBeSwitchedButALockedOneKeepsItsKillSwitch) {
  // Taken from the fake clock that the fixture runs on, so the lock lies one hour in the future
  // whatever the real time is.
  const std::int64_t later = timers_.clock().UnixMilliseconds() + 3600000;
  showApps(Json::array({{{"packageName", "com.android.dialer"}, {"appName", "Phone"}},
                        {{"packageName", "com.game"}, {"appName", "Game"}}}));
  state_->updateFields([&](app::PhoneViewFields& f) {
    f.appKillSwitches = {{"com.game", {{"triggers", 4}, {"lockedUntil", later}}}};
  });
  settleScreen();
  const QList<QWidget*> rows =
      find<QWidget>("appRows")->findChildren<QWidget*>(QStringLiteral("appRow"));
  ASSERT_EQ(rows.size(), 2);
  // The dialer counts as essential by its package name alone: nothing in its data says so. It
  // stays allowed, with the switch and both rule buttons disabled, and gets no kill switch button
  // at all.
  QWidget* essential = rows[0];
  EXPECT_TRUE(essential->findChild<QLabel*>("essentialChip"));
  EXPECT_TRUE(essential->findChild<QCheckBox*>("allowedSwitch")->isChecked());
  EXPECT_FALSE(essential->findChild<QCheckBox*>("allowedSwitch")->isEnabled());
  for (const char* button : {"hoursButton", "limitButton"}) {
    EXPECT_FALSE(essential->findChild<QPushButton*>(button)->isEnabled());
    EXPECT_EQ(essential->findChild<QPushButton*>(button)->toolTip(), "Essential app");
  }
  EXPECT_FALSE(essential->findChild<QPushButton*>("killSwitchButton"));

  QWidget* locked = rows[1];
  // The app carries no isBlocked flag; the running kill switch alone turns the switch off and
  // disables it.
  EXPECT_FALSE(locked->findChild<QCheckBox*>("allowedSwitch")->isChecked());
  EXPECT_FALSE(locked->findChild<QCheckBox*>("allowedSwitch")->isEnabled());
  auto* kill = locked->findChild<QPushButton*>("killSwitchButton");
  ASSERT_TRUE(kill);
  EXPECT_EQ(kill->text(), "Locked until midnight");
  // click does nothing on a disabled button, so the recorded dialog call also proves that the
  // button still works during a lock. The call must carry the stored end time and trigger count.
  kill->click();
  settleScreen();
  EXPECT_EQ(dialogs_.asked, QStringList{QStringLiteral("kill Game Mia's phone %1 4").arg(later)});
}

// One set_app_limit command carries both the limit and the block, so switching an app off has to
// repeat its current 45 minutes; leaving them out would not describe the whole rule.
TEST_F(PhoneScreenTest, TheAllowedSwitchQueuesTheBlockWithTheLimitAndRollsBackWhenNotQueued) {
  showApps(
      Json::array({{{"packageName", "com.game"}, {"appName", "Game"}, {"dailyLimitMinutes", 45}}}));
  find<QWidget>("appRows")->findChild<QCheckBox*>("allowedSwitch")->click();
  ASSERT_TRUE(waitUntil([&] { return !store_.queued.isEmpty(); }));
  EXPECT_EQ(store_.queued[0], (Json{{"type", "set_app_limit"},
                                    {"packageName", "com.game"},
                                    {"appName", "Game"},
                                    {"limitMinutes", 45},
                                    {"isBlocked", true}}));
  EXPECT_EQ(store_.flushes, 1);
  EXPECT_TRUE(state_->fields().apps[0]["isBlocked"].get<bool>());

  // The app is blocked at this point. Allowing it fails to queue, so isBlocked must be true again
  // once run returns, and the parent is told.
  store_.queueFails = true;
  run(actions_->setAppAllowed(QStringLiteral("com.game"), true));
  EXPECT_TRUE(state_->fields().apps[0]["isBlocked"].get<bool>());
  EXPECT_EQ(snacks_, QStringList{"Not delivered: Mia's phone is offline"});
}

// A limit from 1 to 1439 minutes is real; 0 and a full day of 1440 restrict nothing and skip the
// kill switch question. Text that is not a number is saved as 0, and 2000 is cut to 1440.
TEST_F(PhoneScreenTest, TimeLimitsAskAKillSwitchQuestionOnlyForARealLimit) {
  showApps(Json::array({{{"packageName", "com.game"}, {"appName", "Game"}},
                        {{"packageName", "com.android.launcher3"}, {"appName", "Launcher"}}}));
  struct Case {
    const char* typed;
    int saved;
    bool asked;
  };
  const Case cases[] = {{"0", 0, false},
                        {"1439", 1439, true},
                        {"1440", 1440, false},
                        {"abc", 0, false},
                        {"2000", 1440, false}};
  // The saved limit carries over from round to round. The fifth round therefore opens after "abc"
  // has saved 0, and the dialog offers 30 in place of 0.
  for (const Case& c : cases) {
    dialogs_.asked.clear();
    store_.queued.clear();
    dialogs_.limits.push_back(QString::fromLatin1(c.typed));
    // An answer is queued only where the question is expected; a leftover one would be taken by a
    // later round.
    if (c.asked) dialogs_.ruleChoices.push_back(app::RuleKillSwitchChoice{{"com.game"}, 4});
    run(actions_->editAppLimit(QStringLiteral("com.game")));
    // The limit and the kill switch choice travel in a single command; killSwitchApps is present
    // only when the question was asked and answered with a choice.
    ASSERT_EQ(store_.queued.size(), 1) << c.typed;
    EXPECT_EQ(store_.queued[0]["limitMinutes"], c.saved) << c.typed;
    EXPECT_EQ(store_.queued[0].contains("killSwitchApps"), c.asked) << c.typed;
    EXPECT_EQ(dialogs_.asked.size(), c.asked ? 2 : 1) << c.typed;
    if (c.asked) {
      EXPECT_EQ(dialogs_.asked[1], "rule 4 com.game");
    }
    EXPECT_EQ(state_->fields().apps[0]["dailyLimitMinutes"], c.saved);
  }
  EXPECT_EQ(dialogs_.asked[0], "limit Game 30");  // the limit before was 0

  // A single app that may not get a kill switch skips the question.
  dialogs_.asked.clear();
  store_.queued.clear();
  // 30 minutes would raise the question for com.game, so here the package alone decides.
  dialogs_.limits.push_back(QStringLiteral("30"));
  run(actions_->editAppLimit(QStringLiteral("com.android.launcher3")));
  EXPECT_EQ(dialogs_.asked, QStringList{"limit Launcher 30"});
  ASSERT_EQ(store_.queued.size(), 1);
  EXPECT_FALSE(store_.queued[0].contains("killSwitchApps"));

  // Cancelled: nothing goes out.
  store_.queued.clear();
  dialogs_.limits.push_back(std::nullopt);
  run(actions_->editAppLimit(QStringLiteral("com.game")));
  EXPECT_TRUE(store_.queued.isEmpty());
}

// Equal start and end times are refused only while the rule is on. An app without a schedule is
// offered 540-1320, which is 09:00 to 22:00, with the rule off.
TEST_F(PhoneScreenTest, AllowedHoursRefuseEqualTimesAndSendNullsWhenSwitchedOff) {
  showApps(Json::array({{{"packageName", "com.game"}, {"appName", "Game"}}}));
  dialogs_.hours.push_back(app::AppHoursChoice{true, 600, 600});
  run(actions_->editAppHours(QStringLiteral("com.game")));
  EXPECT_EQ(snacks_, QStringList{"Choose different start and end times."});
  EXPECT_TRUE(store_.queued.isEmpty());
  EXPECT_EQ(dialogs_.asked, QStringList{"hours Game 0 540-1320"});

  dialogs_.hours.push_back(app::AppHoursChoice{true, 480, 1200});
  // An empty answer here does not cancel the edit, unlike an empty answer from the limit dialog:
  // the schedule is still sent, just without killSwitchApps, as the exact comparison below shows.
  dialogs_.ruleChoices.push_back(std::nullopt);  // "Save rule only"
  run(actions_->editAppHours(QStringLiteral("com.game")));
  ASSERT_EQ(store_.queued.size(), 1);
  EXPECT_EQ(store_.queued[0], (Json{{"type", "set_app_schedule"},
                                    {"packageName", "com.game"},
                                    {"appName", "Game"},
                                    {"enabled", true},
                                    {"startMinute", 480},
                                    {"endMinute", 1200}}));
  EXPECT_EQ(dialogs_.asked.last(), "rule 1 com.game");
  EXPECT_EQ(state_->fields().apps[0]["scheduleStartMinute"], 480);

  // Equal times pass now because the rule is off. Both minutes go out as null, and the last dialog
  // asked is the hours one, so no kill switch question followed. It opened with the 480-1200 saved
  // just before.
  dialogs_.hours.push_back(app::AppHoursChoice{false, 480, 480});
  run(actions_->editAppHours(QStringLiteral("com.game")));
  ASSERT_EQ(store_.queued.size(), 2);
  EXPECT_EQ(store_.queued[1]["enabled"], false);
  EXPECT_TRUE(store_.queued[1]["startMinute"].is_null());
  EXPECT_TRUE(store_.queued[1]["endMinute"].is_null());
  EXPECT_EQ(dialogs_.asked.last(), "hours Game 1 480-1200");
}

// The store accepts everything in this test; the failure comes from the relay, which cannot be
// reached. Lock and pause therefore depend on live delivery, and do not fall back to the store's
// queue.
TEST_F(PhoneScreenTest, AnUndeliveredLockOrPauseFlipsBackAndSaysSo) {
  showApps(Json::array());
  QList<bool> shownLocked;
  // Notes the locked value at each change signal. The final state alone could not tell a lock that
  // was shown and taken back from one that was never shown.
  QObject::connect(state_.get(), &app::WindowsAndroidControlViewState::changed, screen_.get(),
                   [&] { shownLocked << state_->fields().locked; });
  find<QPushButton>("lockButton")->click();
  ASSERT_TRUE(waitUntil([&] { return !snacks_.isEmpty(); }));
  settleScreen();
  ASSERT_FALSE(shownLocked.isEmpty());
  EXPECT_TRUE(shownLocked.first());  // flipped at once, then back
  EXPECT_FALSE(shownLocked.last());
  EXPECT_FALSE(state_->fields().locked);
  EXPECT_EQ(find<QPushButton>("lockButton")->text(), "Lock Device");
  EXPECT_EQ(snacks_, QStringList{"Not delivered: Mia's phone is offline"});
  run(actions_->togglePause());
  EXPECT_FALSE(state_->fields().paused);
  EXPECT_EQ(snacks_.size(), 2);
}

// 1430 + 15 would be 1445, so the limit is capped at 1440. That is the whole day and no longer
// counts as a custom limit, which clears hasCustomDailyLimit and removes the button. The button is
// also absent at the start, when no custom limit is set.
TEST_F(PhoneScreenTest, AddingFifteenMinutesRaisesTheLimitForGoodUpTo1440) {
  showApps(Json::array());
  EXPECT_FALSE(find<QPushButton>("quotaAdd15"));
  state_->updateFields([](app::PhoneViewFields& f) {
    f.dailyAllowedMinutes = 1430;
    f.hasCustomDailyLimit = true;
  });
  settleScreen();
  auto* add = find<QPushButton>("quotaAdd15");
  ASSERT_TRUE(add);
  add->click();
  ASSERT_TRUE(waitUntil([&] { return !snacks_.isEmpty(); }));
  EXPECT_FALSE(find<QPushButton>("quotaAdd15"));
  ASSERT_EQ(store_.queued.size(), 1);
  EXPECT_EQ(store_.queued[0], (Json{{"type", "set_daily_limit"}, {"limitMinutes", 1440}}));
  EXPECT_EQ(state_->fields().dailyAllowedMinutes, 1440);
  EXPECT_FALSE(state_->fields().hasCustomDailyLimit);
  EXPECT_EQ(snacks_, QStringList{"Daily screen time limit update queued for 24h 0m"});
}

// A kill switch change is delivered directly and waits for the phone's answer, where the limit and
// schedule rules are queued. Whatever the answer, appKillSwitches stays empty: the action reports
// the outcome but does not write it into the state.
TEST_F(PhoneScreenTest, KillSwitchOutcomeIsToldWithoutChangingTheShownState) {
  showApps(Json::array({{{"packageName", "com.game"}, {"appName", "Game"}}}));
  struct Case {
    bool acknowledges;
    bool now;
    const char* snack;
  };
  const Case cases[] = {{true, true, "App locked until midnight."},
                        {true, false, "Kill switch triggers saved."},
                        {false, true, "The child device did not confirm the kill switch."}};
  for (const Case& c : cases) {
    // Both lists are emptied each round so that the size checks count only this round's command
    // and message.
    snacks_.clear();
    store_.delivered.clear();
    store_.acknowledges = c.acknowledges;
    dialogs_.killSwitches.push_back(app::AppKillSwitchChoice{c.now, 5});
    run(actions_->editKillSwitch(QStringLiteral("com.game"), QStringLiteral("Game")));
    ASSERT_EQ(store_.delivered.size(), 1);
    const Json& sent = store_.delivered[0];
    EXPECT_EQ(sent["type"], "set_app_kill_switch");
    EXPECT_EQ(sent["childId"], "phone-token-1");
    EXPECT_EQ(sent["packageName"], "com.game");
    EXPECT_EQ(sent["triggers"], 5);
    EXPECT_EQ(sent["activateNow"], c.now);
    EXPECT_EQ(sent["commandId"].get<std::string>().size(), 36u);
    EXPECT_EQ(snacks_, QStringList{QString::fromUtf8(c.snack)});
    EXPECT_TRUE(state_->fields().appKillSwitches.empty());
  }
  // Not for an app that may not get one.
  run(actions_->editKillSwitch(QStringLiteral("com.android.launcher3"), QStringLiteral("L")));
  EXPECT_EQ(store_.delivered.size(), 1);
}

// The screen calls the unlink callback directly, with no question of its own through dialogs_. The
// report holds one record for each app, in the state's order, with gaps filled: no category
// becomes "General", no name becomes the package name, no limit becomes 0, and 30.5 minutes come
// out as 30.
TEST_F(PhoneScreenTest, UnlinkAsksNothingAndTheReportTotalsTheAppsMinutes) {
  showApps(
      Json::array({{{"packageName", "com.game"},
                    {"appName", "Game"},
                    {"usedMinutes", 30.5},
                    {"dailyLimitMinutes", 60},
                    {"isBlocked", true}},
                   {{"packageName", "com.video"}, {"category", "Video"}, {"usedMinutes", 15}}}));
  find<QPushButton>("unlinkButton")->click();
  ASSERT_TRUE(waitUntil([&] { return unlinks_ == 1; }));
  EXPECT_TRUE(dialogs_.asked.isEmpty());
  const QList<app::AppRuleRecord> records = app::phoneReportRecords(state_->fields());
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[0], (app::AppRuleRecord{"com.game", "Game", "General", 60, 30, 0, true, 0}));
  EXPECT_EQ(records[1],
            (app::AppRuleRecord{"com.video", "com.video", "Video", 0, 15, 0, false, 0}));
}

TEST_F(PhoneScreenTest, ChartsFollowTheSyncTheSharesAndTheWidth) {
  // Six apps with equal minutes are one more than the doughnut names: five keep their own slice,
  // in the given order, and the sixth goes into "Other apps".
  Json six = Json::array();
  for (const char* name : {"a", "b", "c", "d", "e", "f"})
    six.push_back(
        {{"packageName", std::string("com.") + name}, {"appName", name}, {"usedMinutes", 60}});
  showApps(six);
  const auto usageTitle = [this] {
    return find<QWidget>("phoneUsageCard")->findChild<QLabel*>("cardTitle")->text();
  };
  // Offline: the doughnut shows the last sync.
  EXPECT_EQ(usageTitle(), "Usage by app (Last sync)");
  auto* chart = find<QChartView>("phoneAppChart");
  ASSERT_TRUE(chart);
  auto* pie = static_cast<QPieSeries*>(chart->chart()->series().first());
  QStringList slices;
  for (QPieSlice* slice : pie->slices()) slices << slice->label();
  EXPECT_EQ(slices, (QStringList{"a", "b", "c", "d", "e", "Other apps"}));

  state_->updateFields([](app::PhoneViewFields& f) {
    f.online = true;
    f.lastAppsSyncedAt = QDateTime::currentDateTime();
  });
  settleScreen();
  EXPECT_EQ(usageTitle(), "Usage by app (Share today)");
  // Reads the direction of the layout that holds the chart cards, so both must sit in a
  // QBoxLayout. It is left to right at the fixture's 1200 px and must have changed at 880 px.
  const auto sideBySide = [this] {
    auto* pair = find<QWidget>("phoneScreenTimeCard")->parentWidget();
    return static_cast<QBoxLayout*>(pair->layout())->direction() == QBoxLayout::LeftToRight;
  };
  EXPECT_TRUE(sideBySide());
  screen_->resize(880, 900);
  settleScreen();
  EXPECT_FALSE(sideBySide());

  // The Health tab shows the steps as reported and the sleep in hours and minutes.
  state_->updateFields([](app::PhoneViewFields& f) {
    // The fraction shows that steps are not rounded, and 59 is the largest sleep value that still
    // has no hours part.
    f.health = {{"steps", 1234.5}, {"sleepMinutes", 59}};
    f.selectedTab = 4;
  });
  settleScreen();
  QStringList values;
  for (auto* value :
       find<QWidget>("healthSummaryCard")->findChildren<app::ElidedLabel*>("statValue"))
    values << value->fullText();
  EXPECT_EQ(values, (QStringList{"1234.5", "59 min"}));
}

TEST_F(PhoneScreenTest, ScrollingNearTheEndOfTheListLoadsTheNextTen) {
  showApps(numberedApps(25));
  auto* scroll = find<QScrollArea>("appScroll");
  ASSERT_TRUE(scroll);
  QScrollBar* bar = scroll->verticalScrollBar();
  // Without a scroll range, the middle and the end would both be 0, setValue would signal no
  // change, and the checks below would prove nothing.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum() / 2);
  settleScreen();
  EXPECT_EQ(state_->fields().visibleAppCount, 10);
  // Reaching the end loads one page, from 10 to 20, and not all 25; halfway down must load
  // nothing.
  bar->setValue(bar->maximum());
  settleScreen();
  EXPECT_EQ(state_->fields().visibleAppCount, 20);
  EXPECT_EQ(rowLabels().size(), 20);
}

}  // namespace
}  // namespace orvanta::testing
