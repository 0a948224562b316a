// brindle_app --family-location <id> from a test bundle whose entry takes a scripted location:
// each scripted location gives its text and exits with 0 about 2 s later; its result line
// reaches the service that handed out the id. The shipped entry has no such setting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "service/rules/rules_database.h"
#include "tests/service/client/program_run.h"
#include "tests/service/relay/live_server_fixture.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"

namespace orvanta::testing {
namespace {

using ::testing::HasSubstr;

const std::string kId = "00112233445566778899aabbccddeeff";

ProgramResult RunLocationRequest(const std::string& location, std::optional<uid_t> uid = {}) {
  ProgramRun run;
  run.program = ORVANTA_LOCATION_TEST_BUNDLE "/brindle_app";
  run.arguments = {"--family-location", kId};
  run.input = std::string();
  run.set_environment = {{"QT_QPA_PLATFORM", "offscreen"},
                         {"ORVANTA_TEST_LOCATION", location},
                         {"QT_LOGGING_RULES", "orvanta.app.location.info=true"}};
  run.uid = uid;
  run.merge_standard_error = true;
  run.time_limit_ms = 20000;
  return RunServiceProgram(run);
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(LocationRequestProcess, OnlyTheTestBuildOfTheEntryReadsTheScriptedLocation) {
  const std::string setting = "ORVANTA_TEST_LOCATION";
  const std::string shipped = FileText(std::string(ORVANTA_BUNDLE_DIR) + "/data/app.so");
  const std::string scripted = FileText(std::string(ORVANTA_LOCATION_TEST_BUNDLE) + "/data/app.so");
  ASSERT_FALSE(shipped.empty());
  ASSERT_FALSE(scripted.empty());
  EXPECT_EQ(shipped.find(setting), std::string::npos);
  EXPECT_NE(scripted.find(setting), std::string::npos);
}

TEST(LocationRequestProcess, EachOutcomeIsShownAndTheProgramEndsWithZero) {
  // No service answers here, so a position counts as not delivered.
  ScratchFolder pipes;
  ::setenv("ORVANTA_PIPE_DIR", pipes.Path().c_str(), 1);
  const std::pair<const char*, const char*> rows[] = {
      {"disabled", "Turn on Location services in Windows Settings."},
      {"permission_required", "Allow desktop apps to access location in Windows Settings."},
      {"timeout", "Windows did not return a location in time."},
      {"unavailable", "Windows could not get the current location."},
      {"-33.8688,151.2093,5", "The location request expired."},
  };
  for (const auto& [location, text] : rows) {
    const ProgramResult result = RunLocationRequest(location);
    EXPECT_EQ(result.exit_code, 0) << location;
    EXPECT_FALSE(result.killed_at_time_limit) << location;
    EXPECT_THAT(result.output, HasSubstr(text)) << location;
  }
  ::unsetenv("ORVANTA_PIPE_DIR");
}

// The service with a location request handed to the agent of a scratch login session.
class LocationRequestRoundTrip : public service::LiveServerTest {
 protected:
  void SetUp() override {
    LiveServerTest::SetUp();
    if (IsSkipped()) return;
    {
      service::DatabaseHandle db = service::OpenDatabase(DatabasePath());
      ASSERT_TRUE(db && service::SaveRemoteLocationSetting(db.get(), true));
    }
    StartServer();
    scope_.emplace(::getpid(), 53);
    if (!scope_->Available()) GTEST_SKIP() << "no scratch login session: " << scope_->Reason();
    ASSERT_EQ(Request("idle"), "ok");
    ASSERT_EQ(bridge_->Relay("location_start\t" + kId), R"({"pending":true})");
    ASSERT_EQ(Request("idle"), "location\t" + kId);
  }

  std::optional<ScratchSessionScope> scope_;
};

TEST_F(LocationRequestRoundTrip, APositionIsSharedWithTheParent) {
  const ProgramResult result = RunLocationRequest("52.520008,13.404954,25", kEnrolledUid);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.output, HasSubstr("Location shared with your linked parent."));
  EXPECT_EQ(bridge_->Relay("location_poll\t" + kId),
            R"({"ok":true,"latitude":52.520008,"longitude":13.404954,"accuracyMeters":25.000000})");
}

TEST_F(LocationRequestRoundTrip, AnErrorWordEndsTheParentsRequest) {
  const ProgramResult result = RunLocationRequest("disabled", kEnrolledUid);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.output, HasSubstr("Turn on Location services in Windows Settings."));
  EXPECT_EQ(bridge_->Relay("location_poll\t" + kId), R"({"error":"location_disabled"})");
}

}  // namespace
}  // namespace orvanta::testing
