// The lock screen against the real console service from a scratch login session, driven as
// the app drives it: the service program started as a child for every request.
#include <stdlib.h>
#include <unistd.h>

#include "app/family/dashboard/linking/pairing_dialog.h"
#include "app/family/dashboard/ports/service_command_channel.h"
#include "service/rules/parent_pin_store.h"
#include "tests/app/lock_screen/lock_screen_fixture.h"
#include "tests/service/client/program_run.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"

namespace orvanta::app {
namespace {

constexpr char kPin[] = "482915";
constexpr char kWrongPin[] = "482916";
constexpr std::uint32_t kSessionId = 1515;

struct RealService {
  QString programPath = QString::fromStdString(testing::ServiceProgramPath());
  ServiceCommandChannel channel{[this] { return programPath; }};
};

class UnlockServiceTest : public RealService, public LockScreenFixture {
 protected:
  UnlockServiceTest() : LockScreenFixture(channel) {}

  void SetUp() override {
    ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1);
    session_.emplace(::getpid(), kSessionId);
    if (!session_->Available()) GTEST_SKIP() << "no scratch login session: " << session_->Reason();
  }
  void TearDown() override {
    server_.reset();
    session_.reset();
    ::unsetenv("ORVANTA_PIPE_DIR");
  }

  void startServer(bool withPin) {
    const std::string database = scratch_.File("rules.sqlite3");
    if (withPin) {
      ASSERT_TRUE(service::ParentPinStore(database).SavePin(kPin, false));
    }
    server_.emplace(database, "");
    ASSERT_TRUE(server_->Ready()) << "the console server did not start";
    testing::runTask(dashboard_->refresh(), 20000);
  }

  // Types `pin`, presses Enter and waits for the service's answer.
  std::optional<QString> unlockWith(const QString& pin) {
    pinField()->setText(pin);
    testing::runTask(lock_->unlockDashboard(), 20000);
    return state().lockError();
  }

  testing::ScratchFolder scratch_;
  std::optional<testing::ScratchSessionScope> session_;
  std::optional<testing::ConsoleServer> server_;
};

TEST_F(UnlockServiceTest, RightPinOpensTheDashboardAndLockingEndsTheSession) {
  startServer(true);
  EXPECT_EQ(text("lockMessage"),
            QStringLiteral("Enter the Parent PIN to view activity and manage this device."));
  ASSERT_TRUE(visible("parentPinField"));
  typePinAndEnter(QString::fromLatin1(kPin));
  ASSERT_TRUE(waitFor([&] { return state().sessionToken().has_value() && !state().refreshing(); }));
  EXPECT_EQ(state().lockError(), std::nullopt);
  EXPECT_EQ(state().sessionToken()->size(), 64);
  ASSERT_TRUE(waitFor([&] { return state().status().contains("apps"); }))
      << state().status().dump();
  EXPECT_TRUE(isTrueMember(state().status(), "online"));
  EXPECT_FALSE(state().status().contains("locked"));

  // No parent linked yet and no bridge: the first unlock offers pairing, the bridge not connected.
  PairingDialog* pairing = nullptr;
  ASSERT_TRUE(
      waitFor([&] { return (pairing = openDialog<PairingDialog>("pairingDialog")) != nullptr; }));
  auto* status = pairing->findChild<QLabel*>(QStringLiteral("pairingStatus"));
  ASSERT_TRUE(waitFor([&] {
    return status->text().startsWith(QStringLiteral("Connecting to Orvanta"));
  })) << status->text().toStdString();
  pairing->reject();

  const QString token = *state().sessionToken();
  lock_->lockDashboard();
  testing::ProgramRun run;
  run.arguments = {"--dashboard-status"};
  run.input = token.toStdString() + "\n";
  ASSERT_TRUE(waitFor([&] {
    return testing::RunServiceProgram(run).output.find("\"locked\":true") != std::string::npos;
  })) << "the service no longer takes the token";
}

TEST_F(UnlockServiceTest, EachReplyOfTheServiceGivesItsText) {
  startServer(false);
  EXPECT_EQ(unlockWith(QString::fromLatin1(kPin)),
            QStringLiteral("Set a Parent PIN in Orvanta Nest."));
  server_.reset();
  ASSERT_EQ(::unlink(scratch_.File("rules.sqlite3").c_str()), 0);

  startServer(true);
  EXPECT_EQ(unlockWith(QString::fromLatin1(kWrongPin)), QStringLiteral("Incorrect Parent PIN."));
  // Sent as typed: the service itself refuses a PIN with blanks (and counts the attempt).
  EXPECT_EQ(unlockWith(QStringLiteral("  ") + kPin), QStringLiteral("Incorrect Parent PIN."));
  for (int attempt = 3; attempt <= 5; ++attempt) unlockWith(QString::fromLatin1(kWrongPin));
  EXPECT_EQ(unlockWith(QString::fromLatin1(kPin)),
            QStringLiteral("Too many attempts. Try again in 30 seconds."));
  EXPECT_EQ(state().sessionToken(), std::nullopt);

  server_.reset();
  EXPECT_EQ(unlockWith(QString::fromLatin1(kPin)),
            QStringLiteral("Could not reach the Windows service."));
  EXPECT_EQ(pinField()->text(), QString()) << "the field is cleared whatever the reply";
}

TEST_F(UnlockServiceTest, SetupExitCodesThroughTheServiceProgram) {
  const std::string record = scratch_.File("elevator-record");
  ::setenv("ORVANTA_ELEVATOR", ORVANTA_STAND_IN_PROGRAM, 1);
  ::setenv("STAND_IN_RECORD", record.c_str(), 1);
  const struct {
    const char* elevatorExit;
    bool startFails;
    std::optional<QString> error;
  } cases[] = {
      {"0", false, std::nullopt},
      {"2", false, QStringLiteral("Setup was canceled. A Windows administrator must approve it.")},
      {"1", false, QStringLiteral("Could not open Parent PIN setup. Check the Windows service.")},
      {"0", true, QStringLiteral("Could not open Parent PIN setup. Check the Windows service.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("elevator exit ") + c.elevatorExit +
                 (c.startFails ? ", no service program" : ""));
    ::setenv("STAND_IN_EXIT", c.elevatorExit, 1);
    ::unlink(record.c_str());
    programPath = c.startFails ? QString::fromStdString(scratch_.File("no-such-program"))
                               : QString::fromStdString(testing::ServiceProgramPath());
    showStatus(R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true})");
    testing::runTask(lock_->setInitialParentPin(), 20000);
    EXPECT_EQ(state().lockError(), c.error);
    EXPECT_FALSE(state().settingUpPin());
    EXPECT_EQ(::access(record.c_str(), F_OK) == 0, !c.startFails)
        << "the elevator was asked to run the dialog";
  }
  ::unsetenv("ORVANTA_ELEVATOR");
  ::unsetenv("STAND_IN_RECORD");
  ::unsetenv("STAND_IN_EXIT");
}

}  // namespace
}  // namespace orvanta::app
