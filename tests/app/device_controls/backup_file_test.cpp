// The backup file: its name, its folder, and what restore reads back.
#include "app/family/dashboard/device_controls/backup_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QFile>

#include "app/family/desktop_device_store.h"
#include "app/support/app_errors.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

// Gives each test a home without Downloads or Documents. XDG_CONFIG_HOME is unset because a user
// folder configuration found there could name other places for them.
class BackupFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = app_.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home_));
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* value = ::getenv(name);
      // nullopt marks a variable that was not set, as opposed to one set to an empty text. The
      // value is copied because a later setenv may invalidate the pointer from getenv.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", home_.toUtf8().constData(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
  }
  // A variable that did not exist before is removed again rather than left empty, so later tests
  // in the process see the same environment.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name, value->c_str(), 1);
      else
        ::unsetenv(name);
    }
  }
  // A file that cannot be opened reads as an empty text, so a comparison with the expected content
  // fails instead of crashing.
  static QString contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // A failed ASSERT leaves this helper only; the calling test goes on.
  void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  testing::ScratchAppFolder app_;
  QString home_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  const QDateTime time_{QDate(2025, 3, 4), QTime(18, 5, 9, 120)};
};

// The 120 ms of time_ leave no trace in the name: 18:05:09.120 becomes 180509. Midnight shows that
// each part keeps its leading zeros.
TEST_F(BackupFileTest, NameCarriesTheLocalTimeToTheSecond) {
  EXPECT_EQ(backup_file::fileName(time_), "orvanta_backup_20250304_180509.obackup");
  EXPECT_EQ(backup_file::fileName({QDate(2026, 12, 31), QTime(0, 0, 0)}),
            "orvanta_backup_20261231_000000.obackup");
}

// The order of the steps matters: with no folder the write throws, with Documents alone it goes
// there, and once Downloads exists it is preferred although Documents is still present.
TEST_F(BackupFileTest, GoesToDownloadsElseDocumentsElseFails) {
  EXPECT_THROW(backup_file::write("x", time_), StateError);

  ASSERT_TRUE(QDir().mkpath(home_ + "/Documents"));
  // The result is the bare file name without its folder.
  EXPECT_EQ(backup_file::write("first", time_), "orvanta_backup_20250304_180509.obackup");
  EXPECT_EQ(contentOf(home_ + "/Documents/orvanta_backup_20250304_180509.obackup"), "first");

  ASSERT_TRUE(QDir().mkpath(home_ + "/Downloads"));
  backup_file::write("second", time_);
  // Within the same second the name repeats and the later file replaces the earlier one.
  backup_file::write("third", time_.addMSecs(500));
  EXPECT_EQ(contentOf(home_ + "/Downloads/orvanta_backup_20250304_180509.obackup"), "third");
  // The count shows that the replaced backup was not kept under another name.
  EXPECT_EQ(QDir(home_ + "/Downloads").entryList(QDir::Files).size(), 1);
}

// The export gets the passphrase with outer spaces and the import gets it without them, so the two
// match only if the spaces do not count.
TEST_F(BackupFileTest, ExportedFileImportsBackWithItsPassphrase) {
  ASSERT_TRUE(QDir().mkpath(home_ + "/Downloads"));
  testing::runTask(DesktopDeviceStore::setHourlyAutoSyncEnabled(true));
  const QString name = backup_file::write(
      testing::runTask(DesktopDeviceStore::exportEncryptedBackup("  secret phrase ")), time_);
  // Switched off after the export, so that only a working import can turn it on again.
  testing::runTask(DesktopDeviceStore::setHourlyAutoSyncEnabled(false));

  const QString text = backup_file::read(home_ + "/Downloads/" + name);
  EXPECT_THROW(testing::runTask(DesktopDeviceStore::importEncryptedBackup(text, "other phrase")),
               AppError);
  // The failed import must leave the setting as it was.
  EXPECT_FALSE(testing::runTask(DesktopDeviceStore::isHourlyAutoSyncEnabled()));
  const Json restored =
      testing::runTask(DesktopDeviceStore::importEncryptedBackup(text, "secret phrase"));
  EXPECT_EQ(restored["hourlyAutoSync"], true);
  EXPECT_TRUE(testing::runTask(DesktopDeviceStore::isHourlyAutoSyncEnabled()));
}

TEST_F(BackupFileTest, ReadIsTrimmedAndStopsAtOneMebibyte) {
  const QString path = home_ + "/chosen.obackup";
  // Only the outer whitespace goes. The text between is returned as it stands, since its format is
  // not judged when reading.
  writeFile(path, "\n  orvanta_backup_v1:abc:def \r\n");
  EXPECT_EQ(backup_file::read(path), "orvanta_backup_v1:abc:def");

  // A file of exactly the maximum size is still read, and one that is all spaces gives an empty
  // text rather than an error.
  writeFile(path, QByteArray(backup_file::kMaximumBytes, ' '));
  EXPECT_EQ(backup_file::read(path), "");

  writeFile(path, QByteArray(2 * backup_file::kMaximumBytes, 'a'));
  // EXPECT_THROW cannot look at the message, so the exception is caught by hand and a read that
  // returns is reported as a failure.
  try {
    backup_file::read(path);
    ADD_FAILURE() << "a 2 MiB file was read";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "The file is larger than 1 MiB.");
  }
  // The bytes 0xff and 0xfe never occur in UTF-8, so the file is refused as unreadable text.
  writeFile(path, "\xff\xfe backup");
  EXPECT_THROW(backup_file::read(path), StateError);
  EXPECT_THROW(backup_file::read(home_ + "/missing.obackup"), StateError);
}

}  // namespace
}  // namespace orvanta::app
