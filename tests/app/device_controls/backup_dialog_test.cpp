// The "Encrypted Backup & Restore" dialog: both segments, the file it writes and the file it
// reads back, and its error lines.
#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/family/dashboard/device_controls/encrypted_backup_dialog.h"
#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/desktop_device_store.h"
#include "tests/app/device_controls/device_controls_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using testing::waitUntil;

// Each test starts with the dialog already open over the page and with HOME on a new folder that
// holds neither Downloads nor Documents. A test creates the folder it wants the backup to land in.
class BackupDialogTest : public testing::DeviceControlsTest {
 protected:
  void SetUp() override {
    DeviceControlsTest::SetUp();
    home_ = folder_->path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home_));
    const char* home = ::getenv("HOME");
    savedHome_ = home ? home : "";
    ::setenv("HOME", home_.toUtf8().constData(), 1);
    controls().openEncryptedBackupDialog();
    dialog_ = openDialog<EncryptedBackupDialog>();
    ASSERT_NE(dialog_, nullptr);
  }
  // HOME goes back to the saved value before the base class drops the page and resets the scripted
  // file picker.
  void TearDown() override {
    ::setenv("HOME", savedHome_.c_str(), 1);
    DeviceControlsTest::TearDown();
  }
  // Gives null once the dialog is gone. type() and press() use the result unchecked, so call them
  // only while the dialog is open.
  template <typename Widget>
  Widget* child(const char* name) {
    return dialog_ ? dialog_->findChild<Widget*>(name) : nullptr;
  }
  void type(const QString& passphrase) { child<QLineEdit>("passphraseField")->setText(passphrase); }
  // Presses the button and waits for the dialog to close or show an error.
  void press(const char* button) {
    // Without this, the error of an earlier press would end the wait below at once.
    child<QLabel>("backupError")->clear();
    QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    // The result of the wait is dropped: after a timeout the dialog is still open with an empty
    // error, and the caller's check of error() fails on that.
    waitUntil([&] {
      return !dialog_ || !dialog_->isVisible() || !child<QLabel>("backupError")->text().isEmpty();
    });
  }
  // A hidden and a deleted dialog both read as "closed", so one text comparison tells success from
  // an error line.
  QString error() {
    return dialog_ && dialog_->isVisible() ? child<QLabel>("backupError")->text() : "closed";
  }
  // The label may draw a shortened name, so the tests compare its full text.
  QString fileName() {
    auto* label = child<ElidedLabel>("backupFileName");
    return label ? label->fullText() : QString();
  }
  // The message belongs to the page, so it can still be read after the dialog has closed.
  QString snackBar() { return SnackBar::shownText(page_.get()); }
  // EXPECT_TRUE is used because the ASSERT macros need a function that returns void. The file is
  // flushed and closed when it goes out of scope, before the caller uses the returned path.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(home_ + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }

  QString home_;
  std::string savedHome_;
  // Becomes null when the dialog is deleted, which is what the helpers above test for.
  QPointer<EncryptedBackupDialog> dialog_;
};

TEST_F(BackupDialogTest, DownloadWritesAFileTheRestoreReadsBack) {
  // Eight characters as typed but five without the outer spaces, so the refusal shows that the
  // passphrase is trimmed before it is counted.
  type("  short ");
  press("downloadBackupButton");
  EXPECT_EQ(error(), "Passphrase must be at least 6 characters.");

  // No Downloads folder: Documents takes the file.
  ASSERT_TRUE(QDir().mkpath(home_ + "/Documents"));
  // The setting is on during the export and is switched off before the restore, so finding it on
  // at the end proves that it came from the file.
  runTask(DesktopDeviceStore::setHourlyAutoSyncEnabled(true));
  type("family secret");
  press("downloadBackupButton");
  EXPECT_EQ(error(), "closed");
  const QStringList files = QDir(home_ + "/Documents").entryList({"orvanta_backup_*.obackup"});
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(snackBar(), "Backup created & downloaded successfully: " + files[0]);

  runTask(DesktopDeviceStore::setHourlyAutoSyncEnabled(false));
  // The successful download closed the first dialog, so the restore needs a new one.
  controls().openEncryptedBackupDialog();
  dialog_ = openDialog<EncryptedBackupDialog>();
  ASSERT_NE(dialog_, nullptr);
  QTest::mouseClick(child<QPushButton>("restoreSegment"), Qt::LeftButton);
  // The answer must be queued before the click that opens the picker.
  DialogScript::nextFileName(home_ + "/Documents/" + files[0]);
  QTest::mouseClick(child<QPushButton>("selectBackupFileButton"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return fileName() == files[0]; }));

  // A failed restore leaves the dialog open with its file still chosen, so the second try changes
  // the passphrase alone.
  type("wrong secret");
  press("restoreButton");
  EXPECT_TRUE(error().startsWith("Restore failed: ")) << error().toStdString();
  type("family secret");
  press("restoreButton");
  EXPECT_EQ(error(), "closed");
  EXPECT_EQ(snackBar(), "Backup restored successfully! Re-link devices to issue fresh tokens.");
  // The restore has to reach both the dashboard's state and the stored setting.
  EXPECT_TRUE(state().hourlyAutoSync());
  EXPECT_TRUE(runTask(DesktopDeviceStore::isHourlyAutoSyncEnabled()));
}

// One dialog goes through the refusals in turn, and each step starts from the file, passphrase and
// error that the step before left behind.
TEST_F(BackupDialogTest, RestoreNeedsAReadableFileOfAtMostOneMebibyte) {
  type("typed phrase");
  press("downloadBackupButton");  // neither Downloads nor Documents
  EXPECT_FALSE(error().isEmpty());
  QTest::mouseClick(child<QPushButton>("restoreSegment"), Qt::LeftButton);
  EXPECT_EQ(error(), "") << "a mode change clears the error";
  EXPECT_EQ(child<QLineEdit>("passphraseField")->text(), "typed phrase");
  EXPECT_FALSE(child<QPushButton>("downloadBackupButton")->isVisible());

  press("restoreButton");
  EXPECT_EQ(error(), "Please select a backup file first.");

  // 2 * 1024 * 1024 is 2,097,152 bytes, twice the limit.
  DialogScript::nextFileName(writeFile("huge.obackup", QByteArray(2 * 1024 * 1024, 'a')));
  QTest::mouseClick(child<QPushButton>("selectBackupFileButton"), Qt::LeftButton);
  // This click does not go through press(), so the previous error may still be showing. The wait
  // skips both that text and an empty one.
  ASSERT_TRUE(waitUntil(
      [&] { return !error().isEmpty() && error() != "Please select a backup file first."; }));
  EXPECT_EQ(error(), "Could not read file: The file is larger than 1 MiB.");

  // Whitespace alone can be chosen and its name is shown, but the restore further down treats it
  // as if no file had been selected.
  DialogScript::nextFileName(writeFile("blank.txt", "  \n "));
  QTest::mouseClick(child<QPushButton>("selectBackupFileButton"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return fileName() == "blank.txt"; }));
  // Cancelling the picker keeps the chosen file.
  DialogScript::nextFileName(std::nullopt);
  QTest::mouseClick(child<QPushButton>("selectBackupFileButton"), Qt::LeftButton);
  // A cancelled picker changes nothing that could be waited for, so the pending events are run
  // before the name is checked.
  testing::drainEvents();
  EXPECT_EQ(fileName(), "blank.txt");
  press("restoreButton");
  EXPECT_EQ(error(), "Please select a backup file first.");

  // The passphrase is still "typed phrase", long enough to pass the length rule, so the refusal
  // comes from the file's content.
  DialogScript::nextFileName(writeFile("other.obackup", "not a backup"));
  QTest::mouseClick(child<QPushButton>("selectBackupFileButton"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return fileName() == "other.obackup"; }));
  press("restoreButton");
  EXPECT_EQ(error(), "Restore failed: Invalid backup format.");
}

}  // namespace
}  // namespace orvanta::app
