#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>

#include "app/support/completion.h"

class QWebSocket;

namespace orvanta::app {

// The phone client's one long-lived relay connection. Frames and the connection's end are
// signals; the ready wait runs on the app's timer source, so tests can pass its 10 s in fake
// time. Once closed, the object deletes itself when the connection has gone.
class FamilyRelaySocket : public QObject {
  Q_OBJECT

 public:
  explicit FamilyRelaySocket(QObject* parent);
  ~FamilyRelaySocket() override;

  // Starts the handshake.
  void open(const QUrl& url);
  // Completes when the handshake has; TimeoutError after `limit`, StateError when the
  // connection fails or is closed first. Touches nothing of this object after its wait.
  QCoro::Task<> ready(std::chrono::milliseconds limit);

  // One text frame, handed to the network at once; false when the socket did not take it.
  bool send(const QString& text);
  // Closes the sending side: the close handshake when open (aborted when the relay does not
  // answer it in time), at once otherwise. No signal follows.
  void close();

 signals:
  void frameReceived(const QString& text);
  // The stream ended or failed after the handshake.
  void ended();

 private:
  void finishOpening(const QString& failure);

  QWebSocket* socket_;
  // Empty on success, else why the handshake did not complete.
  Completion<QString> opened_;
  bool closing_ = false;
};

}  // namespace orvanta::app
