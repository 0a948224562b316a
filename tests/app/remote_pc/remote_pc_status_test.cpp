// Status replies into the snapshot, failures, the 30 s limit refresh and the hourly timer.
#include "app/family/desktop_device_store.h"
#include "tests/app/remote_pc/remote_pc_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using Answer = ScriptedRelayPort::Answer;
using namespace std::chrono_literals;

const Json kMissing = Json::object({{"missing", true}});  // stands for "no such member"

// A member that is present but null is returned as null, not as kMissing. The tests need the
// difference: a full status reply drops a limit of 0, while the limit refresh stores null for it.
Json limitOf(const Json& snapshot) {
  return snapshot.contains("dailyLimitMinutes") ? snapshot["dailyLimitMinutes"] : kMissing;
}

// A limit counts from 1 to 1439 minutes. A number outside that range removes the limit and ignores
// the cache, while a missing or null member falls back to the cached limit.
TEST_F(RemotePcStateTest, AStatusReplyBecomesTheSnapshot) {
  const struct {
    const char* name;
    Json reply;
    // An empty optional means that no cache is written for that case.
    std::optional<Json> cache;  // the PC's cached snapshot before
    Json limit;                 // the snapshot's dailyLimitMinutes after, or kMissing
    // 77 is the value the device starts with, so it marks replies without usable seconds, such as
    // the string "900". A fraction is cut off: 900.7 becomes 900.
    std::int64_t seconds;       // handed back with the device
  } cases[] = {
      {"wrapped", {{"snapshot", {{"totalSeconds", 600}, {"dailyLimitMinutes", 90}}}}, {}, 90, 600},
      {"bare", {{"totalSeconds", 600}, {"dailyLimitMinutes", 90}}, {}, 90, 600},
      {"wrapper that is no object", {{"snapshot", 5}, {"totalSeconds", 60}}, {}, kMissing, 60},
      {"0 is no limit, cache ignored",
       {{"dailyLimitMinutes", 0}},
       Json{{"dailyLimitMinutes", 120}},
       kMissing,
       77},
      {"1440 is no limit, cache ignored",
       {{"dailyLimitMinutes", 1440}},
       Json{{"dailyLimitMinutes", 120}},
       kMissing,
       77},
      {"negative is no limit", {{"dailyLimitMinutes", -5}}, {}, kMissing, 77},
      {"1439 stays", {{"dailyLimitMinutes", 1439}}, Json{{"dailyLimitMinutes", 30}}, 1439, 77},
      {"missing keeps the cached limit", Json::object(), Json{{"dailyLimitMinutes", 120}}, 120, 77},
      {"missing without cache", Json::object(), {}, kMissing, 77},
      {"null keeps the cached limit",
       {{"dailyLimitMinutes", nullptr}},
       Json{{"dailyLimitMinutes", 45}},
       45,
       77},
      {"missing with a cached null", Json::object(), Json{{"dailyLimitMinutes", nullptr}}, kMissing,
       77},
      {"screenSeconds without totalSeconds", {{"screenSeconds", 300}}, {}, kMissing, 300},
      {"totalSeconds wins", {{"screenSeconds", 300}, {"totalSeconds", 900.7}}, {}, kMissing, 900},
      {"seconds of another type", {{"totalSeconds", "900"}}, {}, kMissing, 77},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own PC id, so no case finds the cache of an earlier one.
    const QByteArray id = "PC-" + QByteArray::number(++n);
    if (c.cache) {
      runTask(app::DesktopDeviceStore::saveRemoteCache(QString::fromLatin1(id), *c.cache));
    }
    relay_.queue(QStringLiteral("status"), Answer::of(c.reply));
    // Shown without a cache first, so that the cache is what the reply is merged with.
    auto& state = makeState(linkedPc(id.constData(), 77));
    // Leaves just the report of the load that follows, which is counted below.
    changes_.clear();
    run(state.loadStatus());
    EXPECT_EQ(limitOf(state.snapshot()), c.limit);
    // None of the replies contains a sync time, so this value is added by the view from the test
    // clock.
    EXPECT_EQ(state.snapshot().value("lastSyncedAt", ""), "00:00");
    // The cache must hold the merged snapshot and not the bare reply, or a limit kept from before
    // would be lost at the next start.
    EXPECT_EQ(cached(id.constData()), state.snapshot());
    ASSERT_EQ(changes_.size(), 1);
    EXPECT_TRUE(changes_[0].online);
    EXPECT_EQ(changes_[0].screenSeconds, c.seconds);
    EXPECT_FALSE(state.loading());
    EXPECT_FALSE(state.error());
  }
}

TEST_F(RemotePcStateTest, TheShownLimitWinsOverTheCachedOneWhenThePcReportsNone) {
  auto& state = shownWith({{"dailyLimitMinutes", 60}});
  // Changes the cache behind the view's back. The limits are now 60 shown and 120 cached, and a
  // reply with neither must keep the 60.
  runTask(app::DesktopDeviceStore::saveRemoteCache("PC-1", {{"dailyLimitMinutes", 120}}));
  relay_.queue("status", Answer::of({{"totalSeconds", 5}}));
  run(state.loadStatus());
  EXPECT_EQ(limitOf(state.snapshot()), 60);
}

TEST_F(RemotePcStateTest, ACachedSnapshotShowsAtOnceUntilTheReplyArrives) {
  runTask(app::DesktopDeviceStore::saveRemoteCache("PC-1", {{"totalSeconds", 42}}));
  // The reply is held so that the time between the cached 42 and the fresh 99 can be observed.
  relay_.queue("status", Answer::of({{"totalSeconds", 99}}).heldUntilRelease());
  auto& state = makeState(linkedPc("PC-1"));
  state.start();
  settle();
  EXPECT_EQ(state.snapshot().value("totalSeconds", 0), 42);
  // Data on show does not mean loading is over; both hold until the reply arrives.
  EXPECT_TRUE(state.loading());
  relay_.release();
  settle();
  EXPECT_EQ(state.snapshot().value("totalSeconds", 0), 99);
  EXPECT_FALSE(state.loading());
}

TEST_F(RemotePcStateTest, AFailedStatusKeepsTheDataAndMarksThePcOffline) {
  const struct {
    Answer answer;
    const char* error;
  } cases[] = {
      {Answer::failure("collector_offline"),
       "Offline or unreachable (Bad state: collector_offline)"},
      {Answer::timedOut(), "Offline or unreachable (No relay reply in time)"},
  };
  for (const auto& c : cases) {
    auto& state = shownWith({{"totalSeconds", 30}, {"apps", Json::array({{{"name", "a.exe"}}})}});
    // A copy taken before the failure, because the whole snapshot has to survive it, apps
    // included.
    const Json shown = state.snapshot();
    relay_.queue("status", c.answer);
    run(state.loadStatus());
    EXPECT_EQ(state.snapshot(), shown);
    EXPECT_EQ(state.error(), QString::fromUtf8(c.error));
    EXPECT_FALSE(changes_.last().online);
    EXPECT_EQ(changes_.last().deviceId, "PC-1");
    EXPECT_FALSE(state.loading());

    // The next request clears the text when it starts, and its reply marks the PC online.
    relay_.queue("status", Answer::of({{"totalSeconds", 31}}).heldUntilRelease());
    // Started without waiting for the end, since the held reply would not let the load finish.
    startHeld(state.loadStatus());
    EXPECT_FALSE(state.error());
    EXPECT_TRUE(state.loading());
    relay_.release();
    settle();
    EXPECT_TRUE(changes_.last().online);
    EXPECT_EQ(state.snapshot().value("totalSeconds", 0), 31);
  }
}

TEST_F(RemotePcStateTest, ACacheThatCannotBeWrittenDoesNotMakeThePcOffline) {
  auto& state = makeState(linkedPc("PC-1"));
  // Makes the store throw on saving, after the relay has already answered. The reply must still
  // count as a success, as a full disk says nothing about the PC.
  store_.failSaves = true;
  relay_.queue("status", Answer::of({{"totalSeconds", 120}}));
  run(state.loadStatus());
  EXPECT_FALSE(state.error());
  EXPECT_EQ(state.snapshot().value("totalSeconds", 0), 120);
  ASSERT_FALSE(changes_.isEmpty());
  EXPECT_TRUE(changes_.last().online);
  EXPECT_EQ(changes_.last().screenSeconds, 120);
  // The next reply tries the cache again.
  store_.failSaves = false;
  run(state.loadStatus());
  // The store counts a save after its failure check, so the first attempt is not included and the
  // total is 1.
  EXPECT_EQ(store_.saves, 1);
}

// Whole numbers from 1 to 1439 replace the limit, and 0 or 1440 turn it into null. A string, a
// fraction type such as 90.0, null or no member at all leave the 60 in place.
TEST_F(RemotePcStateTest, TheLimitRefreshPicksUpAChangeOnThePcAndNothingElse) {
  const struct {
    Json reported;
    Json limit;  // after the refresh
  } cases[] = {
      {90, 90},   {0, nullptr}, {1440, nullptr}, {60, 60},
      {"90", 60}, {90.0, 60},   {nullptr, 60},   {kMissing, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported.dump());
    auto& state = shownWith({{"dailyLimitMinutes", 60}, {"totalSeconds", 10}});
    const Json before = state.snapshot();
    const int changesBefore = static_cast<int>(changes_.size());
    // The reply also brings other seconds and another sync time. A refresh that merged the whole
    // reply would be caught by the comparison below.
    Json reply{{"totalSeconds", 999}, {"lastSyncedAt", "23:59"}};
    // kMissing is a marker of this test, so the member is left out instead of being sent with that
    // value.
    if (c.reported != kMissing) reply["dailyLimitMinutes"] = c.reported;
    relay_.queue("status", Answer::of(reply));
    timers_.advance(30s);
    settle();
    EXPECT_EQ(limitOf(state.snapshot()), c.limit);
    Json others = state.snapshot();
    // Putting the old limit back makes the two snapshots equal if nothing else was touched.
    others["dailyLimitMinutes"] = before.at("dailyLimitMinutes");
    EXPECT_EQ(others, before) << "only the limit changes";
    // The new limit is cached too, so it is not undone when the view next starts from the cache.
    EXPECT_EQ(cached("PC-1")["dailyLimitMinutes"], c.limit);
    EXPECT_EQ(changes_.size(), changesBefore) << "the online flag is left alone";
    EXPECT_FALSE(state.limitRefreshing());
  }
}

TEST_F(RemotePcStateTest, TheLimitRefreshWaitsForStatusAndCommandsAndYieldsToTheParent) {
  auto& state = shownWith({{"dailyLimitMinutes", 60}});
  // A status request under way: no refresh.
  relay_.queue("status", Answer::of({{"dailyLimitMinutes", 60}}).heldUntilRelease());
  startHeld(state.loadStatus());
  timers_.advance(30s);
  settle();
  // Two requests so far: the one that first showed the PC and the held one. The refresh that was
  // due has added none.
  EXPECT_EQ(relay_.count("status"), 2);
  relay_.release();
  settle();

  // A command under way: no refresh.
  relay_.queue("lock", Answer::of(Json::object()).heldUntilRelease());
  startHeld(state.sendAction("lock"));
  timers_.advance(30s);
  settle();
  EXPECT_EQ(relay_.count("status"), 2);
  relay_.release();
  settle();
  EXPECT_EQ(relay_.count("status"), 3) << "the command's own refresh";

  // A limit the parent sets while the refresh waits is not overwritten by its answer.
  relay_.queue("status", Answer::of({{"dailyLimitMinutes", 90}}).heldUntilRelease());
  // This time nothing else is under way, so the refresh goes out and waits for its held answer of
  // 90.
  timers_.advance(30s);
  settle();
  ASSERT_TRUE(state.limitRefreshing());
  // The parent's 200 arrives between the refresh's request and its answer. The older 90 must then
  // be dropped.
  run(state.saveRemoteDailyLimit(200));
  relay_.release();
  settle();
  EXPECT_EQ(limitOf(state.snapshot()), 200);
  EXPECT_FALSE(state.limitRefreshing());

  // A failed refresh says nothing.
  relay_.queue("status", Answer::failure("offline"));
  timers_.advance(30s);
  settle();
  EXPECT_TRUE(snacks_.isEmpty());
  EXPECT_FALSE(state.error());
}

TEST_F(RemotePcStateTest, TheHourlyTimerFollowsTheSettingWithoutAnImmediateRequest) {
  auto& state = makeState(linkedPc("PC-1"), true);
  state.start();
  settle();
  ASSERT_EQ(changes_.size(), 1);  // the first status
  EXPECT_TRUE(state.hourlyTimerActive());
  timers_.advance(3600s);
  settle();
  // Reported changes are counted here instead of status requests, because the 30 s limit refresh
  // also sends "status" but reports no change.
  EXPECT_EQ(changes_.size(), 2);

  state.setConfiguration(state.device(), false);
  settle();
  EXPECT_FALSE(state.hourlyTimerActive());
  // Two full periods pass with the setting off and bring no report.
  timers_.advance(7200s);
  settle();
  EXPECT_EQ(changes_.size(), 2);

  state.setConfiguration(state.device(), true);
  settle();
  EXPECT_EQ(changes_.size(), 2) << "turning it on asks nothing at once";
  // A whole hour has to pass after the timer is turned on: nothing at 3599 seconds, then the
  // request at 3600.
  timers_.advance(3599s);
  settle();
  EXPECT_EQ(changes_.size(), 2);
  timers_.advance(1s);
  settle();
  EXPECT_EQ(changes_.size(), 3);
}

TEST_F(RemotePcStateTest, ANewRecordOfTheSamePcStartsNothingAndClearsNothing) {
  auto& state = shownWith({{"totalSeconds", 30}, {"apps", Json::array({{{"name", "a.exe"}}})}});
  state.setSearchText("cal");
  state.setVisibleApps(30);
  const int requests = static_cast<int>(relay_.calls().size());
  const Json shown = state.snapshot();
  // Same id but other seconds and another online flag, so it is a newer record and not another PC.
  app::LinkedRemoteDevice newer = linkedPc("PC-1", 500);
  newer.online = true;
  // Repeated on purpose: applying the same record several times must have no more effect than
  // applying it once.
  for (int rebuild = 0; rebuild < 3; ++rebuild) state.setConfiguration(newer, false);
  settle();
  EXPECT_EQ(relay_.calls().size(), requests);
  EXPECT_EQ(state.snapshot(), shown);
  EXPECT_EQ(state.searchText(), "cal");
  EXPECT_EQ(state.visibleApps(), 30);
  // The new record itself is taken over, although the snapshot, the search and the paging stay.
  EXPECT_EQ(state.device().screenSeconds, 500);
}

}  // namespace
}  // namespace orvanta::testing
