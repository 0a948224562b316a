#include "app/services/phone_backup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

#include "app/core/medicine_repo.h"
#include "app/services/connectivity_changes.h"
#include "app/services/database_helper.h"
#include "app/services/drive_connection.h"
#include "app/services/phone_restore.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/notification/recording_services.h"
#include "tests/app/phone_backup/folder_drive.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

using app::LegacyPreferences;
using app::PhoneBackup;

class PhoneBackupTest : public ::testing::Test {
 protected:
  PhoneBackupTest() {
    timers_.clock().SetUnixSeconds(1767254400);
    app::setDriveConnector([this]() -> QCoro::Task<std::shared_ptr<app::Drive>> {
      std::shared_ptr<app::Drive> current = drive_;  // co_return would move a member
      co_return current;
    });
  }
  ~PhoneBackupTest() override {
    app::setDriveConnector({});
    app::setInternetConnection({});
  }

  // Runs a backup step to its end, moving fake time on while it waits.
  void run(QCoro::Task<> task) { runInFakeTime(timers_, std::move(task)); }
  bool owed() const {
    return LegacyPreferences::getBool(QStringLiteral("pending_backup")).value_or(false);
  }
  std::int64_t addMedicine(const QString& name) {
    app::Medicine medicine;
    medicine.name = name;
    medicine.stock = 12;
    return runTask(app::MedicineRepo().upsertMedicine(medicine));
  }

  ScratchAppFolder folder_;
  FakeTimers timers_;
  ScratchDiskDatabase database_;
  RecordingNotifications notifications_;
  ScratchFolder driveFolder_;
  std::shared_ptr<FolderDrive> drive_ =
      std::make_shared<FolderDrive>(QString::fromStdString(driveFolder_.Path()));
};

TEST_F(PhoneBackupTest, RoundTripRestoresRowsAndPreferences) {
  LegacyPreferences::setString(QStringLiteral("child_name"), QStringLiteral("Mia"));
  LegacyPreferences::set(QStringLiteral("notif_id_counter"), 41);
  LegacyPreferences::setBool(QStringLiteral("auto_backup_enabled"), true);
  LegacyPreferences::setStringList(QStringLiteral("child_devices"), {QStringLiteral("a|b|c")});
  addMedicine(QStringLiteral("Ibuprofen"));

  run(PhoneBackup::scheduledBackupTask());

  ASSERT_EQ(drive_->uploads, 2);
  EXPECT_FALSE(owed());
  EXPECT_TRUE(LegacyPreferences::getString(QStringLiteral("lastBackupDate")).has_value());
  EXPECT_GE(notifications_.cancelledAll, 1);
  // The uploaded preference file holds the preferences themselves.
  QFile uploaded(drive_->latest(QLatin1String(PhoneBackup::kPreferenceFileName)));
  ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
  const app::Json preferences = app::parseJson(QString::fromUtf8(uploaded.readAll()));
  EXPECT_EQ(preferences["child_name"], "Mia");
  EXPECT_EQ(preferences["notif_id_counter"], 41);

  // A new phone: the drive's copy becomes the database, the preferences are gone.
  runTask(app::DatabaseHelper::instance().close());
  const QString live = PhoneBackup::getDatabasePathnew();
  QFile::remove(live);
  ASSERT_TRUE(QFile::copy(drive_->latest(QLatin1String(PhoneBackup::kCopyName)), live));
  for (const QString& key : LegacyPreferences::keysStartingWith(QString())) {
    LegacyPreferences::remove(key);
  }
  LegacyPreferences::setBool(QStringLiteral("restorepending"), true);

  runTask(app::PhoneRestore::restoreBackupNEW());

  EXPECT_EQ(LegacyPreferences::getString(QStringLiteral("child_name")), QStringLiteral("Mia"));
  EXPECT_EQ(LegacyPreferences::get(QStringLiteral("notif_id_counter")), app::Json(41));
  EXPECT_EQ(LegacyPreferences::getBool(QStringLiteral("auto_backup_enabled")), true);
  EXPECT_EQ(LegacyPreferences::getStringList(QStringLiteral("child_devices")),
            QStringList({QStringLiteral("a|b|c")}));
  EXPECT_EQ(LegacyPreferences::getBool(QStringLiteral("restorepending")), false);
  const auto restored = runTask(app::MedicineRepo().listActive());
  ASSERT_EQ(restored.size(), 1);
  EXPECT_EQ(restored.first().name, QStringLiteral("Ibuprofen"));
}

TEST_F(PhoneBackupTest, CopyTakenWhileAnotherConnectionWritesIsWhole) {
  for (int i = 0; i < 50; ++i) addMedicine(QStringLiteral("Before %1").arg(i));
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  const std::string path = PhoneBackup::getDatabasePathnew().toStdString();
  std::thread writer([&] {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_busy_timeout(db, 5000);
    while (!stop) {
      sqlite3_exec(db,
                   "BEGIN; INSERT INTO dose_events (medicine_id, scheduled_at, scheduled_at_ms, "
                   "status, amount) VALUES (1, '2026-01-01T08:00:00.000', 0, 'pending', 1); "
                   "UPDATE medicines SET notes = hex(randomblob(2000)); COMMIT;",
                   nullptr, nullptr, nullptr);
      ++written;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sqlite3_close(db);
  });
  while (written < 20) std::this_thread::yield();

  run(PhoneBackup::backupDatabasenew());
  stop = true;
  writer.join();

  sqlite3* copy = nullptr;
  ASSERT_EQ(sqlite3_open(PhoneBackup::copyPath().toUtf8().constData(), &copy), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_prepare_v2(copy, "SELECT json FROM shared_prefs_json_backup WHERE id = 1", -1, &check,
                     nullptr);
  EXPECT_EQ(sqlite3_step(check), SQLITE_ROW) << "the copy holds the preference row";
  sqlite3_finalize(check);
  sqlite3_close(copy);
}

TEST_F(PhoneBackupTest, OwedUploadIsMadeByTheNextRun) {
  // No signed-in drive: owed, and the user is alerted.
  std::shared_ptr<FolderDrive> signedIn = drive_;
  drive_.reset();
  run(PhoneBackup::scheduledBackupTask());
  EXPECT_TRUE(owed());
  ASSERT_FALSE(notifications_.shown.isEmpty());
  EXPECT_EQ(notifications_.shown.last().id, PhoneBackup::kAlertNotificationId);

  // Signed in, but the upload fails: still owed.
  drive_ = signedIn;
  drive_->failing = true;
  run(PhoneBackup::retryPendingBackupOnLaunch());
  EXPECT_TRUE(owed());
  EXPECT_EQ(drive_->uploads, 0);

  // Connectivity without any connection starts nothing; a connection makes the upload.
  drive_->failing = false;
  run(PhoneBackup::handleConnectivityChange({QStringLiteral("none")}));
  EXPECT_EQ(drive_->uploads, 0);
  run(PhoneBackup::handleConnectivityChange({QStringLiteral("none"), QStringLiteral("wifi")}));
  EXPECT_EQ(drive_->uploads, 2);
  EXPECT_FALSE(owed());
}

TEST_F(PhoneBackupTest, AWatchedConnectivityChangeMakesTheOwedUpload) {
  LegacyPreferences::setBool(QStringLiteral("pending_backup"), true);
  PhoneBackup::monitorInternetAndRetryBackup();
  emit app::ConnectivityChanges::instance().changed({QStringLiteral("none")});
  drainEvents();
  EXPECT_TRUE(owed());

  emit app::ConnectivityChanges::instance().changed({QStringLiteral("wifi")});
  for (int second = 0; second < 30 && (drive_->uploads < 2 || owed()); ++second) {
    drainEvents();
    timers_.advance(std::chrono::seconds(1));
  }
  drainEvents();
  EXPECT_EQ(drive_->uploads, 2);
  EXPECT_FALSE(owed());
}

TEST_F(PhoneBackupTest, AHeadlessBackupMakesTheLocalCopyOnly) {
  addMedicine(QStringLiteral("Ibuprofen"));
  run(PhoneBackup::backupDatabaseHeadless());
  EXPECT_TRUE(QFile::exists(PhoneBackup::copyPath()));
  EXPECT_EQ(drive_->uploads, 0);
}

TEST_F(PhoneBackupTest, OfflineUploadOnlyOwesIt) {
  app::setInternetConnection([] { return false; });
  run(PhoneBackup::backupToGoogleDrivenew());
  EXPECT_TRUE(owed());
  EXPECT_TRUE(notifications_.shown.isEmpty());
  EXPECT_TRUE(notifications_.cancelled.isEmpty());
  run(PhoneBackup::retryPendingBackupOnLaunch());
  EXPECT_EQ(drive_->uploads, 0);
}

TEST_F(PhoneBackupTest, RunsGoOneAfterAnother) {
  auto first = PhoneBackup::scheduledBackupTask();
  auto second = PhoneBackup::scheduledBackupTask();
  drainEvents();
  timers_.advance(std::chrono::seconds(6));
  EXPECT_EQ(drive_->uploads, 2) << "the second run waits for the first";
  run(std::move(first));
  run(std::move(second));
  EXPECT_EQ(drive_->uploads, 4);
}

}  // namespace
}  // namespace orvanta::testing
