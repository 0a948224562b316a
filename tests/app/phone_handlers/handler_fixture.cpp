#include "tests/app/phone_handlers/handler_fixture.h"

#include "app/family/phone/role_service.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

HandlerTest::HandlerTest() {
  host_.answerIdleAppBlocker();  // the rest of the native side only as a test says
  runTask(app::RoleService::instance().loadRole());  // nothing stored: unassigned
}

void HandlerTest::TearDown() {
  drainEvents();
  takeRole(QString());
}

void HandlerTest::setRole(const QString& role) {
  takeRole(role);
}

void HandlerTest::becomeChild(const QString& token) {
  link_.id = token;
  takeRole(QStringLiteral("child"), token);
}

void HandlerTest::becomeParent(const QString& token) {
  link_.id = token;
  takeRole(QStringLiteral("parent"), token);
}

void HandlerTest::handle(const app::Json& message, std::optional<QString> verifiedPushRecipient) {
  runTask(
      incoming_.handle(QString::fromStdString(message.dump()), std::move(verifiedPushRecipient)));
}

void HandlerTest::handleRaw(const QString& raw) {
  runTask(incoming_.handle(raw));
}

}  // namespace orvanta::testing
