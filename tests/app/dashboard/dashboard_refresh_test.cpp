// The dashboard's status refresh against a scripted service: what each reply does to the
// state, the token rules, the session agent's start and the child view's cache.
#include <QSignalSpy>
#include <QTest>

#include "app/family/dashboard/lock/lock_screen_rules.h"
#include "app/family/dashboard/state/child_status_cache.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/dashboard/dashboard_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using app::WindowsFamilyHomeState;

TEST_F(DashboardTest, EmptyObjectEndsLoadingAsUnavailableAndDropsTheSession) {
  // A new controller's state is loading until the first refresh has ended.
  EXPECT_TRUE(state().loading());
  state().setSessionToken(kToken);
  state().setLocationMessage(QStringLiteral("Location shared."));
  answerDashboard("{}");
  runTask(controller_->refresh());
  EXPECT_FALSE(state().loading());
  EXPECT_FALSE(state().sessionToken());
  EXPECT_FALSE(state().locationMessage());
  // An empty object is still an object, so the refresh adds locationAvailable to it. Replies that
  // are no object, tested further down, leave the status without even that key.
  EXPECT_EQ(state().status(), Json({{"locationAvailable", true}}));
  // With a token held the refresh asks --dashboard-status and passes the token as the line of the
  // call.
  EXPECT_EQ(service_.calls().last().line, kToken);
  EXPECT_EQ(service_.detachedStarts(), 0);
}

TEST_F(DashboardTest, AStatusTooLargeToCarrySaysSoInsteadOfUnavailable) {
  state().setSessionToken(kToken);
  // The reply is a bare word and not JSON, yet it must lead to its own message instead of the
  // general one for an unavailable service.
  answerDashboard("too_large");
  runTask(controller_->refresh());
  EXPECT_FALSE(state().sessionToken());
  EXPECT_EQ(app::lockScreenContent(state().status(), state().loading()).message,
            "This PC has too many programs to show.");
  answerDashboard("{}");
  // The first refresh dropped the token. Without setting it again this refresh would ask --status,
  // and the "{}" scripted for --dashboard-status would not be used.
  state().setSessionToken(kToken);
  runTask(controller_->refresh());
  EXPECT_EQ(app::lockScreenContent(state().status(), state().loading()).message,
            "The Windows service is unavailable.");
}

TEST_F(DashboardTest, RepliesThatAreNoObjectLeaveAnEmptyStatus) {
  // In order: no output, a plain word, an array, an object cut off in the middle, a program that
  // does not start and one that does not answer in time.
  for (const ScriptedServicePort::Reply& reply : {ScriptedServicePort::Reply{""},
                                                  {"denied"},
                                                  {"[1,2]"},
                                                  {"{\"online\":tru"},
                                                  ScriptedServicePort::Reply::startFailure(),
                                                  ScriptedServicePort::Reply::timeout()}) {
    // A non-empty status is put back for each reply, so an empty one afterwards must come from
    // this refresh and not from the case before.
    state().setStatus(Json{{"online", true}});
    service_.queue("--status", reply);
    runTask(controller_->refresh());
    EXPECT_EQ(state().status(), Json::object()) << reply.output.toStdString();
    // The flag must be cleared after failures too. If it stayed set, later refreshes would be
    // dropped as overlapping, and the dashboard would no longer update.
    EXPECT_FALSE(state().refreshing());
  }
}

TEST_F(DashboardTest, LockedReplyDropsTheTokenInTheRebuildThatAppliesIt) {
  state().setSessionToken(kToken);
  answerDashboard(R"({"online":true,"locked":true,"pinConfigured":true})");
  // The listener runs inside the change signal, so it records what a screen would see while it
  // rebuilds, not just the state at the end.
  std::vector<std::pair<bool, bool>> rebuilds;  // (token held, status locked)
  QObject::connect(&state(), &WindowsFamilyHomeState::changed, &state(), [&] {
    rebuilds.emplace_back(state().sessionToken().has_value(),
                          state().status().value("locked", false));
  });
  runTask(controller_->refresh());
  // One signal with the pair (false, true) shows that token and status change together. Two steps
  // would give two entries, such as (true, true) first, which would draw a parent session on a
  // locked status.
  ASSERT_EQ(rebuilds.size(), 1u);
  EXPECT_EQ(rebuilds[0], std::make_pair(false, true));
}

TEST_F(DashboardTest, UnlockDuringAStatusRequestDiscardsTheStaleResult) {
  // The held reply lets the test act between the request and its answer. It says "locked", which
  // would drop the token if it were applied.
  service_.queue("--status",
                 ScriptedServicePort::Reply::heldUntilRelease(R"({"online":true,"locked":true})"));
  answerDashboard(R"({"online":true,"apps":[]})");
  auto running = controller_->refresh();
  ASSERT_TRUE(service_.holding());
  // The unlock happens while the old request is open, so that request was made without the token
  // the state now holds.
  state().setSessionToken(kToken);
  service_.release();
  // The stale reply leads to a second request, now to --dashboard-status because a token is held.
  // Waiting for loading to end as well makes sure its answer has been applied before the checks.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return service_.count("--dashboard-status") == 1 && !state().loading(); }));
  EXPECT_EQ(state().sessionToken(), kToken);
  EXPECT_FALSE(state().status().contains("locked"));
  // The follow-up went to the other command, so the held request stays the only --status call.
  EXPECT_EQ(service_.count("--status"), 1);
}

TEST_F(DashboardTest, ARefreshWhileOneRunsIsDropped) {
  service_.queue("--status", ScriptedServicePort::Reply::heldUntilRelease(R"({"online":false})"));
  auto first = controller_->refresh();
  // The first refresh is still held, so this one can finish only by returning without a request.
  // Had it waited for the first, runTask could not end, since the release comes after it.
  runTask(controller_->refresh());
  EXPECT_EQ(service_.count("--status"), 1);
  service_.release();
  runTask(std::move(first));
  EXPECT_FALSE(state().refreshing());
}

TEST_F(DashboardTest, SessionAgentStartsOnlyForAHealthyServiceWithoutOne) {
  struct Case {
    const char* status;
    bool starts;
  };
  // A start needs online to be the JSON value true, an error that is absent or null, no required
  // enrollment and a collector not reported active. A locked service still qualifies. The string
  // "true" does not count as online, and an empty error string still counts as an error.
  const Case cases[] = {
      {R"({"online":true,"collectorActive":false})", true},
      {R"({"online":true,"error":null})", true},
      {R"({"online":true,"locked":true})", true},
      {R"({"online":true,"collectorActive":true})", false},
      {R"({"online":true,"enrollmentRequired":true})", false},
      {R"({"online":true,"error":"not_enrolled"})", false},
      {R"({"online":true,"error":""})", false},
      {R"({"online":false})", false},
      {R"({"online":"true"})", false},
  };
  for (const Case& c : cases) {
    // A new service and controller per case keep the thirty-second spacing of one start from
    // holding back the next, since the fake clock does not move in this loop.
    ScriptedServicePort service;
    app::DashboardController controller(service, location_);
    service.setDefault("--status", {c.status});
    runTask(controller.refresh());
    EXPECT_EQ(service.detachedStarts(), c.starts ? 1 : 0) << c.status;
    if (c.starts) {
      // The start is the last call of the refresh, made after the status is known, and --session
      // is its only option.
      EXPECT_EQ(service.calls().last().options, QStringList{"--session"});
    }
  }
}

TEST_F(DashboardTest, SessionAgentStartsAtMostOncePerThirtySecondsOfTheMonotonicClock) {
  answerStatus(R"({"online":true,"collectorActive":false})");
  // The spacing counts attempts, not successes. Otherwise a start that keeps failing would be
  // tried again on each refresh.
  service_.setDetachedResult(false);  // a failing start is spaced the same way
  runTask(controller_->refresh());
  runTask(controller_->refresh());
  EXPECT_EQ(service_.detachedStarts(), 1);
  // Two refreshes at the same tick have made one start. At 29,999 ms the next is still too early;
  // one more millisecond makes 30,000 and the second start is due, so the limit itself is
  // included.
  clock_.Advance(29'999);
  runTask(controller_->refresh());
  EXPECT_EQ(service_.detachedStarts(), 1);
  clock_.Advance(1);
  runTask(controller_->refresh());
  EXPECT_EQ(service_.detachedStarts(), 2);
  // The wall clock set back a day changes nothing.
  clock_.SetUnixSeconds(clock_.UnixSeconds() - 86'400);
  // The tick moves 30,000 ms past the second start while the wall clock stands 86,400 seconds
  // back. Spacing by wall time would hold the third start back for about a day.
  clock_.SetTick(clock_.TickMilliseconds() + 30'000);
  runTask(controller_->refresh());
  EXPECT_EQ(service_.detachedStarts(), 3);
}

TEST_F(DashboardTest, LocationIsAvailableOnlyWhenOnAndNotDeniedForGood) {
  using platform::LocationError;
  using platform::LocationPermission;
  answerStatus(R"({"online":true,"collectorActive":true})");
  struct Case {
    bool enabled;
    LocationPermission permission;
    bool fails;
    bool available;
  };
  // A plain Denied still counts as available; only DeniedForever does not. Location switched off
  // wins over a granted permission, and a provider that fails to answer counts as unavailable
  // instead of breaking the refresh.
  const Case cases[] = {
      {true, LocationPermission::WhileInUse, false, true},
      {true, LocationPermission::Denied, false, true},
      {true, LocationPermission::DeniedForever, false, false},
      {false, LocationPermission::Always, false, false},
      {true, LocationPermission::Always, true, false},
  };
  for (const Case& c : cases) {
    location_.enabled = c.enabled;
    location_.permission = c.permission;
    // Clears an error left by an earlier case, so that the rows do not depend on their order.
    location_.questionError.reset();
    if (c.fails)
      location_.questionError = LocationError(LocationError::Kind::Unavailable, "no service");
    runTask(controller_->refresh());
    EXPECT_EQ(state().locationAvailable(), c.available);
    // The fallback is the opposite of the expected value, so a status that lacks the key fails the
    // check instead of passing by chance.
    EXPECT_EQ(state().status().value("locationAvailable", !c.available), c.available);
  }
}

TEST_F(DashboardTest, ParentStatusIsCachedWithExactlyItsThreeKeys) {
  state().setSessionToken(kToken);
  answerDashboard(
      R"({"online":true,"apps":[{"name":"vlc.exe","seconds":60}],"pinConfigured":true,"dailyLimitMinutes":90})");
  runTask(controller_->refresh());
  const std::optional<QString> cached =
      app::LegacyPreferences::getString(QString::fromLatin1(app::ChildStatusCache::kKey));
  ASSERT_TRUE(cached);
  // Missing values are filled in as 0 and an empty list, while online, pinConfigured and
  // dailyLimitMinutes are left out. Comparing the text also fixes the order of the keys.
  EXPECT_EQ(*cached, R"({"totalSeconds":0,"apps":[{"name":"vlc.exe","seconds":60}],"history":[]})");
}

TEST_F(DashboardTest, ChildViewShowsTheCachedAppsWithTheLiveLockedStatus) {
  state().setSessionToken(kToken);
  answerDashboard(
      R"({"online":true,"totalSeconds":75,"apps":[{"name":"a"}],"history":[{"date":"2026-12-18","seconds":5}]})");
  runTask(controller_->refresh());
  // The parent's refresh has filled the cache. Without a token the next refresh asks --status,
  // whose reply has no apps, so the usage shown afterwards can come only from the cache.
  state().setSessionToken(std::nullopt);
  state().setChildView(true);
  answerStatus(R"({"online":true,"locked":true,"pinConfigured":true})");
  runTask(controller_->refresh());
  const Json& shown = state().status();
  // The locked flag comes from the live reply; the total, the apps and the history come from the
  // cached one.
  EXPECT_EQ(shown["locked"], true);
  EXPECT_EQ(shown["totalSeconds"], 75);
  EXPECT_EQ(shown["apps"], Json::parse(R"([{"name":"a"}])"));
  EXPECT_EQ(shown["history"].size(), 1u);
}

TEST_F(DashboardTest, ABrokenChildCacheLeavesTheLiveStatus) {
  // Text that does not parse must be passed over: the refresh completes, shows the live reply and
  // adds no usage keys.
  app::LegacyPreferences::setString(QString::fromLatin1(app::ChildStatusCache::kKey), "{not json");
  state().setChildView(true);
  answerStatus(R"({"online":true,"locked":true})");
  runTask(controller_->refresh());
  EXPECT_FALSE(state().status().contains("apps"));
  EXPECT_EQ(state().status()["locked"], true);
}

}  // namespace
}  // namespace orvanta::testing
