// Starting the desktop program for a location request, and one agent per session.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/desktop_session/session_lock.h"
#include "service/agent/agent_location.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service {
namespace {

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("end") != std::string::npos) return text.str();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST(LaunchDesktopForLocation, StartsTheDesktopProgramBesideTheService) {
  testing::ScratchFolder folder;
  const std::string out = folder.File("started.txt");
  {
    std::ofstream script(folder.File("brindle_app"));
    script << "#!/bin/sh\n{ echo \"$@\"; pwd; [ -t 0 ] || echo no-terminal; ps -o sid= -p $$ | tr "
              "-d ' '; "
           << "echo end; } > " << out << "\n";
  }
  ::chmod(folder.File("brindle_app").c_str(), 0755);

  const std::string id = "0123456789abcdef0123456789abcdef";
  ASSERT_TRUE(LaunchDesktopForLocationIn(folder.Path(), id));
  std::istringstream lines(WaitForFile(out));
  std::string arguments, cwd, terminal, sid;
  std::getline(lines, arguments);
  std::getline(lines, cwd);
  std::getline(lines, terminal);
  std::getline(lines, sid);
  EXPECT_EQ(arguments, "--family-location " + id);
  EXPECT_EQ(cwd, folder.Path());
  EXPECT_EQ(terminal, "no-terminal");
  EXPECT_NE(sid, std::to_string(::getsid(0))) << "runs in a session of its own";
}

TEST(LaunchDesktopForLocation, RefusesBadIdsAndMissingPrograms) {
  testing::ScratchFolder folder;
  for (const char* id : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
                         "0123456789ABCDEF0123456789abcdef", "0123456789abcdef0123456789abcdeg",
                         "../../../../bin/sh\t0123456789abcd"}) {
    EXPECT_FALSE(IsLocationRequestId(id)) << id;
    EXPECT_FALSE(LaunchDesktopForLocationIn("/bin", id)) << id;
  }
  EXPECT_FALSE(LaunchDesktopForLocationIn(folder.Path(), "0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(LaunchDesktopForLocationIn("", "0123456789abcdef0123456789abcdef"));
}

TEST(SessionLock, OneHolderPerSession) {
  testing::ScratchFolder runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  std::optional<platform::SessionLock> first;
  std::optional<platform::SessionLock> second;
  ASSERT_EQ(platform::SessionLock::Acquire("OrvantaFamilySession", first),
            platform::SessionLock::Outcome::kAcquired);
  EXPECT_EQ(platform::SessionLock::Acquire("OrvantaFamilySession", second),
            platform::SessionLock::Outcome::kHeldElsewhere);
  EXPECT_FALSE(second.has_value());
  first.reset();
  EXPECT_EQ(platform::SessionLock::Acquire("OrvantaFamilySession", second),
            platform::SessionLock::Outcome::kAcquired);

  setenv("XDG_RUNTIME_DIR", runtime.File("missing").c_str(), 1);
  std::optional<platform::SessionLock> third;
  EXPECT_EQ(platform::SessionLock::Acquire("Other", third),
            platform::SessionLock::Outcome::kFailed);
}

}  // namespace
}  // namespace orvanta::service
