#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/family/phone/family_ws_service.h"
#include "app/services/firebase_service.h"
#include "app/support/app_errors.h"
#include "app/support/json.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/phone_log.h"
#include "tests/support/app/phone_records.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {

// A push platform that hands out a scripted token (none: it gives none), or fails with a
// state error.
class ScriptedPushMessaging : public app::PushMessaging {
 public:
  std::optional<QString> token;
  bool failsWithStateError = false;
  int requests = 0;
  QCoro::Task<std::optional<QString>> getToken() override {
    ++requests;
    if (failsWithStateError) throw app::StateError(QStringLiteral("push platform broken"));
    co_return token;
  }
  QStringList topics;
  QCoro::Task<> subscribeToTopic(QString topic) override {
    topics.append(topic);
    co_return;
  }
};

// The phone relay client against the relay peer in fake time, with a local database on disk,
// a scripted push platform and the phone log captured.
class PhoneRelayTest : public RelayPeerTest {
 protected:
  // Long enough to pass the 20-character push-copy threshold.
  static constexpr const char* kChildToken = "child-token-aaaaaaaaaaaaaaaaaaaa";
  static constexpr const char* kParentToken = "parent-token-bbbbbbbbbbbbbbbbbbb";

  PhoneRelayTest();
  ~PhoneRelayTest() override;
  void TearDown() override;

  // Stores the role (and the push token) and loads the role.
  void becomeParent(const QString& token = QLatin1String(kParentToken));
  void becomeChild(const QString& token = QLatin1String(kChildToken));
  void setRole(const QString& role);
  // Points the relay host at a port nobody listens on, or back at the peer.
  void relayUnreachable();
  void relayReachable();

  // ensureConnected run to its end.
  bool connect();
  app::Json send(const app::Json& message);
  // The family frames of the nth connection once `count` of them arrived (real-time guard).
  QList<app::Json> framesOf(int connection, int count);
  static QStringList typesOf(const QList<app::Json>& frames) { return frameTypes(frames); }

  QStringList logged() const { return log_.lines(); }
  bool loggedLineStartingWith(const QString& start) const {
    return log_.hasLineStartingWith(start);
  }
  QStringList outbox() const;

  FakeTimers timers_;
  ScriptedPushMessaging push_;
  ScratchDiskDatabase database_;
  PhoneLogCapture log_;
  std::unique_ptr<app::FamilyWsService> service_ = std::make_unique<app::FamilyWsService>();
};

}  // namespace orvanta::testing
