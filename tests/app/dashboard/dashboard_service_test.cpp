// The dashboard's refresh through the real service program against a console request server
// on a scratch data folder, as the app runs it.
#include <stdlib.h>
#include <unistd.h>

#include "app/family/dashboard/ports/service_command_channel.h"
#include "app/family/dashboard/state/child_status_cache.h"
#include "app/support/legacy_preferences.h"
#include "service/client/pipe_client.h"
#include "tests/app/dashboard/dashboard_fixture.h"
#include "tests/service/client/program_run.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::testing {
namespace {

using app::Json;

// One PIN serves the setup, the unlock and the app rule, so the three must agree.
constexpr char kPin[] = "135790";

// The real service program; the session agent's detached start is only counted.
class CountingChannel : public app::ServiceCommandChannel {
 public:
  CountingChannel()
      : ServiceCommandChannel([] { return QString::fromStdString(ServiceProgramPath()); }) {}
  bool startDetached(QStringList) override {
    // Reports success without starting a process, so the refresh goes on as after a real start and
    // the test can count the attempts.
    ++starts;
    return true;
  }
  int starts = 0;
};

class DashboardService : public DashboardTest {
 protected:
  // The pipe folder is set before a server or the service program runs, so both meet in the
  // scratch folder. The base class's controller on the scripted service is then replaced with one
  // on the real channel.
  void SetUp() override {
    ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1);
    controller_ = std::make_unique<app::DashboardController>(channel_, location_);
  }
  void TearDown() override {
    // The controller belongs to the base class, whose members are destroyed after channel_.
    // Resetting it here ends it while the channel still exists. The server stops next, and the
    // pipe folder is unset last.
    controller_.reset();
    server_.reset();
    ::unsetenv("ORVANTA_PIPE_DIR");
  }
  // Not part of SetUp, so that a test can also run with no server behind the service program.
  void startServer() {
    server_.emplace(scratch_.File("rules.sqlite3"), "");
    ASSERT_TRUE(server_->Ready()) << "the console server did not start";
  }

  ScratchFolder scratch_;
  CountingChannel channel_;
  std::optional<ConsoleServer> server_;
};

TEST_F(DashboardService, NoServiceEndsLoadingAsUnavailable) {
  // No server was started, so the service program has nobody to ask. The refresh must still end,
  // with no online service and no agent start.
  runTask(controller_->refresh());
  EXPECT_FALSE(state().loading());
  EXPECT_FALSE(app::isTrueMember(state().status(), "online"));
  EXPECT_EQ(channel_.starts, 0);
}

TEST_F(DashboardService, LockedServiceStartsTheSessionAgentOnce) {
  startServer();
  runTask(controller_->refresh());
  // The fake clock does not move between the two refreshes, so the second falls within the
  // thirty-second spacing and the count stays at one.
  runTask(controller_->refresh());
  EXPECT_EQ(state().status()["online"], true);
  EXPECT_EQ(state().status()["locked"], true);
  // The database is new and holds no PIN, so the service offers to set one up.
  EXPECT_EQ(state().status()["pinSetupAvailable"], true);
  EXPECT_EQ(channel_.starts, 1);
}

TEST_F(DashboardService, ATokenTheServiceDoesNotKnowIsDropped) {
  startServer();
  // The token is well formed but was never issued by this server, so the real service has to
  // refuse it.
  state().setSessionToken(kToken);
  runTask(controller_->refresh());
  EXPECT_FALSE(state().sessionToken());
  EXPECT_FALSE(state().loading());
}

TEST_F(DashboardService, ParentSessionShowsTheDashboardAndFillsTheChildCache) {
  startServer();
  // The PIN is set directly over the pipe, as the command, a tab and the PIN. Without it the
  // unlock below would have nothing to match.
  ASSERT_EQ(service::TransactPipe(service::kMainPipeName, std::string("pin_setup\t") + kPin, false,
                                  orvanta::testing::PinReplyWait()),
            "ok");
  ScratchSessionScope session(::getpid(), 4343);
  // A parent session needs a login session, which the machine running the test may not be able to
  // provide. That is a skip, not a failure.
  if (!session.Available()) GTEST_SKIP() << "no scratch login session: " << session.Reason();
  const QString unlocked = runTask(channel_.sendSecret({"--unlock-dashboard"}, kPin));
  ASSERT_TRUE(unlocked.startsWith("session ")) << unlocked.toStdString();
  EXPECT_EQ(runTask(channel_.sendSecret({"--set-app-rule", "supertuxkart", "30"}, kPin)), "ok");
  // "session " has eight characters, so mid(8) leaves the token itself.
  state().setSessionToken(unlocked.mid(8));
  runTask(controller_->refresh());
  // The token must survive the refresh, or the status below would not be the parent's.
  ASSERT_EQ(state().sessionToken(), unlocked.mid(8));
  EXPECT_EQ(state().status()["online"], true);
  ASSERT_TRUE(state().status()["apps"].is_array());
  const std::optional<QString> cached =
      app::LegacyPreferences::getString(QString::fromLatin1(app::ChildStatusCache::kKey));
  ASSERT_TRUE(cached);
  const Json cache = app::parseJson(*cached);
  std::vector<std::string> keys;
  for (const auto& [key, value] : cache.items()) keys.push_back(key);
  // The names are not in alphabetical order, so the JSON type keeps the order in which keys were
  // written, and the cache is checked for that order too.
  EXPECT_EQ(keys, (std::vector<std::string>{"totalSeconds", "apps", "history"}));
  EXPECT_EQ(cache["apps"], state().status()["apps"]);
}

}  // namespace
}  // namespace orvanta::testing
