#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace orvanta::app {

// Puts restored preferences back once a restored database is in place.
class PhoneRestore {
 public:
  static constexpr const char* kTipsTopic = "tips";

  // Applies the preference rows of the restored database when "restorepending" is set.
  static QCoro::Task<> restoreBackupNEW();
  // Hands the native side's stored preference backups back to it; any failure (always, on
  // this platform) ends it quietly.
  static QCoro::Task<> restoreSharedPrefsFromSQLite();
  // `table` must be a plain table name. Keys in `excludeKeys` are neither restored nor
  // removed by `clearExisting`.
  static QCoro::Task<> restoreSharedPreferencesFromDb(QString table, int id, bool clearExisting,
                                                      QStringList excludeKeys);
  // Row 1 of "shared_prefs_json_backup", keeping the store, without "setpdata" and
  // "restorepending".
  static QCoro::Task<> restoreSharedPreferencesFromDb();
  // What depends on restored data, run after a restore: a new push token, the backup schedule,
  // the tips subscription, the version seen, the emergency toggles and the reminders. A
  // failing step ends it with its error; the schedule's failure is only logged.
  static QCoro::Task<> restoreKt();
};

// The app's version as its package states it.
QString getAppVersion();

}  // namespace orvanta::app
