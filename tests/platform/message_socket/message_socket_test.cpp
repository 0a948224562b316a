/*
 * Runs MessageServer, MessageClient and MessageConnection against each other over real sockets, in
 * a scratch folder that ORVANTA_PIPE_DIR points to. Most tests play both ends in one thread: the
 * server is created, a client connects and waits in the backlog, and then WaitForClient hands out
 * the server's end, so the connect has to come first. Reads and writes take a time limit and an
 * optional stop event, and both are tested as ways out of a wait. The later tests cover who may
 * own the name, the socket file and its folder, and what each side learns about the other's
 * account. The credentials test expects the server's uid to be 0, so it passes only as root.
 */
#include "platform/ipc/message_socket.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/files.h"
#include "tests/support/common/run_as.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::platform {
namespace {

constexpr char kName[] = "OrvantaTest";
// Serves as uid and gid alike, and has to differ from the uid the tests run under, or the
// credential and permission tests would prove nothing.
constexpr uid_t kStranger = 4242;

class MessageSocketTest : public ::testing::Test {
 protected:
  // The variable belongs to the whole process, and a change takes effect on the next call, which
  // some tests use to move or drop the folder halfway through.
  void SetUp() override { ::setenv("ORVANTA_PIPE_DIR", folder_.c_str(), 1); }
  void TearDown() override { ::unsetenv("ORVANTA_PIPE_DIR"); }

  // Accepts just two results, a connection with kConnected or null with kNoServer, so a test that
  // expects kDenied has to call Connect itself. The check doesn't stop the test; callers still
  // have to look at the pointer.
  std::unique_ptr<MessageConnection> ConnectClient(int wait_ms = 500) {
    ConnectOutcome outcome = ConnectOutcome::kNoServer;
    auto connection = MessageClient::Connect(kName, wait_ms, &outcome);
    EXPECT_EQ(outcome, connection ? ConnectOutcome::kConnected : ConnectOutcome::kNoServer);
    return connection;
  }

  testing::ScratchFolder scratch_;
  // Has to stay below scratch_, because members are initialised in the order of their declaration
  // and this one calls scratch_.
  std::string folder_ = scratch_.File("pipes");  // missing until a server makes it
  Event stop_;
};

TEST_F(MessageSocketTest, PipePathRefusesNamesThatLeaveTheFolder) {
  EXPECT_EQ(PipePath("OrvantaFamily"), folder_ + "/OrvantaFamily");
  // The explicit length 3 keeps the zero byte inside the name. Built from the bare literal, the
  // view would end at the zero and hold the good name "a".
  const std::string_view bad_names[] = {"", ".", "..", "a/b", "/abs", std::string_view("a\0b", 3)};
  for (std::string_view bad : bad_names) {
    EXPECT_EQ(PipePath(bad), "") << bad;
  }
  ::unsetenv("ORVANTA_PIPE_DIR");
  EXPECT_EQ(PipePath("OrvantaFamily"), "/run/orvanta-family/OrvantaFamily");
}

TEST_F(MessageSocketTest, MessagesKeepTheirBoundsAndLimit) {
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  struct stat st {};
  ASSERT_EQ(::stat(server->Path().c_str(), &st), 0);
  // On Linux connecting needs write permission on the socket file, so 0666 lets other accounts in.
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0666u);

  // The limit given to Read is 2048 and is inclusive: 2048 bytes arrive, 2049 are too long. A
  // message of 0 bytes gives kEmpty, the same outcome as a closed peer.
  const struct {
    std::size_t size;
    ReadOutcome outcome;
  } cases[] = {
      {1, ReadOutcome::kMessage},     {2048, ReadOutcome::kMessage}, {2049, ReadOutcome::kTooLong},
      {60000, ReadOutcome::kTooLong}, {0, ReadOutcome::kEmpty},
  };
  for (const auto& c : cases) {
    auto client = ConnectClient();
    ASSERT_TRUE(client);
    auto connection = server->WaitForClient(stop_);
    ASSERT_TRUE(connection);
    const std::string request(c.size, 'r');
    ASSERT_TRUE(client->Write(request, 2000, nullptr)) << c.size;
    // A second message behind it must not be merged into the first.
    ASSERT_TRUE(client->Write("tail", 2000, nullptr));
    std::string got;
    EXPECT_EQ(connection->Read(got, 2048, 2000, &stop_), c.outcome) << c.size;
    if (c.outcome == ReadOutcome::kMessage) {
      EXPECT_EQ(got, request);
    }

    // Runs after the too long and empty requests as well: a request that can't be used must leave
    // the connection able to carry a reply.
    ASSERT_TRUE(connection->Write("ok", 2000, &stop_));
    std::string reply;
    EXPECT_EQ(client->Read(reply, 65536, 2000, nullptr), ReadOutcome::kMessage);
    EXPECT_EQ(reply, "ok");
  }
}

TEST_F(MessageSocketTest, AReplyOfTheLargestSizeCrossesInOneMessage) {
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  // The limit is the reader's: one byte over kMaxMessageBytes is still written with success, and
  // only the Read reports kTooLong.
  const struct {
    std::size_t size;
    ReadOutcome outcome;
  } cases[] = {
      {65537, ReadOutcome::kMessage},
      {kMaxMessageBytes, ReadOutcome::kMessage},
      {kMaxMessageBytes + 1, ReadOutcome::kTooLong},
  };
  for (const auto& c : cases) {
    auto client = ConnectClient();
    ASSERT_TRUE(client);
    auto connection = server->WaitForClient(stop_);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(client->Write("status", 2000, nullptr));
    std::string request;
    ASSERT_EQ(connection->Read(request, 2048, 2000, &stop_), ReadOutcome::kMessage);
    const std::string reply(c.size, 'j');
    // Nobody reads yet, as both ends share this thread, so the whole message has to fit into the
    // socket's buffers for this Write to return true.
    ASSERT_TRUE(connection->Write(reply, 2000, &stop_)) << c.size;
    std::string got;
    EXPECT_EQ(client->Read(got, kMaxMessageBytes, 2000, nullptr), c.outcome) << c.size;
    if (c.outcome == ReadOutcome::kMessage) {
      EXPECT_EQ(got.size(), reply.size());
    }
  }
}

TEST_F(MessageSocketTest, ClosedPeerReadsEmptyAndSilentPeerTimesOut) {
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  auto silent = ConnectClient();
  ASSERT_TRUE(silent);
  auto connection = server->WaitForClient(stop_);
  ASSERT_TRUE(connection);
  std::string got;
  // Running out of time doesn't end the connection; the same object is read again below.
  EXPECT_EQ(connection->Read(got, 2048, 30, &stop_), ReadOutcome::kTimedOut);
  silent.reset();
  EXPECT_EQ(connection->Read(got, 2048, 2000, &stop_), ReadOutcome::kEmpty);
  // Writing to a peer that has gone must come back as false; a SIGPIPE here would end the whole
  // test program.
  EXPECT_FALSE(connection->Write("late", 2000, &stop_));
}

TEST_F(MessageSocketTest, StopEventEndsEveryWait) {
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  // Set while the server blocks without limit.
  std::thread setter([this] {
    ::usleep(20'000);
    // The delay gives the main thread time to block first. Were the event set earlier, the wait
    // would still end, since the event stays set.
    stop_.Set();
  });
  EXPECT_EQ(server->WaitForClient(stop_), nullptr);
  setter.join();
  EXPECT_TRUE(stop_.IsSet());
  // Waits without limit, so it returns only because neither the earlier waits nor IsSet cleared
  // the event.
  EXPECT_TRUE(stop_.Wait(-1));

  // The stop event wins even over a client or a message that is already waiting.
  auto client = ConnectClient();
  ASSERT_TRUE(client);
  EXPECT_EQ(server->WaitForClient(stop_), nullptr);
  // Never set, so this wait can accept the client. That it does shows that the stopped wait above
  // left the client in the queue.
  Event idle;
  auto connection = server->WaitForClient(idle);
  ASSERT_TRUE(connection);
  ASSERT_TRUE(client->Write("status", 2000, nullptr));
  std::string got;
  EXPECT_EQ(connection->Read(got, 2048, -1, &stop_), ReadOutcome::kStopped);
  EXPECT_FALSE(connection->Write("ok", -1, &stop_));
}

TEST_F(MessageSocketTest, OneLiveServerPerName) {
  auto first = MessageServer::Create(kName);
  ASSERT_TRUE(first);
  EXPECT_EQ(MessageServer::Create(kName), nullptr);
  ASSERT_TRUE(ConnectClient());  // the failed attempt left the first one reachable
  // A server takes its name only once it listens; no start-up name is left behind.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  // Compares the whole listing, so a lock or temporary file left beside the socket would fail here
  // too.
  EXPECT_EQ(names, std::vector<std::string>{kName});
  first.reset();
  // Destroying the server removes its file, and the name can then be taken again.
  EXPECT_EQ(StatPath(PipePath(kName)), PathState::kMissing);
  EXPECT_TRUE(MessageServer::Create(kName));
}

TEST_F(MessageSocketTest, StaleSocketFileIsReplacedOtherFilesAreNot) {
  // Made by hand because bind below needs the folder before a server has created it.
  ASSERT_EQ(::mkdir(folder_.c_str(), 0755), 0);
  const std::string path = PipePath(kName);
  {
    // A server that died without cleaning up.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    // Binding creates the file and closing the descriptor doesn't remove it, which leaves a socket
    // file with no listener.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  EXPECT_TRUE(ConnectClient());
  server.reset();

  ASSERT_TRUE(WriteFileSynced(path, "not a socket"));
  EXPECT_EQ(MessageServer::Create(kName), nullptr);
  EXPECT_EQ(ReadWholeFile(path), "not a socket");
}

TEST_F(MessageSocketTest, ServerRemovesOnlyItsOwnSocketFile) {
  auto old_server = MessageServer::Create(kName);
  ASSERT_TRUE(old_server);
  ASSERT_TRUE(RemoveFile(old_server->Path()));
  auto new_server = MessageServer::Create(kName);
  ASSERT_TRUE(new_server);
  // The path now leads to the newer server's socket, so the old one may not delete by name alone.
  old_server.reset();
  EXPECT_EQ(StatPath(new_server->Path()), PathState::kExists);
  EXPECT_TRUE(ConnectClient());
}

TEST_F(MessageSocketTest, NoServerAfterTheWait) {
  // Starts at the opposite value, so the check below passes only if Connect wrote the outcome.
  ConnectOutcome outcome = ConnectOutcome::kConnected;
  EXPECT_EQ(MessageClient::Connect(kName, 30, &outcome), nullptr);
  EXPECT_EQ(outcome, ConnectOutcome::kNoServer);
}

// No socket at the path is no server at once; only a server whose backlog is full is waited for.
TEST_F(MessageSocketTest, OnlyABusyServerIsWaitedFor) {
  int pauses = 0;
  const auto count_pause = [&pauses](int) { ++pauses; };
  ConnectOutcome outcome = ConnectOutcome::kConnected;
  EXPECT_EQ(MessageClient::Connect(kName, 1500, &outcome, count_pause), nullptr);
  EXPECT_EQ(outcome, ConnectOutcome::kNoServer);
  EXPECT_EQ(pauses, 0);

  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  std::vector<std::unique_ptr<MessageConnection>> waiting;
  for (int i = 0; i < 256; ++i) {
    // With a wait of 0 a full backlog fails at once, which ends the loop; 256 merely bounds the
    // attempts.
    auto client = MessageClient::Connect(kName, 0, &outcome);
    if (!client) break;
    waiting.push_back(std::move(client));
  }
  ASSERT_EQ(outcome, ConnectOutcome::kNoServer) << "the backlog never filled";
  // The pause takes one waiting client, so the next try finds room.
  const auto take_one = [&](int) {
    // Called from inside Connect on this same thread, so room is made between two tries without a
    // second thread.
    ++pauses;
    server->TakeWaitingClient();
  };
  EXPECT_TRUE(MessageClient::Connect(kName, 1500, &outcome, take_one));
  EXPECT_EQ(outcome, ConnectOutcome::kConnected);
  EXPECT_GE(pauses, 1);
}

// Another account could put its own socket into a folder it can write to, or behind a link.
TEST_F(MessageSocketTest, NeitherEndUsesAFolderOthersCanChange) {
  ASSERT_EQ(::mkdir(folder_.c_str(), 0755), 0);
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  ASSERT_EQ(::chmod(folder_.c_str(), 0775), 0);
  EXPECT_FALSE(ConnectClient());
  ASSERT_EQ(::chmod(folder_.c_str(), 0757), 0);
  EXPECT_FALSE(ConnectClient());
  // Uses another name, so the refusal can't come from kName being taken already.
  EXPECT_FALSE(MessageServer::Create("OrvantaTest.other"));
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  // The same server is reachable again, so the folder is judged anew at each connect.
  EXPECT_TRUE(ConnectClient());

  const std::string linked = scratch_.File("linked");
  ASSERT_EQ(::symlink(folder_.c_str(), linked.c_str()), 0);
  ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", linked.c_str(), 1), 0);
  // The link leads to the folder that just worked with mode 0755, so the link itself is the reason
  // for the refusal.
  EXPECT_FALSE(ConnectClient());
  EXPECT_FALSE(MessageServer::Create("OrvantaTest.other"));
}

TEST_F(MessageSocketTest, PeersSeeEachOthersCredentials) {
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  // Taken before RunAs, because the function passed to it runs in another process, where getpid
  // would give a different number.
  const pid_t server_pid = ::getpid();
  const int code = testing::RunAs(kStranger, kStranger, [server_pid] {
    auto client = MessageClient::Connect(kName, 500, nullptr);
    if (!client) return 10;
    if (client->Peer().pid != server_pid || client->Peer().uid != 0) return 11;
    return client->Write("app\tx", 2000, nullptr) ? 0 : 12;
  });
  ASSERT_EQ(code, 0);
  // The client has already finished; its credentials and its message wait with the queued
  // connection.
  auto connection = server->WaitForClient(stop_);
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->Peer().uid, kStranger);
  EXPECT_EQ(connection->Peer().gid, kStranger);
  EXPECT_NE(connection->Peer().pid, server_pid);
  std::string got;
  EXPECT_EQ(connection->Read(got, 2048, 2000, &stop_), ReadOutcome::kMessage);
  EXPECT_EQ(got, "app\tx");
}

TEST_F(MessageSocketTest, UnreachableSocketIsDenied) {
  auto server = MessageServer::Create(kName);
  ASSERT_TRUE(server);
  // Without search permission on the folder the stranger can't reach the socket, which must be
  // told apart from no server at all.
  ASSERT_EQ(::chmod(folder_.c_str(), 0700), 0);
  const int code = testing::RunAs(kStranger, kStranger, [] {
    ConnectOutcome outcome = ConnectOutcome::kConnected;
    return MessageClient::Connect(kName, 500, &outcome) == nullptr &&
                   outcome == ConnectOutcome::kDenied
               ? 0
               : 1;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace orvanta::platform
