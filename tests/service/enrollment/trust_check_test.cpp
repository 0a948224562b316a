// Which data folders may hold the enrolled account: owner, mode bits, links and missing folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "service/enrollment/data_folder.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/service_account.h"

namespace orvanta::testing {
namespace {

enum class Owner { kRoot, kServiceAccount, kOtherUser };
enum class Kind { kFolder, kLinkToTrustedFolder, kFile, kMissing };

struct TrustCase {
  const char* name;
  Kind kind;
  Owner owner;
  mode_t mode;
  bool trusted;
};

constexpr uid_t kOtherUid = 43210;

const TrustCase kTrustCases[] = {
    {"root_0750", Kind::kFolder, Owner::kRoot, 0750, true},
    {"root_0700", Kind::kFolder, Owner::kRoot, 0700, true},
    {"service_account_0700", Kind::kFolder, Owner::kServiceAccount, 0700, true},
    {"group_writable", Kind::kFolder, Owner::kRoot, 0775, false},
    {"others_writable", Kind::kFolder, Owner::kRoot, 0757, false},
    {"others_can_read", Kind::kFolder, Owner::kRoot, 0755, false},
    {"others_can_enter", Kind::kFolder, Owner::kRoot, 0701, false},
    {"sticky_world_writable", Kind::kFolder, Owner::kRoot, 01777, false},
    {"owned_by_a_user", Kind::kFolder, Owner::kOtherUser, 0700, false},
    {"symbolic_link", Kind::kLinkToTrustedFolder, Owner::kRoot, 0700, false},
    {"regular_file", Kind::kFile, Owner::kRoot, 0600, false},
    {"missing", Kind::kMissing, Owner::kRoot, 0700, false},
};

class TrustCheck : public ::testing::TestWithParam<TrustCase> {};

TEST_P(TrustCheck, FollowsOwnerModeAndKind) {
  const TrustCase& c = GetParam();
  std::optional<uid_t> owner = 0;
  if (c.owner == Owner::kServiceAccount) {
    owner = EnsureServiceAccount();
    if (!owner) GTEST_SKIP() << "the service account could not be made";
  } else if (c.owner == Owner::kOtherUser) {
    owner = kOtherUid;
  }
  ScratchFolder scratch;
  const std::string path = scratch.File("data");
  const std::string real = scratch.File("real");
  switch (c.kind) {
    case Kind::kFolder:
      ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
      break;
    case Kind::kLinkToTrustedFolder:
      ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
      ASSERT_TRUE(service::IsTrustedDataFolder(real));
      ASSERT_EQ(::symlink(real.c_str(), path.c_str()), 0);
      break;
    case Kind::kFile:
      ASSERT_EQ(::close(::creat(path.c_str(), 0600)), 0);
      break;
    case Kind::kMissing:
      break;
  }
  if (c.kind == Kind::kFolder || c.kind == Kind::kFile) {
    ASSERT_EQ(::chown(path.c_str(), *owner, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
  }
  EXPECT_EQ(service::IsTrustedDataFolder(path), c.trusted);
}

INSTANTIATE_TEST_SUITE_P(Folders, TrustCheck, ::testing::ValuesIn(kTrustCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::testing
