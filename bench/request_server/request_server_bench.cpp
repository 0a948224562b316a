// The request server as the enrolled account sees it from a login session (the bench runs as
// root, the clients as a scratch uid in a scratch session): median and p99 round trips of
// "status" and of "check" of a blocked program next to a bare echo server over the same kind of
// socket, in the same run; then the same while four silent clients of the enrolled account keep
// connections open and reconnect; then `TransactPipe` and `--status` with no server at all.
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/identity/identity.h"
#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/client/pipe_client.h"
#include "service/rules/rule_saves.h"
#include "service/rules/rules_database.h"
#include "service/server/pipe_server.h"
#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/relay_bridge/run_as_with_reply.h"

namespace {

using namespace orvanta;
using Micros = std::chrono::duration<double, std::micro>;

constexpr uid_t kEnrolledUid = 61091;
constexpr std::uint32_t kSession = 91;
constexpr int kRounds = 2000;
constexpr int kHolders = 4;
constexpr auto kTimeLimit = std::chrono::seconds(20);
constexpr const char* kServerPipe = "OrvantaFamily.bench";
constexpr const char* kEchoPipe = "OrvantaFamily.bench.echo";

bool WaitForSocket(const char* name) {
  for (int i = 0; i < 400; ++i) {
    if (std::filesystem::exists(platform::PipePath(name))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Up to kRounds round trips within the time limit: "median p99 answered expected tried".
std::string RoundTrips(const char* pipe, std::string_view request, std::string_view expected) {
  std::vector<double> samples;
  int answered_as_expected = 0;
  int tried = 0;
  const auto end = std::chrono::steady_clock::now() + kTimeLimit;
  std::string reply;
  while (tried < kRounds && std::chrono::steady_clock::now() < end) {
    ++tried;
    const auto start = std::chrono::steady_clock::now();
    platform::ConnectOutcome outcome{};
    auto connection = platform::MessageClient::Connect(pipe, 1500, &outcome);
    const bool answered =
        connection && connection->Write(request, 2000, nullptr) &&
        connection->Read(reply, 65536, 2000, nullptr) == platform::ReadOutcome::kMessage;
    connection.reset();
    if (!answered) continue;
    samples.push_back(Micros(std::chrono::steady_clock::now() - start).count());
    if (reply == expected) ++answered_as_expected;
  }
  std::sort(samples.begin(), samples.end());
  const double median = samples.empty() ? 0 : samples[samples.size() / 2];
  const double p99 = samples.empty() ? 0 : samples[samples.size() * 99 / 100];
  char line[160];
  std::snprintf(line, sizeof line, "%.1f %.1f %zu %d %d", median, p99, samples.size(),
                answered_as_expected, tried);
  return line;
}

// Same cycle as the request server (read, write, closing read), without any request handling.
void RunEcho(platform::MessageServer& server, const platform::Event& stop) {
  while (auto connection = server.WaitForClient(stop)) {
    std::string message;
    if (connection->Read(message, 2048, 2000, &stop) != platform::ReadOutcome::kMessage) continue;
    connection->Write(message, 2000, &stop);
    connection->Read(message, 2048, 2000, &stop);
  }
}

// A client of the enrolled account that connects, says nothing until the server lets go, and
// connects again.
pid_t StartSilentHolder() {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::setgroups(0, nullptr) != 0 || ::setgid(kEnrolledUid) != 0 || ::setuid(kEnrolledUid) != 0)
    ::_exit(125);
  for (;;) {
    platform::ConnectOutcome outcome{};
    auto connection = platform::MessageClient::Connect(kServerPipe, 1500, &outcome);
    std::string scratch;
    if (connection) connection->Read(scratch, 65536, 60000, nullptr);
  }
}

struct Figures {
  double median = 0, p99 = 0;
  int answered = 0, expected = 0, tried = 0;
};

Figures Parse(const std::optional<std::string>& text) {
  Figures f;
  if (text)
    std::sscanf(text->c_str(), "%lf %lf %d %d %d", &f.median, &f.p99, &f.answered, &f.expected,
                &f.tried);
  return f;
}

void Print(const char* what, const Figures& f, const Figures& echo) {
  std::printf("%-34s median %7.1f us  p99 %8.1f us  %.2fx echo  %d/%d answered, %d as expected\n",
              what, f.median, f.p99, echo.median > 0 ? f.median / echo.median : 0.0, f.answered,
              f.tried, f.expected);
}

void MeasureRound(const char* title) {
  std::printf("%s\n", title);
  const Figures echo = Parse(orvanta::testing::RunAsWithReply(
      kEnrolledUid, [] { return std::optional(RoundTrips(kEchoPipe, "status", "status")); }));
  const Figures status = Parse(orvanta::testing::RunAsWithReply(kEnrolledUid, [] {
    return std::optional(RoundTrips(
        kServerPipe, "status",
        R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true,"collectorActive":false})"));
  }));
  const Figures check = Parse(orvanta::testing::RunAsWithReply(kEnrolledUid, [] {
    return std::optional(RoundTrips(kServerPipe, "check\tsomegame", "blocked"));
  }));
  Print("bare echo, same socket:", echo, echo);
  Print("status through the server:", status, echo);
  Print("check of a blocked program:", check, echo);
}

double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace

int main() {
  orvanta::testing::ScratchFolder folder;
  ::setenv("ORVANTA_PIPE_DIR", folder.Path().c_str(), 1);
  orvanta::testing::ScratchSessionScope scope(::getpid(), kSession);
  if (!scope.Available()) {
    std::fprintf(stderr, "no scratch login session: %s\n", scope.Reason().c_str());
    return 1;
  }
  const std::string database = folder.File("rules.sqlite3");
  {
    auto db = service::OpenDatabase(database);
    if (!db || !service::SaveAppRule(db.get(), "somegame", -1)) return 1;
  }
  platform::Event stop;
  std::thread server([&] {
    service::RunPipeServer(platform::SidForUid(kEnrolledUid), database, kServerPipe, stop);
  });
  auto echo_server = platform::MessageServer::Create(kEchoPipe);
  if (!echo_server || !WaitForSocket(kServerPipe)) {
    std::fprintf(stderr, "servers did not start\n");
    stop.Set();
    server.join();
    return 1;
  }
  std::thread echo([&] { RunEcho(*echo_server, stop); });

  MeasureRound("as the enrolled account in a session:");
  std::vector<pid_t> holders;
  for (int i = 0; i < kHolders; ++i) holders.push_back(StartSilentHolder());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  MeasureRound("with four silent holders of the enrolled account:");
  for (const pid_t holder : holders) {
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
  }
  stop.Set();
  server.join();
  echo.join();

  // No server at all: the client's own cost, and the program's --status (two pipes tried).
  const double missing =
      MedianMs(5, [] { service::TransactPipe("OrvantaFamily.none", "status", false); });
  orvanta::testing::ProgramRun run;
  run.arguments = {"--status"};
  run.input = std::string();
  run.set_environment = {{"ORVANTA_PIPE_DIR", folder.File("empty")}};
  const double status_option = MedianMs(3, [&] { orvanta::testing::RunServiceProgram(run); });
  std::printf("no server: TransactPipe median %.1f ms, --status median %.1f ms\n", missing,
              status_option);
  return 0;
}
