// The client pool on a real socket, its refused clients forked as another uid: each one reads
// the refusal and then the orderly end, never a reset, however many refuse at once and also
// past their account's burst, when the refusal waits its turn.
#include "platform/ipc/client_pool.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/common/run_as.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::platform {
namespace {

constexpr char kName[] = "OrvantaPoolTest";
constexpr uid_t kRefused = 4243;

// One request as the service's client makes it, in bare calls so that nothing hides a reset:
// true only for a sent request, the refusal, then the end.
bool AskAndReadRefusal(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  bool fine = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
              ::send(fd, "check\tsomegame", 14, MSG_NOSIGNAL) == 14;
  char reply[64];
  pollfd readable{fd, POLLIN, 0};
  fine = fine && ::poll(&readable, 1, 2000) == 1 && ::recv(fd, reply, sizeof reply, 0) == 6 &&
         std::memcmp(reply, "denied", 6) == 0 && ::poll(&readable, 1, 2000) == 1 &&
         ::recv(fd, reply, sizeof reply, 0) == 0;
  ::close(fd);
  return fine;
}

// A pool serving "ok" to every admitted client on its own thread; kRefused is refused.
class ServingPool {
 public:
  explicit ServingPool(ClientLimits limits) : server_(MessageServer::Create(kName)) {
    if (!server_) return;
    serving_ = std::thread([this, limits] {
      ClientPool pool(
          *server_, limits, [](const PeerCredentials& peer) { return peer.uid != kRefused; },
          "denied");
      while (std::optional<ClientMessage> next = pool.Next(stop_)) {
        next->connection->Write("ok", 0, nullptr);
        pool.Release(std::move(next->connection));
      }
    });
  }
  ~ServingPool() {
    stop_.Set();
    if (serving_.joinable()) serving_.join();
  }
  bool Running() const { return server_ != nullptr; }

 private:
  std::unique_ptr<MessageServer> server_;
  Event stop_;
  std::thread serving_;
};

class ClientPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1); }
  void TearDown() override { ::unsetenv("ORVANTA_PIPE_DIR"); }

  testing::ScratchFolder scratch_;
};

TEST_F(ClientPoolTest, RefusedClientsReadTheRefusalThenTheEnd) {
  struct Case {
    const char* name;
    int burst, per_second;
    int clients, rounds;  // each client asks `rounds` times in a row
  };
  const Case cases[] = {
      {"many at once, all within the budget", 1'000'000, 1'000'000, 16, 500},
      {"past the burst, the refusals wait their turn", 2, 100, 4, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientLimits limits;
    limits.refusal_burst = c.burst;
    limits.refusals_per_second = c.per_second;
    const ServingPool pool(limits);
    ASSERT_TRUE(pool.Running());
    const std::string path = PipePath(kName);
    std::vector<pid_t> clients;
    for (int i = 0; i < c.clients; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        if (!orvanta::testing::DropTo(kRefused, kRefused)) ::_exit(125);
        int failed = 0;
        for (int round = 0; round < c.rounds; ++round) failed += AskAndReadRefusal(path) ? 0 : 1;
        ::_exit(std::min(failed, 124));
      }
      clients.push_back(pid);
    }
    for (const pid_t pid : clients) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "requests without the refusal and its end";
    }
  }
}

}  // namespace
}  // namespace orvanta::platform
