#include <gtest/gtest.h>

#include "app/services/periodic_tasks.h"
#include "app/services/phone_backup.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::LegacyPreferences;
using app::PhoneBackup;

// Periodic tasks that only record what is asked of them, installed for the fake's lifetime.
class RecordingPeriodicTasks : public app::PeriodicTasks {
 public:
  RecordingPeriodicTasks() { app::setCurrentPeriodicTasks(this); }
  ~RecordingPeriodicTasks() override { app::setCurrentPeriodicTasks(nullptr); }

  QCoro::Task<> registerPeriodicTask(QString name, std::chrono::seconds period,
                                     app::Json input) override {
    registered.insert(name, period.count());
    inputData = input;
    co_return;
  }
  QCoro::Task<> cancelByUniqueName(QString name) override {
    cancelled.append(name);
    registered.remove(name);
    co_return;
  }

  QMap<QString, std::int64_t> registered;  // period in seconds by unique name
  QStringList cancelled;
  app::Json inputData;
};

struct ScheduleCase {
  const char* name;
  const char* enabled;   // JSON, or "" for unset
  const char* duration;  // or "" for unset
  std::int64_t period;   // seconds registered; 0: none
};

class BackupScheduleTest : public ::testing::TestWithParam<ScheduleCase> {
 protected:
  ScratchAppFolder folder_;
  RecordingPeriodicTasks tasks_;
};

TEST_P(BackupScheduleTest, PreferencesToPeriodicTask) {
  const ScheduleCase& c = GetParam();
  if (*c.enabled)
    LegacyPreferences::set(QStringLiteral("auto_backup_enabled"), app::Json::parse(c.enabled));
  if (*c.duration)
    LegacyPreferences::setString(QStringLiteral("auto_backup_duration"), QLatin1String(c.duration));
  // A task from an earlier choice, always replaced.
  tasks_.registered.insert(QLatin1String(PhoneBackup::kPeriodicTaskName), 1);

  runTask(PhoneBackup::scheduleBackupFromPreference());

  EXPECT_EQ(tasks_.cancelled, QStringList{QLatin1String(PhoneBackup::kPeriodicTaskName)});
  EXPECT_EQ(tasks_.registered.value(QLatin1String(PhoneBackup::kPeriodicTaskName), 0), c.period);
  if (c.period) {
    EXPECT_EQ(tasks_.inputData, app::Json::parse(R"({"testid":"test"})"));
  }
}

INSTANTIATE_TEST_SUITE_P(Durations, BackupScheduleTest,
                         ::testing::Values(ScheduleCase{"QuarterHour", "true", "15_min", 900},
                                           ScheduleCase{"Day", "true", "1_day", 86'400},
                                           ScheduleCase{"Week", "true", "7_days", 604'800},
                                           ScheduleCase{"TwoWeeks", "true", "14_days", 1'209'600},
                                           ScheduleCase{"Month", "true", "30_days", 2'592'000},
                                           ScheduleCase{"Never", "true", "never", 0},
                                           ScheduleCase{"NoDurationMeansNever", "true", "", 0},
                                           ScheduleCase{"UnknownDuration", "true", "2_hours", 0},
                                           ScheduleCase{"Disabled", "false", "1_day", 0},
                                           ScheduleCase{"NeverSwitchedOn", "", "1_day", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackupScheduleWithoutFacilityTest, FailsAsAMissingPlugIn) {
  ScratchAppFolder folder;
  LegacyPreferences::setBool(QStringLiteral("auto_backup_enabled"), true);
  EXPECT_THROW(runTask(PhoneBackup::scheduleBackupFromPreference()), app::MissingPluginError);
}

}  // namespace
}  // namespace orvanta::testing
