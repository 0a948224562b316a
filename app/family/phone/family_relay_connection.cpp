#include "app/family/phone/family_relay_connection.h"

#include <QRegularExpression>

#include "app/backend/api_info.h"
#include "app/family/family_relay_protocol.h"
#include "app/family/phone/family_relay_socket.h"
#include "app/family/phone/family_ws_messages.h"
#include "app/family/phone/role_service.h"
#include "app/services/database_helper.h"
#include "app/services/firebase_service.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"

namespace orvanta::app {
namespace {

// A socket error may quote the URL, whose query holds the relay access key: log neither.
QString withoutAccessKey(QString text) {
  static const QRegularExpression query(QStringLiteral("authKey=[^&\\s\"']*"));
  text.replace(query, QStringLiteral("authKey=***"));
  try {
    const QString key = ApiInfo::getAuthKey();
    if (!key.isEmpty()) {
      text.replace(QString::fromLatin1(QUrl::toPercentEncoding(key)), QStringLiteral("***"));
      text.replace(key, QStringLiteral("***"));
    }
  } catch (const AppError&) {
    // No key is held, so none can be in the text.
  }
  return text;
}

}  // namespace

FamilyRelayConnection::FamilyRelayConnection() {
  connect(&RoleService::instance(), &RoleService::changed, this,
          &FamilyRelayConnection::onRoleChanged);
}

FamilyRelayConnection::~FamilyRelayConnection() = default;

QCoro::Task<bool> FamilyRelayConnection::ensureConnected() {
  if (RoleService::instance().isSelf()) co_return false;
  if (connected_) co_return true;
  if (!connecting_) {
    connecting_ = std::make_shared<ConnectAttempt>();
    [](FamilyRelayConnection* self, std::shared_ptr<ConnectAttempt> attempt) -> QCoro::Task<> {
      std::exception_ptr error;
      try {
        co_await self->openConnection();
      } catch (const AppError&) {
        error = std::current_exception();
      }
      attempt->done.complete(error);
    }(this, connecting_);
  }
  const QPointer<FamilyRelayConnection> alive(this);
  const auto attempt = connecting_;
  const std::exception_ptr error = co_await attempt->done;
  if (!alive) co_return false;
  if (connecting_ == attempt) connecting_.reset();
  if (error) std::rethrow_exception(error);
  co_return connected_;
}

bool FamilyRelayConnection::holds(const QPointer<FamilyRelaySocket>& socket) const {
  return socket && channel_ == socket;
}

QCoro::Task<> FamilyRelayConnection::openConnection() {
  if (channel_) co_return;
  // A socket that goes with this service ends its handshake wait; nothing here is touched then.
  const QPointer<FamilyRelayConnection> alive(this);
  QString token = FamilyWsMessages::storedToken();
  if (!FamilyWsMessages::isRealToken(token)) {
    co_await FirebaseService::saveFCMToken();
    if (!alive) co_return;
    token = FamilyWsMessages::storedToken();
  }
  ownId_ = token;

  QPointer<FamilyRelaySocket> socket;
  try {
    const QUrl url = co_await FamilyRelayProtocol::_androidFamilyEndpoint();
    if (!alive) co_return;
    const AppRole role = RoleService::instance().role();
    if (channel_ || role == AppRole::self) co_return;
    connectedRole_ = role;
    socket = new FamilyRelaySocket(this);
    channel_ = socket;
    socket->open(url);
    co_await socket->ready(kReadyLimit);
    if (!alive || !holds(socket)) co_return;  // a role change dropped it meanwhile

    connected_ = true;
    reconnectTimer_.reset();
    subscribe(socket);
    co_await registerOn(socket);
  } catch (const AppError& e) {
    if (!alive) co_return;
    if (holds(socket)) {
      channel_ = nullptr;
      connected_ = false;
    }
    if (socket) socket->close();
    scheduleRelayReconnect();
    qCWarning(lcPhone).noquote() << QStringLiteral("FamilyWsService connect error: ") +
                                        withoutAccessKey(QString::fromUtf8(e.what()));
  }
}

QCoro::Task<> FamilyRelayConnection::registerOn(QPointer<FamilyRelaySocket> socket) {
  sendRaw(FamilyWsMessages::registerMessage(ownId_, RoleService::instance().role()));
  if (!holds(socket)) co_return;  // the send failed and dropped it
  if (RoleService::instance().isParent()) {
    const QString parentName = FamilyWsMessages::parentName();
    const QList<ChildDevice> children = co_await DatabaseHelper::instance().getChildDevices(false);
    if (!holds(socket)) co_return;
    for (const ChildDevice& child : children) {
      sendRaw(FamilyWsMessages::registerParentMessage(ownId_, parentName, child.token));
      sendRaw(FamilyWsMessages::childStatusRequest(child.token));
    }
    policyRetryTimer_.reset();
    retryPendingPolicies();
    policyRetryTimer_ =
        startPeriodicTimer(kPolicyRetryInterval, this, [this] { retryPendingPolicies(); });
  }
  emit changed();
  flushOutbox();
}

void FamilyRelayConnection::subscribe(FamilyRelaySocket* socket) {
  if (subscription_) subscription_->disconnect(this);
  subscription_ = socket;
  connect(socket, &FamilyRelaySocket::frameReceived, this, [this](const QString& text) {
    if (frameHandler_) frameHandler_(text);
  });
  connect(socket, &FamilyRelaySocket::ended, this,
          [this, ended = QPointer<FamilyRelaySocket>(socket)] { onChannelEnded(ended); });
}

void FamilyRelayConnection::onChannelEnded(const QPointer<FamilyRelaySocket>& socket) {
  if (!holds(socket)) return;
  dropChannel();
  scheduleRelayReconnect();
  emit changed();
}

void FamilyRelayConnection::dropChannel() {
  QPointer<FamilyRelaySocket> socket = channel_;
  channel_ = nullptr;
  connected_ = false;
  policyRetryTimer_.reset();
  if (subscription_ == socket) subscription_ = nullptr;
  if (socket) {
    socket->disconnect(this);
    socket->close();
  }
}

void FamilyRelayConnection::scheduleRelayReconnect() {
  if (connected_) return;
  const AppRole role = RoleService::instance().role();
  if (role != AppRole::parent && role != AppRole::child) return;
  if (reconnectTimer_ && reconnectTimer_->isActive()) return;
  reconnectTimer_ = startOneShotTimer(kReconnectDelay, this, [this] {
    [](FamilyRelayConnection* self) -> QCoro::Task<> {
      try {
        co_await self->ensureConnected();
      } catch (const AppException&) {
        self->scheduleRelayReconnect();
      } catch (const ProgramError& e) {
        qCCritical(lcPhone).noquote()
            << QStringLiteral("FamilyWsService reconnect stopped: ") + QString::fromUtf8(e.what());
      }
    }(this);
  });
}

void FamilyRelayConnection::onRoleChanged() {
  if (connectedRole_ == RoleService::instance().role()) return;
  const QPointer<FamilyRelaySocket> oldChannel = channel_;
  const QPointer<FamilyRelaySocket> oldSubscription = subscription_;
  channel_ = nullptr;
  connecting_.reset();
  subscription_ = nullptr;
  connected_ = false;
  policyRetryTimer_.reset();
  reconnectTimer_.reset();
  emit roleLeft();
  if (oldSubscription) oldSubscription->disconnect(this);
  if (oldChannel) oldChannel->close();
}

}  // namespace orvanta::app
