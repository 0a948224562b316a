#include "platform/fs/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/common/scratch_folder.h"

namespace orvanta::platform {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  std::string Put(std::string_view name, std::string_view bytes) {
    const std::string path = scratch_.File(name);
    EXPECT_TRUE(WriteFileSynced(path, bytes));
    return path;
  }
  testing::ScratchFolder scratch_;
};

TEST_F(FilesTest, WriteFileSyncedCreatesPrivateFileAndTruncates) {
  const std::string path = Put("a", "longer contents");
  ASSERT_TRUE(WriteFileSynced(path, "short"));
  EXPECT_EQ(ReadWholeFile(path), "short");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(WriteFileSynced(scratch_.File("missing/a"), "x"));
}

TEST_F(FilesTest, MoveWithoutReplaceKeepsAnExistingDestination) {
  const std::string from = Put("from", "new");
  const std::string to = Put("to", "old");
  EXPECT_FALSE(MoveFileDurably(from, to, false));
  EXPECT_EQ(ReadWholeFile(to), "old");
  EXPECT_EQ(ReadWholeFile(from), "new");

  const std::string fresh = scratch_.File("fresh");
  ASSERT_TRUE(MoveFileDurably(from, fresh, false));
  EXPECT_EQ(ReadWholeFile(fresh), "new");
  EXPECT_EQ(StatPath(from), PathState::kMissing);
}

TEST_F(FilesTest, MoveWithReplaceOverwrites) {
  const std::string from = Put("from", "new");
  const std::string to = Put("to", "old");
  ASSERT_TRUE(MoveFileDurably(from, to, true));
  EXPECT_EQ(ReadWholeFile(to), "new");
  EXPECT_EQ(StatPath(from), PathState::kMissing);
}

TEST_F(FilesTest, ReplaceLeavesNoSideFile) {
  const std::string path = Put("db", "old");
  ASSERT_TRUE(ReplaceFileDurably(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_EQ(StatPath(path + ".new"), PathState::kMissing);
}

TEST_F(FilesTest, FailedReplaceLeavesOldFileAndRemovesSideFile) {
  // The side file cannot be written: it would sit below a plain file.
  const std::string path = Put("db", "old");
  EXPECT_FALSE(ReplaceFileDurably(path, "new", "/side"));
  EXPECT_EQ(ReadWholeFile(path), "old");

  // The move fails: the target is a folder that is not empty.
  const std::string folder = scratch_.File("folder");
  std::filesystem::create_directories(folder + "/inside");
  EXPECT_FALSE(ReplaceFileDurably(folder, "new"));
  EXPECT_EQ(StatPath(folder + ".new"), PathState::kMissing);
  EXPECT_EQ(StatPath(folder + "/inside"), PathState::kExists);
}

TEST_F(FilesTest, StatPathAndRemove) {
  const std::string path = Put("a", "x");
  EXPECT_EQ(StatPath(path), PathState::kExists);
  EXPECT_EQ(StatPath(scratch_.File("none")), PathState::kMissing);
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_EQ(StatPath(path), PathState::kMissing);
  EXPECT_TRUE(RemoveFile(path));
}

TEST_F(FilesTest, ReadsHonourTheirLimits) {
  const std::string path = Put("a", "0123456789");
  EXPECT_EQ(ReadWholeFile(path, 10), "0123456789");
  EXPECT_EQ(ReadWholeFile(path, 9), std::nullopt);
  EXPECT_EQ(ReadFilePrefix(path, 4), "0123");
  EXPECT_EQ(ReadFilePrefix(path, 100), "0123456789");
  EXPECT_EQ(ReadWholeFile(scratch_.File("none")), std::nullopt);
  EXPECT_EQ(ReadFilePrefix(scratch_.File("none"), 4), std::nullopt);
}

TEST(ProgramFolder, IsTheFolderOfThisExecutable) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder, std::filesystem::canonical("/proc/self/exe").parent_path().string());
}

}  // namespace
}  // namespace orvanta::platform
