#include <QFile>

#include "app/family/phone/family_ws_service.h"
#include "app/notification/notification_ids.h"
#include "app/services/background_entries.h"
#include "app/services/drive_connection.h"
#include "app/services/phone_backup.h"
#include "tests/app/notification/scheduling_fixture.h"
#include "tests/app/phone_backup/folder_drive.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

using app::LegacyPreferences;
constexpr int kCycleBase = app::NotificationIds::kCycleIdBase;

struct TaskCase {
  const char* name;
  const char* taskName;  // the task's name never changes what runs
  bool signedIn;         // a drive to upload to
  bool cycleOn;          // cycle reminders switched on, with a saved next start
  // Effects.
  int uploads;
  bool owed;
  bool alerted;
  bool cyclePlanned;  // cycle notifications pending afterwards
};

class BackgroundTaskTest : public SchedulingTest, public ::testing::WithParamInterface<TaskCase> {
 protected:
  BackgroundTaskTest() {
    setNow("2026-01-01T12:00");
    app::setDriveConnector([this]() -> QCoro::Task<std::shared_ptr<app::Drive>> {
      std::shared_ptr<app::Drive> current = drive_;  // co_return would move a member
      co_return current;
    });
  }
  ~BackgroundTaskTest() override { app::setDriveConnector({}); }

  bool run(QCoro::Task<bool> task) {
    return runInFakeTime(timers_, std::move(task), std::chrono::seconds(60));
  }
  bool cyclePending() const {
    for (int id : notifications_.scheduled.keys()) {
      if (id >= kCycleBase && id < kCycleBase + 120) return true;
    }
    return false;
  }

  ScratchDiskDatabase database_;
  ScratchFolder driveFolder_;
  std::shared_ptr<FolderDrive> drive_ =
      std::make_shared<FolderDrive>(QString::fromStdString(driveFolder_.Path()));
  app::FamilyWsService relay_;
};

TEST_P(BackgroundTaskTest, TaskToEffects) {
  const TaskCase& c = GetParam();
  if (!c.signedIn) drive_.reset();
  if (c.cycleOn) {
    LegacyPreferences::setBool(QStringLiteral("cycle_reminder_enabled"), true);
    LegacyPreferences::set(QStringLiteral("cycle_reminder_next_period_ms"),
                           local("2026-01-21T00:00").toMSecsSinceEpoch());
  } else {
    // A plan left from before the reminders were switched off.
    notifications_.scheduled.insert(kCycleBase, {});
  }

  EXPECT_TRUE(run(app::BackgroundEntries::backgroundTask(QLatin1String(c.taskName), &relay_)));

  EXPECT_EQ(drive_ ? drive_->uploads : 0, c.uploads);
  EXPECT_EQ(LegacyPreferences::getBool(QStringLiteral("pending_backup")).value_or(false), c.owed);
  bool alerted = false;
  for (const auto& shown : notifications_.shown)
    alerted = alerted || shown.id == app::PhoneBackup::kAlertNotificationId;
  EXPECT_EQ(alerted, c.alerted);
  EXPECT_EQ(cyclePending(), c.cyclePlanned);
  // A phone without the child role sends no status report.
  EXPECT_FALSE(LegacyPreferences::get(QStringLiteral("last_hourly_location_sent_ms")).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, BackgroundTaskTest,
    ::testing::Values(
        TaskCase{"BackupAndCyclePlan", "nightly", true, true, 2, false, false, true},
        TaskCase{"AnyNameRunsTheSameSteps", "", true, true, 2, false, false, true},
        TaskCase{"CycleOffClearsItsPlan", "nightly", true, false, 2, false, false, false},
        TaskCase{"SignedOutOwesTheBackupAndGoesOn", "nightly", false, true, 0, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

class ShowAlertTest : public SchedulingTest {};

TEST_F(ShowAlertTest, APushShowsOnTheHighImportanceChannelWithAnIdOfItsOwn) {
  app::RemotePushMessage push;
  push.notificationTitle = QStringLiteral("Bedtime");
  push.notificationBody = QStringLiteral("Phone locks in 5 minutes");
  runTask(app::BackgroundEntries::showalert(push));
  runTask(app::BackgroundEntries::showalert(push));
  push.notificationBody = QStringLiteral("Phone locks now");
  runTask(app::BackgroundEntries::showalert(push));

  ASSERT_EQ(notifications_.shown.size(), 3);
  const app::Notification& first = notifications_.shown[0];
  EXPECT_EQ(first.title, "Bedtime");
  EXPECT_EQ(first.body, "Phone locks in 5 minutes");
  EXPECT_EQ(first.details.channelId, "Tandem_Board_BRINDLE");
  EXPECT_EQ(first.details.channelName, "High Importance Notifications");
  EXPECT_GE(first.id, 0);
  EXPECT_EQ(notifications_.shown[1].id, first.id);
  EXPECT_NE(notifications_.shown[2].id, first.id);
  if (!first.details.largeIconPath.isEmpty()) {
    EXPECT_TRUE(QFile::exists(first.details.largeIconPath));
    EXPECT_TRUE(first.details.largeIconPath.startsWith(folder_.path()));
  }
}

TEST_F(ShowAlertTest, StartUpMakesTheChannelAndInitialisesAndAMissingPlugInStopsNothing) {
  runTask(app::BackgroundEntries::initnoti());
  EXPECT_EQ(notifications_.channels.value(QStringLiteral("Tandem_Board_BRINDLE")),
            "High Importance Notifications");
  EXPECT_EQ(notifications_.initialized, 1);

  app::setCurrentNotificationService(nullptr);  // the platform form: no plug-in here
  EXPECT_NO_THROW(runTask(app::BackgroundEntries::initnoti()));
  EXPECT_THROW(runTask(app::BackgroundEntries::setupNotificationChannel()),
               app::MissingPluginError);
  app::setCurrentNotificationService(&notifications_);
}

}  // namespace
}  // namespace orvanta::testing
