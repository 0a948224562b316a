// The service's side of the pairing files: what it writes for the bridge, and what it passes on.
#include "service/relay/pairing_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/fs/files.h"
#include "service/rules/parent_pin_store.h"
#include "tests/support/common/run_as.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service {
namespace {

constexpr const char* kNotConnected = R"({"configured":true,"connected":false})";
constexpr const char* kParentId = "0123456789abcdef0123456789abcdef";

class PairingFilesTest : public ::testing::Test {
 protected:
  std::string Database() const { return folder_.File("rules.sqlite3"); }
  // Side files lie next to the database and are named after it: Side(".pin.pending") ends in
  // rules.sqlite3.pin.pending.
  std::string Side(std::string_view suffix) const { return Database() + std::string(suffix); }

  orvanta::testing::ScratchFolder folder_;
};

struct StateCase {
  const char* name;
  std::optional<std::string> content;  // nothing: no file
  std::string reply;
};
// gtest finds this by argument-dependent lookup and prints the case's name on a failure, where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}

class PairingStateTest : public PairingFilesTest,
                         public ::testing::WithParamInterface<StateCase> {};

TEST_P(PairingStateTest, PassesSmallStatesOnUnchanged) {
  // A case without content leaves the file out altogether, which is not the same as the "Empty"
  // case, where a file of no bytes is written.
  if (GetParam().content) {
    ASSERT_TRUE(platform::WriteFileSynced(Side(kPairingStateSuffix), *GetParam().content));
  }
  // The flag picks the request: false asks for the current state, true asks for a new pairing.
  EXPECT_EQ(HandlePairingRequest(Database(), false), GetParam().reply);
}

// The text around the filler is 11 characters, nine before it and two after. With 4084 times x
// that makes 4095 bytes, one below the 4096 that are no longer passed on.
const std::string kLargest = "{\"code\":\"" + std::string(4095 - 11, 'x') + "\"}";

// States of 1 to 4095 bytes come back byte for byte without being parsed, so even text that is not
// JSON passes. A missing file, an empty one and one of 4096 bytes or more all give the same
// not-connected reply.
INSTANTIATE_TEST_SUITE_P(
    States, PairingStateTest,
    ::testing::Values(StateCase{"BeforeTheBridgeWroteAnything", std::nullopt, kNotConnected},
                      StateCase{"Empty", "", kNotConnected}, StateCase{"OneByte", "x", "x"},
                      StateCase{"NotJson", "not json\n", "not json\n"},
                      StateCase{"Pairing", R"({"connected":true,"code":"K7Q2"})",
                                R"({"connected":true,"code":"K7Q2"})"},
                      StateCase{"LargestPassedOn", kLargest, kLargest},
                      StateCase{"FourKiB", std::string(4096, 'x'), kNotConnected},
                      StateCase{"Larger", std::string(10000, 'x'), kNotConnected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PairingFilesTest, UnreadableStateIsNotConnected) {
  // A folder in the place of the file makes the read fail for root too, whom permission bits alone
  // would not stop.
  ASSERT_EQ(::mkdir(Side(kPairingStateSuffix).c_str(), 0700), 0);
  EXPECT_EQ(HandlePairingRequest(Database(), false), kNotConnected);
}

TEST_F(PairingFilesTest, NewPairingLeavesAnEmptyRequest) {
  // Old content is put there first, so the empty file read back below shows that the request
  // replaces what it finds and does not add to it.
  ASSERT_TRUE(platform::WriteFileSynced(Side(kPairRequestSuffix), "left over"));
  EXPECT_EQ(HandlePairingRequest(Database(), true), R"({"configured":true,"requested":true})");
  EXPECT_EQ(platform::ReadWholeFile(Side(kPairRequestSuffix)), "");
}

TEST_F(PairingFilesTest, RequestsThatCannotBeWrittenAreFailures) {
  // The folder "gone" is not created, so no side file can be opened beneath it.
  const std::string missing = folder_.File("gone/rules.sqlite3");
  EXPECT_EQ(HandlePairingRequest(missing, true),
            R"({"configured":true,"error":"service_unavailable"})");
  EXPECT_EQ(RequestParentUnlink(missing, kParentId), R"({"error":"service_unavailable"})");
}

TEST_F(PairingFilesTest, UnlinkIdThatDoesNotReachTheFileIsAFailure) {
  // The file opens, but the id cannot be written into it.
  const int code = orvanta::testing::RunAs(0, 0, [this] {
    // By default SIGXFSZ ends a process that writes past its file size limit. Ignored, the write
    // fails with EFBIG, and the code under test gets an error it can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sixteen bytes are half of a 32-digit id: the file can be created and the write can begin,
    // but the whole id does not fit.
    const rlimit tiny{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &tiny) != 0) return 2;
    // 0 means the expected failure reply, 1 another reply, and 2 above that the limit could not be
    // set, so a broken set-up is not taken for a wrong answer.
    return RequestParentUnlink(Database(), kParentId) == R"({"error":"service_unavailable"})" ? 0
                                                                                              : 1;
  });
  EXPECT_EQ(code, 0);
  // The failed request must also clean up: no file with half an id may stay behind for the bridge
  // to find.
  EXPECT_EQ(platform::StatPath(Side(kParentUnlinkSuffix)), platform::PathState::kMissing);
}

TEST_F(PairingFilesTest, UnlinkKeepsOnlyTheLatestParent) {
  EXPECT_EQ(RequestParentUnlink(Database(), kParentId), R"({"requested":true})");
  EXPECT_EQ(platform::ReadWholeFile(Side(kParentUnlinkSuffix)), kParentId);
  EXPECT_EQ(RequestParentUnlink(Database(), "ffffffffffffffffffffffffffffffff"),
            R"({"requested":true})");
  // The second id stands alone in the file, so a later request overwrites an earlier one and no
  // queue builds up.
  EXPECT_EQ(platform::ReadWholeFile(Side(kParentUnlinkSuffix)), "ffffffffffffffffffffffffffffffff");
}

TEST_F(PairingFilesTest, UnlinkRefusesIdsThatAreNotThirtyTwoLowerHexDigits) {
  // In order: upper case, 31 digits, 33 digits, a letter past f, 31 digits with a newline that
  // brings the length to 32, and nothing at all. The newline case shows that counting characters
  // is not enough.
  for (const std::string id :
       {"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde",
        "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdeg",
        "0123456789abcdef0123456789abcde\n", ""}) {
    EXPECT_EQ(RequestParentUnlink(Database(), id), R"({"error":"invalid"})") << id;
  }
  EXPECT_EQ(platform::StatPath(Side(kParentUnlinkSuffix)), platform::PathState::kMissing);
}

}  // namespace
}  // namespace orvanta::service

namespace orvanta::service {
namespace {

// A side file planted as a link to someone's file: the write replaces the link and never
// writes through it.
TEST_F(PairingFilesTest, SideFilesPlantedAsLinksAreNotFollowed) {
  const std::string victim = folder_.File("victim");
  ASSERT_TRUE(platform::WriteFileSynced(victim, "untouched"));
  // One victim file serves all three cases, and its content is compared after each write, so a
  // write through a link shows in the case that made it.
  const struct {
    const char* side;
    std::function<bool()> write;
    std::string written;  // the file the side file becomes
  } cases[] = {
      {".pair.request.new",
       [&] {
         // The failure reply has "error" where this one has "requested", so finding the word is
         // enough to tell success.
         return HandlePairingRequest(Database(), true).find("requested") != std::string::npos;
       },
       Side(kPairRequestSuffix)},
      {".parent.unlink.request.new",
       [&] { return RequestParentUnlink(Database(), kParentId) == R"({"requested":true})"; },
       Side(kParentUnlinkSuffix)},
      {".pin.pending", [&] { return ParentPinStore(Database()).SavePin("246810", true); },
       Database() + ".pin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    ASSERT_EQ(::symlink(victim.c_str(), Side(c.side).c_str()), 0);
    EXPECT_TRUE(c.write());
    EXPECT_EQ(platform::ReadWholeFile(victim), "untouched");
    struct stat st {};
    // lstat looks at the name itself. stat would follow a link left in place and report the
    // victim, which is a regular file too, so the check would pass wrongly.
    ASSERT_EQ(::lstat(c.written.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
}

}  // namespace
}  // namespace orvanta::service
