#include "app/family/remote/phone/phone_alert_watcher.h"

#include <QDateTime>

#include "app/family/family_relay_protocol.h"
#include "app/family/phone/family_ws_messages.h"
#include "app/family/remote/phone/phone_report.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

bool hasWaitingAlerts(const std::optional<Json>& snapshot) {
  if (!snapshot || !snapshot->contains("alerts") || !(*snapshot)["alerts"].is_array()) return false;
  for (const Json& entry : (*snapshot)["alerts"])
    if (PhoneAlert::fromJson(entry)) return true;
  return false;
}

QCoro::Task<> keepAlert(PhoneStorePort& store, QString token, Json alert) {
  try {
    auto adding = store.addAlert(std::move(token), std::move(alert));
    co_await adding;
  } catch (const AppError& e) {
    qCWarning(lcStore).noquote() << QStringLiteral("Could not keep a phone alert: ") + e.message();
  }
}

}  // namespace

PhoneAlertWatcher::PhoneAlertWatcher(PhoneViewPorts ports, QObject* parent)
    : QObject(parent), ports_(ports) {}

PhoneAlertWatcher::~PhoneAlertWatcher() {
  reconnectTimer_.reset();
  dropChannel();
}

QCoro::Task<> PhoneAlertWatcher::watch(QStringList tokens) {
  QPointer<PhoneAlertWatcher> self(this);
  QStringList added;
  for (const QString& token : tokens)
    if (!tokens_.contains(token)) added.append(token);
  tokens_ = tokens;
  for (auto it = unseen_.begin(); it != unseen_.end();)
    it = tokens_.contains(*it) ? std::next(it) : unseen_.erase(it);
  const PhoneViewPorts ports = ports_;
  for (const QString& token : added) {
    auto loading = ports.store.loadSnapshot(token);
    const auto snapshot = co_await loading;
    if (!self) co_return;
    if (hasWaitingAlerts(snapshot) && token != self->shown_ && self->tokens_.contains(token))
      self->unseen_.insert(token);
  }
  emit self->changed();
  if (self->connected_) {
    self->registerPhones(added);
  } else if (!self->channel_) {
    auto connecting = self->connectOnce();
    co_await connecting;
  }
}

void PhoneAlertWatcher::setShownPhone(const QString& token) {
  shown_ = token;
  if (unseen_.remove(token)) emit changed();
}

QCoro::Task<> PhoneAlertWatcher::connectOnce() {
  QPointer<PhoneAlertWatcher> self(this);
  const PhoneViewPorts ports = ports_;
  QPointer<PhoneRelayChannel> channel;
  try {
    const QString adminId = co_await ports.store.adminId();
    if (!self) co_return;
    self->adminId_ = adminId;
    const QUrl url = co_await ports.store.relayUrl();
    if (!self || self->channel_) co_return;
    channel = ports.relay.open(url, self);
    self->channel_ = channel;
  } catch (const AppError& e) {
    qCWarning(lcRelay).noquote() << QStringLiteral("Phone alert watch cannot connect: ") +
                                        e.message();
    if (self) self->connectionFailed();
    co_return;
  }
  try {
    auto opening = channel->ready(kReadyLimit);
    co_await opening;
  } catch (const AppError&) {
    // The socket's own text may quote the URL with the access key: it is not logged.
    qCWarning(lcRelay) << "Phone alert watch: the relay connection did not stand";
    if (self && channel && self->channel_ == channel) self->connectionFailed();
    co_return;
  }
  if (!self || !channel || self->channel_ != channel) co_return;
  self->connected_ = true;
  self->reconnectTimer_.reset();
  connect(channel, &PhoneRelayChannel::frameReceived, self, &PhoneAlertWatcher::onFrame);
  connect(channel, &PhoneRelayChannel::ended, self, &PhoneAlertWatcher::connectionFailed);
  channel->send(toQString(
      dumpJson(FamilyRelayProtocol::registerMessage(self->adminId_, QStringLiteral("parent")))));
  self->registerPhones(self->tokens_);
  emit self->changed();
}

void PhoneAlertWatcher::registerPhones(const QStringList& tokens) {
  if (!channel_) return;
  for (const QString& token : tokens) {
    channel_->send(toQString(dumpJson(FamilyWsMessages::registerParentMessage(
        adminId_, QLatin1String(FamilyRelayProtocol::kDesktopParentName), token))));
  }
}

void PhoneAlertWatcher::onFrame(const QString& text) {
  Json frame;
  try {
    frame = parseJson(text);
  } catch (const AppError&) {
    return;
  }
  if (!frame.is_object()) return;
  const QString type = textMemberOr(frame, "type", QString());
  if (type != QLatin1String("fall_alert") && type != QLatin1String("sos_alert")) return;
  const QString token = textMemberOr(frame, "childId", QString());
  if (!tokens_.contains(token)) return;
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds());
  const PhoneAlert alert = phoneAlertOf(type, frame, now);
  if (token == shown_) {
    emit alertForShownPhone(token, alert);
    return;
  }
  unseen_.insert(token);
  keepAlert(ports_.store, token, alert.toJson());
  emit changed();
}

void PhoneAlertWatcher::connectionFailed() {
  dropChannel();
  emit changed();
  if (reconnectTimer_ && reconnectTimer_->isActive()) return;
  reconnectTimer_ = startOneShotTimer(kReconnectDelay, this, [this] {
    if (!channel_) connectOnce();
  });
}

void PhoneAlertWatcher::dropChannel() {
  connected_ = false;
  if (!channel_) return;
  channel_->disconnect(this);
  channel_->close();
  channel_ = nullptr;
}

}  // namespace orvanta::app
