#include "app/family/family_db.h"

#include "app/services/database_helper.h"
#include "app/services/family_control_tables.h"

namespace orvanta::app {

FamilyDb& FamilyDb::instance() {
  static FamilyDb store(false);
  return store;
}

FamilyDb& FamilyDb::self() {
  static FamilyDb store(true);
  return store;
}

QCoro::Task<std::shared_ptr<LocalDatabase>> FamilyDb::database() {
  auto db = co_await DatabaseHelper::instance().database();
  if (selfMode_) {
    createFamilyControlTables(*db);
  } else if (!tablesPrepared_) {
    tablesPrepared_ = true;
    createFamilyControlTables(*db);
  }
  co_return db;
}

std::string FamilyDb::appRulesTable() const {
  return selfMode_ ? "self_app_rules" : "app_rules";
}

QString FamilyDb::lockFlag() const {
  return selfMode_ ? QStringLiteral("is_self_locked") : QStringLiteral("is_child_locked");
}

QString FamilyDb::pauseFlag() const {
  return selfMode_ ? QStringLiteral("is_self_paused") : QStringLiteral("is_child_paused");
}

QString FamilyDb::_appScheduleKey(const QString& childId, const QString& packageName) const {
  if (selfMode_) return QStringLiteral("self_app_schedule:") + packageName;
  if (childId.isEmpty()) return QStringLiteral("app_schedule:") + packageName;
  return QStringLiteral("parent_app_schedule:") + childId + QLatin1Char(':') + packageName;
}

}  // namespace orvanta::app
