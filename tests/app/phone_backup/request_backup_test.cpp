#include "app/services/backup_manager.h"
#include "tests/app/notification/scheduling_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::LegacyPreferences;

class RequestBackupTest : public SchedulingTest {
 protected:
  int starts() const {
    int count = 0;
    for (const auto& call : host_.calls())
      count += call.method == QLatin1String("startSeparatedBackup") ? 1 : 0;
    return count;
  }
  static bool initialized() {
    return LegacyPreferences::getBool(QStringLiteral("backup_initialized")).value_or(false);
  }
  const QString channel_ = QLatin1String(app::HostChannel::kFlashlight);
};

TEST_F(RequestBackupTest, AFreshInstallStartsTheSeparateBackupOnce) {
  host_.answer(channel_, QStringLiteral("startSeparatedBackup"), nullptr);
  runTask(app::BackupManager::requestBackup());
  runTask(app::BackupManager::requestBackup());
  EXPECT_EQ(starts(), 1);
  EXPECT_TRUE(initialized());
}

TEST_F(RequestBackupTest, AFailedStartLeavesTheFlagForTheNextTry) {
  host_.fail(channel_, QStringLiteral("startSeparatedBackup"), QStringLiteral("BUSY"),
             QStringLiteral("not now"));
  EXPECT_NO_THROW(runTask(app::BackupManager::requestBackup()));
  EXPECT_FALSE(initialized());
  runTask(app::BackupManager::requestBackup());
  EXPECT_EQ(starts(), 2);
}

}  // namespace
}  // namespace orvanta::testing
