/*
 * Accepts TLS connections and then leaves the client waiting, with the stage deciding whether the
 * WebSocket upgrade is still answered. Each accepted socket raises the open count, and its
 * disconnect lowers it and emits the signal waitUntilNoneOpen() listens for. The work is done in
 * socket signals, so the thread's event loop has to run.
 */
#include "tests/support/relay_peer/hung_peer.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "tests/support/relay_peer/test_authority.h"

namespace orvanta::testing {
namespace {

QByteArray handshakeReply(const QByteArray& request) {
  QByteArray key;
  for (const QByteArray& line : request.split('\n')) {
    // The header name with its colon is 18 characters long; trimmed() also takes off the '\r' that
    // splitting at '\n' leaves.
    if (line.toLower().startsWith("sec-websocket-key:")) key = line.mid(18).trimmed();
  }
  // The WebSocket protocol fixes this value: base64 of the SHA-1 of the client's key and this
  // constant. A client rejects the upgrade when it differs.
  const QByteArray accept = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                     QCryptographicHash::Sha1)
                                .toBase64();
  return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
         "Upgrade\r\nSec-WebSocket-Accept: " +
         accept + "\r\n\r\n";
}

}  // namespace

HungPeer::HungPeer(Stage stage) : stage_(stage) {
  if (!listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("hung peer cannot listen");
}

QUrl HungPeer::url() const {
  return QUrl(QStringLiteral("wss://127.0.0.1:%1/hang").arg(serverPort()));
}

int HungPeer::waitUntilNoneOpen() {
  if (open_ > 0) {
    QEventLoop loop;
    // The loop is the connection's context, so the handler, which uses locals by reference, goes
    // away with it.
    connect(this, &HungPeer::connectionsChanged, &loop, [&] {
      if (open_ == 0) loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return open_;
}

void HungPeer::incomingConnection(qintptr descriptor) {
  auto* socket = new QSslSocket(this);
  // A socket that fails here is never counted, so it cannot keep the open count above zero.
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  ++open_;
  ++seen_;
  emit connectionsChanged();
  TestAuthority::instance().useServerIdentity(*socket);
  auto request = std::make_shared<QByteArray>();
  connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
    // Later bytes are still taken off the socket and dropped; what hangs is the answer.
    const QByteArray bytes = socket->readAll();
    if (request->endsWith("\r\n\r\n")) return;  // the handshake is done; from here on it hangs
    request->append(bytes);
    // The request may arrive in pieces, so it is complete once the gathered bytes end in a blank
    // line.
    if (request->endsWith("\r\n\r\n") && stage_ == Stage::kAfterHandshake)
      socket->write(handshakeReply(*request));
  });
  connect(socket, &QSslSocket::disconnected, this, [this, socket] {
    --open_;
    socket->deleteLater();
    emit connectionsChanged();
  });
  socket->startServerEncryption();
}

}  // namespace orvanta::testing
