#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/fake_clock.h"
#include "platform/identity/identity.h"
#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/client/pipe_client.h"
#include "service/server/pipe_server.h"
#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/relay_bridge/run_as_with_reply.h"
#include "tests/support/relay_bridge/stand_in_bridge.h"
#include "tests/support/service/request_server_thread.h"

namespace orvanta::service {

// The request server on its real socket (a thread of this process, under a fake clock), the
// stand-in relay bridge, and the service program's client run as the enrolled account.
class LiveServerTest : public ::testing::Test {
 protected:
  static constexpr uid_t kEnrolledUid = 61021;

  void SetUp() override {
    ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", folder_.Path().c_str(), 1), 0);
    auto bridge = orvanta::testing::StandInRelayBridge::Create(kMainPipeName, DatabasePath());
    if (!bridge) GTEST_SKIP() << "the service's account is missing and cannot be made";
    bridge_.emplace(std::move(*bridge));
  }
  void TearDown() override { server_.reset(); }

  std::string DatabasePath() const { return folder_.File("rules.sqlite3"); }

  void StartServer() {
    const std::string sid = platform::SidForUid(kEnrolledUid);
    server_.emplace(sid, DatabasePath(), kMainPipeName);
    ASSERT_TRUE(server_->SocketExists());
  }

  // The client's printed reply without its line end; nothing when it printed nothing.
  static std::optional<std::string> ClientAs(uid_t uid, std::vector<std::string> arguments,
                                             std::string input) {
    return orvanta::testing::RunAsWithReply(uid, [&]() -> std::optional<std::string> {
      orvanta::testing::ProgramRun run;
      run.arguments = std::move(arguments);
      run.input = std::move(input);
      run.time_limit_ms = 10000;
      std::string output = orvanta::testing::RunServiceProgram(run).output;
      if (output.empty()) return std::nullopt;
      if (output.back() == '\n') output.pop_back();
      return output;
    });
  }
  static std::optional<std::string> Client(std::vector<std::string> arguments, std::string input) {
    return ClientAs(kEnrolledUid, std::move(arguments), std::move(input));
  }
  // One raw request as the enrolled account.
  static std::optional<std::string> Request(std::string request) {
    return orvanta::testing::RunAsWithReply(kEnrolledUid, [&]() -> std::optional<std::string> {
      platform::ConnectOutcome outcome{};
      const auto connection = platform::MessageClient::Connect(kMainPipeName, 1500, &outcome);
      std::string reply;
      if (!connection || !connection->Write(request, 2000, nullptr) ||
          connection->Read(reply, 65536, 5000, nullptr) != platform::ReadOutcome::kMessage) {
        return std::nullopt;
      }
      return reply;
    });
  }

  orvanta::testing::ScratchFolder folder_;
  platform::FakeClock clock_;
  platform::ScopedClock scoped_clock_{clock_};
  std::optional<orvanta::testing::RequestServerThread> server_;
  std::optional<orvanta::testing::StandInRelayBridge> bridge_;
};

}  // namespace orvanta::service
