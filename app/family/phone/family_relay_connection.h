#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/family/phone/app_role.h"
#include "app/family/phone/relay_link.h"
#include "app/support/app_timers.h"
#include "app/support/completion.h"

namespace orvanta::app {

class FamilyRelaySocket;

// The phone's one connection to the family relay, for the parent and the child role alike (the
// role is RoleService's). It keeps one socket while the role needs it, registers on every
// connect (a parent also for each linked child), reconnects 5 s after a loss, stamps and sends
// every outgoing message, keeps the eligible ones in an offline outbox, resends a parent's
// unacknowledged policies every 30 s and sends push copies of link changes. Notifies through
// changed() after every connect and every loss of the connection.
class FamilyRelayConnection : public QObject, public RelayLink {
  Q_OBJECT

 public:
  // The waits of the connection; tests shorten none of them but run them in fake time.
  static constexpr std::chrono::milliseconds kReadyLimit{10000};
  static constexpr std::chrono::milliseconds kReconnectDelay{5000};
  static constexpr std::chrono::milliseconds kPolicyRetryInterval{30000};

  // Gets the text of every incoming frame, without waiting for the previous one's handling.
  using FrameHandler = std::function<void(const QString& text)>;

  FamilyRelayConnection();
  ~FamilyRelayConnection() override;

  void setFrameHandler(FrameHandler handler) { frameHandler_ = std::move(handler); }

  QString ownId() const override { return ownId_; }
  bool isConnected() const override { return connected_; }
  // False for the role self and when the connect failed (it was logged, and a reconnect
  // follows for a parent or child). Errors of reading the push token reach the caller.
  QCoro::Task<bool> ensureConnected() override;
  // Frames above the relay's limit are skipped and logged; a failed send drops the socket.
  void sendRaw(const Json& frame) override;
  // StateError "Could not save the pending child policy." when that entry cannot be stored;
  // send and push failures are logged only.
  QCoro::Task<Json> sendCommand(Json message) override;
  void flushOutbox() override;
  void notifyChanged() override { emit changed(); }

 signals:
  void changed();
  // The role left the one the socket was opened for; the socket is closed.
  void roleLeft();

 private:
  struct ConnectAttempt {
    Completion<std::exception_ptr> done;  // null: the attempt ended normally
  };

  QCoro::Task<> openConnection();
  QCoro::Task<> registerOn(QPointer<FamilyRelaySocket> socket);
  bool holds(const QPointer<FamilyRelaySocket>& socket) const;
  void subscribe(FamilyRelaySocket* socket);
  void onChannelEnded(const QPointer<FamilyRelaySocket>& socket);
  void dropChannel();
  void scheduleRelayReconnect();
  void onRoleChanged();
  QCoro::Task<> retryPendingPolicies();

  std::unique_ptr<AppTimer> policyRetryTimer_;
  std::unique_ptr<AppTimer> reconnectTimer_;
  QPointer<FamilyRelaySocket> channel_;
  QPointer<FamilyRelaySocket> subscription_;  // the socket whose frames and end we listen to
  bool connected_ = false;
  std::optional<AppRole> connectedRole_;
  std::shared_ptr<ConnectAttempt> connecting_;
  QString ownId_;
  FrameHandler frameHandler_;
};

}  // namespace orvanta::app
