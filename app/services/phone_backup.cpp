/*
 * Saves the database and preferences to local copies and uploads both to the drive.
 * scheduledBackupTask queues a run, and runBackup then writes the preferences into the database
 * and a file, copies the database and starts the upload. The pending_backup preference carries an
 * unfinished upload over to a later run: it is set when there is no connection or no drive and
 * while the files go up. The launch and connectivity handlers read it through retryOwedBackup.
 */
#include "app/services/phone_backup.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <chrono>

#include "app/notification/notification_service.h"
#include "app/services/backup_manager.h"
#include "app/services/database_factory.h"
#include "app/services/database_helper.h"
#include "app/services/drive_connection.h"
#include "app/services/local_iso_time.h"
#include "app/services/notification_image.h"
#include "app/support/app_errors.h"
#include "app/support/app_timers.h"
#include "app/support/failure_logged.h"
#include "app/support/legacy_preferences.h"
#include "app/support/log_categories.h"
#include "app/support/serial_queue.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

const QString kPendingBackup = QStringLiteral("pending_backup");

// One queue for the process, so two triggers close together run in turn and do not write the same
// copy files at once.
SerialQueue& backupRuns() {
  static SerialQueue queue;
  return queue;
}

QString nowIso() {
  return localIsoText(platform::CurrentClock().UnixMilliseconds());
}

Notification backupNotification(int id, bool alert) {
  Notification n;
  n.id = id;
  n.title = alert ? QStringLiteral("Backup needs attention") : QStringLiteral("Backing up");
  n.body = alert ? QStringLiteral("Sign in to your drive to finish the backup.")
                 : QStringLiteral("Your data is being backed up.");
  n.details.channelId = QStringLiteral("Tandem_Board_BRINDLE");
  n.details.channelName = QStringLiteral("High Importance Notifications");
  n.details.smallIcon = QStringLiteral("@drawable/ic_stat_play_default");
  // An empty path means the image could not be had; the notification is built all the same.
  n.details.largeIconPath = Utils::largeIconOrNone();
  if (alert) {
    n.details.channelDescription = QStringLiteral("Notifies user when backup requires attention.");
    n.details.importance = NotificationImportance::high;
    n.details.priority = NotificationPriority::high;
    n.details.ticker = QStringLiteral("Backup alert");
  }
  return n;
}

// Notifications never stop a backup: where the platform has none, the backup goes on.
QCoro::Task<> quietly(QCoro::Task<> step) {
  return failureLogged(std::move(step), QStringLiteral("Backup notification failed:"));
}

QCoro::Task<> cancelRunning() {
  co_await quietly(currentNotificationService().cancel(PhoneBackup::kRunningNotificationId));
}

QByteArray readWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw StateError(QStringLiteral("Missing ") + path);
  return file.readAll();
}

void writeWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw StateError(QStringLiteral("Unable to write ") + path);
  }
}

// Scalars and arrays of strings stay as they are, and other values become their text form. So
// ["a", "b"] stays an array while [1, 2] turns into a string; an empty array stays an array, since
// all_of holds for it.
Json preferenceValue(const Json& value) {
  if (value.is_string() || value.is_number() || value.is_boolean()) return value;
  if (value.is_array() &&
      std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); })) {
    return value;
  }
  return toUtf8(textForm(value));
}

}  // namespace

QString PhoneBackup::getDatabasePathnew() {
  return QDir(DatabaseFactory::current().getDatabasesPath())
      .filePath(QLatin1String(DatabaseHelper::kFileName));
}

QString PhoneBackup::copyPath() {
  return QDir(DatabaseFactory::current().getDatabasesPath()).filePath(QLatin1String(kCopyName));
}

QString PhoneBackup::preferenceFilePath() {
  const QDir folder(DatabaseFactory::current().getDatabasesPath());
  // Makes the subfolder on the way, so writing needs no separate preparation; mkpath also succeeds
  // when the folder already exists.
  if (!folder.mkpath(QStringLiteral("databases"))) {
    throw StateError(QStringLiteral("Unable to make the preference backup folder"));
  }
  return folder.filePath(QStringLiteral("databases/") + QLatin1String(kPreferenceFileName));
}

QCoro::Task<> PhoneBackup::scheduledBackupTask() {
  // runBackup has no guard against overlapping runs of its own, so triggers have to enter through
  // this queue.
  co_await backupRuns().run([] { return runBackup(); });
}

QCoro::Task<> PhoneBackup::runBackup() {
  const Notification running = backupNotification(kRunningNotificationId, false);
  co_await quietly(currentNotificationService().show(running));
  co_await backupDatabasenew();
  LegacyPreferences::set(QStringLiteral("last_backup_time"),
                         platform::CurrentClock().UnixMilliseconds());
  co_await backupToGoogleDrivenew();
}

QCoro::Task<> PhoneBackup::backupDatabasenew() {
  // C++ does not allow co_await inside a catch handler, so the failure is noted here and the
  // notification taken down afterwards.
  bool failed = false;
  try {
    co_await saveStepData();
    // Logs its own AppError and returns, so a failed preference backup does not stop the database
    // copy, while an AppError from saveStepData does.
    co_await backupSharedPreferencesnew();
    // Copied after the preference row went in, through SQLite, so the copy is whole.
    auto db = co_await DatabaseHelper::instance().database();
    db->backupTo(copyPath());
  } catch (const AppError& error) {
    qCWarning(lcPhone).noquote() << "❌ Database backup failed:" << error.text();
    failed = true;
  }
  if (failed) co_await cancelRunning();
}

QCoro::Task<> PhoneBackup::saveStepData() {
  auto db = co_await DatabaseHelper::instance().database();
  const auto plain = co_await BackupManager::backupSharedPreferences();
  const auto prefixed = co_await BackupManager::backupPrefixedSharedPreferences();
  // Both parts or nothing: with either missing, the row from an earlier run stays as it is.
  if (!plain || !prefixed) co_return;
  db = co_await DatabaseHelper::instance().database();
  db->execute(
      "INSERT OR REPLACE INTO native_prefs_backup (id, prefs_json, prefixed_prefs_json, "
      "backup_date) VALUES (1, ?, ?, ?)",
      Json::array({toUtf8(*plain), toUtf8(*prefixed), toUtf8(nowIso())}));
}

QCoro::Task<> PhoneBackup::backupSharedPreferencesnew() {
  try {
    const QString json = co_await fetchSharedPreferencesDatanew();
    co_await saveSharedPreferencesToFile(json);
  } catch (const AppError& error) {
    qCWarning(lcPhone).noquote() << "❌ Preference backup failed:" << error.text();
  }
}

QCoro::Task<QString> PhoneBackup::fetchSharedPreferencesDatanew() {
  LegacyPreferences::reload();
  Json all = Json::object();
  for (const QString& key : LegacyPreferences::keysStartingWith(QString())) {
    if (const auto value = LegacyPreferences::get(key)) all[toUtf8(key)] = preferenceValue(*value);
  }
  // The values were collected before this wait, so a preference changed during these five seconds
  // is not in the returned text.
  co_await delayFor(std::chrono::seconds(5));
  co_return toQString(dumpJson(all));
}

QCoro::Task<> PhoneBackup::saveSharedPreferencesToFile(QString json) {
  auto db = co_await DatabaseHelper::instance().database();
  const QString time = nowIso();
  // The uploaded file holds the same preferences as the row a restore reads.
  writeWhole(preferenceFilePath(), json.toUtf8());
  // Comes after the file: when writing that throws, the row keeps the earlier preferences.
  db->execute(
      "INSERT OR REPLACE INTO shared_prefs_json_backup (id, json, backup_date) VALUES (1, ?, ?)",
      Json::array({toUtf8(json), toUtf8(time)}));
}

QCoro::Task<> PhoneBackup::backupToGoogleDrivenew() {
  // The local copies are already dealt with here and only the upload is owed, but a retry goes
  // through the whole run again and so sends fresh data.
  if (!hasInternetConnection()) {
    LegacyPreferences::reload();
    LegacyPreferences::setBool(kPendingBackup, true);
    co_return;
  }
  const std::shared_ptr<Drive> drive = co_await buildDriveApiBackground();
  co_await delayFor(std::chrono::seconds(1));
  // No drive means that the sign-in or its headers could not be had. The user has to act, so the
  // alert is shown under its own id in place of the running notification.
  if (!drive) {
    LegacyPreferences::reload();
    LegacyPreferences::setBool(kPendingBackup, true);
    co_await cancelRunning();
    const Notification alert = backupNotification(kAlertNotificationId, true);
    co_await quietly(currentNotificationService().show(alert));
    co_return;
  }
  try {
    // Both files are read before the first upload, so a missing one ends the attempt with nothing
    // sent.
    const QByteArray copy = readWhole(copyPath());
    const QByteArray preferences = readWhole(preferenceFilePath());
    const QString parent = QStringLiteral("appDataFolder");
    // Owed until both files are up, so that a failed upload is made by the next retry.
    LegacyPreferences::setBool(kPendingBackup, true);
    co_await drive->createFile(QLatin1String(kCopyName), parent, copy);
    // When this second upload throws, the flag is still true, and the retry sends both files
    // again.
    co_await drive->createFile(QLatin1String(kPreferenceFileName), parent, preferences);
    LegacyPreferences::setBool(kPendingBackup, false);
    const QDateTime now =
        QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds());
    // Two forms of the same moment: in an English locale, 2026-03-01T18:05:09.250 here goes with
    // "1 March 2026, 6:05 PM" below.
    LegacyPreferences::setString(QStringLiteral("lastBackupDate"),
                                 localIsoText(now.toMSecsSinceEpoch()));
    LegacyPreferences::setString(QStringLiteral("lastBackupDateFormatted"),
                                 QLocale().toString(now, QStringLiteral("d MMMM yyyy, h:mm AP")));
    co_await cancelRunning();
  } catch (const AppError& error) {
    qCWarning(lcPhone).noquote() << "❌ Drive upload failed:" << error.text();
  }
  // Reached after a success and after a caught failure alike, so either outcome asks for the
  // running notification to be removed.
  co_await cancelRunning();
  // Also takes down an alert that an earlier run without a drive left showing.
  co_await quietly(currentNotificationService().cancelAll());
}

QCoro::Task<> PhoneBackup::handleConnectivityChange(QStringList results) {
  // An empty list or just "none" counts as offline; "none" together with "wifi" counts as online.
  const bool anyUp = std::any_of(results.begin(), results.end(),
                                 [](const QString& r) { return r != QLatin1String("none"); });
  if (!anyUp) co_return;
  co_await retryOwedBackup();
}

QCoro::Task<> PhoneBackup::retryPendingBackupOnLaunch() {
  // Returns before the flag is read or cleared, so a launch without a connection leaves the backup
  // owed.
  if (!hasInternetConnection()) co_return;
  co_await retryOwedBackup();
}

QCoro::Task<> PhoneBackup::retryOwedBackup() {
  LegacyPreferences::reload();
  // A flag that was never stored reads as false, so nothing is retried.
  if (!LegacyPreferences::getBool(kPendingBackup).value_or(false)) co_return;
  // Cleared first, so that a second trigger does not start the same retry again.
  LegacyPreferences::setBool(kPendingBackup, false);
  // A run that finds no connection or no drive, or fails during an upload, sets the flag again, so
  // clearing it above does not lose the owed backup in those cases.
  co_await scheduledBackupTask();
}

}  // namespace orvanta::app
