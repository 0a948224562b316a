/*
 * Wraps a WebSocket client as one device on the relay. join() blocks in a local event loop until
 * the connection is up, then sends the register frame from which the relay learns id and role.
 * Texts that arrive are parsed and kept in order.
 */
#include "tests/support/relay_peer/peer_device.h"

#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>

namespace orvanta::testing {

PeerDevice::PeerDevice()
    : socket_(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this)) {
  connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
    // Parsing without exceptions stores a text that is not JSON as a discarded value, so nothing
    // is thrown through the event loop and the frame still counts.
    frames_.append(PeerJson::parse(text.toStdString(), nullptr, false));
  });
}

PeerDevice::~PeerDevice() {
  socket_->abort();
}

bool PeerDevice::join(const RelayPeer& peer, const QString& deviceId, const QString& role) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.addCaCertificates(QSslCertificate::fromPath(RelayPeer::authorityFile(), QSsl::Pem));
  socket_->setSslConfiguration(tls);
  QEventLoop loop;
  connect(socket_, &QWebSocket::connected, &loop, &QEventLoop::quit);
  connect(socket_, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  socket_->open(QUrl(QStringLiteral("wss://") + peer.host() + QStringLiteral("/")));
  loop.exec();
  // The loop also ends on a disconnect or after 5 seconds, so the state decides.
  if (socket_->state() != QAbstractSocket::ConnectedState) return false;
  // The relay does not confirm this frame: true means it was sent, not that the relay has handled
  // it.
  send({{"type", "register"}, {"deviceId", deviceId.toStdString()}, {"role", role.toStdString()}});
  return true;
}

void PeerDevice::send(const PeerJson& frame) {
  socket_->sendTextMessage(QString::fromStdString(frame.dump()));
}

void PeerDevice::leave() {
  socket_->abort();
}

}  // namespace orvanta::testing
