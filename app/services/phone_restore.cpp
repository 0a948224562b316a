#include "app/services/phone_restore.h"

#include <QRegularExpression>

#include "app/services/database_helper.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"

namespace orvanta::app {

QCoro::Task<> PhoneRestore::restoreBackupNEW() {
  LegacyPreferences::reload();
  if (!LegacyPreferences::getBool(QStringLiteral("restorepending")).value_or(false)) co_return;
  co_await restoreSharedPreferencesFromDb();
  LegacyPreferences::setBool(QStringLiteral("restorepending"), false);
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
