// Prints the median and p99 round trip of `status` through the request server, the same for a
// bare echo server over the same kind of socket and connection cycle, their ratio, and the
// median cost of one counted usage heartbeat without the socket.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/fake_clock.h"
#include "platform/identity/identity.h"
#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/server/caller.h"
#include "service/server/pipe_server.h"
#include "service/server/request_dispatch.h"
#include "service/server/request_server_state.h"
#include "service/rules/rules_database.h"

namespace {

using namespace orvanta;
using Micros = std::chrono::duration<double, std::micro>;

constexpr int kRounds = 2000;
constexpr const char* kServerPipe = "OrvantaFamily.bench";
constexpr const char* kEchoPipe = "OrvantaFamily.bench.echo";

struct Summary {
  double median_us;
  double p99_us;
};

Summary Summarize(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples[samples.size() * 99 / 100]};
}

bool WaitForSocket(const char* name) {
  for (int i = 0; i < 400; ++i) {
    if (std::filesystem::exists(platform::PipePath(name))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::vector<double> RoundTrips(const char* pipe, std::string_view request) {
  std::vector<double> samples;
  samples.reserve(kRounds);
  std::string reply;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    platform::ConnectOutcome outcome{};
    auto connection = platform::MessageClient::Connect(pipe, 1500, &outcome);
    if (!connection || !connection->Write(request, 2000, nullptr) ||
        connection->Read(reply, 65536, 2000, nullptr) != platform::ReadOutcome::kMessage) {
      std::fprintf(stderr, "round trip %d on %s failed\n", i, pipe);
      std::exit(1);
    }
    connection.reset();
    samples.push_back(Micros(std::chrono::steady_clock::now() - start).count());
  }
  return samples;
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

double HeartbeatMedian(const std::string& folder) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  const std::string path = folder + "/heartbeat.sqlite3";
  service::RequestServerState state(platform::CurrentUserSid(), service::OpenDatabase(path), path);
  service::Caller caller;
  caller.sid = platform::CurrentUserSid();
  caller.session_id = 1;
  std::vector<double> samples;
  for (int i = 0; i < kRounds; ++i) {
    clock.Advance(5000);
    state.last_sweep = clock.TickMilliseconds();  // the sweep is not part of a heartbeat's cost
    std::string request = "app somegame\tSome Game\tcom.games.some";
    const auto start = std::chrono::steady_clock::now();
    service::HandleRequest(state, request, caller);
    samples.push_back(Micros(std::chrono::steady_clock::now() - start).count());
  }
  return Summarize(samples).median_us;
}

}  // namespace

int main() {
  std::mt19937_64 random(std::random_device{}());
  const auto folder =
      std::filesystem::temp_directory_path() / ("orvanta-bench-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  ::setenv("ORVANTA_PIPE_DIR", folder.c_str(), 1);

  platform::Event stop;
  std::thread server([&] {
    service::RunPipeServer(platform::CurrentUserSid(), (folder / "rules.sqlite3").string(),
                           kServerPipe, stop);
  });
  auto echo_server = platform::MessageServer::Create(kEchoPipe);
  if (!echo_server || !WaitForSocket(kServerPipe)) {
    std::fprintf(stderr, "servers did not start\n");
    stop.Set();
    server.join();
    return 1;
  }
  std::thread echo([&] { RunEcho(*echo_server, stop); });

  const Summary status = Summarize(RoundTrips(kServerPipe, "status"));
  const Summary bare = Summarize(RoundTrips(kEchoPipe, "status"));
  stop.Set();
  server.join();
  echo.join();
  const double heartbeat = HeartbeatMedian(folder.string());
  std::filesystem::remove_all(folder);

  std::printf("status through the server: median %.1f us, p99 %.1f us\n", status.median_us,
              status.p99_us);
  std::printf("bare echo, same socket:    median %.1f us, p99 %.1f us\n", bare.median_us,
              bare.p99_us);
  std::printf("ratio server/echo:         median %.2f, p99 %.2f\n",
              status.median_us / bare.median_us, status.p99_us / bare.p99_us);
  std::printf("one counted heartbeat:     median %.1f us\n", heartbeat);
  return 0;
}
