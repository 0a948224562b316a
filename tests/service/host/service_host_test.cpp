// The service program under a stand-in service manager: readiness, enrollment, the request
// server, the relay bridge beside it and the exit codes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/fs/files.h"
#include "platform/identity/identity.h"
#include "platform/ipc/message_socket.h"
#include "service/client/pipe_client.h"
#include "tests/service/host/notify_socket.h"
#include "tests/service/host/service_process.h"
#include "tests/support/common/run_as.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/service_account.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 10000;
constexpr char kPin[] = "123456";

// Records its pid and its one argument, then waits to be killed.
constexpr char kBridgeScript[] =
    "#!/bin/sh\n"
    "printf '%s\\n%s\\n' \"$$\" \"$1\" > \"$ORVANTA_TEST_BRIDGE_RECORD.new\"\n"
    "mv \"$ORVANTA_TEST_BRIDGE_RECORD.new\" \"$ORVANTA_TEST_BRIDGE_RECORD\"\n"
    "exec sleep 600\n";

struct BridgeRecord {
  pid_t pid = 0;
  std::string argument;
};

bool Gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  // A bridge killed after its parent died waits for its new parent as a zombie.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  return close != std::string::npos && line.compare(close, 3, ") Z") == 0;
}

class ServiceHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1);
    ASSERT_EQ(::mkdir(bin_.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(common_.c_str(), 0755), 0);
    fs::copy_file(std::string(ORVANTA_BUNDLE_DIR) + "/orvanta_family_service", program_);
  }
  void TearDown() override { ::unsetenv("ORVANTA_PIPE_DIR"); }

  void PlaceBridge() const {
    std::ofstream(bin_ + "/orvanta_family_bridge") << kBridgeScript;
    fs::permissions(bin_ + "/orvanta_family_bridge",
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }

  // Started as the service manager starts the unit.
  std::unique_ptr<ServiceProcess> Start(const std::vector<std::string>& arguments = {
                                            "--service"}) const {
    return std::make_unique<ServiceProcess>(
        program_, arguments,
        std::vector<std::pair<std::string, std::string>>{
            {"NOTIFY_SOCKET", notify_.Path()},
            {"INVOCATION_ID", "0123456789abcdef0123456789abcdef"},
            {"ORVANTA_COMMON_DATA", common_},
            {"ORVANTA_TEST_BRIDGE_RECORD", bridge_record_},
        });
  }

  std::optional<BridgeRecord> WaitForBridge() const {
    if (!WaitUntil(kWaitMs, [&] {
          return platform::StatPath(bridge_record_) == platform::PathState::kExists;
        })) {
      return std::nullopt;
    }
    std::ifstream in(bridge_record_);
    BridgeRecord record;
    in >> record.pid;
    in.ignore(1);
    std::getline(in, record.argument);
    return record;
  }

  // A pipe's name appears only once its server listens.
  static bool WaitForPipe(std::string_view name) {
    return WaitUntil(kWaitMs, [name] {
      return platform::StatPath(platform::PipePath(name)) == platform::PathState::kExists;
    });
  }

  bool BridgeStarted() const {
    return platform::StatPath(bridge_record_) == platform::PathState::kExists;
  }

  ScratchFolder scratch_;
  const std::string bin_ = scratch_.File("bin");
  const std::string program_ = bin_ + "/orvanta_family_service";
  const std::string common_ = scratch_.File("common");
  const std::string data_ = common_ + "/OrvantaFamilyPackage";
  const std::string bridge_record_ = scratch_.File("bridge-record");
  NotifySocket notify_{scratch_.File("notify")};
};

TEST_F(ServiceHost, OutsideAUnitItRefusesToRun) {
  ServiceProcess service(program_, {"--service"}, {});
  EXPECT_EQ(service.WaitForExit(kWaitMs), 1);
  EXPECT_EQ(notify_.Next(0), "");
}

TEST_F(ServiceHost, EnrollsAnAccountThenServesItWithTheBridgeBeside) {
  ScratchSessionScope session(::getpid(), 4545);
  if (!session.Available()) GTEST_SKIP() << "no scratch login session: " << session.Reason();
  const std::optional<uid_t> uid = EnsureLoginAccount("orvanta-enroll-t");
  ASSERT_TRUE(uid);
  const passwd* account = ::getpwuid(*uid);
  ASSERT_NE(account, nullptr);
  const gid_t gid = account->pw_gid;
  const std::string sid = platform::SidForUid(*uid);
  const std::string database = data_ + "/" + sid + ".sqlite3";
  PlaceBridge();
  // A pairing state left from an earlier run.
  ASSERT_EQ(::mkdir(data_.c_str(), 0700), 0);
  std::ofstream(database + ".pair.json") << "{}";

  const std::unique_ptr<ServiceProcess> service = Start();
  EXPECT_EQ(notify_.Next(kWaitMs), "READY=1");
  EXPECT_TRUE(WaitForPipe(service::kEnrollmentPipeName));
  EXPECT_FALSE(BridgeStarted()) << "no bridge before an account is enrolled";
  EXPECT_EQ(platform::ReadWholeFile(platform::PipePath("orvanta-family.pid")),
            std::to_string(service->Pid()) + "\n");
  // Only the running service's own process passes the server check.
  EXPECT_NE(service::TransactPipe(service::kEnrollmentPipeName, "status", true), "");

  EXPECT_EQ(service::TransactPipe(service::kEnrollmentPipeName, "enroll\t" + sid + "\t" + kPin,
                                  true, orvanta::testing::PinReplyWait()),
            "ok");
  const std::optional<BridgeRecord> bridge = WaitForBridge();
  ASSERT_TRUE(bridge) << "the bridge starts once an account is enrolled";
  EXPECT_EQ(bridge->argument, database);
  EXPECT_EQ(platform::StatPath(database + ".pair.json"), platform::PathState::kMissing);
  // The bridge starts just before the request server.
  ASSERT_TRUE(WaitForPipe(service::kMainPipeName)) << "the request server starts after enrolling";

  const int enrolled_user = RunAs(*uid, gid, [] {
    const std::string reply = service::TransactPipe(service::kMainPipeName, "status", true);
    return reply.find("\"online\":true") != std::string::npos ? 0 : 1;
  });
  EXPECT_EQ(enrolled_user, 0) << "the request server answers the enrolled account";
  EXPECT_EQ(service::TransactPipe(service::kMainPipeName, std::string("uninstall_verify\t") + kPin,
                                  true, orvanta::testing::PinReplyWait()),
            "ok");

  service->Signal(SIGTERM);
  EXPECT_EQ(notify_.Next(kWaitMs), "STOPPING=1");
  EXPECT_EQ(service->WaitForExit(kWaitMs), 0);
  EXPECT_TRUE(Gone(bridge->pid)) << "the bridge ends with the service";
  EXPECT_EQ(platform::StatPath(platform::PipePath("orvanta-family.pid")),
            platform::PathState::kMissing);
}

TEST_F(ServiceHost, StopDuringTheEnrollmentWaitEndsWithZero) {
  PlaceBridge();
  const std::unique_ptr<ServiceProcess> service = Start();
  ASSERT_EQ(notify_.Next(kWaitMs), "READY=1");
  service->Signal(SIGTERM);
  EXPECT_EQ(service->WaitForExit(kWaitMs), 0);
  EXPECT_FALSE(BridgeStarted());
}

TEST_F(ServiceHost, AnUnopenableDatabaseEndsWith110) {
  const std::string database = scratch_.File("missing-folder") + "/rules.sqlite3";
  const std::unique_ptr<ServiceProcess> service =
      Start({"--service", "S-1-5-21-1-2-3-1001", database});
  EXPECT_EQ(notify_.Next(kWaitMs), "READY=1");
  EXPECT_EQ(service->WaitForExit(kWaitMs), 110);
  EXPECT_EQ(platform::StatPath(platform::PipePath(service::kEnrollmentPipeName)),
            platform::PathState::kMissing)
      << "an account on the command line needs no enrollment";
}

TEST_F(ServiceHost, GivenAccountIsServedWithOrWithoutABridgeAndADyingServiceTakesItsBridgeAlong) {
  const std::string database = scratch_.File("rules.sqlite3");
  {
    const std::unique_ptr<ServiceProcess> service =
        Start({"--service", platform::kLocalSystemSid.data(), database});
    ASSERT_EQ(notify_.Next(kWaitMs), "READY=1");
    EXPECT_TRUE(WaitUntil(kWaitMs, [] {
      return !service::TransactPipe(service::kMainPipeName, "pin_setup_status", false).empty();
    }));
    service->Signal(SIGTERM);
    EXPECT_EQ(service->WaitForExit(kWaitMs), 0);
    notify_.Next(0);
  }
  PlaceBridge();
  std::ofstream(database + ".pair.json") << "{}";
  const std::unique_ptr<ServiceProcess> service =
      Start({"--service", platform::kLocalSystemSid.data(), database});
  const std::optional<BridgeRecord> bridge = WaitForBridge();
  ASSERT_TRUE(bridge);
  EXPECT_EQ(bridge->argument, database) << "the account on the command line is used as it stands";
  EXPECT_EQ(platform::StatPath(database + ".pair.json"), platform::PathState::kMissing);
  service->Signal(SIGKILL);
  EXPECT_EQ(service->WaitForExit(kWaitMs), -1);
  EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return Gone(bridge->pid); }))
      << "the kernel ends the bridge with its service";
}

}  // namespace
}  // namespace orvanta::testing
