// The request server as the enrolled account sees it from a login session (the bench runs as
// root, the clients as a scratch uid in a scratch session): median and p99 round trips of
// "status" and of "check" of a blocked program next to a bare echo server written in C, over
// the same kind of socket and in the same run, while 0, 8, 32 and 128 request loops of the same
// account run beside them (with how many of the loops' own requests were answered); then beside
// four silent holders of that account, beside another account's connect floods (with the
// server's CPU time), and `TransactPipe` and `--status` with no server at all.
#include <grp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
constexpr uid_t kFloodUid = 61092;
constexpr std::uint32_t kSession = 91;
constexpr int kRounds = 2000;
constexpr int kLoadedRounds = 300;
constexpr int kHolders = 4;
constexpr int kFloodLoops = 8;
constexpr auto kFloodAlone = std::chrono::seconds(2);
constexpr auto kTimeLimit = std::chrono::seconds(20);
constexpr const char* kServerPipe = "OrvantaFamily.bench";
constexpr const char* kEchoPipe = "OrvantaFamily.bench.echo";
constexpr const char* kLockedStatus =
    R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true,"collectorActive":false})";

bool WaitForSocket(const char* name) {
  for (int i = 0; i < 400; ++i) {
    if (std::filesystem::exists(platform::PipePath(name))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// One request with the client's own time limits; the reply, or nothing.
std::optional<std::string> RoundTrip(const char* pipe, std::string_view request) {
  platform::ConnectOutcome outcome{};
  auto connection = platform::MessageClient::Connect(pipe, 1500, &outcome);
  std::string reply;
  if (connection && connection->Write(request, 2000, nullptr) &&
      connection->Read(reply, 65536, 2000, nullptr) == platform::ReadOutcome::kMessage) {
    return reply;
  }
  return std::nullopt;
}

// Up to `rounds` round trips within the time limit: "median p99 answered expected tried".
std::string RoundTrips(const char* pipe, std::string_view request, std::string_view expected,
                       int rounds) {
  std::vector<double> samples;
  int answered_as_expected = 0;
  int tried = 0;
  const auto end = std::chrono::steady_clock::now() + kTimeLimit;
  while (tried < rounds && std::chrono::steady_clock::now() < end) {
    ++tried;
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> reply = RoundTrip(pipe, request);
    if (!reply) continue;
    samples.push_back(Micros(std::chrono::steady_clock::now() - start).count());
    if (*reply == expected) ++answered_as_expected;
  }
  std::sort(samples.begin(), samples.end());
  const double median = samples.empty() ? 0 : samples[samples.size() / 2];
  const double p99 = samples.empty() ? 0 : samples[samples.size() * 99 / 100];
  char line[160];
  std::snprintf(line, sizeof line, "%.1f %.1f %zu %d %d", median, p99, samples.size(),
                answered_as_expected, tried);
  return line;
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

Figures Measure(const char* pipe, std::string_view request, std::string_view expected, int rounds) {
  return Parse(orvanta::testing::RunAsWithReply(
      kEnrolledUid, [=] { return std::optional(RoundTrips(pipe, request, expected, rounds)); }));
}

void Print(const char* what, const Figures& f, const Figures& echo) {
  char ratio[32] = "";
  if (echo.median > 0) std::snprintf(ratio, sizeof ratio, "  %6.2fx echo", f.median / echo.median);
  std::printf("  %-28s median %8.1f us  p99 %9.1f us%s  %d/%d answered, %d as expected\n", what,
              f.median, f.p99, ratio, f.answered, f.tried, f.expected);
}

// Children of `uid` running `round` until they are stopped; each reports "answered tried".
class Loops {
 public:
  Loops(int count, uid_t uid, std::function<bool()> round) {
    if (::pipe(report_) != 0) return;
    for (int i = 0; i < count; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(report_[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(125);
        static volatile sig_atomic_t stopping = 0;
        ::signal(SIGTERM, [](int) { stopping = 1; });
        long answered = 0, tried = 0;
        while (!stopping) {
          ++tried;
          if (round()) ++answered;
        }
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%ld %ld\n", answered, tried);
        if (::write(report_[1], line, static_cast<std::size_t>(n)) < 0) ::_exit(1);
        ::_exit(0);
      }
      pids_.push_back(pid);
    }
    ::close(report_[1]);
  }
  // Stops them; their requests answered and tried, summed.
  std::pair<long, long> Stop() {
    for (const pid_t pid : pids_) ::kill(pid, SIGTERM);
    for (const pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(report_[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    ::close(report_[0]);
    long answered = 0, tried = 0, a = 0, t = 0;
    for (const char* p = text.c_str(); std::sscanf(p, "%ld %ld", &a, &t) == 2;) {
      answered += a;
      tried += t;
      p = std::strchr(p, '\n');
      if (p == nullptr) break;
      ++p;
    }
    return {answered, tried};
  }

 private:
  int report_[2] = {-1, -1};
  std::vector<pid_t> pids_;
};

// CPU time of a thread, and of a process, in milliseconds.
double ThreadCpuMs(std::thread& thread) {
  clockid_t clock{};
  timespec spent{};
  if (::pthread_getcpuclockid(thread.native_handle(), &clock) != 0 ||
      ::clock_gettime(clock, &spent) != 0)
    return 0;
  return static_cast<double>(spent.tv_sec) * 1000.0 + static_cast<double>(spent.tv_nsec) / 1e6;
}

double ProcessCpuMs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos) return 0;
  unsigned long utime = 0, stime = 0;
  // Fields 14 and 15, counted after the command name's closing parenthesis.
  std::sscanf(text.c_str() + end + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
              &stime);
  return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The server's thread, for its CPU time.
std::thread* g_server = nullptr;

pid_t StartEchoServer() {
  const std::string path = platform::PipePath(kEchoPipe);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(ORVANTA_BARE_ECHO_SERVER, ORVANTA_BARE_ECHO_SERVER, path.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

void MeasureUnderOwnLoad(int loops) {
  std::printf("beside %d request loops of the enrolled account:\n", loops);
  const int rounds = loops == 0 ? kRounds : kLoadedRounds;
  const auto status_loop = [](const char* pipe) {
    return [pipe] { return RoundTrip(pipe, "status").has_value(); };
  };
  Loops echo_load(loops, kEnrolledUid, status_loop(kEchoPipe));
  const Figures echo = Measure(kEchoPipe, "status", "status", rounds);
  const auto [echo_answered, echo_tried] = echo_load.Stop();

  Loops server_load(loops, kEnrolledUid, status_loop(kServerPipe));
  const Figures status = Measure(kServerPipe, "status", kLockedStatus, rounds);
  const Figures check = Measure(kServerPipe, "check\tsomegame", "blocked", rounds);
  const auto [server_answered, server_tried] = server_load.Stop();
  Print("bare echo server in C:", echo, echo);
  Print("status through the server:", status, echo);
  Print("check of a blocked program:", check, echo);
  if (loops > 0) {
    std::printf("  the loops' own requests answered: echo %ld/%ld, server %ld/%ld\n", echo_answered,
                echo_tried, server_answered, server_tried);
  }
}

// Checks of the enrolled account while another account's loops flood the server.
void MeasureFlood(const char* how, std::function<bool()> round) {
  std::printf("beside another account's flood, %d loops %s:\n", kFloodLoops, how);
  Loops flood(kFloodLoops, kFloodUid, std::move(round));
  // The flood alone for the server's CPU time, then the checks beside it.
  const double cpu_before = ThreadCpuMs(*g_server);
  const auto wall_before = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kFloodAlone);
  const double cpu_ms = ThreadCpuMs(*g_server) - cpu_before;
  const double wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_before)
          .count();
  const Figures check = Measure(kServerPipe, "check\tsomegame", "blocked", kRounds);
  const auto [answered, tried] = flood.Stop();
  std::printf("  flood alone: server CPU %.0f ms in %.0f ms (%.1f%% of a core)\n", cpu_ms, wall_ms,
              100.0 * cpu_ms / wall_ms);
  Print("check of a blocked program:", check, Figures{});
  std::printf("  the flood's tries over the whole time: %ld, %ld of them as meant\n", tried,
              answered);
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
  g_server = &server;
  const pid_t echo_server = StartEchoServer();
  if (!WaitForSocket(kServerPipe) || !WaitForSocket(kEchoPipe)) {
    std::fprintf(stderr, "servers did not start\n");
    ::kill(echo_server, SIGKILL);
    stop.Set();
    server.join();
    return 1;
  }

  for (const int loops : {0, 8, 32, 128}) MeasureUnderOwnLoad(loops);

  {
    std::printf("beside %d silent holders of the enrolled account:\n", kHolders);
    Loops silent(kHolders, kEnrolledUid, [] {
      platform::ConnectOutcome outcome{};
      auto connection = platform::MessageClient::Connect(kServerPipe, 1500, &outcome);
      std::string scratch;
      if (connection) connection->Read(scratch, 65536, 60000, nullptr);
      return false;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const Figures status = Measure(kServerPipe, "status", kLockedStatus, kRounds);
    const Figures check = Measure(kServerPipe, "check\tsomegame", "blocked", kRounds);
    silent.Stop();
    Print("status through the server:", status, Figures{});
    Print("check of a blocked program:", check, Figures{});
  }

  MeasureFlood("asking and reading the refusal",
               [] { return RoundTrip(kServerPipe, "status") == std::string("denied"); });
  MeasureFlood("connecting and leaving at once", [] {
    platform::ConnectOutcome outcome{};
    return platform::MessageClient::Connect(kServerPipe, 1500, &outcome) != nullptr;
  });
  std::printf("bare echo server CPU over the whole run: %.0f ms\n", ProcessCpuMs(echo_server));
  ::kill(echo_server, SIGKILL);
  ::waitpid(echo_server, nullptr, 0);
  stop.Set();
  server.join();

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
