// Enrolling an account and reading the enrolled account back, as plain calls on a scratch folder.
#include "service/enrollment/enrollment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/fs/files.h"
#include "platform/identity/identity.h"
#include "service/enrollment/data_folder.h"
#include "service/rules/parent_pin_store.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/service_account.h"

namespace orvanta::testing {
namespace {

constexpr char kPin[] = "123456";

class Enrollment : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<uid_t> uid = EnsureLoginAccount("orvanta-enroll-t");
    if (!uid) GTEST_SKIP() << "no login account could be made";
    sid_ = platform::SidForUid(*uid);
    ASSERT_FALSE(sid_.empty());
  }

  std::string Enroll(const std::string& body) const {
    return service::EnrollAccount(folder_, body);
  }
  std::string SidFile() const { return folder_ + "/" + service::kEnrolledSidFileName; }
  std::string PendingFile() const { return folder_ + "/" + service::kEnrolledPendingFileName; }
  std::string Database() const { return service::AccountDatabasePath(folder_, sid_); }
  void MakeFolder(mode_t mode) const {
    ASSERT_EQ(::mkdir(folder_.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), mode), 0);
  }
  void WriteSidFile(const std::string& bytes) const {
    std::ofstream(SidFile(), std::ios::binary) << bytes;
  }

  ScratchFolder scratch_;
  const std::string folder_ = scratch_.File("data");
  std::string sid_;
};

TEST_F(Enrollment, RefusesSidsThatNameNoPersonBeforeTouchingTheFolder) {
  std::string lower = sid_;
  lower[0] = 's';
  std::string leading_zero = sid_;
  // One character, not a text: GCC 12 misreads the text insert as overlapping (-Wrestrict).
  leading_zero.insert(leading_zero.rfind('-') + 1, 1, '0');
  const std::string bodies[] = {
      sid_,                                  // no TAB: no PIN at all
      lower + "\t" + kPin,                   // not the canonical text
      leading_zero + "\t" + kPin,            // not the canonical text
      std::string("S-1-5-32-544\t") + kPin,  // a group
      std::string("S-1-5-18\t") + kPin,      // a built-in account
      platform::SidForUid(1) + "\t" + kPin,  // a system account, not a person
      sid_ + " \t" + kPin,                   // a character no SID has
  };
  for (const std::string& body : bodies) {
    EXPECT_EQ(Enroll(body), "invalid") << body;
  }
  EXPECT_EQ(platform::StatPath(folder_), platform::PathState::kMissing);
}

TEST_F(Enrollment, FirstEnrollmentSetsThePinThenWritesExactlyTheSid) {
  ASSERT_EQ(Enroll(sid_ + "\t" + kPin), "ok");
  EXPECT_EQ(platform::ReadWholeFile(SidFile()), sid_);
  EXPECT_EQ(platform::StatPath(PendingFile()), platform::PathState::kMissing);
  EXPECT_EQ(service::ReadEnrolledSid(folder_), sid_);
  EXPECT_EQ(service::ParentPinStore(Database()).VerifyPin(kPin), "ok");
  struct stat st {};
  ASSERT_EQ(::stat(folder_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u) << "only the service may enter the data folder it creates";

  // An enrolled account is never replaced, not even by itself.
  EXPECT_EQ(Enroll(sid_ + "\t" + kPin), "unavailable");
  EXPECT_EQ(platform::ReadWholeFile(SidFile()), sid_);
}

TEST_F(Enrollment, ExistingPinMustBeGivenAndFailuresLeaveNoSidFile) {
  MakeFolder(0700);
  ASSERT_TRUE(service::ParentPinStore(Database()).SavePin("111111", false));
  for (int attempt = 0; attempt < 6; ++attempt) {
    // Each request checks with a store of its own, so no lock-out builds up.
    EXPECT_EQ(Enroll(sid_ + "\t222222"), "wrong_pin");
  }
  EXPECT_EQ(platform::StatPath(SidFile()), platform::PathState::kMissing);
  EXPECT_EQ(Enroll(sid_ + "\t111111"), "ok");
}

TEST_F(Enrollment, AnEmptyPinCannotBecomeTheFirstPin) {
  EXPECT_EQ(Enroll(sid_ + "\t"), "unavailable");
  EXPECT_EQ(platform::StatPath(SidFile()), platform::PathState::kMissing);
  EXPECT_EQ(platform::StatPath(PendingFile()), platform::PathState::kMissing);
}

TEST_F(Enrollment, UntrustedFolderIsUnavailableAndHidesAValidSidFile) {
  MakeFolder(0777);
  EXPECT_EQ(Enroll(sid_ + "\t" + kPin), "unavailable");
  EXPECT_EQ(platform::StatPath(Database()), platform::PathState::kMissing);
  WriteSidFile(sid_);
  EXPECT_EQ(service::ReadEnrolledSid(folder_), "");
}

TEST_F(Enrollment, ReadsOnlyAnExactAccountSid) {
  MakeFolder(0700);
  const std::string long_sid = sid_ + std::string(185 - sid_.size(), '1');
  const struct {
    std::string bytes;
    bool enrolled;
  } cases[] = {
      {sid_, true},        {sid_ + "\n", false}, {sid_ + "\r\n", false}, {"", false},
      {"S-1-5-18", false}, {"S-1-5-21-", false}, {long_sid, false},
  };
  EXPECT_EQ(service::ReadEnrolledSid(folder_), "") << "no file";
  for (const auto& c : cases) {
    WriteSidFile(c.bytes);
    EXPECT_EQ(service::ReadEnrolledSid(folder_), c.enrolled ? c.bytes : "") << c.bytes;
  }
}

}  // namespace
}  // namespace orvanta::testing
