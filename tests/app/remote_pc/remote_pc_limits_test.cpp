// The daily limit, "+15 min" and the bedtime: what is shown at once, what is queued in the
// store on disk, and the flush and status that follow.
#include "app/family/desktop_device_store.h"
#include "tests/app/remote_pc/remote_pc_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using State = app::WindowsRemoteControlViewState;
using Answer = ScriptedRelayPort::Answer;

struct QueueProbe : app::DesktopDeviceStore {
  static Json stored() {
    return runTask(_serialized([] { return _readPendingPolicies(); }));
  }
  static void clear() {
    runTask(_serialized([] { return _writePendingPolicies(Json::object()); }));
  }
};

const Json kApps = Json::array({{{"name", "game.exe"}, {"canRestrict", true}},
                                {{"name", "paint.exe"}, {"canRestrict", true}}});

// The snapshot's limit, "-" when it has none.
Json limitOrDash(const Json& snapshot) {
  return snapshot.contains("dailyLimitMinutes") ? snapshot["dailyLimitMinutes"] : Json("-");
}

class RemotePcLimitTest : public RemotePcStateTest {
 protected:
  State& shownWithLimit(const Json& limit) {
    // No limit of an earlier case may come back from the cache.
    runTask(app::DesktopDeviceStore::saveRemoteCache("PC-1", Json::object()));
    Json status{{"apps", kApps}};
    if (!limit.is_null()) status["dailyLimitMinutes"] = limit;
    auto& state = shownWith(status);
    dialogs_ = ScriptedPcDialogs();
    return state;
  }
  // The queued daily-limit command of PC-1, or null.
  static Json queuedLimit() {
    const Json stored = QueueProbe::stored();
    return stored.contains("windows-daily:PC-1") ? stored["windows-daily:PC-1"]["command"] : Json();
  }
  static Json queuedBedtime() {
    const Json stored = QueueProbe::stored();
    return stored.contains("windows:PC-1") ? stored["windows:PC-1"]["command"] : Json();
  }
};

TEST_F(RemotePcLimitTest, DailyLimitAndPlusFifteen) {
  const struct {
    const char* name;
    Json shownLimit;  // null: none shown
    std::function<QCoro::Task<>(State&)> action;
    std::optional<int> picked;
    std::optional<app::RuleKillSwitchChoice> chosen;
    Json opened;  // the picker's and chooser's values, in order
    Json queued;  // the queued command, null for none
    Json banner;  // the snapshot's dailyLimitMinutes after the status that follows, "-" for none
  } cases[] = {
      {"24 hours is no limit",
       120,
       [](State& s) { return s.setDailyLimit(); },
       1440,
       {},
       Json::array({120}),
       {{"limitMinutes", 0}},
       "-"},
      {"picker opens at 24 h without a limit",
       nullptr,
       [](State& s) { return s.setDailyLimit(); },
       std::nullopt,
       {},
       Json::array({1440}),
       nullptr,
       "-"},
      {"a limit with a kill switch",
       nullptr,
       [](State& s) { return s.setDailyLimit(); },
       150,
       app::RuleKillSwitchChoice{{"paint.exe", "game.exe"}, 8},
       Json::array({1440, {{"game.exe", "paint.exe"}, 8}}),
       {{"limitMinutes", 150}, {"killSwitchApps", {"paint.exe", "game.exe"}}},
       150},
      {"save rule only",
       60,
       [](State& s) { return s.setDailyLimit(); },
       90,
       {},
       Json::array({60, {{"game.exe", "paint.exe"}, 8}}),
       {{"limitMinutes", 90}},
       90},
      {"+15 without a limit does nothing",
       nullptr,
       [](State& s) { return s.add15MinRemote(); },
       {},
       {},
       Json::array(),
       nullptr,
       "-"},
      {"+15 at 1430 is no limit",
       1430,
       [](State& s) { return s.add15MinRemote(); },
       {},
       {},
       Json::array(),
       {{"limitMinutes", 0}},
       "-"},
      {"+15 at 120",
       120,
       [](State& s) { return s.add15MinRemote(); },
       {},
       {},
       Json::array(),
       {{"limitMinutes", 135}},
       135},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QueueProbe::clear();
    auto& state = shownWithLimit(c.shownLimit);
    dialogs_.dailyLimits.push_back(c.picked);
    dialogs_.ruleKillSwitches.push_back(c.chosen);
    const int flushes = store_.flushes;
    run(c.action(state));
    Json opened = Json::array();
    for (const auto& dialog : dialogs_.opened()) opened.push_back(dialog.shown);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(queuedLimit(), c.queued);
    EXPECT_EQ(limitOrDash(state.snapshot()), c.banner);
    EXPECT_EQ(limitOrDash(cached("PC-1")), c.banner);
    EXPECT_EQ(store_.flushes, flushes + (c.queued.is_null() ? 0 : 1));
    EXPECT_FALSE(state.busy());
    EXPECT_FALSE(state.loading());
  }
}

TEST_F(RemotePcLimitTest, ANewerLimitReplacesTheQueuedOneAndTheStatusFollowsTheFlush) {
  auto& state = shownWithLimit(60);
  store_.holdFlush();
  run(state.saveRemoteDailyLimit(100));
  const int statuses = relay_.count("status");
  run(state.saveRemoteDailyLimit(200));
  EXPECT_EQ(QueueProbe::stored().size(), 1);
  EXPECT_EQ(queuedLimit(), Json({{"limitMinutes", 200}}));
  EXPECT_EQ(relay_.count("status"), statuses) << "no status before the flush ends";
  relay_.queue("status", Answer::of({{"dailyLimitMinutes", 200}, {"apps", kApps}}));
  store_.releaseFlush();
  settle();
  EXPECT_GT(relay_.count("status"), statuses);
  EXPECT_EQ(limitOrDash(state.snapshot()), 200);
}

TEST_F(RemotePcLimitTest, AFlushUnderWayIsFollowedByOneThatIncludesTheEntry) {
  auto& state = shownWithLimit(60);
  store_.holdFlush();
  startHeld(store_.flushPolicies());  // the dashboard's 10 s flush, reading the queue now
  ASSERT_TRUE(store_.flushRunning());
  const int statuses = relay_.count("status");
  run(state.saveRemoteDailyLimit(90));
  store_.releaseFlush();
  settle();
  const QStringList& log = store_.log();
  EXPECT_EQ(log.filter("flush").size(), 3) << log.join(", ").toStdString();
  EXPECT_GT(log.lastIndexOf("flush"), log.indexOf("flush", log.indexOf("queue PC-1")))
      << "a flush starts after the joined one: " << log.join(", ").toStdString();
  EXPECT_EQ(relay_.count("status"), statuses + 1);
}

TEST_F(RemotePcLimitTest, AQueueThatFailsPutsTheBannerBackAndSaysSo) {
  auto& state = shownWithLimit(60);
  store_.failQueues = true;
  run(state.saveRemoteDailyLimit(90));
  EXPECT_EQ(limitOrDash(state.snapshot()), 60);
  EXPECT_EQ(snacks_, QStringList({"Failed: Bad state: queue unreadable"}));
  EXPECT_EQ(store_.flushes, 0);

  auto& fresh = shownWithLimit(nullptr);
  snacks_.clear();
  run(fresh.saveRemoteDailyLimit(90));
  EXPECT_EQ(limitOrDash(fresh.snapshot()), nullptr);
}

TEST_F(RemotePcLimitTest, Bedtime) {
  const char* const kEqual = "Bad state: Choose different bedtime start and end times.";
  const struct {
    const char* name;
    Json snapshot;
    std::optional<app::BedtimeValues> answer;
    std::optional<app::RuleKillSwitchChoice> chosen;
    Json opened;
    Json queued;
    QStringList snacks;
  } cases[] = {
      {"cancelled",
       Json::object(),
       std::nullopt,
       {},
       Json::array({{false, 1320, 360}}),
       nullptr,
       {}},
      {"on with a kill switch",
       {{"downtimeEnabled", true}, {"downtimeStartMin", 1290}, {"downtimeEndMin", 420}},
       app::BedtimeValues{true, 1300, 400},
       app::RuleKillSwitchChoice{{"game.exe"}, 2},
       Json::array({{true, 1290, 420}, {{"game.exe", "paint.exe"}, 2}}),
       {{"enabled", true},
        {"startMinute", 1300},
        {"endMinute", 400},
        {"killSwitchApps", {"game.exe"}}},
       {}},
      {"on, save rule only",
       {{"downtimeEnabled", "yes"}},
       app::BedtimeValues{true, 1320, 360},
       {},
       Json::array({{false, 1320, 360}, {{"game.exe", "paint.exe"}, 2}}),
       {{"enabled", true}, {"startMinute", 1320}, {"endMinute", 360}},
       {}},
      {"on with equal times",
       Json::object(),
       app::BedtimeValues{true, 600, 600},
       {},
       Json::array({{false, 1320, 360}}),
       nullptr,
       {kEqual}},
      {"off with equal times",
       Json::object(),
       app::BedtimeValues{false, 600, 600},
       {},
       Json::array({{false, 1320, 360}}),
       {{"enabled", false}, {"startMinute", 600}, {"endMinute", 600}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QueueProbe::clear();
    Json status = c.snapshot;
    status["apps"] = kApps;
    auto& state = shownWith(status);
    dialogs_ = ScriptedPcDialogs();
    snacks_.clear();
    dialogs_.downtimes.push_back(c.answer);
    dialogs_.ruleKillSwitches.push_back(c.chosen);
    const Json before = state.snapshot();
    const int statuses = relay_.count("status");
    run(state.setRemoteWindowsDowntime());
    Json opened = Json::array();
    for (const auto& dialog : dialogs_.opened()) opened.push_back(dialog.shown);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(dialogs_.opened().first().title, "Desk PC-1");
    EXPECT_EQ(queuedBedtime(), c.queued);
    EXPECT_EQ(snacks_, c.snacks);
    if (!c.queued.is_null()) {
      EXPECT_EQ(QueueProbe::stored()["windows:PC-1"]["selectedDeviceOnly"], true);
      EXPECT_EQ(relay_.count("status"), statuses + 1) << "the status follows the flush";
    } else {
      EXPECT_EQ(relay_.count("status"), statuses);
      EXPECT_EQ(state.snapshot(), before);
    }
  }
  // A queue that fails shows its text alone.
  auto& state = shownWith(Json::object());
  snacks_.clear();
  store_.failQueues = true;
  dialogs_.downtimes.push_back(app::BedtimeValues{false, 1320, 360});
  run(state.setRemoteWindowsDowntime());
  EXPECT_EQ(snacks_, QStringList({"Bad state: queue unreadable"}));
}

}  // namespace
}  // namespace orvanta::testing
