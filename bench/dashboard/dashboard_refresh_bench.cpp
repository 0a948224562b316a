// One dashboard refresh (`--dashboard-status` through the real service program, parse, state
// and screen rebuild) for a day of 30, 200, 300 and 5,000 apps, next to the bare round trip of the
// same reply through the service program in the same run. Run as root: it needs a scratch
// login session for the dashboard session.
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/family/dashboard/ports/service_command_channel.h"
#include "app/family/dashboard/shell/windows_family_home.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/support/app_support_folder.h"
#include "bench/support/timing.h"
#include "platform/location/fake_location_provider.h"
#include "service/client/pipe_client.h"
#include "service/rules/rules_database.h"
#include "tests/service/client/program_run.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/widget_application.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"

namespace {

using namespace orvanta;

constexpr int kRounds = 40;
// The largest day is measured in fewer rounds: each rebuilds 5,000 rows.
constexpr int kLargeRounds = 5;
constexpr char kPin[] = "135790";

// The service program, without starting the session agent for real.
class BenchChannel : public app::ServiceCommandChannel {
 public:
  BenchChannel()
      : ServiceCommandChannel(
            [] { return QString::fromStdString(testing::ServiceProgramPath()); }) {}
  bool startDetached(QStringList) override { return true; }
};

using orvanta::bench::median;

// Today's use of `apps` programs, each with a daily limit: the status lists only the 30 most
// used programs and every program with a rule.
bool fillDay(const std::string& path, int apps) {
  service::DatabaseHandle db = service::OpenDatabase(path);
  if (!db) return false;
  for (int i = 0; i < apps; ++i) {
    const std::string program = "program" + std::to_string(i) + ".exe";
    service::UpsertAppDetails(db.get(), program, "Program number " + std::to_string(i), "");
    service::StatementHolder rule(
        db.get(), "INSERT INTO app_rules(app, minutes, override_until) VALUES(?1, 90, 0);");
    if (!service::AddUsageSeconds(db.get(), program, 60 + i) || !rule.BindText(1, program) ||
        !rule.Run()) {
      return false;
    }
  }
  return true;
}

bool measure(int apps, int rounds = kRounds) {
  testing::ScratchFolder scratch;
  ::setenv("ORVANTA_PIPE_DIR", scratch.File("pipes").c_str(), 1);
  const std::string database = scratch.File("rules.sqlite3");
  if (!fillDay(database, apps)) return false;
  testing::ConsoleServer server(database, "");
  if (!server.Ready()) return false;
  if (service::TransactPipe(service::kMainPipeName, std::string("pin_setup\t") + kPin, false) !=
      "ok")
    return false;
  BenchChannel channel;
  const QString unlocked = testing::runTask(channel.sendSecret({"--unlock-dashboard"}, kPin));
  if (!unlocked.startsWith("session ")) {
    std::fprintf(stderr, "unlock failed: %s\n", qPrintable(unlocked));
    return false;
  }
  const QString token = unlocked.mid(8);

  std::vector<double> bare;
  std::size_t replyBytes = 0;
  QElapsedTimer timer;
  for (int i = 0; i < rounds; ++i) {
    timer.start();
    const QString reply = testing::runTask(channel.sendSecret({"--dashboard-status"}, token));
    bare.push_back(timer.nsecsElapsed() / 1e6);
    replyBytes = reply.toUtf8().size();
  }

  platform::FakeLocationProvider location;
  // The refresh with nothing on screen: the request, the parse and the state's rebuild.
  std::vector<double> stateOnly;
  {
    app::DashboardController controller(channel, location);
    controller.state().setSessionToken(token);
    for (int i = 0; i < rounds; ++i) {
      timer.start();
      testing::runTask(controller.refresh());
      stateOnly.push_back(timer.nsecsElapsed() / 1e6);
    }
  }
  testing::ScriptedRelayPort relay;
  app::WindowsFamilyHome home({channel, relay, location, QString()}, app::ThemeMode::System, {});
  home.resize(1280, 720);
  home.show();
  home.state().setSessionToken(token);
  // The home's own first refresh runs without the token, then again with it.
  QElapsedTimer settle;
  settle.start();
  while ((home.state().refreshing() || !home.state().status().contains("apps")) &&
         settle.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  std::vector<double> refresh;
  for (int i = 0; i < rounds; ++i) {
    timer.start();
    testing::runTask(home.controller().refresh());
    refresh.push_back(timer.nsecsElapsed() / 1e6);
  }
  const int shown = static_cast<int>(home.state().rows("apps").size());
  if (replyBytes == 0)
    std::printf("%4d apps: the service program gave no reply (its reply limit)\n", apps);
  std::printf(
      "%4d apps (%zu-byte reply, %d shown): service round trip %.2f ms; refresh without a screen "
      "%.2f ms; "
      "refresh with the dashboard on screen %.2f ms (%.2f times the round trip)\n",
      apps, replyBytes, shown, median(bare), median(stateOnly), median(refresh),
      median(refresh) / median(bare));
  ::unsetenv("ORVANTA_PIPE_DIR");
  return replyBytes == 0 || shown == apps;
}

}  // namespace

int main() {
  testing::ensureWidgetApplication();
  testing::ScratchFolder appFolder;
  app::AppSupportFolder::set(QString::fromStdString(appFolder.Path()));
  testing::ScratchSessionScope session(::getpid(), 4545);
  if (!session.Available()) {
    std::fprintf(stderr, "no scratch login session: %s\n", session.Reason().c_str());
    return 1;
  }
  std::printf("median of %d rounds each (%d for 5,000 apps)\n", kRounds, kLargeRounds);
  return measure(30) && measure(200) && measure(300) && measure(5000, kLargeRounds) ? 0 : 1;
}
