#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace orvanta::app {

// The phone's backup of its local database and preferences, to the databases folder and to
// the cloud drive. Runs go one after another; an upload that could not be made is owed
// ("pending_backup") and made by the next retry.
class PhoneBackup {
 public:
  static constexpr int kRunningNotificationId = 2147482900;
  static constexpr int kAlertNotificationId = 2147482901;
  static constexpr const char* kCopyName = "brindle_app_backup.db";
  static constexpr const char* kPreferenceFileName = "brindle_chat_backup.json";

  // The background task's run: the local backup, then the upload.
  static QCoro::Task<> scheduledBackupTask();
  // The preference row, then a consistent copy of the database that holds it.
  static QCoro::Task<> backupDatabasenew();
  // The same, for a caller in the background.
  static QCoro::Task<> backupDatabaseHeadless() { return backupDatabasenew(); }
  static QCoro::Task<> saveStepData();
  static QCoro::Task<> backupSharedPreferencesnew();
  static QCoro::Task<QString> fetchSharedPreferencesDatanew();
  static QCoro::Task<> saveSharedPreferencesToFile(QString json);
  static QCoro::Task<> backupToGoogleDrivenew();

  // `results`: the connectivity results ("none", "wifi", ...).
  static QCoro::Task<> handleConnectivityChange(QStringList results);
  static QCoro::Task<> retryPendingBackupOnLaunch();
  // From now on for the life of the process, every connectivity change goes to
  // handleConnectivityChange. Called once, at start-up.
  static void monitorInternetAndRetryBackup();
  // Replaces the periodic backup task as "auto_backup_enabled" and "auto_backup_duration" say;
  // fails where the platform has no background-task facility.
  static QCoro::Task<> scheduleBackupFromPreference();
  static constexpr const char* kPeriodicTaskName = "auto_backup";

  static QString getDatabasePathnew();
  static QString copyPath();
  static QString preferenceFilePath();

 private:
  static QCoro::Task<> runBackup();
  static QCoro::Task<> retryOwedBackup();
};

}  // namespace orvanta::app
