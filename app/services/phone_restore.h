#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace orvanta::app {

// Puts restored preferences back once a restored database is in place.
class PhoneRestore {
 public:
  // Applies the preference row of the restored database when "restorepending" is set.
  static QCoro::Task<> restoreBackupNEW();
  // `table` must be a plain table name. Keys in `excludeKeys` are neither restored nor
  // removed by `clearExisting`.
  static QCoro::Task<> restoreSharedPreferencesFromDb(QString table, int id, bool clearExisting,
                                                      QStringList excludeKeys);
  // Row 1 of "shared_prefs_json_backup", keeping the store, without "setpdata" and
  // "restorepending".
  static QCoro::Task<> restoreSharedPreferencesFromDb();
};

}  // namespace orvanta::app
