#include "tests/app/phone_relay/phone_relay_fixture.h"

#include <QTcpServer>

#include "app/backend/app_config.h"
#include "app/family/phone/relay_outbox.h"
#include "app/family/phone/role_service.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

PhoneRelayTest::PhoneRelayTest() {
  app::PushMessaging::set(&push_);
  runTask(app::RoleService::instance().loadRole());  // nothing stored: unassigned
}

PhoneRelayTest::~PhoneRelayTest() {
  app::PushMessaging::set(nullptr);
}

void PhoneRelayTest::TearDown() {
  service_.reset();
  drainEvents();
  RelayPeerTest::TearDown();
  takeRole(QString());
}

void PhoneRelayTest::setRole(const QString& role) {
  takeRole(role);
}

void PhoneRelayTest::becomeParent(const QString& token) {
  takeRole(QStringLiteral("parent"), token);
}

void PhoneRelayTest::becomeChild(const QString& token) {
  takeRole(QStringLiteral("child"), token);
}

void PhoneRelayTest::relayUnreachable() {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  app::AppSettings settings = app::AppConfig::current();
  settings.relayHost = QStringLiteral("127.0.0.1:%1").arg(port);
  folder_.setSettings(settings);
}

void PhoneRelayTest::relayReachable() {
  app::AppSettings settings = app::AppConfig::current();
  settings.relayHost = peer_->host();
  folder_.setSettings(settings);
}

bool PhoneRelayTest::connect() {
  return runTask(service_->ensureConnected());
}

app::Json PhoneRelayTest::send(const app::Json& message) {
  return runTask(service_->sendCommand(message));
}

QList<app::Json> PhoneRelayTest::framesOf(int connection, int count) {
  waitUntil([&] { return peer_->familyFramesOf(connection).size() >= count; });
  return peer_->familyFramesOf(connection);
}

QStringList PhoneRelayTest::outbox() const {
  return app::LegacyPreferences::getStringList(QLatin1String(app::RelayOutbox::kKey))
      .value_or(QStringList());
}

}  // namespace orvanta::testing
