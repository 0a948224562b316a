/*
 * Serves scripted HTTP answers on a loopback port. Each connection gathers bytes until
 * completeRequest() finds a whole request, which is recorded and then answered through onRequest,
 * or queued with its socket while answers are held. The connection is closed after the answer. The
 * work is done in socket signals, so the thread's event loop has to run.
 */
#include "tests/support/relay_peer/push_peer.h"

#include <QSslSocket>
#include <memory>
#include <optional>
#include <stdexcept>

#include "tests/support/relay_peer/test_authority.h"

namespace orvanta::testing {
namespace {

// The request once its head and its Content-Length of body have arrived.
std::optional<PushPeer::Request> completeRequest(const QByteArray& bytes) {
  const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
  if (headEnd < 0) return std::nullopt;
  PushPeer::Request request;
  const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
  // value() gives an empty field when the request line is too short, where indexing would be out
  // of range.
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  request.method = requestLine.value(0);
  request.path = requestLine.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
  }
  const qsizetype length = request.headers.value("content-length", "0").toLongLong();
  // With the head ending at 40 and a length of 10, the body starts at 44 and 54 bytes are needed.
  // Until then the caller keeps gathering.
  if (bytes.size() - (headEnd + 4) < length) return std::nullopt;
  request.body = bytes.mid(headEnd + 4, length);
  return request;
}

}  // namespace

PushPeer::PushPeer(Scheme scheme) : scheme_(scheme) {
  onRequest = [](const Request&) { return Response{}; };
  if (!listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("push peer cannot listen");
}

QString PushPeer::host() const {
  return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

void PushPeer::incomingConnection(qintptr descriptor) {
  auto* socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  auto received = std::make_shared<QByteArray>();
  connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
    received->append(socket->readAll());
    const auto request = completeRequest(*received);
    if (!request) return;
    // Recorded before it is answered, so a handler or a client that has its answer finds the
    // request in the list.
    requests_.append(*request);
    received->clear();
    if (holding_) {
      // The list holds a guarded pointer, which turns null if the client leaves and its socket is
      // deleted before the answer.
      held_.append({socket, *request});
      return;
    }
    answer_(socket, *request);
  });
  connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  // Without encryption started, the socket behaves as a plain TCP one, so both schemes share the
  // code above.
  if (scheme_ == Scheme::kHttps) {
    TestAuthority::instance().useServerIdentity(*socket);
    socket->startServerEncryption();
  }
}

void PushPeer::answerHeld() {
  holding_ = false;
  // The list is taken out before the walk, so requests queued anew go into a fresh one.
  const auto held = std::exchange(held_, {});
  for (const auto& [socket, request] : held) {
    if (socket) answer_(socket, request);
  }
}

void PushPeer::answer_(QSslSocket* socket, const Request& request) {
  // The handler runs when the answer is sent, not when the request came: a held request gets the
  // script in force at its release.
  const Response response = onRequest(request);
  socket->write("HTTP/1.1 " + QByteArray::number(response.status) +
                " Scripted\r\nContent-Type: " + response.contentType +
                "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\n" +
                response.extraHeaders + "Connection: close\r\n\r\n" + response.body);
  // Closes only after the pending bytes have been written, so the answer is not cut short.
  socket->disconnectFromHost();
}

}  // namespace orvanta::testing
