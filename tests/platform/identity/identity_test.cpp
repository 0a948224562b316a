#include "platform/identity/identity.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/common/service_account.h"
#include "tests/support/common/session_scope.h"

namespace orvanta::platform {
namespace {

// This machine's account prefix, worked out independently from /etc/machine-id.
std::string MachinePrefix() {
  std::ifstream file("/etc/machine-id");
  std::string hex;
  file >> hex;
  std::string prefix = "S-1-5-21";
  for (int n = 0; n < 3; ++n) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b)
      value = value << 8 | std::stoul(hex.substr(8 * n + 2 * b, 2), nullptr, 16);
    prefix += '-';  // appended piecewise: GCC 12 misreads "-" + string as overlapping (-Wrestrict)
    prefix += std::to_string(value);
  }
  return prefix + "-";
}

TEST(SidForUid, RoundTrips) {
  const auto service = testing::EnsureServiceAccount();
  ASSERT_TRUE(service.has_value());
  const struct {
    uid_t uid;
    std::string sid;
  } cases[] = {
      {0, "S-1-5-18"},
      {*service, "S-1-5-19"},
      {1000, MachinePrefix() + "1000"},
      {4242, MachinePrefix() + "4242"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SidForUid(c.uid), c.sid) << c.uid;
    EXPECT_EQ(UidForSid(c.sid), c.uid) << c.sid;
  }
  EXPECT_EQ(ServiceAccountUid(), service);
  EXPECT_EQ(CurrentUserSid(), SidForUid(::geteuid()));
}

TEST(UidForSid, RefusesSidsThatNameNobodyHere) {
  const std::string prefix = MachinePrefix();
  for (const std::string& sid :
       {std::string("S-1-5-21-1-2-3-1000"),  // another machine
        prefix + "0",                        // root goes by S-1-5-18 only
        std::string("S-1-5-32-544"), std::string("S-1-1-0"), std::string("garbage")}) {
    EXPECT_EQ(UidForSid(sid), std::nullopt) << sid;
  }
  const auto service = testing::EnsureServiceAccount();
  ASSERT_TRUE(service.has_value());
  EXPECT_EQ(UidForSid(prefix + std::to_string(*service)), std::nullopt);
}

TEST(SidText, Syntax) {
  const struct {
    std::string_view text;
    bool valid;
  } cases[] = {
      {"S-1-5-18", true},
      {"s-1-5-18", true},
      {"S-1-5-21-1-2-3-1000", true},
      {"S-1-0", true},
      {"S-1-5-4294967295", true},
      {"", false},
      {"S-1-", false},
      {"S-2-5-18", false},
      {"S-1-5-", false},
      {"S-1--5", false},
      {"S-1-5-x", false},
      {"S-1-+5", false},
      {" S-1-5-18", false},
      {"S-1-5-18 ", false},
      {"S-1-5-4294967296", false},
      {"X-1-5-18", false},
      {"S-1-5-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1", true},  // 15 sub-authorities, the most
      {"S-1-5-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidSidText(c.text), c.valid) << c.text;
}

TEST(SidText, EqualityByValue) {
  EXPECT_TRUE(SidEquals("S-1-5-18", "s-1-5-18"));
  EXPECT_TRUE(SidEquals("S-1-5-018", "S-1-5-18"));
  EXPECT_FALSE(SidEquals("S-1-5-18", "S-1-5-19"));
  EXPECT_FALSE(SidEquals("S-1-5-18", "S-1-5-18-0"));
  EXPECT_FALSE(SidEquals("bad", "bad"));
}

TEST(SessionIdFromCgroupText, Fixtures) {
  const struct {
    std::string_view text;
    std::uint32_t session;
  } cases[] = {
      {"0::/user.slice/user-1000.slice/session-3.scope\n", 3},
      {"12:pids:/user.slice\n1:name=systemd:/user.slice/user-1000.slice/session-42.scope\n0::/\n",
       42},
      {"0::/session-7.scope", 7},
      {"0::/user.slice/user-1000.slice/session-x.scope\n", 0},
      {"0::/user.slice/user-1000.slice/session-.scope\n", 0},
      {"0::/user.slice/user-1000.slice/session-3.scope.d\n", 0},
      {"0::/user.slice/user-1000.slice/session-99999999999.scope\n", 0},
      {"0::/system.slice/orvanta-family.service\n", 0},
      // A user manager's subtree is the user's to name.
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/session-9.scope\n", 0},
      {"", 0},
      {"garbage without colons session-5.scope", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SessionIdFromCgroupText(c.text), c.session) << c.text;
}

TEST(UserManagerUidFromCgroupText, Fixtures) {
  const struct {
    std::string_view text;
    std::optional<uid_t> uid;
  } cases[] = {
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-agent.scope\n", 1000},
      {"1:name=systemd:/user.slice/user-1001.slice/user@1001.service/init.scope\n0::/\n", 1001},
      {"0::/user.slice/user-1000.slice/session-3.scope\n", std::nullopt},
      {"0::/user.slice/user-1000.slice/user@x.service/app.slice\n", std::nullopt},
      {"0::/system.slice/user@.service\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UserManagerUidFromCgroupText(c.text), c.uid) << c.text;
}

TEST(SessionIdOfProcess, ReadsTheScratchScopeOfAChild) {
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char byte;
    ::close(gate[1]);
    [[maybe_unused]] auto n = ::read(gate[0], &byte, 1);
    ::_exit(0);
  }
  ::close(gate[0]);
  {
    testing::ScratchSessionScope scope(child, 4711);
    if (scope.Available()) {
      EXPECT_EQ(SessionIdOfProcess(child), 4711u);
    }
    ::close(gate[1]);
    ::waitpid(child, nullptr, 0);
    if (!scope.Available()) GTEST_SKIP() << "no scratch session scope: " << scope.Reason();
  }
  EXPECT_EQ(SessionIdOfProcess(child), 0u);  // gone
}

TEST(AdministratorGroupState, RootAccountsAndStrangers) {
  EXPECT_EQ(AdministratorGroupState(0), true);
  const auto service = testing::EnsureServiceAccount();
  ASSERT_TRUE(service.has_value());
  EXPECT_EQ(AdministratorGroupState(*service), false);
  EXPECT_EQ(AdministratorGroupState(3'999'999), std::nullopt);  // no account
  EXPECT_TRUE(IsElevatedUid(0));
  EXPECT_FALSE(IsElevatedUid(*service));
}

TEST(AdministratorGroupState, MemberOfAnAdministratorsGroupWithoutElevation) {
  if (::getgrnam("sudo") == nullptr) GTEST_SKIP() << "no sudo group on this machine";
  const auto admin = testing::EnsureSystemAccount("orvanta-test-admin", "sudo");
  ASSERT_TRUE(admin.has_value());
  EXPECT_EQ(AdministratorGroupState(*admin), true);
  EXPECT_FALSE(IsElevatedUid(*admin));
}

}  // namespace
}  // namespace orvanta::platform
