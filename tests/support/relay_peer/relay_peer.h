#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QSet>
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
// protocols: "/windows-family" with scripted replies of the relay and the remote PC, "/" as
// the family relay (scripted phones behind it, and routing between the devices that
// registered there), and "/echo" for bare round trips. It counts connections.
//
// Family routing: "register" {deviceId, role} names a connection; "register_parent" {childId}
// makes it a parent of that child. A frame from a parent with a childId goes, unchanged, to the
// connected device registered with that id; a frame from any other device goes to the parents
// registered for the sender's id. A frame for a scripted phone is answered as before.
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
    PeerJson frame;      // null for a frame that is not JSON
    int connection = 0;  // which connection brought it, counted from 1 in order of arrival
    QString text;        // the frame as it came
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
  int openConnections() const { return static_cast<int>(live_.size()); }
  int connectionsSeen() const { return seen_; }
  // The family frames of one connection, in order.
  QList<PeerJson> familyFramesOf(int connection) const;
  // Drops every family connection at once, as a relay that restarts.
  void dropFamilyConnections();
  // Runs the event loop until every connection has gone (at most a few seconds); the count left.
  int waitUntilNoneOpen();

 signals:
  void connectionsChanged();

 private:
  void accept();
  // Takes a connection that ended out of the count, once.
  void forget(QWebSocket* socket);
  void handle(QWebSocket* socket, const QString& path, const QString& text);
  void handleWindows(QWebSocket* socket, const PeerJson& frame);
  void handleFamily(QWebSocket* socket, const PeerJson& frame, const QString& text);
  bool answerAsPhone(QWebSocket* socket, const PeerJson& frame);
  void route(QWebSocket* socket, const PeerJson& frame, const QString& text);

  struct Registration {
    QString deviceId;
    QString role;
    int connection = 0;
  };
  static void reply(QWebSocket* socket, const PeerReply& reply);

  QWebSocketServer* server_;
  QHash<QString, Phone> phones_;
  QList<Received> received_;
  QHash<QWebSocket*, Registration> registrations_;
  QMultiHash<QString, QWebSocket*> parentsOf_;  // child id to its parents' connections
  QSet<QWebSocket*> live_;                      // open connections
  int seen_ = 0;
};

}  // namespace orvanta::testing
