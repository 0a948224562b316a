#pragma once

#include <QTcpServer>
#include <QUrl>

namespace orvanta::testing {

// A TLS peer on 127.0.0.1 that hangs: by default it completes the WebSocket handshake and then
// never reads or answers again, not even a close frame; with kBeforeHandshake it takes the
// connection and the TLS handshake but never answers the WebSocket request.
class HungPeer : public QTcpServer {
  Q_OBJECT

 public:
  enum class Stage { kAfterHandshake, kBeforeHandshake };
  explicit HungPeer(Stage stage = Stage::kAfterHandshake);
  int connectionsSeen() const { return seen_; }
  QUrl url() const;
  // Runs the event loop until every connection has gone (at most a few seconds); the count left.
  int waitUntilNoneOpen();

 signals:
  void connectionsChanged();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  Stage stage_;
  int open_ = 0;
  int seen_ = 0;
};

}  // namespace orvanta::testing
