#include "tests/support/app/phone_records.h"

#include "app/family/family_db.h"
#include "app/family/phone/linked_parents.h"
#include "app/family/phone/role_service.h"
#include "app/services/firebase_service.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

std::vector<app::Json> familyRows(const std::string& sql) {
  return runTask(app::FamilyDb::instance().database())->rawQuery(sql);
}

std::vector<app::Json> familyEvents() {
  return familyRows("SELECT event_type, title, subtitle FROM family_events ORDER BY id");
}

app::Json storedPref(const QString& key) {
  return app::LegacyPreferences::get(key).value_or(app::Json());
}

void storeLinkedParent(const QString& parentId) {
  const app::Json parents = {
      {{"parentId", parentId.toStdString()}, {"parentName", "Mum"}, {"linkedAt", 1}}};
  app::LegacyPreferences::setString(QLatin1String(app::LinkedParents::kKey),
                                    QString::fromStdString(parents.dump()));
}

void takeRole(const QString& role, const QString& token) {
  if (!token.isEmpty())
    app::LegacyPreferences::setString(QLatin1String(app::FirebaseService::kTokenKey), token);
  const QString key = QLatin1String(app::RoleService::kRoleKey);
  if (role.isEmpty()) {
    app::LegacyPreferences::remove(key);
  } else {
    app::LegacyPreferences::setString(key, role);
  }
  runTask(app::RoleService::instance().loadRole());
}

QStringList frameTypes(const QList<app::Json>& frames) {
  QStringList types;
  for (const app::Json& frame : frames) types.append(app::textMemberOr(frame, "type", QString()));
  return types;
}

}  // namespace orvanta::testing
