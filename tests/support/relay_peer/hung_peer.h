#pragma once

#include <QTcpServer>
#include <QUrl>

namespace orvanta::testing {

// A TLS peer on 127.0.0.1 that completes the WebSocket handshake and then never reads or
// answers again, not even a close frame: a relay that hangs.
class HungPeer : public QTcpServer {
  Q_OBJECT

 public:
  HungPeer();
  QUrl url() const;
  // Runs the event loop until every connection has gone (at most a few seconds); the count left.
  int waitUntilNoneOpen();

 signals:
  void connectionsChanged();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  int open_ = 0;
};

}  // namespace orvanta::testing
