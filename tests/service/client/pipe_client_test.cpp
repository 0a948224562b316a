// TransactPipe against stand-in servers on a real socket: reply limits and the server check.
#include "service/client/pipe_client.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/fs/files.h"
#include "platform/ipc/message_socket.h"
#include "platform/service_control/service_unit.h"
#include "tests/service/client/stand_in_server.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service {
namespace {

constexpr char kPipe[] = "OrvantaFamilyStandIn";

using testing::StandInServer;

class TransactPipeTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("ORVANTA_PIPE_DIR", scratch_.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("ORVANTA_PIPE_DIR"); }

  void WritePidFile(pid_t pid, mode_t mode) {
    const std::string path = platform::ServicePidFilePath();
    ASSERT_TRUE(platform::WriteFileSynced(path, std::to_string(pid) + "\n"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }

  testing::ScratchFolder scratch_;
};

TEST_F(TransactPipeTest, ReplyOfAtMost65536BytesArrivesWhole) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{65536}}) {
    StandInServer server(kPipe, std::string(size, 'r'));
    ASSERT_TRUE(server.Running());
    EXPECT_EQ(TransactPipe(kPipe, "status", false).size(), size);
  }
}

TEST_F(TransactPipeTest, ReplyLongerThanTheBufferIsNoReply) {
  // Compared by size: a failure must not print megabytes.
  for (const std::size_t size : {platform::kMaxMessageBytes, platform::kMaxMessageBytes + 1}) {
    StandInServer server(kPipe, std::string(size, 'r'));
    ASSERT_TRUE(server.Running());
    const std::size_t expected = size <= platform::kMaxMessageBytes ? size : 0;
    EXPECT_EQ(TransactPipe(kPipe, "status", false).size(), expected) << size;
  }
}

TEST_F(TransactPipeTest, NoServerIsNoReply) {
  EXPECT_EQ(TransactPipe(kPipe, "status", false), "");
}

// A server held by another client never takes this one: the client gives up instead of hanging.
TEST_F(TransactPipeTest, ServerThatNeverServesIsNoReply) {
  const auto busy = platform::MessageServer::Create(kPipe);
  ASSERT_TRUE(busy);
  EXPECT_EQ(TransactPipe(kPipe, "status", false), "");
}

TEST_F(TransactPipeTest, ServerCheckAcceptsOnlyTheServicesOwnProcess) {
  if (platform::QueryServiceState() == platform::ServiceState::kRunning) {
    GTEST_SKIP() << "the installed service is running here; its pid wins over the pid file";
  }
  struct Case {
    const char* name;
    pid_t pid;
    mode_t mode;
    bool accepted;
  };
  const Case cases[] = {
      {"pid file names the server", ::getpid(), 0644, true},
      {"pid file names another process", ::getppid(), 0644, false},
      {"pid file writable by others", ::getpid(), 0666, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePidFile(c.pid, c.mode);
    StandInServer server(kPipe, "ready");
    ASSERT_TRUE(server.Running());
    EXPECT_EQ(TransactPipe(kPipe, "pin_setup_status", true), c.accepted ? "ready" : "");
    // A refused server is given nothing at all.
    EXPECT_EQ(server.Finish(), c.accepted ? "pin_setup_status" : "");
  }
}

}  // namespace
}  // namespace orvanta::service
