#include "tests/app/phone_handlers/handler_fixture.h"

#include "app/family/phone/role_service.h"
#include "app/services/firebase_service.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

HandlerTest::HandlerTest() {
  // The native side of a child phone that has nothing to report unless a test says so.
  host_.answer(kFlashlight, "startAppBlockerService", nullptr);
  host_.answer(kFlashlight, "syncAppSuspension", nullptr);
  runTask(app::RoleService::instance().loadRole());  // nothing stored: unassigned
}

void HandlerTest::TearDown() {
  drainEvents();
  app::LegacyPreferences::remove(QLatin1String(app::RoleService::kRoleKey));
  runTask(app::RoleService::instance().loadRole());
}

void HandlerTest::setRole(const QString& role) {
  app::LegacyPreferences::setString(QLatin1String(app::RoleService::kRoleKey), role);
  runTask(app::RoleService::instance().loadRole());
}

void HandlerTest::becomeChild(const QString& token) {
  app::LegacyPreferences::setString(QLatin1String(app::FirebaseService::kTokenKey), token);
  link_.id = token;
  setRole(QStringLiteral("child"));
}

void HandlerTest::becomeParent(const QString& token) {
  app::LegacyPreferences::setString(QLatin1String(app::FirebaseService::kTokenKey), token);
  link_.id = token;
  setRole(QStringLiteral("parent"));
}

void HandlerTest::handle(const app::Json& message, std::optional<QString> verifiedPushRecipient) {
  runTask(
      incoming_.handle(QString::fromStdString(message.dump()), std::move(verifiedPushRecipient)));
}

void HandlerTest::handleRaw(const QString& raw) {
  runTask(incoming_.handle(raw));
}

}  // namespace orvanta::testing
