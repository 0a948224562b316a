#include "app/services/phone_restore.h"

#include <QRegularExpression>

#include "app/childtrack/emergency_settings.h"
#include "app/notification/notification_scheduler.h"
#include "app/services/database_helper.h"
#include "app/services/firebase_service.h"
#include "app/services/phone_backup.h"
#include "app/support/app_errors.h"
#include "app/support/app_timers.h"
#include "app/support/failure_logged.h"
#include "app/support/host_channel.h"
#include "app/support/legacy_preferences.h"
#include "app/support/log_categories.h"

namespace orvanta::app {

QString getAppVersion() {
  return QStringLiteral(ORVANTA_APP_VERSION);
}

QCoro::Task<> PhoneRestore::restoreBackupNEW() {
  LegacyPreferences::reload();
  if (!LegacyPreferences::getBool(QStringLiteral("restorepending")).value_or(false)) co_return;
  co_await restoreSharedPrefsFromSQLite();
  co_await restoreSharedPreferencesFromDb();
  LegacyPreferences::setBool(QStringLiteral("restorepending"), false);
}

QCoro::Task<> PhoneRestore::restoreSharedPrefsFromSQLite() {
  try {
    auto db = co_await DatabaseHelper::instance().database();
    const auto rows =
        db->rawQuery("SELECT prefs_json, prefixed_prefs_json FROM native_prefs_backup WHERE id = 1",
                     Json::array());
    if (rows.empty()) co_return;
    const Json backups{{"prefs", rows.front()["prefs_json"]},
                       {"prefixedPrefs", rows.front()["prefixed_prefs_json"]}};
    co_await HostChannel::flashlight().invokeMethod(QStringLiteral("restoreSharedPreferences"),
                                                    backups);
  } catch (const AppError& error) {
    qCDebug(lcPhone).noquote() << "Native preference restore skipped:" << error.text();
  }
}

QCoro::Task<> PhoneRestore::restoreKt() {
  LegacyPreferences::reload();
  LegacyPreferences::remove(QLatin1String(FirebaseService::kTokenKey));
  const bool tips =
      LegacyPreferences::getBool(QStringLiteral("subscribed_to_tips")).value_or(false);
  if (LegacyPreferences::getBool(QStringLiteral("auto_backup_enabled")).value_or(false)) {
    // Started without waiting.
    failureLogged(PhoneBackup::scheduleBackupFromPreference(),
                  QStringLiteral("❌ Backup schedule not restored:"));
  }
  if (tips) co_await PushMessaging::current().subscribeToTopic(QLatin1String(kTipsTopic));
  LegacyPreferences::setString(QStringLiteral("lastSeenVersion"), getAppVersion());
  co_await EmergencySettingsManager::restoreAllTogglesToNative();
  co_await NotificationScheduler::rescheduleAllNotificationsAfterRestore();
  co_await delayFor(std::chrono::seconds(5));
}

QCoro::Task<> PhoneRestore::restoreSharedPreferencesFromDb() {
  return restoreSharedPreferencesFromDb(
      QStringLiteral("shared_prefs_json_backup"), 1, false,
      {QStringLiteral("setpdata"), QStringLiteral("restorepending")});
}

QCoro::Task<> PhoneRestore::restoreSharedPreferencesFromDb(QString table, int id,
                                                           bool clearExisting,
                                                           QStringList excludeKeys) {
  // The name goes into the statement's text, so only a plain identifier is taken.
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!plainName.match(table).hasMatch()) {
    throw ArgumentError(QStringLiteral("Not a table name: ") + table);
  }
  auto db = co_await DatabaseHelper::instance().database();
  const auto rows =
      db->rawQuery("SELECT json FROM " + toUtf8(table) + " WHERE id = ?", Json::array({id}));
  if (rows.empty()) co_return;
  const Json stored = parseJson(requireText(rows.front()["json"], "preference backup"));
  if (!stored.is_object()) throw FormatError(QStringLiteral("Preference backup is not a map"));
  LegacyPreferences::reload();
  if (clearExisting) {
    for (const QString& key : LegacyPreferences::keysStartingWith(QString())) {
      if (!excludeKeys.contains(key)) LegacyPreferences::remove(key);
    }
  }
  for (const auto& [key, value] : stored.items()) {
    const QString name = toQString(key);
    if (!excludeKeys.contains(name)) LegacyPreferences::set(name, value);
  }
}

}  // namespace orvanta::app
