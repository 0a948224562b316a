#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <nlohmann/json.hpp>

class QWebSocket;
class QWebSocketServer;

namespace orvanta::testing {

using PeerJson = nlohmann::ordered_json;

// What the peer does with one frame it got.
struct PeerReply {
  enum class Kind { kText, kBinary, kClose, kSilence };
  Kind kind = Kind::kSilence;
  QByteArray payload;
  int delayMs = 0;

  static PeerReply json(const PeerJson& message) {
    return {Kind::kText, QByteArray::fromStdString(message.dump()), 0};
  }
  static PeerReply text(QByteArray raw) { return {Kind::kText, std::move(raw), 0}; }
  static PeerReply binary(QByteArray raw) { return {Kind::kBinary, std::move(raw), 0}; }
  static PeerReply close() { return {Kind::kClose, {}, 0}; }
  static PeerReply silence() { return {}; }
  static PeerReply later(int delayMs, PeerReply reply) {
    reply.delayMs = delayMs;
    return reply;
  }
};

// A relay on 127.0.0.1 over TLS (the test authority's certificate) that speaks both relay
// protocols: "/windows-family" with scripted replies of the relay and the remote PC, "/"
// with scripted phones behind it, and "/echo" for bare round trips. It counts connections.
class RelayPeer : public QObject {
  Q_OBJECT

 public:
  enum class Phone {
    kAcknowledges,      // family_policy_applied for every policy
    kAcknowledgesLate,  // first an acknowledgement for another commandId, then the right one
    kSilent,            // never answers
    kDrops,             // drops the connection when a policy arrives
    kSendsGarbage,      // answers with a frame that is not JSON
  };
  struct Received {
    QString path;
    QString query;
    PeerJson frame;  // null for a frame that is not JSON
  };

  RelayPeer();
  ~RelayPeer() override;

  QString host() const;              // "127.0.0.1:<port>"
  QString windowsFamilyUrl() const;  // "wss://127.0.0.1:<port>/windows-family"
  QUrl echoUrl() const;
  static QString authorityFile();

  // Windows family endpoint; the defaults are a relay that says "ready", a PC that answers
  // {"ok":true} and a relay that accepts every claim with {}.
  std::function<PeerReply(const PeerJson& parent)> onParent;
  std::function<PeerReply(const PeerJson& command)> onCommand;
  std::function<PeerReply(const PeerJson& claim)> onClaim;

  // Phones reached through "/", by token; a policy for any other child gets no answer.
  void setPhone(const QString& token, Phone behaviour);

  const QList<Received>& received() const { return received_; }
  // The policies that reached a phone, in order.
  QList<PeerJson> policiesFor(const QString& token) const;
  int openConnections() const { return open_; }
  int connectionsSeen() const { return seen_; }
  // Runs the event loop until every connection has gone (at most a few seconds); the count left.
  int waitUntilNoneOpen();

 signals:
  void connectionsChanged();

 private:
  void accept();
  void handle(QWebSocket* socket, const QString& path, const QString& text);
  void handleWindows(QWebSocket* socket, const PeerJson& frame);
  void handleFamily(QWebSocket* socket, const PeerJson& frame);
  static void reply(QWebSocket* socket, const PeerReply& reply);

  QWebSocketServer* server_;
  QHash<QString, Phone> phones_;
  QList<Received> received_;
  int open_ = 0;
  int seen_ = 0;
};

}  // namespace orvanta::testing
