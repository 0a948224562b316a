// The enrollment pipe over its real socket: who may ask what, and the end once an account is in.
#include "service/enrollment/enrollment_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/identity/identity.h"
#include "platform/ipc/message_socket.h"
#include "service/client/pipe_client.h"
#include "tests/support/common/run_as.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/service_account.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::testing {
namespace {

constexpr char kEnrollmentStatus[] = R"({"online":true,"locked":true,"enrollmentRequired":true})";
constexpr uid_t kStandardUid = 43211;

std::string Ask(const std::string& request) {
  // An enrollment derives the Parent PIN key.
  return service::TransactPipe(service::kEnrollmentPipeName, request, false, PinReplyWait());
}

// The reply a standard user gets, carried back through the child's exit code.
bool StandardUserGets(const std::string& request, const std::string& expected) {
  return RunAs(kStandardUid, kStandardUid, [&] { return Ask(request) == expected ? 0 : 1; }) == 0;
}

class EnrollmentServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1);
    server_ = std::thread(
        [this] { enrolled_ = service::RunEnrollmentServer(scratch_.File("data"), stop_); });
    // Readiness only: a client finds no server until the socket is there.
    const std::string socket = platform::PipePath(service::kEnrollmentPipeName);
    for (int i = 0; i < 400 && !std::filesystem::exists(socket); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void TearDown() override {
    stop_.Set();
    server_.join();
    ::unsetenv("ORVANTA_PIPE_DIR");
  }

  ScratchFolder scratch_;
  platform::Event stop_;
  std::thread server_;
  std::string enrolled_ = "(running)";
};

TEST_F(EnrollmentServer, OutsideALoginSessionEverythingIsDenied) {
  if (platform::SessionIdOfProcess(::getpid()) != 0)
    GTEST_SKIP() << "this test process runs in a login session";
  EXPECT_EQ(Ask("status"), "denied");
}

TEST_F(EnrollmentServer, AnswersStatusToAllAndEnrollsOnlyForAnElevatedCaller) {
  ScratchSessionScope session(::getpid(), 4343);
  if (!session.Available()) GTEST_SKIP() << "no scratch login session: " << session.Reason();
  const std::optional<uid_t> uid = EnsureLoginAccount("orvanta-enroll-t");
  ASSERT_TRUE(uid);
  const std::string body = platform::SidForUid(*uid) + "\t123456";

  EXPECT_EQ(Ask("status"), kEnrollmentStatus);
  EXPECT_TRUE(StandardUserGets("status", kEnrollmentStatus));
  EXPECT_TRUE(StandardUserGets("enroll\t" + body, "denied"));
  EXPECT_EQ(Ask("status\t"), "denied");
  EXPECT_EQ(Ask("enroll"), "denied");
  EXPECT_EQ(Ask("enroll\tS-1-5-18\t123456"), "invalid");

  EXPECT_EQ(Ask("enroll\t" + body), "ok");
  server_.join();
  EXPECT_EQ(enrolled_, platform::SidForUid(*uid)) << "the server ends with the account it enrolled";
  server_ = std::thread([] {});
}

TEST_F(EnrollmentServer, StopEndsTheWaitWithoutAnAccount) {
  stop_.Set();
  server_.join();
  EXPECT_EQ(enrolled_, "");
  server_ = std::thread([] {});
}

}  // namespace
}  // namespace orvanta::testing
