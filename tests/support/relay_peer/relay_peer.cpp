/*
 * Plays a relay over secure WebSockets, where the request path picks the behaviour: one path
 * echoes, one answers through replaceable handlers, and "/" registers devices and routes frames
 * between them. A socket is booked on arrival, its texts are recorded before they are acted on,
 * and its end takes it out of the tables again. Tests set handlers or phone behaviours first and
 * read the record afterwards. The work is done in socket signals, so the thread's event loop has
 * to run.
 */
#include "tests/support/relay_peer/relay_peer.h"

#include <QEventLoop>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <stdexcept>

#include "tests/support/relay_peer/test_authority.h"

namespace orvanta::testing {
namespace {

QSslConfiguration serverTls() {
  const TestAuthority& authority = TestAuthority::instance();
  QFile keyFile(authority.keyFile());
  if (!keyFile.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read the test server key");
  QSslConfiguration config;
  config.setLocalCertificateChain(
      QSslCertificate::fromPath(authority.certificateFile(), QSsl::Pem));
  // The key is read as an elliptic-curve key in PEM form; a file with another kind would give a
  // null key.
  config.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
  // Clients are not asked for a certificate of their own.
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  return config;
}

PeerJson parsed(const QString& text) {
  try {
    return PeerJson::parse(text.toStdString());
  } catch (const PeerJson::parse_error&) {
    // A text that is not JSON becomes a null frame: it is still recorded, but textOf() finds no
    // type in it.
    return nullptr;
  }
}

// A missing key, a value that is not a string and a frame that is not an object all give an empty
// string, so callers can compare without handling exceptions.
QString textOf(const PeerJson& frame, const char* key) {
  return frame.is_object() && frame.contains(key) && frame[key].is_string()
             ? QString::fromStdString(frame[key].get<std::string>())
             : QString();
}

}  // namespace

RelayPeer::RelayPeer()
    : server_(new QWebSocketServer(QStringLiteral("orvanta-relay-peer"),
                                   QWebSocketServer::SecureMode, this)) {
  // Defaults that let a client get through without any script; a test replaces the ones it cares
  // about.
  onParent = [](const PeerJson&) { return PeerReply::json({{"type", "ready"}}); };
  onCommand = [](const PeerJson&) {
    return PeerReply::json({{"type", "result"}, {"result", {{"ok", true}}}});
  };
  onClaim = [](const PeerJson&) { return PeerReply::json(PeerJson::object()); };
  server_->setSslConfiguration(serverTls());
  if (!server_->listen(QHostAddress::LocalHost, 0))
    throw std::runtime_error("relay peer cannot listen");
  connect(server_, &QWebSocketServer::newConnection, this, &RelayPeer::accept);
}

RelayPeer::~RelayPeer() {
  server_->close();
}

QString RelayPeer::host() const {
  return QStringLiteral("127.0.0.1:%1").arg(server_->serverPort());
}

QString RelayPeer::windowsFamilyUrl() const {
  return QStringLiteral("wss://") + host() + QStringLiteral("/windows-family");
}

QUrl RelayPeer::echoUrl() const {
  return QUrl(QStringLiteral("wss://") + host() + QStringLiteral("/echo"));
}

QString RelayPeer::authorityFile() {
  return TestAuthority::instance().authorityFile();
}

void RelayPeer::setPhone(const QString& token, Phone behaviour) {
  phones_.insert(token, behaviour);
}

QList<PeerJson> RelayPeer::policiesFor(const QString& token) const {
  QList<PeerJson> policies;
  for (const Received& r : received_) {
    const QString type = textOf(r.frame, "type");
    // A register_parent frame names a childId too but carries no policy, so it is left out.
    if (r.path == QLatin1String("/") && textOf(r.frame, "childId") == token &&
        type != QLatin1String("register_parent")) {
      policies.append(r.frame);
    }
  }
  return policies;
}

int RelayPeer::waitUntilNoneOpen() {
  // With nothing open no further signal would come, and the loop would sit out its full 5 seconds.
  if (!live_.isEmpty()) {
    QEventLoop loop;
    connect(this, &RelayPeer::connectionsChanged, &loop, [&] {
      if (live_.isEmpty()) loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return openConnections();
}

QList<PeerJson> RelayPeer::familyFramesOf(int connection) const {
  QList<PeerJson> frames;
  for (const Received& r : received_) {
    if (r.path == QLatin1String("/") && r.connection == connection) frames.append(r.frame);
  }
  return frames;
}

void RelayPeer::dropFamilyConnections() {
  // keys() is a copy. abort() can lead straight to forget(), which removes the entry and would
  // upset a walk over the map itself.
  for (QWebSocket* socket : registrations_.keys()) socket->abort();
}

void RelayPeer::forget(QWebSocket* socket) {
  // May be reached twice for one socket, from accept() and from its signal; just the first call
  // finds it in live_, so the deletion and the signal happen once.
  if (!live_.remove(socket)) return;
  registrations_.remove(socket);
  // One parent may stand under several children, so the whole map is walked. erase() returns the
  // next position, as the erased one is no longer valid.
  for (auto it = parentsOf_.begin(); it != parentsOf_.end();) {
    it = it.value() == socket ? parentsOf_.erase(it) : std::next(it);
  }
  socket->deleteLater();
  emit connectionsChanged();
}

void RelayPeer::accept() {
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QWebSocket* socket = server_->nextPendingConnection()) {
    live_.insert(socket);
    ++seen_;
    emit connectionsChanged();
    // As the request line names it: a client must send "/" for "wss://host?query".
    const QString path = socket->requestUrl().path();
    // Id and role stay empty until a register frame comes. The number is seen_ after its increase,
    // so the first connection is 1, and connections on other paths use up numbers too.
    if (path == QLatin1String("/")) registrations_.insert(socket, {QString(), QString(), seen_});
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket, path](const QString& text) { handle(socket, path, text); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { forget(socket); });
    // A client gone between the handshake and this turn signalled its end before anyone
    // listened.
    if (socket->state() == QAbstractSocket::UnconnectedState) forget(socket);
  }
}

void RelayPeer::handle(QWebSocket* socket, const QString& path, const QString& text) {
  const PeerJson frame = parsed(text);
  const int connection = registrations_.value(socket).connection;
  // Recorded before dispatch, so a client that has its answer can rely on the frame being in the
  // record. Frames on unknown paths are recorded and get no answer.
  received_.append({path, socket->requestUrl().query(QUrl::FullyEncoded), frame, connection, text});
  if (path == QLatin1String("/echo")) {
    socket->sendTextMessage(text);
  } else if (path == QLatin1String("/windows-family")) {
    handleWindows(socket, frame);
  } else if (path == QLatin1String("/")) {
    handleFamily(socket, frame, text);
  }
}

void RelayPeer::handleWindows(QWebSocket* socket, const PeerJson& frame) {
  // An unknown type matches none of these and gets no reply.
  const QString type = textOf(frame, "type");
  if (type == QLatin1String("parent")) reply(socket, onParent(frame));
  if (type == QLatin1String("command")) reply(socket, onCommand(frame));
  if (type == QLatin1String("claim")) reply(socket, onClaim(frame));
}

void RelayPeer::handleFamily(QWebSocket* socket, const PeerJson& frame, const QString& text) {
  const QString type = textOf(frame, "type");
  if (type == QLatin1String("register")) {
    // Registering again on the same socket replaces id and role but keeps the connection number.
    Registration& registration = registrations_[socket];
    registration.deviceId = textOf(frame, "deviceId");
    registration.role = textOf(frame, "role");
    return;
  }
  if (type == QLatin1String("register_parent")) {
    const QString childId = textOf(frame, "childId");
    // The map allows equal pairs, and a repeated registration would then deliver each of the
    // child's frames twice.
    if (!parentsOf_.contains(childId, socket)) parentsOf_.insert(childId, socket);
    return;
  }
  // A scripted phone comes before routing: a frame for its childId does not reach a connected
  // device with the same id.
  if (answerAsPhone(socket, frame)) return;
  route(socket, frame, text);
}

void RelayPeer::route(QWebSocket* socket, const PeerJson& frame, const QString& text) {
  // The role sets the direction: a parent's frame goes to the devices named by its childId, and
  // any other sender's frame goes to the parents registered for the sender's own id. The text is
  // passed on as received, not rebuilt from the parsed frame.
  const Registration sender = registrations_.value(socket);
  if (sender.role == QLatin1String("parent")) {
    const QString childId = textOf(frame, "childId");
    // Several connections may have registered the same id; each of them gets the frame. An empty
    // childId matches nobody, not even devices without an id yet.
    for (auto it = registrations_.cbegin(); it != registrations_.cend(); ++it) {
      if (it.key() != socket && !childId.isEmpty() && it.value().deviceId == childId)
        it.key()->sendTextMessage(text);
    }
    return;
  }
  for (QWebSocket* parent : parentsOf_.values(sender.deviceId)) {
    if (parent != socket) parent->sendTextMessage(text);
  }
}

bool RelayPeer::answerAsPhone(QWebSocket* socket, const PeerJson& frame) {
  const QString childId = textOf(frame, "childId");
  // While no phone is set under an empty token, frames that are not objects leave here. That
  // matters because value() below throws on them.
  if (!phones_.contains(childId)) return false;
  auto acknowledge = [&](const PeerJson& commandId) {
    reply(socket, PeerReply::json({{"type", "family_policy_applied"},
                                   {"childId", childId.toStdString()},
                                   {"commandId", commandId}}));
  };
  // A frame without a commandId gets null here, and the acknowledgement carries that null back.
  const PeerJson commandId = frame.value("commandId", PeerJson());
  switch (phones_.value(childId)) {
    case Phone::kAcknowledges:
      acknowledge(commandId);
      break;
    case Phone::kAcknowledgesLate:
      // Two frames that do not answer the command go first, so the sender has to match both type
      // and commandId before it accepts the third.
      acknowledge("another-command");
      reply(socket,
            PeerReply::json({{"type", "child_status_sync"}, {"childId", childId.toStdString()}}));
      acknowledge(commandId);
      break;
    case Phone::kSilent:
      break;
    case Phone::kDrops:
      // This may run forget() at once, but the socket is deleted later from the event loop, so the
      // callers' pointer stays valid until they return.
      socket->abort();
      break;
    case Phone::kSendsGarbage:
      reply(socket, PeerReply::text("not json"));
      break;
  }
  return true;
}

void RelayPeer::reply(QWebSocket* socket, const PeerReply& reply) {
  if (reply.delayMs > 0) {
    // The copy has no delay left, so the second pass sends it. Replies go out by their delays: one
    // asked for first with 200 ms follows a later one with none.
    PeerReply now = reply;
    now.delayMs = 0;
    // With the socket as context, a reply that falls due after the socket's deletion is dropped.
    QTimer::singleShot(reply.delayMs, socket, [socket, now] { RelayPeer::reply(socket, now); });
    return;
  }
  switch (reply.kind) {
    case PeerReply::Kind::kText:
      socket->sendTextMessage(QString::fromUtf8(reply.payload));
      break;
    case PeerReply::Kind::kBinary:
      socket->sendBinaryMessage(reply.payload);
      break;
    case PeerReply::Kind::kClose:
      // Ends with the WebSocket close handshake, unlike abort() for a dropped phone, which cuts
      // the connection off.
      socket->close();
      break;
    case PeerReply::Kind::kSilence:
      break;
  }
}

}  // namespace orvanta::testing
